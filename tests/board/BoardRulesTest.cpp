#include "BoardFixture.h"

#include <gtest/gtest.h>

using namespace board;

using P = TileRecord*;

TEST(GetCellOfTag, MapsTagsToColumnAndRowAndRejectsTagsOffTheBoard) {
    struct Case {
        int tileCount;
        int tag;
        CellPos expected;
    };
    const Case cases[] = {
        {16, 1, {0, 0}},
        {16, 4, {3, 0}},
        {16, 5, {0, 1}},
        {16, 16, {3, 3}},
        {16, 11, {2, 2}},
        {16, 0, {-1, -1}},
        {16, 17, {-1, -1}},
        {16, -3, {-1, -1}},
        {0, 1, {-1, -1}}, // before the first game
        {9, 9, {2, 2}},
        {9, 10, {-1, -1}},
        {15, 15, {2, 3}},   // not a perfect square: side 4,
                            // cells counted row by row
        {20, 17, {-1, -1}}, // side 4 holds only 16 cells
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetCellOfTag(c.tileCount, c.tag), c.expected)
            << "tileCount " << c.tileCount << " tag " << c.tag;
    }
}

TEST(FindTileByTag, FindsByCellNumberAndGivesNoneOutsideTheBoard) {
    Board b;
    const int count = ResetTiles<P>(b.children());
    ASSERT_EQ(count, 16);
    SwapTiles<P>(b[0], b[15]); // faces 1 and 16 trade cells
    EXPECT_EQ(FindTileByTag<P>(b.children(), count, 16), b[0]);
    EXPECT_EQ(FindTileByTag<P>(b.children(), count, 1), b[15]);
    EXPECT_EQ(FindTileByTag<P>(b.children(), count, 7), b[6]);
    EXPECT_EQ(FindTileByTag<P>(b.children(), count, 0), nullptr);
    EXPECT_EQ(FindTileByTag<P>(b.children(), count, 17), nullptr);
    // Before the first game the tile count is 0, so nothing is found even though tags exist.
    EXPECT_EQ(FindTileByTag<P>(b.children(), 0, 7), nullptr);
}

TEST(FindTileByTag, OutOfRangeTagsLookAtNoTile) {
    // Every child carries the out-of-range tag asked for, so any look at a child would match.
    Board b;
    for (auto* t : b.children())
        t->tag = 0;
    EXPECT_EQ(FindTileByTag<P>(b.children(), 16, 0), nullptr);
    for (auto* t : b.children())
        t->tag = 17;
    EXPECT_EQ(FindTileByTag<P>(b.children(), 16, 17), nullptr);
}

TEST(SwapTiles, ExchangesPlacesAndTagsOnly) {
    Board b;
    ResetTiles<P>(b.children());
    b[1]->visible = false;
    b[1]->opacity = 0.2f;
    SwapTiles<P>(b[1], b[6]);
    EXPECT_EQ(b[1]->tag, 7);
    EXPECT_EQ(b[1]->x, 200.0f);
    EXPECT_EQ(b[1]->y, 100.0f);
    EXPECT_EQ(b[6]->tag, 2);
    EXPECT_EQ(b[6]->x, 100.0f);
    EXPECT_EQ(b[6]->y, 0.0f);
    EXPECT_EQ(b[1]->text, "2");
    EXPECT_FALSE(b[1]->visible);
    EXPECT_EQ(b[1]->opacity, 0.2f);
    EXPECT_TRUE(b[6]->visible);

    const TileRecord before = *b[3];
    SwapTiles<P>(b[3], b[3]);
    EXPECT_EQ(b[3]->tag, before.tag);
    EXPECT_EQ(b[3]->x, before.x);
    EXPECT_EQ(b[3]->y, before.y);
}

