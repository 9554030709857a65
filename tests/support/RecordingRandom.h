#pragma once

#include "board/RandomSource.h"

#include <cstdint>
#include <deque>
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

// The cells (0..15, row-major) the blank passed through in a scramble of a 4x4 board, from
// the draws of a new game: the blank's draw first, then a direction and a length per run.
inline std::vector<int> blankPath(const std::vector<RecordingRandom::Draw>& draws) {
    std::vector<int> path;
    int cell = draws.at(0).value; // the blank starts on its home cell
    path.push_back(cell);
    const int dc[] = {0, 0, -1, 1};
    const int dr[] = {-1, 1, 0, 0};
    for (std::size_t i = 1; i + 1 < draws.size(); i += 2) {
        const int direction = draws[i].value;
        const int attempts = draws[i + 1].value + 2;
        for (int a = 0; a < attempts; ++a) {
            const int c = cell % 4 + dc[direction];
            const int r = cell / 4 + dr[direction];
            if (c < 0 || c > 3 || r < 0 || r > 3)
                break;
            cell = r * 4 + c;
            // Stepping straight back cancels the step before it.
            if (path.size() >= 2 && path[path.size() - 2] == cell)
                path.pop_back();
            else
                path.push_back(cell);
        }
    }
    return path;
}
