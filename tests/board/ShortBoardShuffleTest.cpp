#include "BlankWalk.h"
#include "BoardFixture.h"
#include "RecordingRandom.h"

#include <gtest/gtest.h>

using namespace board;

using P = TileRecord*;

// Fifteen tiles on a four-by-four board leave the last cell without a tile: for the blank that
// cell is an edge, like the border, and never a place to move to.
TEST(ShuffleTiles, OnAShortBoardACellWithoutATileIsAnEdge) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        Board b(15);
        const int count = ResetTiles<P>(b.children());
        ASSERT_EQ(count, 15);
        P blank = b[11]; // tag 12: right column, just above the empty cell
        RecordingRandom random(seed);
        ShuffleTiles<P>(b.children(), count, blank, random);

        const BlankWalk walk = replayRuns(random.draws, 11, 0, 15);
        EXPECT_EQ(walk.movingRuns(), ShuffleRuns) << "seed " << seed;
        EXPECT_EQ(blank->tag, walk.cell() + 1) << "seed " << seed;
        EXPECT_TRUE(b.consistent(count)) << "seed " << seed;
    }
}
