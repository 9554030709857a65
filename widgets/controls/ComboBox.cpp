/*
 * Builds the base style option, then lets FocusRing adjust its state flags.
 */
#include "widgets/controls/ComboBox.h"

#include "widgets/input/FocusRing.h"

#include <QStyleOptionComboBox>

void ComboBox::initStyleOption(QStyleOptionComboBox* option) const {
    QComboBox::initStyleOption(option);
    FocusRing::KeepFocusToKeyboard(this, option->state);
}
