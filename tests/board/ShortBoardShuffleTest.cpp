#include "BoardFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace board;

using P = TileRecord*;

namespace {

// A seeded engine that keeps every draw.
class KeptDraws : public RandomSource {
public:
    explicit KeptDraws(std::uint64_t seed)
        : engine_(seed) {}
    void Randomize() override {}
    int Random(int n) override {
        const int v = engine_.Random(n);
        values.push_back(v);
        return v;
    }
    std::vector<int> values;

private:
    EngineRandom engine_;
};

// The blank's walk replayed on a board four cells wide whose first `cells` cells, counted row by
// row, hold a tile. Gives the cell (zero-based) where the blank ends and counts the runs that
// moved it.
int replayOnShortBoard(const std::vector<int>& draws, int startCell, int cells, int& movingRuns) {
    int cell = startCell;
    movingRuns = 0;
    const int dc[] = {0, 0, -1, 1};
    const int dr[] = {-1, 1, 0, 0};
    for (std::size_t i = 0; i + 1 < draws.size(); i += 2) {
        const int direction = draws[i];
        const int attempts = draws[i + 1] + 2;
        int moves = 0;
        for (int a = 0; a < attempts; ++a) {
            const int c = cell % 4 + dc[direction];
            const int r = cell / 4 + dr[direction];
            if (c < 0 || c > 3 || r < 0 || r * 4 + c >= cells)
                break;
            cell = r * 4 + c;
            ++moves;
        }
        movingRuns += moves > 0 ? 1 : 0;
    }
    return cell;
}

} // namespace

// Fifteen tiles on a four-by-four board leave the last cell without a tile: for the blank that
// cell is an edge, like the border, and never a place to move to.
TEST(ShuffleTiles, OnAShortBoardACellWithoutATileIsAnEdge) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Board b(15);
        const int count = ResetTiles<P>(b.children());
        ASSERT_EQ(count, 15);
        P blank = b[11]; // tag 12: right column, just above the empty cell
        KeptDraws random(seed);
        ShuffleTiles<P>(b.children(), count, blank, random);

        int movingRuns = 0;
        const int end = replayOnShortBoard(random.values, 11, 15, movingRuns);
        EXPECT_EQ(movingRuns, ShuffleRuns) << "seed " << seed;
        EXPECT_EQ(blank->tag, end + 1) << "seed " << seed;
        EXPECT_TRUE(b.consistent(count)) << "seed " << seed;
    }
}