TEST(ResetTiles, LaysOutSolvedOrderAndIsIdempotent) {
    Board b;
    for (auto* t : b.children()) {
        t->text = "Button";
        t->visible = false;
        t->enabled = false;
        t->opacity = 1.0f;
        t->tag = 99;
    }
    ASSERT_EQ(ResetTiles<P>(b.children()), 16);
    for (int k = 1; k <= 16; ++k) {
        const TileRecord& t = *b[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(t.tag, k);
        EXPECT_EQ(t.text, std::to_string(k));
        EXPECT_EQ(t.x, 100.0f * static_cast<float>((k - 1) % 4));
        EXPECT_EQ(t.y, 100.0f * static_cast<float>((k - 1) / 4));
        EXPECT_TRUE(t.visible);
        EXPECT_TRUE(t.enabled);
        EXPECT_FLOAT_EQ(t.opacity, 0.7f);
    }
    EXPECT_TRUE(IsSolved<P>(b.children()));

    std::vector<TileRecord> first;
    for (auto* t : b.children())
        first.push_back(*t);
    ResetTiles<P>(b.children());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(b[i]->tag, first[i].tag);
        EXPECT_EQ(b[i]->x, first[i].x);
        EXPECT_EQ(b[i]->y, first[i].y);
    }
}

TEST(ResetTiles, ChildrenThatAreNotTilesStillUseUpAPlace) {
    Board b;
    b.insertNonTile(2);
    ASSERT_EQ(ResetTiles<P>(b.children()), 16);
    EXPECT_EQ(b[1]->x, 100.0f);
    EXPECT_EQ(b[2]->tag, 0); // the non-tile is left alone
    EXPECT_EQ(b[3]->tag, 3);
    EXPECT_EQ(b[3]->x, 300.0f); // skipped the place at 200
    EXPECT_EQ(b[4]->x, 0.0f);
    EXPECT_EQ(b[4]->y, 100.0f);
}

TEST(IsSolved, ComparesEachTagWithTheFaceItShows) {
    Board b;
    ResetTiles<P>(b.children());
    EXPECT_TRUE(IsSolved<P>(b.children()));

    // Places and tags exchanged but not the faces: not solved.
    SwapTiles<P>(b[4], b[5]);
    EXPECT_FALSE(IsSolved<P>(b.children()));
    SwapTiles<P>(b[4], b[5]);
    EXPECT_TRUE(IsSolved<P>(b.children()));

    // The hidden blank counts like every other tile.
    b[15]->visible = false;
    b[15]->tag = 12;
    b[11]->tag = 16;
    EXPECT_FALSE(IsSolved<P>(b.children()));

    Board empty(0);
    EXPECT_TRUE(IsSolved<P>(empty.children()));
}

TEST(SlideAxisFor, OnlyDirectNeighboursInARowOrColumnSlide) {
    // Blank at tag 6: column 1, row 1.
    struct Case {
        int tag;
        SlideAxis axis;
    };
    const Case cases[] = {
        {2, SlideAxis::Y},    {10, SlideAxis::Y},    {5, SlideAxis::X},     {7, SlideAxis::X},
        {1, SlideAxis::None}, {3, SlideAxis::None},  {11, SlideAxis::None}, // diagonal
        {8, SlideAxis::None}, {14, SlideAxis::None},                        // two away
        {6, SlideAxis::None},                                               // the blank itself
        {0, SlideAxis::None}, {17, SlideAxis::None},                        // off the board
    };
    for (const auto& c : cases)
        EXPECT_EQ(SlideAxisFor(16, c.tag, 6), c.axis) << "tag " << c.tag;
    // Tags 4 and 5 are neighbours in counting order but not on the board.
    EXPECT_EQ(SlideAxisFor(16, 4, 5), SlideAxis::None);
    EXPECT_EQ(SlideAxisFor(0, 2, 1), SlideAxis::None);
}

TEST(CommitSlide, CommitsOnlyWhenTheTileStandsExactlyOnTheBlank) {
    Board b;
    ResetTiles<P>(b.children());
    P blank = b[5];  // tag 6 at (100, 100)
    P moving = b[6]; // tag 7 at (200, 100), slides left
    moving->x = 100.0001f;
    EXPECT_FALSE(CommitSlide(moving, blank, 200.0f, 100.0f));
    EXPECT_EQ(moving->tag, 7);
    EXPECT_EQ(blank->x, 100.0f);

    moving->x = 100.0f;
    EXPECT_TRUE(CommitSlide(moving, blank, 200.0f, 100.0f));
    EXPECT_EQ(moving->tag, 6);
    EXPECT_EQ(blank->tag, 7);
    EXPECT_EQ(blank->x, 200.0f);
    EXPECT_EQ(blank->y, 100.0f);
    EXPECT_TRUE(b.consistent(16));
}
