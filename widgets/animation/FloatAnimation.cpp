#include "widgets/animation/FloatAnimation.h"

#include "widgets/animation/AnimationPacer.h"
#include "widgets/animation/ShowsInWidget.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

FloatAnimation::FloatAnimation(QObject* owner, QObject* parent)
    : QPropertyAnimation(owner)
    , pacer_(new AnimationPacer(this, shownIn(parent))) {
    setTargetObject(parent);
    connect(this, &QAbstractAnimation::finished, this, &FloatAnimation::onFinished);
}

QWidget* FloatAnimation::shownIn(QObject* target) {
    if (target == nullptr)
        return nullptr;
    if (target->isWidgetType())
        return static_cast<QWidget*>(target);
    const auto* shows = dynamic_cast<const ShowsInWidget*>(target);
    return shows != nullptr ? shows->ShownIn() : nullptr;
}

FloatAnimation::~FloatAnimation() {
    // Stopping a looping animation reports it finished; this object is half gone by the time
    // the base class would stop it.
    stopping_ = true;
    QAbstractAnimation::stop();
}

void FloatAnimation::SetParent(QObject* parent) {
    if (Running())
        Stop();
    setTargetObject(parent);
    pacer_->SetShownIn(shownIn(parent));
}

bool FloatAnimation::Running() const {
    return pacer_->Running();
}

void FloatAnimation::SetShownSteps(int steps) {
    shownSteps_ = std::max(0, steps);
    if (shownSteps_ == 0)
        pacer_->SetNextChange({});
    else
        pacer_->SetNextChange([this](int ms) { return nextShownChange(ms); });
}

float FloatAnimation::ValueAt(int ms) const {
    const int loop = duration();
    if (loop <= 0)
        return stopValue_;
    const int total = totalDuration();
    if (total >= 0 && ms >= total)
        return autoReverse_ ? runFrom_ : stopValue_;
    const qreal progress = easingCurve().valueForProgress(static_cast<qreal>(ms % loop) / loop);
    // The same arithmetic as interpolated() below, on the same segments.
    auto between = [](float a, float b, qreal p) { return a + (b - a) * static_cast<float>(p); };
    if (!autoReverse_)
        return between(runFrom_, stopValue_, progress);
    return progress < 0.5 ? between(runFrom_, stopValue_, progress * 2.0)
                          : between(stopValue_, runFrom_, (progress - 0.5) * 2.0);
}

int FloatAnimation::nextShownChange(int ms) const {
    auto step = [this](int at) {
        return std::lround(ValueAt(at) * static_cast<float>(shownSteps_));
    };
    const long now = step(ms);
    // Strides of a few milliseconds, then halves back to the first millisecond of the change:
    // 8 evaluations for a step of the glow's pulse where a millisecond at a time took 21, an
    // eighth of each pulse frame's instructions. A step shown for less than a stride may be
    // passed over; shorter than a display frame, it would hardly be seen anyway.
    constexpr int kStride = 4;
    const int horizon = ms + std::max(1, duration());
    int same = ms;
    while (same < horizon) {
        int other = std::min(same + kStride, horizon);
        if (step(other) == now) {
            same = other;
            continue;
        }
        while (other - same > 1) {
            const int middle = same + (other - same) / 2;
            (step(middle) == now ? same : other) = middle;
        }
        return other;
    }
    return -1;
}

void FloatAnimation::SetPropertyName(const QString& path) {
    path_ = path;
    QString name = path;
    name.remove(QLatin1Char('.'));
    setPropertyName(name.toLatin1());
}

void FloatAnimation::SetEnabled(bool on) {
    enabled_ = on;
    if (on)
        Start();
    else
        Stop();
}

void FloatAnimation::Start() {
    QObject* target = targetObject();
    if (target == nullptr || propertyName().isEmpty())
        return;
    // A widget that was made invisible is not animated; one merely not shown yet is.
    if (auto* widget = qobject_cast<QWidget*>(target);
        widget != nullptr && widget->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
        widget->testAttribute(Qt::WA_WState_Hidden))
        return;
    if (Running())
        Stop();

    const float from = startFromCurrent_ ? target->property(propertyName()).toFloat() : startValue_;
    runFrom_ = from;
    const int oneWay = std::max(1, static_cast<int>(std::lround(duration_ * 1000.0f)));
    setKeyValues({});
    setStartValue(from);
    if (autoReverse_) {
        setKeyValueAt(0.5, stopValue_);
        setEndValue(from);
        setDuration(2 * oneWay);
    } else {
        setEndValue(stopValue_);
        setDuration(oneWay);
    }
    setEasingCurve(interpolation_ == Interpolation::Quartic ? QEasingCurve::InQuart
                                                            : QEasingCurve::Linear);
    setLoopCount(loop_ ? -1 : 1);
    QPropertyAnimation::start();
}

void FloatAnimation::Stop() {
    if (!Running())
        return;
    // Qt reports a stopped endless loop as finished; a stop is not a finish here.
    stopping_ = true;
    QAbstractAnimation::stop();
    stopping_ = false;
}

QVariant FloatAnimation::interpolated(const QVariant& from, const QVariant& to,
                                      qreal progress) const {
    // The board commits a slide by comparing coordinates exactly, so the end of a segment is
    // the stop value itself, never a sum that merely comes close to it.
    if (progress >= 1.0)
        return to;
    const float a = from.toFloat();
    const float b = to.toFloat();
    return a + (b - a) * static_cast<float>(progress);
}

void FloatAnimation::onFinished() {
    if (!stopping_)
        emit Finish();
}
