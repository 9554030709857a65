/*
 * Splits each rectangle of the region into horizontal bands and clips the painter to each band
 * before calling the callback.
 */
#include "widgets/effects/PaintInBands.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <algorithm>

void PaintInBands(QPainter& painter, const QRegion& region,
                  const std::function<void(const QRect& band)>& paint) {
    // This turns 94 device rows into logical rows: at ratio 2 a band is 47 rows, and it is at
    // least one row.
    const int rows = std::max(1, static_cast<int>(94 / painter.device()->devicePixelRatioF()));
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); y += rows) {
            const QRect band(rect.left(), y, rect.width(), std::min(rows, rect.bottom() + 1 - y));
            painter.setClipRect(band);
            paint(band);
        }
    }
}
