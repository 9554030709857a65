/*
 * Keeps one animation time for the process: a monotonic timer started on first read, or a hand-set
 * source shifted by an offset.
 */
#include "widgets/animation/AnimationClock.h"

#include <QElapsedTimer>

namespace {

qint64 monotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

} // namespace

AnimationClock::AnimationClock() = default;

AnimationClock& AnimationClock::Instance() {
    static AnimationClock clock;
    return clock;
}

qint64 AnimationClock::Now() const {
    return (manual_ ? manual_() : monotonicMs()) + offset_;
}

void AnimationClock::SetManual(std::function<qint64()> now) {
    const qint64 before = Now();
    manual_ = std::move(now);
    // Cleared so Now() reads the new source bare; e.g. before 500, new source 20: offset 480.
    offset_ = 0;
    offset_ = before - Now();
}
