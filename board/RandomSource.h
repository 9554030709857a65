#pragma once

#include <cstdint>

namespace board {

// The generator the new-game rules draw from: reseeded from the clock before each use, and
// asked for uniform integers in a half-open range. Tests substitute a seeded or scripted one so
// a game can be replayed.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseed; the game's generator takes the clock, a replaying one may ignore the call.
    virtual void Randomize() = 0;
    // A uniform integer in 0 .. n - 1; 0 when n is 0 or negative.
    virtual int Random(int n) = 0;
};

// Uniform integers from SplitMix64, a small, fast generator of good statistical quality. A
// scramble draws thousands of numbers, so the range is reached by one multiplication rather
// than by division (Lemire's method, still unbiased).
class EngineRandom : public RandomSource {
public:
    explicit EngineRandom(std::uint64_t seed = 0)
        : state_(seed) {}
    void Randomize() override {}
    int Random(int n) override;

protected:
    void Seed(std::uint64_t seed) { state_ = seed; }

private:
    std::uint32_t Next32();

    std::uint64_t state_;
};

// The game's generator: every Randomize takes a fresh seed from the clock.
class ClockRandom final : public EngineRandom {
public:
    ClockRandom();
    void Randomize() override;
};

} // namespace board
