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

bool TileButton::event(QEvent* event) {
    // A dynamic property can select other style-sheet rules once the style is re-polished.
    if (event->type() == QEvent::DynamicPropertyChange)
        face_ = QPixmap();
    return QPushButton::event(event);
}

void TileButton::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
        update();
        break;
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        face_ = QPixmap();
        break;
    default:
        break;
    }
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
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = QRect(0, 0, static_cast<int>(width_), static_cast<int>(height_));
    // A disabled tile is marked by its opacity alone, not by the style's greyed look as well.
    option.state |= QStyle::State_Enabled;

    // The face is drawn once per look and copied on every later paint: a sliding tile is
    // repainted every frame with the same face. Drawn through the style sheet it takes about
    // ten anti-aliased fills (background, frame, corners, label), and Qt's raster engine hands
    // each fill that spans 96 scan lines or more to its thread pool, whose hand-offs cost more
    // than the filling; at 1920 x 1080 that made a whole-window repaint eight times slower than
    // copying the faces. The opacity is drawn into the face, so the face blends as a direct
    // drawing does.
    const FaceLook look{size(),      devicePixelRatioF(),    option.state,  option.features,
                        option.text, option.icon.cacheKey(), DrawnOpacity()};
    if (face_.isNull() || !(look == faceLook_)) {
        face_ = QPixmap(size() * look.pixelRatio);
        face_.setDevicePixelRatio(look.pixelRatio);
        face_.fill(Qt::transparent);
        QPainter p(&face_);
        // What a painter on the widget itself would start from; the style draws the label in
        // the painter's font.
        p.setFont(font());
        p.setPen(QPen(palette().brush(foregroundRole()), 1));
        p.setBackground(palette().brush(backgroundRole()));
        p.setLayoutDirection(layoutDirection());
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setOpacity(look.opacity);
        // Draw at design size and let the painter stretch it, so the face and the frame scale
        // with the board exactly as its places do.
        p.scale(width() / static_cast<qreal>(width_), height() / static_cast<qreal>(height_));
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
        faceLook_ = look;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, face_);
}
