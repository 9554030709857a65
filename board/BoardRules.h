#pragma once

// The rules of the board. There is no board object: the board is the ordered list of the
// children of the tile layout, and each tile carries its own cell number (`tag`), face number
// (`text`), place in design units, visibility, enabled state and opacity. The rules reach a tile
// only through TileAccess<P>, so the same code runs on plain records and on the tile buttons.

#include "board/RandomSource.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace board {

// How the rules read and write one tile, for a pointer-like handle P whose null value means "no
// tile". A specialisation provides, all static:
//   bool isTile(P)                 the child is a push button, i.e. a tile (false for null)
//   int tag(P)                     setTag(P, int)
//   std::string text(P)            setText(P, const std::string&)
//   float x(P), y(P)               setX(P, float), setY(P, float)
//   bool visible(P)                setVisible(P, bool)
//   bool enabled(P)                setEnabled(P, bool)
//   float opacity(P)               setOpacity(P, float)
template <class P> struct TileAccess;

inline constexpr float CellPitch = 100.0f; // design units from one cell to the next
inline constexpr float TileOpacity = 0.7f; // every tile's opacity during a game
inline constexpr int ShuffleRuns = 2000;   // runs of the blank that make up a scramble

// Column and row of a cell, zero-based, column first; (-1, -1) for a tag outside the board.
struct CellPos {
    float column = -1.0f;
    float row = -1.0f;
    friend bool operator==(const CellPos&, const CellPos&) = default;
};

// Tiles in a row or column: the square root of the tile count, rounded to the nearest integer.
inline int BoardSide(int tileCount) {
    return static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(tileCount))));
}

inline CellPos GetCellOfTag(int tileCount, int tag) {
    if (tag < 1 || tag > tileCount)
        return {};
    const int side = BoardSide(tileCount);
    // Counting cells row by row from 1 reaches `tag` only inside the side x side square; a
    // tile count that is not a perfect square leaves the last tags without a cell.
    if (tag > side * side)
        return {};
    return {static_cast<float>((tag - 1) % side), static_cast<float>((tag - 1) / side)};
}

// The place of a cell's top-left corner in design units.
inline float CellX(int tileCount, int tag) {
    return CellPitch * GetCellOfTag(tileCount, tag).column;
}
inline float CellY(int tileCount, int tag) {
    return CellPitch * GetCellOfTag(tileCount, tag).row;
}

template <class P> P FindTileByTag(std::span<const P> children, int tileCount, int tag) {
    using A = TileAccess<P>;
    if (tag < 1 || tag > tileCount)
        return P{};
    for (const P& child : children) {
        if (A::isTile(child) && A::tag(child) == tag)
            return child;
    }
    return P{};
}

// Exchanges the places and the cell numbers of two tiles, at once; nothing else is touched.
template <class P> void SwapTiles(P a, P b) {
    using A = TileAccess<P>;
    const float ax = A::x(a);
    const float ay = A::y(a);
    const int atag = A::tag(a);
    A::setX(a, A::x(b));
    A::setY(a, A::y(b));
    A::setTag(a, A::tag(b));
    A::setX(b, ax);
    A::setY(b, ay);
    A::setTag(b, atag);
}

// Counts the tiles and lays them out in solved order; gives the new tile count. Children that
// are not tiles take no number but still use up a place.
template <class P> int ResetTiles(std::span<const P> children) {
    using A = TileAccess<P>;
    int tileCount = 0;
    for (const P& child : children)
        tileCount += A::isTile(child) ? 1 : 0;

    const float rowEnd = CellPitch * static_cast<float>(BoardSide(tileCount)) - CellPitch;
    float x = 0.0f;
    float y = 0.0f;
    int next = 1;
    for (const P& child : children) {
        if (A::isTile(child)) {
            A::setX(child, x);
            A::setY(child, y);
            A::setEnabled(child, true);
            A::setVisible(child, true);
            A::setOpacity(child, TileOpacity);
            A::setText(child, std::to_string(next));
            A::setTag(child, next);
            ++next;
        }
        if (x < rowEnd) {
            x += CellPitch;
        } else {
            x = 0.0f;
            y += CellPitch;
        }
    }
    return tileCount;
}

// True when every tile shows the number of the cell it stands on (also when there are none).
template <class P> bool IsSolved(std::span<const P> children) {
    using A = TileAccess<P>;
    for (const P& child : children) {
        if (A::isTile(child) && std::to_string(A::tag(child)) != A::text(child))
            return false;
    }
    return true;
}

// Chooses the tile that stands for the empty square and hides it; null when there is no tile.
template <class P>
P PickBlankTile(std::span<const P> children, int tileCount, RandomSource& random) {
    using A = TileAccess<P>;
    random.Randomize();
    const int r = random.Random(tileCount);
    P blank = FindTileByTag(children, tileCount, r + 1);
    if (A::isTile(blank)) {
        A::setVisible(blank, false);
        A::setEnabled(blank, false);
    }
    return blank;
}

