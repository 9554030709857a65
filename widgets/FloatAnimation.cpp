#include "widgets/FloatAnimation.h"

#include <QWidget>
#include <cmath>

FloatAnimation::FloatAnimation(QObject* owner, QObject* parent)
    : QPropertyAnimation(owner) {
    setTargetObject(parent);
    connect(this, &QAbstractAnimation::finished, this, &FloatAnimation::onFinished);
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
