/*
 * EngineRandom steps a SplitMix64 state for each 32-bit draw and maps it onto a range by one
 * multiplication; ClockRandom reseeds that state from the clock on every Randomize.
 */
#include "board/RandomSource.h"

#include <chrono>

namespace board {

std::uint32_t EngineRandom::Next32() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int EngineRandom::Random(int n) {
    if (n <= 0)
        return 0;
    const auto range = static_cast<std::uint32_t>(n);
    // The high 32 bits of the product lie in 0 .. n - 1.
    std::uint64_t product = std::uint64_t{Next32()} * range;
    auto low = static_cast<std::uint32_t>(product);
    // The threshold is 2^32 mod n (1 for n = 3), always below n, so only a low part under n can
    // call for a redraw.
    if (low < range) {
        // Reject the few products that would favour the low end of the range.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{Next32()} * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<int>(product >> 32);
}

ClockRandom::ClockRandom() {
    Randomize();
}

void ClockRandom::Randomize() {
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    Seed(now);
}

} // namespace board
