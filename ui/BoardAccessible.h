#pragma once

#include <QAccessibleWidget>

class QString;
class ScaledLayout;
class TForm1;

// What a screen reader is told of the board area: a group named by the game, whose
// description is the state of play ("空き 2行目 3列目" during a game, "完成！おめでとうございます"
// once solved), and whose children are the tiles on show. Qt lists hidden children too, marked
// invisible; leaving them out keeps the hidden blank from being read out as a sixteenth tile.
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
    const TForm1* form() const;
};

// Tells a listening screen reader what changed on `form`'s board, as the window reports it:
// the moved tile's name and the board's description after a move; the missing piece's name, the
// description and an alert once solved; every tile's name and the description on a new board.
// Nothing at all is sent while no screen reader listens; the names and descriptions themselves
// are worked out when asked for.
void AnnounceBoardChanges(TForm1* form);

// Makes Qt build the interfaces above for the board and its tiles. Qt keeps the interface it
// builds for a widget the first time anything asks for one, so this runs before the board's
// widgets exist; it installs the factory once, however often it is called.
void InstallBoardAccessibility();
