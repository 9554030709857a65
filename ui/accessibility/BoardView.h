#pragma once

#include "board/BoardRules.h"

#include <functional>

class QString;
class QWidget;
class TileButton;

// What the screen-reader side reads of a game's board, and nothing more of the window that plays
// it: the tiles are the board widget's children; the view adds the tile that stands for the empty
// square, whether the board is solved, and the cell a tile's tag stands for. Whoever makes the
// game accessible hands it over (see GameAccessibility.h), so the window knows nothing of
// screen readers.
struct BoardView {
    // The tile that stands for the empty square; null before the first game.
    std::function<const TileButton*()> blank;
    // True from the solved celebration until the next new game.
    std::function<bool()> cleared;
    // The cell a tile with this tag stands on; off the board (-1, -1) before the first game.
    std::function<board::CellPos(int tag)> cellOfTag;
};

// The view of `board`'s game, for the board and its tiles to read; it is dropped with the board.
void SetBoardView(QWidget* board, BoardView view);
// The view handed over for `board`, or null when none was.
const BoardView* BoardViewOf(const QWidget* board);

// "2行目 3列目" for a cell, an empty string for a cell off the board.
QString CellText(board::CellPos cell);
// The state of play on a board, as the board and its tiles describe it: "空き 2行目 3列目" during
// a game, "完成！おめでとうございます" once solved, nothing before the first game.
QString BoardStatus(const BoardView& view);
