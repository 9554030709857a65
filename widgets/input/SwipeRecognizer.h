#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QWidget;
class QMouseEvent;
class QTouchEvent;

// Recognises quick horizontal swipes, by mouse or by a single finger, that start over a
// watched widget or anything inside it, wherever that widget is moved to later.
//
// A swipe is a press, a drag and a release where, with S = Sensitivity():
//   - the pointer ends at least S pixels left or right of where it was pressed,
//   - it ends no further up or down than half of that horizontal distance (within ~27 degrees
//     of the horizontal),
//   - no more than kMaxSwipeMs pass from the moment the pointer left a kRestRadius circle
//     around the press point to the release: a press may rest a while before the flick.
// Anything else is left alone, as are drags that start on a widget that uses horizontal drags
// itself: a slider or scroll bar, a combo box, a line edit, or any widget that says so with the
// dynamic property kTakesHorizontalDrags set to true (a toggle switch whose thumb is dragged).
//
// The recogniser only listens, but for the end of a swipe: every other event reaches its widget
// as usual. A swipe clicks nothing, whatever it started and ended on: the release that ends it
// reaches the widget that took the press as a release far outside it (and the end of a touch
// as a TouchCancel), which every control takes as a press let go of elsewhere. The signal is
// emitted from the event loop just after that, so a handler may rearrange or delete widgets
// freely.
class SwipeRecognizer : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultSensitivity = 80;
    static constexpr int kMaxSwipeMs = 500;
    static constexpr qreal kRestRadius = 10.0;
    static constexpr const char* kTakesHorizontalDrags = "takesHorizontalDrags";

    explicit SwipeRecognizer(QObject* parent = nullptr);

    // Swipes starting on `area` or any of its descendants count. Watching more than one widget
    // is fine; watching is undone when the widget is destroyed.
    void Watch(QWidget* area);
    void Unwatch(QWidget* area);

    // The minimum horizontal travel of a swipe, in pixels.
    void SetSensitivity(int pixels);
    int Sensitivity() const { return sensitivity_; }

signals:
    void SwipedLeft();
    void SwipedRight();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Direction { None, Left, Right };
    enum class Tracking { None, Mouse, Touch };

    bool startsSwipe(QWidget* widget) const;
    bool isRepeatedPress(QPointF global, quint64 timestamp);
    void begin(Tracking how, QWidget* widget, QPointF global, quint64 timestamp);
    void follow(QPointF global, quint64 timestamp);
    Direction judge(QPointF global, quint64 timestamp) const;
    bool finish(Direction direction);
    bool onMouse(QWidget* widget, QMouseEvent* event);
    bool onTouch(QWidget* widget, QTouchEvent* event);

    QList<QPointer<QWidget>> areas_;
    int sensitivity_ = kDefaultSensitivity;

    Tracking tracking_ = Tracking::None;
    QPointF pressPos_;
    // When the pointer was last seen within kRestRadius of the press point.
    quint64 restTimestamp_ = 0;
    // A press reaches the filter once more for each parent it propagates to; these tell the
    // repeats from a new press.
    QPointF lastPressPos_;
    quint64 lastPressTimestamp_ = 0;
    bool filtering_ = false;
};
