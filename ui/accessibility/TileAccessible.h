#pragma once

#include "board/BoardRules.h"

#include <QAccessibleWidget>

class TileButton;
struct BoardView;

// What a screen reader is told of a tile: a push button named by its number and the cell it
// stands on, "7番 2行目 3列目", worked out whenever it is asked for, so the name follows the
// board without being kept up to date on every move and costs nothing while no screen reader
// listens. The hidden blank is named as the empty square, never as a numbered tile. Its
// description is the state of play (BoardStatus), which a screen reader reads out with the
// focused tile: where the gap is, or the win. Pressing it through the screen reader clicks it, so
// every rule of a click holds.
class TileAccessible : public QAccessibleWidget {
public:
    explicit TileAccessible(TileButton* tile);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

private:
    TileButton* tile() const;
    // The view of the game the tile plays in, if any: a tile outside a game knows no board.
    const BoardView* view() const;
};
