#pragma once

#include <QAccessibleWidget>

class QString;
class ScaledLayout;
struct BoardView;

// What a screen reader is told of the board area: a group named by the game, whose
// description is the state of play (BoardStatus in BoardView.h), and whose children are the tiles
// on show. Qt lists hidden children too, marked invisible; leaving them out keeps the hidden blank
// from being read out as a sixteenth tile. It reads the game through the board's view
// (BoardView.h).
class BoardAccessible : public QAccessibleWidget {
public:
    explicit BoardAccessible(ScaledLayout* board);

    QString text(QAccessible::Text t) const override;
    // The board itself, without the margin below it that its bottom row draws into.
    QRect rect() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    QList<QWidget*> shownChildren() const;
};
