#include "widgets/input/FocusRing.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

FocusRing::FocusRing(QWidget* window)
    : QObject(window)
    , window_(window) {
    // Keys go to the widget with the focus, presses to the one under the pointer: the application
    // sees them all on their way, whichever of the window's widgets they are for.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FocusRing::Shows(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void FocusRing::KeepFocusToKeyboard(const QWidget* widget, QStyle::State& state) {
    if (!widget->window()->testAttribute(Qt::WA_KeyboardFocusChange))
        state &= ~QStyle::State_HasFocus;
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    // Runs for every event of the program: look at the type before anything else.
    switch (event->type()) {
    case QEvent::KeyPress:
    // An arrow that a shortcut takes (a move on the board) reaches the widget only as this.
    case QEvent::ShortcutOverride:
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (inWindow(watched))
                show(true);
            break;
        default:
            break;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (inWindow(watched))
            show(false);
        break;
    default:
        break;
    }
    return false;
}

bool FocusRing::inWindow(const QObject* object) const {
    return object->isWidgetType() && static_cast<const QWidget*>(object)->window() == window_;
}

void FocusRing::show(bool on) {
    if (window_->testAttribute(Qt::WA_KeyboardFocusChange) == on)
        return;
    window_->setAttribute(Qt::WA_KeyboardFocusChange, on);
    // The control with the focus looks different now.
    if (QWidget* control = window_->focusWidget())
        control->update();
}
