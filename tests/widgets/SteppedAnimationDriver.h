#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>
#include <algorithm>

// Animation time for tests: it moves only when Advance() is called, so an animation's state
// after a given time is the same on every run, however slow the machine.
class SteppedAnimationDriver : public QAnimationDriver {
public:
    SteppedAnimationDriver() { install(); }
    ~SteppedAnimationDriver() override { uninstall(); }
    SteppedAnimationDriver(const SteppedAnimationDriver&) = delete;
    SteppedAnimationDriver& operator=(const SteppedAnimationDriver&) = delete;

    // Qt expects the time since the driver was last started.
    qint64 elapsed() const override { return now_ - startedAt_; }

    // Moves time on by `ms` in frames of at most 16 ms, as Qt's own timer would. Animations
    // started since the last call start at the first of these frames.
    void Advance(int ms) {
        // Starting an animation takes two queued steps before the driver runs.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        while (ms > 0) {
            const int step = std::min(ms, 16);
            now_ += step;
            ms -= step;
            // Like Qt's own timer, tick only while running: a tick restarts a stopped driver,
            // and Qt would count the idle time since then into the next animation.
            if (isRunning())
                advance();
            QCoreApplication::processEvents();
        }
    }

protected:
    void start() override {
        startedAt_ = now_;
        QAnimationDriver::start();
    }

private:
    qint64 now_ = 0;
    qint64 startedAt_ = 0;
};
