#pragma once

#include "RecordingRandom.h"

#include <vector>

// An independent model of the scramble's walk of the blank on a board four cells wide, on cell
// numbers (0-based, row by row). Each run is a direction (0 up, 1 down, 2 left, 3 right) and a
// length draw; the run tries that length plus two steps and stops at the border, or at the first
// cell without a tile when the board holds fewer than sixteen (the first `cells` cells hold one).
class BlankWalk {
public:
    explicit BlankWalk(int startCell, int cells = 16)
        : cell_(startCell)
        , cells_(cells)
        , path_{startCell} {}

    // Plays one run; gives the steps it made.
    int run(int direction, int lengthDraw) {
        static constexpr int dc[] = {0, 0, -1, 1};
        static constexpr int dr[] = {-1, 1, 0, 0};
        int moves = 0;
        for (int a = 0; a < lengthDraw + 2; ++a) {
            const int c = cell_ % 4 + dc[direction];
            const int r = cell_ / 4 + dr[direction];
            if (c < 0 || c > 3 || r < 0 || r > 3 || r * 4 + c >= cells_)
                break;
            cell_ = r * 4 + c;
            ++moves;
            // Stepping straight back cancels the step before it.
            if (path_.size() >= 2 && path_[path_.size() - 2] == cell_)
                path_.pop_back();
            else
                path_.push_back(cell_);
        }
        lastRunMoved_ = moves > 0;
        (moves > 0 ? movingRuns_ : idleRuns_)++;
        return moves;
    }

    int cell() const { return cell_; }
    int column() const { return cell_ % 4; }
    int row() const { return cell_ / 4; }
    int movingRuns() const { return movingRuns_; }
    int idleRuns() const { return idleRuns_; }
    bool lastRunMoved() const { return lastRunMoved_; }
    // The cells from the start to where the blank stands, without the steps taken back: walked
    // backwards, it undoes the scramble.
    const std::vector<int>& path() const { return path_; }

private:
    int cell_;
    int cells_;
    int movingRuns_ = 0;
    int idleRuns_ = 0;
    bool lastRunMoved_ = false;
    std::vector<int> path_;
};

// Replays the runs of a scramble from its draws, a direction and a length per run, starting at
// `first`.
inline BlankWalk replayRuns(const std::vector<RecordingRandom::Draw>& draws, int startCell,
                            std::size_t first = 0, int cells = 16) {
    BlankWalk walk(startCell, cells);
    for (std::size_t i = first; i + 1 < draws.size(); i += 2)
        walk.run(draws[i].value, draws[i + 1].value);
    return walk;
}

// The cells the blank passed through in a new game of a 4x4 board, from the game's draws: the
// blank's draw first (the blank starts on its home cell), then a direction and a length per run.
inline std::vector<int> blankPath(const std::vector<RecordingRandom::Draw>& draws) {
    return replayRuns(draws, draws.at(0).value, 1).path();
}
