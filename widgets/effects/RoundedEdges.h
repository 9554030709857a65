#pragma once

#include <QRect>
#include <QRectF>
#include <algorithm>
#include <cmath>

// The pixel rectangle of a fractional one, found by rounding its edges rather than its size, so
// that neighbours that share an edge stay flush and even gaps stay even.
inline QRect RoundedEdges(qreal left, qreal top, qreal right, qreal bottom) {
    const int l = static_cast<int>(std::lround(left));
    const int t = static_cast<int>(std::lround(top));
    const int r = static_cast<int>(std::lround(right));
    const int b = static_cast<int>(std::lround(bottom));
    return QRect(l, t, std::max(0, r - l), std::max(0, b - t));
}

inline QRect RoundedEdges(const QRectF& r) {
    return RoundedEdges(r.left(), r.top(), r.right(), r.bottom());
}
