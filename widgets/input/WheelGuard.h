#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the mouse wheel from changing a control that the player has not chosen. A guarded
// control takes the wheel only while it has the keyboard focus, or once it has been pressed,
// until the pointer leaves it; any other wheel over it is passed on, unhandled, to the widgets
// below it, so that a list scrolled under a resting pointer goes on scrolling when a spin box
// or a combo box comes under it instead of changing their values. A spin box that cannot take
// the focus is chosen by a press alone: a click on one of its steps, after which the wheel
// steps it on for as long as the pointer stays over it.
//
// The control's own wheel focus must be off (Qt::StrongFocus rather than Qt::WheelFocus): a
// wheel that gave it the focus would choose it.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    // Guards `control`, and reads presses on the children it has now (a spin box's text).
    explicit WheelGuard(QWidget* control);

    // Whether the wheel over the control is the control's.
    bool Chosen() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> control_;
    bool pressed_ = false;
};
