#include "board/BoardRules.h"

#include <gtest/gtest.h>

using namespace board;

namespace {

const Arrow allArrows[] = {Arrow::Left, Arrow::Right, Arrow::Up, Arrow::Down};

const char* nameOf(Arrow a) {
    switch (a) {
    case Arrow::Left:
        return "Left";
    case Arrow::Right:
        return "Right";
    case Arrow::Up:
        return "Up";
    case Arrow::Down:
        return "Down";
    }
    return "?";
}

} // namespace

TEST(TileTagForArrow, PicksTheNeighbourOnTheFarSideOfTheBlankOrNoneAtTheEdge) {
    struct Case {
        int tileCount;
        int blankTag;
        int left, right, up, down; // the tag each arrow picks, 0 for none
    };
    const Case cases[] = {
        {16, 6, 7, 5, 10, 2},    // inside: all four neighbours
        {16, 1, 2, 0, 5, 0},     // top-left corner
        {16, 4, 0, 3, 8, 0},     // top-right corner
        {16, 13, 14, 0, 0, 9},   // bottom-left corner
        {16, 16, 0, 15, 0, 12},  // bottom-right corner
        {16, 8, 0, 7, 12, 4},    // right edge: no wrap onto the next row
        {16, 9, 10, 0, 13, 5},   // left edge: no wrap onto the row above
        {16, 3, 4, 2, 7, 0},     // top edge
        {16, 14, 15, 13, 0, 10}, // bottom edge
        {9, 5, 6, 4, 8, 2},      // a 3 x 3 board counts its own rows
        {9, 3, 0, 2, 6, 0},
        {15, 15, 0, 14, 0, 11}, // the cell right of 15 would be 16: no tile there
        {15, 12, 0, 11, 0, 8},  // ...nor below 12
        {16, 0, 0, 0, 0, 0},    // blank off the board
        {16, 17, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0}, // before the first game
        {0, 6, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const int expected[] = {c.left, c.right, c.up, c.down};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(TileTagForArrow(c.tileCount, c.blankTag, allArrows[i]), expected[i])
                << "tileCount " << c.tileCount << " blank " << c.blankTag << " "
                << nameOf(allArrows[i]);
        }
    }
}

// Whatever the blank's place, the keys reach exactly the moves a click can make: each tile an
// arrow picks slides along the arrow's axis towards the arrow's side, and an arrow picks nothing
// only when no tile could slide that way.
TEST(TileTagForArrow, ReachesEveryMoveAClickCanMakeAndNoOther) {
    for (const int tileCount : {4, 9, 15, 16, 25}) {
        for (int blank = 1; blank <= tileCount; ++blank) {
            const CellPos b = GetCellOfTag(tileCount, blank);
            int picked = 0;
            for (const Arrow arrow : allArrows) {
                const bool horizontal = arrow == Arrow::Left || arrow == Arrow::Right;
                // The tile moves the way the arrow points, so it starts on the opposite side.
                const float side = arrow == Arrow::Left || arrow == Arrow::Up ? 1.0f : -1.0f;
                const int tag = TileTagForArrow(tileCount, blank, arrow);
                int slidable = 0;
                for (int t = 1; t <= tileCount; ++t) {
                    const CellPos c = GetCellOfTag(tileCount, t);
                    const SlideAxis axis = SlideAxisFor(tileCount, t, blank);
                    if (axis == (horizontal ? SlideAxis::X : SlideAxis::Y) &&
                        (horizontal ? c.column - b.column : c.row - b.row) == side)
                        ++slidable;
                }
                EXPECT_EQ(slidable, tag != 0 ? 1 : 0)
                    << "tileCount " << tileCount << " blank " << blank << " " << nameOf(arrow);
                if (tag == 0)
                    continue;
                ++picked;
                const CellPos t = GetCellOfTag(tileCount, tag);
                EXPECT_EQ(SlideAxisFor(tileCount, tag, blank),
                          horizontal ? SlideAxis::X : SlideAxis::Y);
                EXPECT_EQ(horizontal ? t.column - b.column : t.row - b.row, side)
                    << "tileCount " << tileCount << " blank " << blank << " " << nameOf(arrow);
            }
            EXPECT_GE(picked, 1) << "tileCount " << tileCount << " blank " << blank;
        }
    }
}
