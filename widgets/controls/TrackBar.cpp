/*
 * Maps float values onto QSlider's integer positions at Resolution positions per unit, rounding to
 * the nearest, and relays each valueChanged as Change.
 */
#include "widgets/controls/TrackBar.h"

#include "widgets/input/FocusRing.h"

#include <QStyleOptionSlider>
#include <cmath>

TrackBar::TrackBar(QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
    // An arrow key moves one whole unit and a page step ten.
    setSingleStep(Resolution);
    setPageStep(10 * Resolution);
    connect(this, &QSlider::valueChanged, this, [this] { emit Change(); });
}

void TrackBar::SetRange(float min, float max) {
    // SetRange(0.5, 2.25) gives positions 50 to 225.
    setRange(static_cast<int>(std::lround(min * Resolution)),
             static_cast<int>(std::lround(max * Resolution)));
}

float TrackBar::Value() const {
    return static_cast<float>(value()) / Resolution;
}

void TrackBar::SetValue(float value) {
    setValue(static_cast<int>(std::lround(value * Resolution)));
}

void TrackBar::initStyleOption(QStyleOptionSlider* option) const {
    QSlider::initStyleOption(option);
    FocusRing::KeepFocusToKeyboard(this, option->state);
}
