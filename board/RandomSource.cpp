#include "board/RandomSource.h"

#include <chrono>

namespace board {

int EngineRandom::Random(int n) {
    if (n <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(engine_);
}

ClockRandom::ClockRandom() {
    Randomize();
}

void ClockRandom::Randomize() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    engine_.seed(static_cast<std::uint64_t>(now));
}

} // namespace board
