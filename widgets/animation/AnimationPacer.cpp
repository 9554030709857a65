#include "widgets/animation/AnimationPacer.h"

#include "widgets/animation/AnimationClock.h"

#include <QAbstractAnimation>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>

AnimationPacer::AnimationPacer(QAbstractAnimation* animation, QWidget* shownIn)
    : QObject(animation)
    , animation_(animation) {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    connect(&wake_, &QTimer::timeout, this, &AnimationPacer::wake);
    connect(&AnimationClock::Instance(), &AnimationClock::moved, this, [this] {
        if (wakeAt_ >= 0 && AnimationClock::Instance().Now() >= wakeAt_)
            wake();
    });
    connect(animation_, &QAbstractAnimation::stateChanged, this, &AnimationPacer::onStateChanged);
    SetShownIn(shownIn);
}

void AnimationPacer::SetShownIn(QWidget* widget) {
    if (widget == shownIn_)
        return;
    if (shownIn_)
        shownIn_->removeEventFilter(this);
    if (topLevel_)
        topLevel_->removeEventFilter(this);
    topLevel_ = nullptr;
    shownIn_ = widget;
    if (widget != nullptr)
        widget->installEventFilter(this);
    watchWindow();
    update();
}

void AnimationPacer::SetNextChange(std::function<int(int)> next) {
    nextChange_ = std::move(next);
    update();
}

bool AnimationPacer::Running() const {
    return animation_->state() == QAbstractAnimation::Running ||
           (held_ && animation_->state() == QAbstractAnimation::Paused);
}

AnimationPacer* AnimationPacer::Of(const QAbstractAnimation* animation) {
    return animation->findChild<AnimationPacer*>(QString(), Qt::FindDirectChildrenOnly);
}

bool AnimationPacer::IsRunning(const QAbstractAnimation* animation) {
    if (animation->state() == QAbstractAnimation::Running)
        return true;
    const AnimationPacer* pacer = Of(animation);
    return pacer != nullptr && pacer->Running();
}

bool AnimationPacer::seen() const {
    const QWidget* widget = shownIn_.data();
    const QWindow* window = window_.data();
    return widget != nullptr && window != nullptr && widget->isVisible() &&
           !widget->window()->isMinimized() && window->isExposed();
}

void AnimationPacer::watchWindow() {
    QWidget* top = shownIn_ ? shownIn_->window() : nullptr;
    // Minimising shows on the top-level widget only.
    if (top != topLevel_) {
        if (topLevel_ && topLevel_ != shownIn_)
            topLevel_->removeEventFilter(this);
        topLevel_ = top;
        if (top != nullptr)
            top->installEventFilter(this);
    }
    QWindow* window = top != nullptr ? top->windowHandle() : nullptr;
    if (window == window_)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window != nullptr)
        window->installEventFilter(this);
}

bool AnimationPacer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
        // The window's platform side may only exist from its first showing on.
        if (watched == shownIn_ || watched == topLevel_)
            watchWindow();
        update();
        break;
    case QEvent::Hide:
    case QEvent::Expose:
    case QEvent::WindowStateChange:
        update();
        break;
    default:
        break;
    }
    return false;
}

int AnimationPacer::CurrentTime() const {
    if (!held_)
        return animation_->currentTime();
    const qint64 time = heldAt_ + (AnimationClock::Instance().Now() - heldSince_);
    const int total = animation_->totalDuration();
    if (total >= 0)
        return static_cast<int>(std::min<qint64>(time, total));
    // An endless loop: whole loops can be dropped without changing anything shown.
    const int loop = animation_->duration();
    return static_cast<int>(loop > 0 ? heldAt_ % loop + (time - heldAt_) % loop
                                     : std::min<qint64>(time, std::numeric_limits<int>::max()));
}

void AnimationPacer::update() {
    if (pausing_ || catchingUp_ > 0) {
        // Asked from inside the pacer's own change of the animation: once that is over.
        again_ = true;
        return;
    }
    if (!Running())
        return;
    const bool hold = !seen() || nextChange_;
    if (hold && !held_) {
        this->hold();
    } else if (!hold && held_) {
        release();
    } else if (held_) {
        // Seen again, or no longer: what it shows now, and when to wake next.
        CatchUp();
        arm();
    }
}

void AnimationPacer::hold() {
    held_ = true;
    heldAt_ = animation_->currentTime();
    heldSince_ = AnimationClock::Instance().Now();
    pausing_ = true;
    animation_->pause();
    pausing_ = false;
    arm();
}

void AnimationPacer::release() {
    CatchUp();
    if (!held_)
        return; // it ended meanwhile
    held_ = false;
    wake_.stop();
    wakeAt_ = -1;
    pausing_ = true;
    animation_->resume();
    pausing_ = false;
}

void AnimationPacer::CatchUp() {
    if (!held_ || animation_->state() != QAbstractAnimation::Paused)
        return;
    const int time = CurrentTime();
    heldAt_ = time;
    heldSince_ = AnimationClock::Instance().Now();
    // At its end Qt stops the animation and emits finished, as a tick would, and a finish
    // handler may start the next run right away. Whatever that or the new value asks of the
    // pacer is done once this is over.
    ++catchingUp_;
    animation_->setCurrentTime(time);
    --catchingUp_;
    if (catchingUp_ == 0 && again_) {
        again_ = false;
        update();
    }
}

void AnimationPacer::arm() {
    wake_.stop();
    wakeAt_ = -1;
    if (!held_ || animation_->state() != QAbstractAnimation::Paused)
        return;
    const int now = CurrentTime();
    int next = seen() && nextChange_ ? nextChange_(now) : -1;
    if (const int end = animation_->totalDuration(); end >= 0)
        next = next < 0 ? end : std::min(next, end);
    if (next < 0)
        return;
    const qint64 in = std::max(0, next - now);
    wakeAt_ = AnimationClock::Instance().Now() + in;
    if (!AnimationClock::Instance().IsManual())
        wake_.start(static_cast<int>(in));
}

void AnimationPacer::wake() {
    wakeAt_ = -1;
    CatchUp();
    arm();
}

void AnimationPacer::onStateChanged() {
    // The pacer's own pause and resume are no news.
    if (pausing_)
        return;
    // Started, stopped or ended by its owner, or by Qt at its end.
    held_ = false;
    wake_.stop();
    wakeAt_ = -1;
    update();
}
