#pragma once
// Random numbers from a seed that come out the same on every platform and standard library: the
// world, the traffic and the shakes are built from these, so one seed gives one world on the
// desktop and on the phone alike. The generator is splitmix64, mapped to ranges by our own
// arithmetic (library distributions differ between implementations).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0) : state_(seed) {}

    void seed(std::uint64_t seed) { state_ = seed; }
    // The next 64 raw bits.
    std::uint64_t next();
    // A number from 0 up to, not including, 1, in steps of 2^-24.
    float unit();
    // A number from `lo` to `hi`.
    float between(float lo, float hi);
    // A whole number from `lo` to `hi`, both included.
    int integer(int lo, int hi);
    // A position in a list of `count` elements (1 to 2^32).
    std::size_t index(std::size_t count);
    // True with probability `p`.
    bool chance(float p) { return unit() < p; }

    // One element of a list that is not empty.
    template <class T> const T& pick(const std::vector<T>& from) { return from[index(from.size())]; }

private:
    std::uint64_t state_;
};

} // namespace engine
