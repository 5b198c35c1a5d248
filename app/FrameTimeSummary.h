#pragma once
// The frame times of a run in a fixed amount of memory, however long the run: a histogram of
// logarithmic bins, about 1% wide, from a microsecond to a hundred seconds. A histogram rather than
// a sample of the frames: its median and 95th percentile are within half a bin (0.5%) of the exact
// ones for every run, long or short, and the same frames always give the same figures. The maximum
// is exact.
#include <array>
#include <cstddef>
#include <cstdint>

class FrameTimeSummary {
public:
    void add(double milliseconds);

    std::uint64_t count() const { return count_; }
    // Like the frame time at position floor(q * (count - 1)) of the sorted times; 0 without frames.
    double quantile(double q) const;
    double max() const { return max_; }

private:
    static constexpr double lowestMs = 1e-3;
    static constexpr int decades = 8;
    static constexpr int binsPerDecade = 240;
    static constexpr std::size_t binCount = static_cast<std::size_t>(decades * binsPerDecade);

    std::array<std::uint64_t, binCount> bins_{};
    std::uint64_t count_ = 0;
    double min_ = 0.0;
    double max_ = 0.0;
};
