/*
 * Positions TileButton children at their design coordinates, scaled by the ratio of the contents
 * rect to the original size. Placement runs right away on a resize, a contents-rect change or
 * SetOriginalSize. schedulePlacement posts a custom event instead, and placementPending_ lets only
 * one be waiting. Any direct placement clears that flag, so an event still waiting afterwards does
 * nothing.
 */
#include "widgets/ScaledLayout.h"

#include "widgets/TileButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <cmath>

namespace {
const QEvent::Type PlaceTilesEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
}

ScaledLayout::ScaledLayout(QWidget* parent)
    : QWidget(parent) {}

void ScaledLayout::SetOriginalSize(float width, float height) {
    originalWidth_ = width;
    originalHeight_ = height;
    placeTiles();
}

QRect ScaledLayout::DesignGeometry() const {
    return contentsRect().translated(pos());
}

qreal ScaledLayout::ScaleX() const {
    // With no original size the scale is 0, and every tile collapses to an empty rectangle at the
    // contents' origin.
    return originalWidth_ > 0 ? contentsRect().width() / static_cast<qreal>(originalWidth_) : 0.0;
}

qreal ScaledLayout::ScaleY() const {
    return originalHeight_ > 0 ? contentsRect().height() / static_cast<qreal>(originalHeight_)
                               : 0.0;
}

void ScaledLayout::schedulePlacement() {
    if (placementPending_)
        return;
    placementPending_ = true;
    QCoreApplication::postEvent(this, new QEvent(PlaceTilesEvent));
}

void ScaledLayout::placeTiles() {
    placementPending_ = false;
    const qreal sx = ScaleX();
    const qreal sy = ScaleY();
    const QPoint origin = contentsRect().topLeft();
    for (QObject* child : children()) {
        auto* tile = qobject_cast<TileButton*>(child);
        if (tile == nullptr)
            continue;
        // Round the edges rather than the size, so the one-unit gaps between tiles stay even.
        const int left = static_cast<int>(std::lround(tile->PositionX() * sx));
        const int top = static_cast<int>(std::lround(tile->PositionY() * sy));
        const int right =
            static_cast<int>(std::lround((tile->PositionX() + tile->DesignWidth()) * sx));
        const int bottom =
            static_cast<int>(std::lround((tile->PositionY() + tile->DesignHeight()) * sy));
        const QRect r = QRect(left, top, std::max(0, right - left), std::max(0, bottom - top))
                            .translated(origin);
        // Geometry is set only when it differs, so an unchanged tile is not moved or resized.
        if (tile->geometry() != r)
            tile->setGeometry(r);
    }
}

void ScaledLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

bool ScaledLayout::event(QEvent* event) {
    if (event->type() == PlaceTilesEvent) {
        if (placementPending_)
            placeTiles();
        // The custom event is fully handled here and not passed to the base class.
        return true;
    }
    if (event->type() == QEvent::ContentsRectChange)
        placeTiles();
    return QWidget::event(event);
}
