/*
 * Filters key presses on one button and turns an unmodified Return or Enter into a click.
 */
#include "widgets/input/EnterClicks.h"

#include <QAbstractButton>
#include <QKeyEvent>

EnterClicks::EnterClicks(QAbstractButton* button)
    : QObject(button) {
    button->installEventFilter(this);
}

bool EnterClicks::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Masking out KeypadModifier lets the keypad's Enter through while Shift, Ctrl and the rest
    // still pass on.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    auto* button = static_cast<QAbstractButton*>(watched);
    if (!key->isAutoRepeat() && button->isEnabled())
        button->click();
    // Consumed even when repeated or disabled, so the parents never see it.
    return true;
}
