/*
 * Places each child that implements DesignPlaced by scaling its design rectangle from the original
 * size given to SetOriginalSize up to the current contents rectangle, then offsetting it by the
 * contents origin. Placing runs on resize, on a contents-rect change and on SetOriginalSize, and
 * once per posted event however many DesignRectChanged calls came before it.
 */
#include "widgets/layouts/ScaledLayout.h"

#include "widgets/effects/RoundedEdges.h"

#include <QCoreApplication>
#include <QEvent>

namespace {
// One event type is registered for the whole program and used for the deferred placing.
const QEvent::Type PlaceTilesEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

ScaledLayout::ScaledLayout(QWidget* parent)
    : QWidget(parent) {}

void ScaledLayout::SetOriginalSize(float width, float height) {
    originalWidth_ = width;
    originalHeight_ = height;
    placeChildren();
}

QRect ScaledLayout::DesignGeometry() const {
    return contentsRect().translated(pos());
}

qreal ScaledLayout::ScaleX() const {
    // Example: an original width of 400 and contents 1000 wide give 2.5; with no original size set
    // the scale is 0, and every child collapses to the contents origin.
    return originalWidth_ > 0 ? contentsRect().width() / static_cast<qreal>(originalWidth_) : 0.0;
}

qreal ScaledLayout::ScaleY() const {
    return originalHeight_ > 0 ? contentsRect().height() / static_cast<qreal>(originalHeight_)
                               : 0.0;
}

void ScaledLayout::DesignRectChanged() {
    if (placementPending_)
        return;
    // The flag lets many changes within one pass of the event loop share a single posted event.
    placementPending_ = true;
    QCoreApplication::postEvent(this, new QEvent(PlaceTilesEvent));
}

void ScaledLayout::placeChildren() {
    placementPending_ = false;
    const qreal sx = ScaleX();
    const qreal sy = ScaleY();
    const QPoint origin = contentsRect().topLeft();
    for (QObject* child : children()) {
        auto* placed = dynamic_cast<DesignPlaced*>(child);
        if (placed == nullptr)
            continue;
        const QRectF design = placed->DesignRect();
        // Edges rather than sizes are rounded, so the one-unit gaps between tiles stay even.
        const QRect r = RoundedEdges(design.left() * sx, design.top() * sy, design.right() * sx,
                                     design.bottom() * sy)
                            .translated(origin);
        // Every child that implements DesignPlaced is taken to be a QWidget.
        auto* widget = static_cast<QWidget*>(child);
        if (widget->geometry() != r)
            widget->setGeometry(r);
    }
}

void ScaledLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChildren();
}

bool ScaledLayout::event(QEvent* event) {
    if (event->type() == PlaceTilesEvent) {
        // A direct placing since the post has already cleared the flag, so the late event does
        // nothing.
        if (placementPending_)
            placeChildren();
        return true;
    }
    if (event->type() == QEvent::ContentsRectChange)
        placeChildren();
    return QWidget::event(event);
}
