#include "widgets/controls/FaceCachedButton.h"

#include "widgets/input/FocusRing.h"

#include <QEvent>
#include <QPainter>

FaceCachedButton::FaceCachedButton(QWidget* parent)
    : QPushButton(parent) {}

FaceCachedButton::FaceCachedButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {}

void FaceCachedButton::prepareFace(QStyleOptionButton&) const {}

void FaceCachedButton::initStyleOption(QStyleOptionButton* option) const {
    QPushButton::initStyleOption(option);
    FocusRing::KeepFocusToKeyboard(this, option->state);
}

bool FaceCachedButton::event(QEvent* event) {
    // A dynamic property can select other style-sheet rules once the style is re-polished.
    if (event->type() == QEvent::DynamicPropertyChange)
        dropFace();
    return QPushButton::event(event);
}

void FaceCachedButton::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        dropFace();
        break;
    default:
        break;
    }
    QPushButton::changeEvent(event);
}

void FaceCachedButton::paintEvent(QPaintEvent*) {
    if (width() <= 0 || height() <= 0)
        return;
    QStyleOptionButton option;
    initStyleOption(&option);
    prepareFace(option);

    // Drawn through the style sheet a face takes about ten anti-aliased fills (background,
    // frame, corners, label), and Qt's raster engine hands each fill that spans 96 scan lines or
    // more to its thread pool, whose hand-offs cost more than the filling; at 1920 x 1080 that
    // made a whole-window repaint of the board eight times slower than copying the faces. The
    // opacity is drawn into the face, so the face blends as a direct drawing does.
    const FaceLook look{size(),      devicePixelRatioF(),    option.state,  option.features,
                        option.text, option.icon.cacheKey(), faceOpacity(), faceTransform()};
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
        p.setTransform(look.transform, true);
        style()->drawControl(QStyle::CE_PushButton, &option, &p, this);
        faceLook_ = look;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, face_);
}
