#include "widgets/controls/ToggleSwitch.h"

#include "widgets/animation/AnimationPacer.h"
#include "widgets/input/FocusRing.h"
#include "widgets/style/Contrast.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <algorithm>
#include <cmath>

namespace {

// Room around the track for the focus ring.
constexpr qreal kMargin = 1.0;
// Gap between the thumb and the edge of the track.
constexpr qreal kThumbInset = 3.0;
constexpr qreal kDisabledOpacity = 0.6;

QColor blend(const QColor& from, const QColor& to, qreal t) {
    const auto mix = [t](float a, float b) { return a + (b - a) * static_cast<float>(t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

} // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent)
    , slide_(new QPropertyAnimation(this, "thumbPosition", this)) {
    setCheckable(true);
    // Its thumb is dragged sideways: no swipe recogniser takes such a drag for a swipe.
    setProperty("takesHorizontalDrags", true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    slide_->setDuration(kSlideMs);
    slide_->setEasingCurve(QEasingCurve::InOutQuad);
    new AnimationPacer(slide_, this);
    connect(this, &QAbstractButton::toggled, this, &ToggleSwitch::onToggled);
}

QSize ToggleSwitch::sizeHint() const {
    return {69, 27};
}

QSize ToggleSwitch::minimumSizeHint() const {
    return {36, 16};
}

void ToggleSwitch::SetThumbPosition(qreal position) {
    position = std::clamp(position, 0.0, 1.0);
    if (position == thumbPosition_)
        return;
    thumbPosition_ = position;
    update();
}

QRectF ToggleSwitch::trackRect() const {
    return QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

qreal ToggleSwitch::thumbTravel() const {
    const QRectF track = trackRect();
    const qreal diameter = track.height() - 2 * kThumbInset;
    return std::max(0.0, track.width() - 2 * kThumbInset - diameter);
}

QRectF ToggleSwitch::ThumbRect() const {
    const QRectF track = trackRect();
    const qreal diameter = track.height() - 2 * kThumbInset;
    return {track.left() + kThumbInset + thumbPosition_ * thumbTravel(), track.top() + kThumbInset,
            diameter, diameter};
}

void ToggleSwitch::setColour(Colour& colour, const QColor& value) {
    // A style sheet sets its qproperty- values while it applies, so that is when they count as
    // the sheet's.
    if (styleSheetApplies())
        colour.fromSheet = value;
    else
        colour.own = value;
    update();
}

void ToggleSwitch::SetTrackOnColor(const QColor& color) {
    setColour(trackOnColor_, color);
}

void ToggleSwitch::SetTrackOffColor(const QColor& color) {
    setColour(trackOffColor_, color);
}

void ToggleSwitch::SetThumbColor(const QColor& color) {
    setColour(thumbColor_, color);
}

void ToggleSwitch::slideThumbTo(qreal target) {
    slide_->stop();
    // Nobody sees a hidden switch slide; put the thumb where it belongs at once so that it
    // does not start sliding when the page holding it appears.
    if (!isVisible() || thumbPosition_ == target) {
        SetThumbPosition(target);
        return;
    }
    // A thumb that is already part way (after a drag) takes its share of the full time.
    slide_->setDuration(
        std::max(1, static_cast<int>(std::lround(kSlideMs * std::abs(target - thumbPosition_)))));
    slide_->setStartValue(thumbPosition_);
    slide_->setEndValue(target);
    slide_->start();
}

void ToggleSwitch::onToggled(bool on) {
    slideThumbTo(on ? 1.0 : 0.0);
    emit Switch();
}

QColor ToggleSwitch::Surroundings() const {
    const QWidget* under = parentWidget() != nullptr ? parentWidget() : this;
    return under->palette().color(group(), under->backgroundRole());
}

QPalette::ColorGroup ToggleSwitch::group() const {
    // The disabled look is the opacity alone, so the colours are an enabled switch's.
    return isActiveWindow() ? QPalette::Active : QPalette::Inactive;
}

ToggleSwitch::Look ToggleSwitch::CurrentLook() const {
    const QPalette& pal = palette();
    const QColor around = Surroundings();
    // A colour set for the switch stands as it was designed. One taken from the desktop's
    // palette is made to read: a dark theme's Mid all but vanishes into its window (1.18:1),
    // and a light theme's base-white thumb on its Mid track read 2:1.
    const auto track = [&](const Colour& colour, QPalette::ColorRole role) {
        const QColor set = colour.Get();
        return set.isValid() ? set : WithContrast(pal.color(group(), role), around, kStateContrast);
    };
    const auto thumbOver = [&](const QColor& trackColour) {
        const QColor set = thumbColor_.Get();
        return set.isValid()
                   ? set
                   : WithContrast(pal.color(group(), QPalette::Base), trackColour, kStateContrast);
    };
    Look look;
    look.trackOff = track(trackOffColor_, QPalette::Mid);
    look.trackOn = track(trackOnColor_, QPalette::Highlight);
    look.thumbOff = thumbOver(look.trackOff);
    look.thumbOn = thumbOver(look.trackOn);
    look.focusRing = WithContrast(pal.color(group(), QPalette::Highlight), around, kStateContrast);
    return look;
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(kDisabledOpacity);

    const Look look = CurrentLook();
    const QRectF track = trackRect();
    const qreal radius = track.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(blend(look.trackOff, look.trackOn, thumbPosition_));
    painter.drawRoundedRect(track, radius, radius);

    if (FocusRing::Shows(this)) {
        painter.setPen(QPen(look.focusRing, 1.0));
        painter.setBrush(Qt::NoBrush);
        const QRectF outer = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawRoundedRect(outer, outer.height() / 2, outer.height() / 2);
    }

    // A hairline keeps a light thumb visible on a light track.
    QColor edge = palette().color(group(), QPalette::Shadow);
    edge.setAlphaF(0.25f);
    painter.setPen(QPen(edge, 1.0));
    const QColor thumb = blend(look.thumbOff, look.thumbOn, thumbPosition_);
    painter.setBrush(isDown() ? thumb.darker(108) : thumb);
    painter.drawEllipse(ThumbRect());
}

void ToggleSwitch::mousePressEvent(QMouseEvent* event) {
    QAbstractButton::mousePressEvent(event);
    dragging_ = false;
    if (event->button() == Qt::LeftButton && isDown()) {
        pressX_ = event->position().x();
        pressThumbPosition_ = thumbPosition_;
    }
}

void ToggleSwitch::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || (!isDown() && !dragging_)) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    const qreal dx = event->position().x() - pressX_;
    if (!dragging_ && std::abs(dx) < QApplication::startDragDistance()) {
        QAbstractButton::mouseMoveEvent(event);
        return;
    }
    if (!dragging_) {
        dragging_ = true;
        slide_->stop();
    }
    // The thumb follows the pointer, relative to where it was grabbed, so it never jumps.
    const qreal travel = thumbTravel();
    if (travel > 0)
        SetThumbPosition(pressThumbPosition_ + dx / travel);
    event->accept();
}

void ToggleSwitch::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QAbstractButton::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    // Un-press first: the button's own release handling then ends the press without a click,
    // which would toggle the switch a second time.
    setDown(false);
    QAbstractButton::mouseReleaseEvent(event);
    event->accept();

    const bool on = thumbPosition_ >= 0.5;
    if (on != isChecked())
        setChecked(on); // slides the rest of the way and emits Switch
    else
        slideThumbTo(on ? 1.0 : 0.0);
}

bool ToggleSwitch::styleSheetApplies() const {
    if (!qApp->styleSheet().isEmpty())
        return true;
    for (const QWidget* w = this; w != nullptr; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            return true;
    }
    return false;
}

bool ToggleSwitch::event(QEvent* event) {
    const bool handled = QAbstractButton::event(event);
    switch (event->type()) {
    case QEvent::StyleChange:
        if (!styleSheetApplies()) {
            trackOnColor_.fromSheet = QColor();
            trackOffColor_.fromSheet = QColor();
            thumbColor_.fromSheet = QColor();
            update();
        }
        break;
    case QEvent::Show:
        // A switch toggled while hidden may have been left mid-slide.
        if (!AnimationPacer::IsRunning(slide_))
            SetThumbPosition(isChecked() ? 1.0 : 0.0);
        break;
    default:
        break;
    }
    return handled;
}
