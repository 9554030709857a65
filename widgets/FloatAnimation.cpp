#include "widgets/FloatAnimation.h"

#include <QWidget>
#include <cmath>

FloatAnimation::FloatAnimation(QObject* owner, QObject* parent)
    : QPropertyAnimation(owner) {
    setTargetObject(parent);
    connect(this, &QAbstractAnimation::finished, this, &FloatAnimation::onFinished);
}

void FloatAnimation::SetParent(QObject* parent) {
    if (Running())
        QAbstractAnimation::stop();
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
    if (auto* widget = qobject_cast<QWidget*>(target); widget != nullptr && widget->isHidden())
        return;
    if (Running())
        QAbstractAnimation::stop();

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
    if (Running())
        QAbstractAnimation::stop();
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
    emit Finish();
}
