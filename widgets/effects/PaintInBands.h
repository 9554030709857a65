#pragma once

#include <QRect>
#include <functional>

class QPainter;
class QRegion;

// Paints `region` one rectangle at a time, in bands under 96 device rows high, calling `paint`
// with the painter clipped to each band. Qt's raster engine hands a large blend to its thread
// pool, whose hand-offs cost wakeups far above the blending's: one 96 rows high or more, and one
// under a clip of several rectangles. Drawn whole under the clip of a pulse frame, the settings
// card's 95 rows woke the pool's two threads 35 times a second each; drawn in bands, never.
void PaintInBands(QPainter& painter, const QRegion& region,
                  const std::function<void(const QRect& band)>& paint);
