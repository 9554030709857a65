#pragma once

#include "board/RandomSource.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// A seeded generator that can be told its first draws and keeps a record of every draw and
// reseed, so a test can replay exactly what a new game did.
class RecordingRandom : public board::RandomSource {
public:
    explicit RecordingRandom(std::uint64_t seed, std::deque<int> script = {})
        : engine_(seed)
        , script_(std::move(script)) {}

    void Randomize() override { ++reseeds; }
    int Random(int n) override {
        int v = 0;
        if (!script_.empty()) {
            v = script_.front();
            script_.pop_front();
        } else {
            v = engine_.Random(n);
        }
        draws.push_back({n, v});
        return v;
    }

    struct Draw {
        int n;     // the range asked for
        int value; // what was drawn
    };
    std::vector<Draw> draws;
    int reseeds = 0;

private:
    board::EngineRandom engine_;
    std::deque<int> script_;
};
