#include "widgets/input/WheelGuard.h"

#include <QEvent>
#include <QWidget>

WheelGuard::WheelGuard(QWidget* control)
    : QObject(control)
    , control_(control) {
    control->installEventFilter(this);
    for (QWidget* child : control->findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool WheelGuard::Chosen() const {
    return control_ != nullptr && (pressed_ || control_->hasFocus());
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        pressed_ = true;
        break;
    case QEvent::Leave:
        // A move from the control onto its own child leaves only the child.
        if (watched == control_)
            pressed_ = false;
        break;
    case QEvent::Hide:
        if (watched == control_)
            pressed_ = false;
        break;
    case QEvent::Wheel:
        // Filtered out and left unaccepted, the wheel goes on to the control's parents as Qt
        // passes on any wheel a widget does not take: to the list's scroll area.
        if (watched == control_ && !Chosen()) {
            event->ignore();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
