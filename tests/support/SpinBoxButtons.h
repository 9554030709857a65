#pragma once

#include <QRect>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionSpinBox>

// Where the spin box's up or down button (`QStyle::SC_SpinBoxUp`, `SC_SpinBoxDown`) is, in the
// box's own coordinates, as its style draws it: a click there steps the value.
inline QRect spinBoxButton(const QSpinBox* spin, QStyle::SubControl button) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, button, spin);
}
