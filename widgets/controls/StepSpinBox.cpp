#include "widgets/controls/StepSpinBox.h"

#include "widgets/input/FocusRing.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QStyleOptionSpinBox>

StepSpinBox::StepSpinBox(QWidget* parent)
    : QSpinBox(parent) {
    QLineEdit* text = lineEdit();
    text->setFocusPolicy(Qt::NoFocus);
    // The spin box itself takes the focus, by Tab alone; set after its text's, as the text hands
    // its own on to the spin box, its focus proxy.
    setFocusPolicy(Qt::TabFocus);
    // Nothing to compose: an input method would only open over a number that cannot change.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // Qt's own menu here would only copy the number or step it, and in English.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Read-only, the text draws no cursor and runs no blink timer.
    text->setReadOnly(true);
    // Qt selects the number after every step and as Tab arrives, for typing over; here it would
    // only stay highlighted, as nothing can be typed or copied.
    connect(text, &QLineEdit::selectionChanged, text, [text] {
        if (text->hasSelectedText())
            text->deselect();
    });
}

void StepSpinBox::initStyleOption(QStyleOptionSpinBox* option) const {
    QSpinBox::initStyleOption(option);
    FocusRing::KeepFocusToKeyboard(this, option->state);
}

void StepSpinBox::focusInEvent(QFocusEvent* event) {
    // Qt's spin box passes the focus on to its text, which marks the number for typing over and
    // moves its cursor: a screen reader took the cursor's move for the news and read out neither
    // the speed's name nor its value (Orca 43). The text takes no typing and needs no focus.
    QWidget::focusInEvent(event);
}

void StepSpinBox::keyPressEvent(QKeyEvent* event) {
    // Qt's spin box steps by Up, Down, Page Up and Page Down itself, and leaves Home and End to
    // the text's cursor.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        setValue(event->key() == Qt::Key_Home ? minimum() : maximum());
        event->accept();
        return;
    }
    QSpinBox::keyPressEvent(event);
}
