#pragma once

#include <QObject>
#include <QStyle>

class QWidget;

// Shows where the keyboard is to a player who moves around by keys, and to nobody else, as
// desktop toolkits do for buttons: the control with the focus draws its focus ring once Tab,
// Shift+Tab or an arrow key has been pressed in the window, and no longer from the next mouse
// press (or touch) in it until the next such key. The focus itself, and with it what a screen
// reader follows, moves as it always does: only its look is kept back.
//
// The switch is Qt's own: the window's Qt::WA_KeyboardFocusChange attribute, which Qt sets when
// Tab moves the focus and its styles read (QStyle::State_KeyboardFocusChange) before they draw a
// focus frame. Qt never clears it; a FocusRing clears it at a mouse press, sets it for the arrow
// keys too, and repaints the control with the focus whenever it flips. Style sheets draw :focus
// from the focus alone: a control that draws through one passes its style option's state through
// KeepFocusToKeyboard(), and a control that draws its own ring asks Shows().
class FocusRing : public QObject {
    Q_OBJECT
public:
    // Watches the keys and presses of `window` and its widgets; owned by it.
    explicit FocusRing(QWidget* window);

    // `widget` has the focus and its window shows it.
    static bool Shows(const QWidget* widget);
    // Takes the focus out of `state` (a style option's, for `widget`) while the window does not
    // show it.
    static void KeepFocusToKeyboard(const QWidget* widget, QStyle::State& state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool inWindow(const QObject* object) const;
    void show(bool on);

    QWidget* window_;
};
