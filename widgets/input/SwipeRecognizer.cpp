#include "widgets/input/SwipeRecognizer.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

SwipeRecognizer::SwipeRecognizer(QObject* parent)
    : QObject(parent) {}

void SwipeRecognizer::Watch(QWidget* area) {
    if (area == nullptr || areas_.contains(area))
        return;
    areas_.append(area);
    // One filter on the application sees every event of every widget, including widgets added
    // to the area later and the area itself after it has been moved to another parent.
    if (!filtering_) {
        QCoreApplication::instance()->installEventFilter(this);
        filtering_ = true;
    }
}

void SwipeRecognizer::Unwatch(QWidget* area) {
    areas_.removeAll(area);
}

void SwipeRecognizer::SetSensitivity(int pixels) {
    sensitivity_ = std::max(1, pixels);
}

bool SwipeRecognizer::startsSwipe(QWidget* widget) const {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        // These answer a horizontal drag themselves; a swipe on top would fight them.
        if (qobject_cast<QAbstractSlider*>(w) != nullptr ||
            qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<QLineEdit*>(w) != nullptr ||
            w->property(kTakesHorizontalDrags).toBool())
            return false;
        if (areas_.contains(w))
            return true;
        if (w->isWindow())
            return false;
    }
    return false;
}

bool SwipeRecognizer::isRepeatedPress(QPointF global, quint64 timestamp) {
    if (timestamp == lastPressTimestamp_ && global == lastPressPos_)
        return true;
    lastPressTimestamp_ = timestamp;
    lastPressPos_ = global;
    return false;
}

void SwipeRecognizer::begin(Tracking how, QWidget* widget, QPointF global, quint64 timestamp) {
    if (!startsSwipe(widget)) {
        tracking_ = Tracking::None;
        return;
    }
    tracking_ = how;
    pressPos_ = global;
    restTimestamp_ = timestamp;
}

void SwipeRecognizer::follow(QPointF global, quint64 timestamp) {
    const QPointF moved = global - pressPos_;
    if (std::hypot(moved.x(), moved.y()) <= kRestRadius)
        restTimestamp_ = timestamp;
}

SwipeRecognizer::Direction SwipeRecognizer::judge(QPointF global, quint64 timestamp) const {
    const QPointF moved = global - pressPos_;
    const qreal across = std::abs(moved.x());
    if (across < sensitivity_ || std::abs(moved.y()) > across / 2)
        return Direction::None;
    const quint64 took = timestamp > restTimestamp_ ? timestamp - restTimestamp_ : 0;
    if (took > static_cast<quint64>(kMaxSwipeMs))
        return Direction::None;
    return moved.x() < 0 ? Direction::Left : Direction::Right;
}

namespace {

// Ends a press without a click: the release reaches the widget that took the press, as Qt
// sends it, but so far away that no control can take it for a release over itself.
void releaseFarAway(QWidget* widget, const QMouseEvent* release) {
    const QPointF shift = QPointF(-1e6, -1e6) - release->position();
    QMouseEvent away(release->type(), release->position() + shift, release->scenePosition() + shift,
                     release->globalPosition() + shift, release->button(), release->buttons(),
                     release->modifiers(), release->pointingDevice());
    away.setTimestamp(release->timestamp());
    QCoreApplication::sendEvent(widget, &away);
}

} // namespace

bool SwipeRecognizer::finish(Direction direction) {
    tracking_ = Tracking::None;
    if (direction == Direction::None)
        return false;
    QMetaObject::invokeMethod(this,
                              direction == Direction::Left ? &SwipeRecognizer::SwipedLeft
                                                           : &SwipeRecognizer::SwipedRight,
                              Qt::QueuedConnection);
    return true;
}

bool SwipeRecognizer::onMouse(QWidget* widget, QMouseEvent* event) {
    const QPointF global = event->globalPosition();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (event->button() != Qt::LeftButton) {
            tracking_ = Tracking::None; // another button joined in: not a swipe
            return false;
        }
        if (tracking_ == Tracking::Touch) {
            // Qt turned the finger that we are following into a mouse: follow the mouse now.
            tracking_ = Tracking::Mouse;
            return false;
        }
        if (!isRepeatedPress(global, event->timestamp()))
            begin(Tracking::Mouse, widget, global, event->timestamp());
        return false;
    case QEvent::MouseMove:
        if (tracking_ == Tracking::Mouse && (event->buttons() & Qt::LeftButton))
            follow(global, event->timestamp());
        return false;
    case QEvent::MouseButtonRelease:
        // The first copy of a release that the filter sees is the one for the widget that took
        // the press; its parents would get it only after that widget had ignored it.
        if (tracking_ == Tracking::Mouse && event->button() == Qt::LeftButton &&
            finish(judge(global, event->timestamp()))) {
            releaseFarAway(widget, event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool SwipeRecognizer::onTouch(QWidget* widget, QTouchEvent* event) {
    const bool onePoint = event->pointCount() == 1;
    switch (event->type()) {
    case QEvent::TouchBegin:
        if (!onePoint) {
            tracking_ = Tracking::None;
            return false;
        }
        if (!isRepeatedPress(event->point(0).globalPosition(), event->timestamp()))
            begin(Tracking::Touch, widget, event->point(0).globalPosition(), event->timestamp());
        return false;
    case QEvent::TouchUpdate:
        if (tracking_ != Tracking::Touch)
            return false;
        if (onePoint)
            follow(event->point(0).globalPosition(), event->timestamp());
        else
            tracking_ = Tracking::None; // a second finger: a pinch, not a swipe
        return false;
    case QEvent::TouchEnd:
        if (tracking_ == Tracking::Touch && onePoint &&
            finish(judge(event->point(0).globalPosition(), event->timestamp()))) {
            QTouchEvent cancel(QEvent::TouchCancel, event->pointingDevice(), event->modifiers());
            cancel.setTimestamp(event->timestamp());
            QCoreApplication::sendEvent(widget, &cancel);
            return true;
        }
        if (tracking_ == Tracking::Touch)
            tracking_ = Tracking::None;
        return false;
    case QEvent::TouchCancel:
        if (tracking_ == Tracking::Touch)
            tracking_ = Tracking::None;
        return false;
    default:
        return false;
    }
}

bool SwipeRecognizer::eventFilter(QObject* watched, QEvent* event) {
    // Runs for every event of the program: look at the type before anything else.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        // The same events are first delivered to the window; act on the widget's copy only.
        if (watched->isWidgetType() &&
            onMouse(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event))) {
            event->accept(); // taken: no parent is offered the release either
            return true;
        }
        return false;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        if (watched->isWidgetType() &&
            onTouch(static_cast<QWidget*>(watched), static_cast<QTouchEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    default:
        return false;
    }
}
