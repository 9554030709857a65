#include "widgets/controls/TileButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

TileButton::TileButton(QWidget* parent)
    : FaceCachedButton(parent) {
    QFont f = font();
    f.setPixelSize(30);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
    space_ = dynamic_cast<DesignSpace*>(parent);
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
    if (space_ != nullptr)
        space_->DesignRectChanged();
}

void TileButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange)
        update();
    else if (event->type() == QEvent::ParentChange)
        space_ = dynamic_cast<DesignSpace*>(parentWidget());
    FaceCachedButton::changeEvent(event);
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
    FaceCachedButton::keyPressEvent(event);
}

void TileButton::prepareFace(QStyleOptionButton& option) const {
    option.rect = QRect(0, 0, static_cast<int>(width_), static_cast<int>(height_));
    // A disabled tile is marked by its opacity alone, not by the style's greyed look as well:
    // neither its state nor its colours are a disabled button's. The revealed piece, drawn in a
    // light palette's disabled text colour at its 0.54, read 1.3:1 against its face.
    option.state |= QStyle::State_Enabled;
    option.palette.setCurrentColorGroup(isActiveWindow() ? QPalette::Active : QPalette::Inactive);
}

QTransform TileButton::faceTransform() const {
    // Drawn at design size and stretched, so the face and the frame scale with the board
    // exactly as its places do.
    return QTransform::fromScale(width() / static_cast<qreal>(width_),
                                 height() / static_cast<qreal>(height_));
}
