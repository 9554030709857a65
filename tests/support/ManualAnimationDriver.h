#pragma once

#include "widgets/animation/AnimationClock.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QVariantAnimation>
#include <algorithm>

// Animation time that moves only when a test says so, so animations can be stepped
// deterministically instead of waited for.
//
// Qt stops the animation clock whenever no animation runs and restarts it on wall time; a
// never-ending animation of the driver's own keeps the clock running on this driver's time.
// Animations held while unseen go by the same time, and wake when it passes their moment.
class ManualAnimationDriver : public QAnimationDriver {
public:
    ManualAnimationDriver() {
        install();
        // Installed while Qt's animation clock runs (it does from one test to the next), this
        // driver starts at the time that clock had reached on the wall, and Qt's next tick hands
        // all the time since its last one to the animations then running. Nothing ticks between
        // two tests, so a slide that a test started first also took the last test's cleanup and
        // this one's set-up: 11 to 24 ms more on a busy machine (Qt keeps a gap from an
        // animation that joins only past 50 ms). A tick here, before the test's animations run,
        // spends that time.
        advance();
        AnimationClock::Instance().SetManual([this] { return now_; });
        keepAlive_.setStartValue(0.0);
        keepAlive_.setEndValue(1.0);
        keepAlive_.setDuration(1000);
        keepAlive_.setLoopCount(-1);
        keepAlive_.start();
        QCoreApplication::processEvents();
    }
    ~ManualAnimationDriver() override {
        keepAlive_.stop();
        uninstall();
        AnimationClock::Instance().SetManual({});
    }

    qint64 elapsed() const override { return now_; }

    // Moves time on by `ms`, in frames of at most `frame` ms as a display would.
    void advanceBy(qint64 ms, qint64 frame = 16) {
        // Animations that were just started join the clock at the next event-loop pass.
        QCoreApplication::processEvents();
        while (ms > 0) {
            const qint64 step = std::min(ms, frame);
            now_ += step;
            ms -= step;
            advance();
            AnimationClock::Instance().Moved();
            QCoreApplication::processEvents();
        }
    }

private:
    qint64 now_ = 0;
    QVariantAnimation keepAlive_;
};
