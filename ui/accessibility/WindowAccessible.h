#pragma once

#include <QAccessibleWidget>

// What a screen reader is told of one of the game's windows: a frame, as Qt then says when it
// is activated (a screen reader takes the focus into account only inside the active frame),
// named by its title in every state. Qt names a minimised window by its icon text, a property
// Qt 6 keeps for old programs and the game leaves empty.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QWidget* window);

    QString text(QAccessible::Text t) const override;
};
