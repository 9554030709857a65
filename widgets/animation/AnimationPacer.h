#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

class QWidget;
class QWindow;

// Runs an animation only as often as its result can be seen.
//
// Qt's animation timer wakes the process about 60 times a second while any animation runs, seen
// or not: a glow pulsing on a hidden page, or a window nobody can see, cost a process 60 wakeups
// a second. While the widget an animation shows in cannot be seen (hidden, on a page not shown,
// its window unmapped, minimised or not exposed) the pacer holds it: Qt's animation is paused,
// so nothing ticks, and a single timer is armed for its end. To its owner it is still running
// (IsRunning), its time moves on with the animation clock, it ends on time and emits finished
// then; seen again, it goes on from the time it would have reached.
//
// An animation whose result only changes at some moments (a glow that shows its softness in a
// few steps) can say when: it is then held while seen too, and woken at each such moment.
//
// The pacer is a child of the animation and goes with it.
class AnimationPacer : public QObject {
    Q_OBJECT
public:
    AnimationPacer(QAbstractAnimation* animation, QWidget* shownIn);

    // The widget the animation's result shows in; nullptr while it shows nowhere.
    void SetShownIn(QWidget* widget);
    QWidget* ShownIn() const { return shownIn_.data(); }

    // For an animation that changes what is shown only at some moments: given its current time
    // (over all loops, in ms), the next such time, or -1 for none. Empty: it ticks at frame rate.
    void SetNextChange(std::function<int(int)> next);

    // Running to its owner: ticking, or held here.
    bool Running() const;
    // Whether it is held (paused here) at the moment.
    bool Held() const { return held_; }
    // The time it has reached (over all loops, in ms), held or not; a ticking animation's own.
    int CurrentTime() const;
    // Brings a held animation to the time it would have reached, now.
    void CatchUp();

    // The pacer of an animation, if it has one.
    static AnimationPacer* Of(const QAbstractAnimation* animation);
    // Running, or held by its pacer.
    static bool IsRunning(const QAbstractAnimation* animation);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool seen() const;
    void watchWindow();
    void update();
    void hold();
    void release();
    void arm();
    void wake();
    void onStateChanged();

    QAbstractAnimation* animation_;
    QPointer<QWidget> shownIn_;
    QPointer<QWidget> topLevel_;
    QPointer<QWindow> window_;
    std::function<int(int)> nextChange_;
    QTimer wake_;
    qint64 wakeAt_ = -1;
    bool held_ = false;
    // While the pacer itself pauses or resumes the animation, or moves its time; and whether it
    // was asked to look again meanwhile.
    bool pausing_ = false;
    int catchingUp_ = 0;
    bool again_ = false;
    // When it was held: the clock's time and the animation's.
    qint64 heldSince_ = 0;
    int heldAt_ = 0;
};
