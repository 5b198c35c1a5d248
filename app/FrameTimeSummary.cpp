/*
 * Counts frame times in logarithmic bins and reads quantiles back by walking the counts up to the
 * wanted rank.
 */
#include "app/FrameTimeSummary.h"

#include <algorithm>
#include <cmath>

void FrameTimeSummary::add(double milliseconds) {
    // Raising to lowestMs keeps the logarithm from going negative; 20 ms gives log10(20000) * 240
    // = 1032.2, bin 1032.
    const double bin = std::floor(std::log10(std::max(milliseconds, lowestMs) / lowestMs) * binsPerDecade);
    ++bins_[static_cast<std::size_t>(std::min(bin, static_cast<double>(binCount - 1)))];
    min_ = count_ == 0 ? milliseconds : std::min(min_, milliseconds);
    max_ = count_ == 0 ? milliseconds : std::max(max_, milliseconds);
    ++count_;
}

double FrameTimeSummary::quantile(double q) const {
    if (count_ == 0) return 0.0;
    // For 100 frames and q = 0.95 this is 94, the 95th smallest time.
    const auto rank = static_cast<std::uint64_t>(q * static_cast<double>(count_ - 1));
    std::uint64_t below = 0;
    std::size_t bin = 0;
    while (below + bins_[bin] <= rank) below += bins_[bin++];
    // The bin's geometric middle; never outside the times seen, so a run of equal frames is exact.
    const double middle = lowestMs * std::pow(10.0, (static_cast<double>(bin) + 0.5) / binsPerDecade);
    return std::clamp(middle, min_, max_);
}
