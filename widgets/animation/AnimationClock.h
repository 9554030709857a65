#pragma once

#include <QObject>
#include <QtGlobal>
#include <functional>

// The time the animations run on, in milliseconds, for code that has to know it while no
// animation ticks: an animation held because nobody can see it still has to end on time, and
// show the phase it has reached when it is seen again.
//
// It follows a monotonic clock, as Qt's animation timer does. A test that moves Qt's animation
// time by hand sets its own time source here as well, and calls Moved() each time it moves it;
// nothing then runs on wall time.
class AnimationClock : public QObject {
    Q_OBJECT
public:
    static AnimationClock& Instance();

    qint64 Now() const;
    // Hand-moved time, or the monotonic clock again for an empty function. The time read does
    // not jump at the switch.
    void SetManual(std::function<qint64()> now);
    bool IsManual() const { return static_cast<bool>(manual_); }
    void Moved() { emit moved(); }

signals:
    void moved();

private:
    AnimationClock();

    std::function<qint64()> manual_;
    qint64 offset_ = 0;
};
