/*
 * A label that emits clicked for a left press and release inside it, or for Enter, Return or Space
 * with no other modifier. Every mouse press and release is accepted. When FocusRing says focus
 * shows, it draws the style's focus frame round the text after the label's own painting.
 */
#include "widgets/controls/ClickableLabel.h"

#include "widgets/input/FocusRing.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {
// Room between the text and its focus frame.
constexpr int kFocusPadding = 3;
} // namespace

ClickableLabel::ClickableLabel(QWidget* parent)
    : QLabel(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
    // Any other button clears the press, so a right press followed by a left release emits
    // nothing.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the label cancels the click; the press is forgotten either way.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}

void ClickableLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool activates = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    // The keypad's Enter carries KeypadModifier, which is masked off; Shift+Space and the like go
    // on to QLabel.
    if (!activates || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    // A key held down opens once.
    if (!event->isAutoRepeat())
        emit clicked();
}

void ClickableLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!FocusRing::Shows(this))
        return;
    // The frame goes round the text rather than the whole strip, which spans the list; round
    // all its lines, where it wraps.
    const int flags = static_cast<int>(alignment().toInt()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text =
        style()->itemTextRect(fontMetrics(), contentsRect(), flags, isEnabled(), this->text());
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // Padded by three pixels on every side, then clipped to the widget so the frame stays inside
    // it.
    option.rect = text.adjusted(-kFocusPadding, -kFocusPadding, kFocusPadding, kFocusPadding)
                      .intersected(rect());
    option.backgroundColor = palette().color(backgroundRole());
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}