// Scrambles the board by a random walk of the blank: ShuffleRuns runs that each push the blank
// two to four single squares in one direction, cut short at the edge. Only runs that moved the
// blank count, so every scramble is made of legal moves and can be solved.
template <class P>
void ShuffleTiles(std::span<const P> children, int tileCount, P blank, RandomSource& random) {
    using A = TileAccess<P>;
    const int side = BoardSide(tileCount);
    random.Randomize();
    // On a board narrower than two squares the blank has nowhere to go, and waiting for runs
    // that move it would never end.
    if (side < 2 || !A::isTile(blank))
        return;

    // A scramble takes about 3,500 runs and 8,000 steps, so the step itself must be cheap. The
    // blank's cell comes from its tag as GetCellOfTag gives it, with the side worked out once
    // here instead of a square root and a rounding call per step; and the neighbour comes from
    // a table of the tiles by tag instead of a scan of the children per step. The table relies
    // on each tag being on one tile, as ResetTiles leaves the board; a swap exchanges two tags
    // and the table follows it.
    const int cellCount = std::min(tileCount, side * side);
    std::vector<P> byTag(static_cast<std::size_t>(tileCount) + 1);
    for (int t = 1; t <= tileCount; ++t)
        byTag[static_cast<std::size_t>(t)] = FindTileByTag(children, tileCount, t);

    int succeeded = 0;
    while (succeeded < ShuffleRuns) {
        bool moved = false;
        bool stopped = false;
        const int direction = random.Random(4);
        const int steps = random.Random(side - 1) + 1;
        for (int attempt = 0; attempt <= steps && !stopped; ++attempt) {
            const int tag = A::tag(blank);
            const bool onBoard = tag >= 1 && tag <= cellCount;
            const int column = onBoard ? (tag - 1) % side : -1;
            const int row = onBoard ? (tag - 1) / side : -1;
            int neighbourTag = 0;
            switch (direction) {
            case 0: // up
                neighbourTag = row > 0 ? tag - side : 0;
                break;
            case 1: // down
                neighbourTag = row >= 0 && row < side - 1 ? tag + side : 0;
                break;
            case 2: // left
                neighbourTag = column > 0 ? tag - 1 : 0;
                break;
            default: // right
                neighbourTag = column >= 0 && column < side - 1 ? tag + 1 : 0;
                break;
            }
            // A tile count that is not a perfect square can leave a neighbour cell without a
            // tile: that is an edge too.
            const P neighbour = neighbourTag >= 1 && neighbourTag <= tileCount
                                    ? byTag[static_cast<std::size_t>(neighbourTag)]
                                    : P{};
            if (!A::isTile(neighbour)) {
                stopped = true;
                continue;
            }
            SwapTiles(neighbour, blank);
            byTag[static_cast<std::size_t>(tag)] = neighbour;
            byTag[static_cast<std::size_t>(neighbourTag)] = blank;
            moved = true;
        }
        if (moved)
            ++succeeded;
    }
}

// The axis along which a clicked tile slides into the empty square: a tile in the blank's column
// one row away slides vertically, one in its row one column away horizontally; any other tile,
// and the blank itself, does not move.
enum class SlideAxis { None, X, Y };

inline SlideAxis SlideAxisFor(int tileCount, int tileTag, int blankTag) {
    const CellPos tile = GetCellOfTag(tileCount, tileTag);
    const CellPos blank = GetCellOfTag(tileCount, blankTag);
    if (tile.column < 0 || blank.column < 0)
        return SlideAxis::None;
    const float dc = tile.column - blank.column;
    const float dr = tile.row - blank.row;
    if (dc == 0.0f && dr == 0.0f)
        return SlideAxis::None;
    if (dc == 0.0f && dr >= -1.0f && dr <= 1.0f)
        return SlideAxis::Y;
    if (dr == 0.0f && dc >= -1.0f && dc <= 1.0f)
        return SlideAxis::X;
    return SlideAxis::None;
}

// The arrow keys, named by the way they send a tile: the tile that moves is the blank's
// neighbour on the far side, so that it slides the way the arrow points.
enum class Arrow { Left, Right, Up, Down };

// The cell number of the tile an arrow key slides into the empty square, or 0 when the blank
// stands at that edge, is not on the board, or the neighbour cell holds no tile. Any tag it
// gives is one that SlideAxisFor lets slide, so the keyboard asks for no move a click could not
// make.
inline int TileTagForArrow(int tileCount, int blankTag, Arrow arrow) {
    const CellPos blank = GetCellOfTag(tileCount, blankTag);
    if (blank.column < 0)
        return 0;
    int column = static_cast<int>(blank.column);
    int row = static_cast<int>(blank.row);
    switch (arrow) {
    case Arrow::Left:
        ++column;
        break;
    case Arrow::Right:
        --column;
        break;
    case Arrow::Up:
        ++row;
        break;
    case Arrow::Down:
        --row;
        break;
    }
    const int side = BoardSide(tileCount);
    if (column < 0 || column >= side || row < 0 || row >= side)
        return 0;
    const int tag = row * side + column + 1;
    // A tile count that is not a perfect square leaves the last cells without a tile.
    return tag <= tileCount ? tag : 0;
}

// Ends a slide: when the moving tile has arrived exactly on the blank's place, the blank takes
// the place the tile came from and the two exchange cell numbers. Gives whether it committed.
template <class P> bool CommitSlide(P moving, P blank, float fromX, float fromY) {
    using A = TileAccess<P>;
    if (!A::isTile(moving) || !A::isTile(blank))
        return false;
    if (A::x(moving) != A::x(blank) || A::y(moving) != A::y(blank))
        return false;
    const int movingTag = A::tag(moving);
    A::setX(blank, fromX);
    A::setY(blank, fromY);
    A::setTag(moving, A::tag(blank));
    A::setTag(blank, movingTag);
    return true;
}

} // namespace board
