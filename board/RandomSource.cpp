#include "board/RandomSource.h"

#include <chrono>

namespace board {

int EngineRandom::Random(int n) {
    if (n <= 0)
        return 0;
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t product = std::uint64_t{engine_()} * range;
    auto low = static_cast<std::uint32_t>(product);
    if (low < range) {
        // Reject the few products that would favour the low end of the range.
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = std::uint64_t{engine_()} * range;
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
    engine_.seed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

} // namespace board
