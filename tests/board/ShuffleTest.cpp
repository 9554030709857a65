#include "BlankWalk.h"
#include "BoardFixture.h"
#include "RecordingRandom.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>

using namespace board;

using P = TileRecord*;

namespace {

// The scramble's walk replayed from its recorded draws, checking that each run drew a direction
// of four and a length of three.
BlankWalk replayWalk(const std::vector<RecordingRandom::Draw>& draws, int startTag) {
    for (std::size_t i = 0; i + 1 < draws.size(); i += 2) {
        EXPECT_EQ(draws[i].n, 4);
        EXPECT_EQ(draws[i + 1].n, 3);
    }
    return replayRuns(draws, startTag - 1);
}

// A position of the fifteen puzzle is reachable from the solved one exactly when the parity of
// the permutation of faces over cells equals the parity of the blank's distance from home.
bool solvable(Board& b, const TileRecord* blank) {
    std::vector<int> faceAtCell(16);
    for (auto* t : b.children())
        faceAtCell[static_cast<std::size_t>(t->tag - 1)] = std::stoi(t->text);
    int inversions = 0;
    for (std::size_t i = 0; i < 16; ++i)
        for (std::size_t j = i + 1; j < 16; ++j)
            inversions += faceAtCell[i] > faceAtCell[j] ? 1 : 0;
    const int home = std::stoi(blank->text);
    const int distance = std::abs((home - 1) % 4 - (blank->tag - 1) % 4) +
                         std::abs((home - 1) / 4 - (blank->tag - 1) / 4);
    return inversions % 2 == distance % 2;
}

struct Game {
    Board board;
    int tileCount = 0;
    P blank = nullptr;

    void start(RandomSource& random) {
        tileCount = ResetTiles<P>(board.children());
        blank = PickBlankTile<P>(board.children(), tileCount, random);
        ASSERT_NE(blank, nullptr);
        ShuffleTiles<P>(board.children(), tileCount, blank, random);
    }
};

} // namespace

TEST(ShuffleTiles, MakesExactlyTwoThousandRunsThatMoveTheBlank) {
    for (std::uint64_t seed : {1u, 2u, 3u, 77u}) {
        RecordingRandom random(seed);
        Board b;
        const int count = ResetTiles<P>(b.children());
        P blank = b[5];
        ShuffleTiles<P>(b.children(), count, blank, random);

        const BlankWalk w = replayWalk(random.draws, 6);
        EXPECT_EQ(w.movingRuns(), ShuffleRuns) << "seed " << seed;
        EXPECT_TRUE(w.lastRunMoved()) << "the scramble stops at the 2,000th moving run";
        EXPECT_GT(w.idleRuns(), 0) << "runs into an edge happen and are drawn again";
        EXPECT_EQ(GetCellOfTag(count, blank->tag),
                  (CellPos{static_cast<float>(w.column()), static_cast<float>(w.row())}));
        EXPECT_TRUE(b.consistent(count));
    }
}

TEST(ShuffleTiles, RunsIntoTheEdgeAreNotCounted) {
    // The blank starts top left: up and left cannot move it. Then one run down of two squares.
    RecordingRandom random(5, {0, 2, 2, 0, 1, 0});
    Board b;
    const int count = ResetTiles<P>(b.children());
    ShuffleTiles<P>(b.children(), count, b[0], random);
    EXPECT_EQ(random.draws.size() % 2, 0u);
    const BlankWalk w = replayWalk(random.draws, 1);
    EXPECT_EQ(w.movingRuns(), ShuffleRuns);
    EXPECT_GE(w.idleRuns(), 2);

    // The first three runs alone: two idle ones, then two squares down.
    const std::vector<RecordingRandom::Draw> firstThree(random.draws.begin(),
                                                        random.draws.begin() + 6);
    const BlankWalk head = replayWalk(firstThree, 1);
    EXPECT_EQ(head.idleRuns(), 2);
    EXPECT_EQ(head.movingRuns(), 1);
    EXPECT_EQ(head.column(), 0);
    EXPECT_EQ(head.row(), 2);
}

TEST(ShuffleTiles, AFullRunIsCutShortAtTheEdge) {
    // Blank at the bottom row, second column; a run right of four attempts can only move twice.
    std::deque<int> script = {3, 2};
    RecordingRandom random(9, script);
    Board b;
    const int count = ResetTiles<P>(b.children());
    P blank = b[13]; // tag 14: column 1, row 3
    ShuffleTiles<P>(b.children(), count, blank, random);
    // Check only the first run by replaying it alone.
    const std::vector<RecordingRandom::Draw> first(random.draws.begin(), random.draws.begin() + 2);
    const BlankWalk w = replayWalk(first, 14);
    EXPECT_EQ(w.column(), 3);
    EXPECT_EQ(w.row(), 3);
}

TEST(NewGame, LeavesAValidSolvableBoardWithOneHiddenBlankOverManySeeds) {
    std::set<int> blankFaces;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        RecordingRandom random(seed);
        Game g;
        g.start(random);
        ASSERT_NE(g.blank, nullptr);
        EXPECT_EQ(random.reseeds, 2) << "once for the blank, once for the scramble";
        EXPECT_TRUE(g.board.consistent(g.tileCount)) << "seed " << seed;
        EXPECT_TRUE(solvable(g.board, g.blank)) << "seed " << seed;
        int hidden = 0;
        for (auto* t : g.board.children()) {
            if (!t->visible) {
                ++hidden;
                EXPECT_EQ(t, g.blank);
                EXPECT_FALSE(t->enabled);
            } else {
                EXPECT_TRUE(t->enabled);
                EXPECT_FLOAT_EQ(t->opacity, 0.7f);
            }
        }
        EXPECT_EQ(hidden, 1);
        blankFaces.insert(std::stoi(g.blank->text));
    }
    EXPECT_EQ(blankFaces.size(), 16u) << "every face, 16 included, can be the blank";
}

TEST(NewGame, TheBlankIsTheTileWhoseFaceIsTheDrawPlusOne) {
    for (int draw : {0, 7, 15}) {
        RecordingRandom random(1, {draw});
        Board b;
        const int count = ResetTiles<P>(b.children());
        P blank = PickBlankTile<P>(b.children(), count, random);
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->text, std::to_string(draw + 1));
        EXPECT_EQ(random.draws.front().n, 16);
        EXPECT_FALSE(blank->visible);
        EXPECT_FALSE(blank->enabled);
    }
}

TEST(NewGame, NoTilesMeansNoBlankAndTheScrambleDoesNothing) {
    Board b(0);
    b.insertNonTile(0);
    RecordingRandom random(1);
    const int count = ResetTiles<P>(b.children());
    EXPECT_EQ(count, 0);
    EXPECT_EQ(PickBlankTile<P>(b.children(), count, random), nullptr);

    // A board of a single tile has nowhere for the blank to go: the scramble must return.
    Board one(1);
    const int oneCount = ResetTiles<P>(one.children());
    ShuffleTiles<P>(one.children(), oneCount, one[0], random);
    EXPECT_EQ(one[0]->tag, 1);
}

TEST(NewGame, ASecondGameRestoresThePreviousBlank) {
    RecordingRandom random(42, {4});
    Game g;
    g.start(random);
    P first = g.blank;
    EXPECT_EQ(first->text, "5");
    RecordingRandom again(43, {9});
    g.start(again);
    EXPECT_EQ(g.blank->text, "10");
    EXPECT_TRUE(first->visible);
    EXPECT_TRUE(first->enabled);
    EXPECT_FLOAT_EQ(first->opacity, 0.7f);
}
