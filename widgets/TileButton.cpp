#include "widgets/TileButton.h"

#include "widgets/ScaledLayout.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

TileButton::TileButton(QWidget* parent)
    : QPushButton(parent) {
    QFont f = font();
    f.setPixelSize(30);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
}

void TileButton::SetPositionX(float x) {
    if (x_ == x)
        return;
    x_ = x;
    placementChanged();
}

void TileButton::SetPositionY(float y) {
    if (y_ == y)
        return;
    y_ = y;
    placementChanged();
}

void TileButton::SetDesignSize(float width, float height) {
    width_ = width;
    height_ = height;
    placementChanged();
}

void TileButton::SetOpacity(float opacity) {
    if (opacity_ == opacity)
        return;
    opacity_ = opacity;
    update();
}

float TileButton::DrawnOpacity() const {
    return OwnEnabled() ? opacity_ : opacity_ * DisabledOpacity;
}

QSize TileButton::sizeHint() const {
    return QSize(static_cast<int>(width_), static_cast<int>(height_));
}

void TileButton::placementChanged() {
    if (auto* layout = qobject_cast<ScaledLayout*>(parentWidget()))
        layout->schedulePlacement();
}

void TileButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    QPushButton::changeEvent(event);
}

void TileButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A key held down clicks once: the tile it clicked is sliding away, and the repeats would
    // land on whichever tile the focus moved to.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void TileButton::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setOpacity(DrawnOpacity());
    // Draw at design size and let the painter stretch it, so the face and the frame scale with
    // the board exactly as its places do.
    p.scale(width() / static_cast<qreal>(width_), height() / static_cast<qreal>(height_));
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, static_cast<int>(width_), static_cast<int>(height_));
    // A disabled tile is marked by its opacity alone, not by the style's greyed look as well.
    option.state |= QStyle::State_Enabled;
    style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
}
