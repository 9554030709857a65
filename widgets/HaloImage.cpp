/*
 * Turns a target's alpha shape into a coloured halo and into the regions its repaints need. Build
 * pads the Alpha8 shape by the margin, blurs it with three box passes along rows and three down
 * columns, and maps each blurred alpha to a premultiplied colour that fades under partly covered
 * pixels. ShowsThrough finds the logical pixels where the target is not fully opaque. Pieces cuts
 * a built halo down to one step's reach, leaving out a hidden core, as rectangles copied at their
 * device-pixel positions. Margin and Reach give the extent in logical pixels.
 */
#include "widgets/HaloImage.h"

#include <QBitmap>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace halo_image {

namespace {

// Right at the edge the blurred shape is half covered; doubling it makes the halo start at full
// strength there instead of looking like a faint smudge.
constexpr int kEdgeGain = 2;

// Three box blurs one after the other come close to a Gaussian and reach 3 * radius.
int blurRadius(int step, qreal dpr) {
    // The spread runs linearly from kTightSpread at step 0 to kWideSpread at step kSteps; the
    // radius is a third of it in device pixels, never below 1. With a spread of 9 at dpr 2 the
    // radius is 6.
    const double spread = kTightSpread + (kWideSpread - kTightSpread) * step / kSteps;
    return std::max(1, static_cast<int>(std::lround(spread * dpr / 3.0)));
}

// One box-blur pass along each row, treating everything past the ends as transparent.
void blurRows(std::vector<uint8_t>& pixels, int width, int height, int radius) {
    // The row is copied because the line is overwritten in place while its old values are still
    // summed.
    std::vector<uint8_t> row(static_cast<size_t>(width));
    const int window = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        uint8_t* line = pixels.data() + static_cast<ptrdiff_t>(y) * width;
        std::copy(line, line + width, row.begin());
        int sum = 0;
        // The running sum starts as the window centred on x = 0, whose left half lies outside the
        // row and counts as zero.
        for (int x = 0; x <= std::min(radius, width - 1); ++x)
            sum += row[static_cast<size_t>(x)];
        for (int x = 0; x < width; ++x) {
            // The sum is divided by the full window even where it is clipped at an edge, so edges
            // fade out. With radius 1 and a row of 255, 0, 0, the first pixel becomes (255 + 1) /
            // 3 = 85.
            line[x] = static_cast<uint8_t>((sum + window / 2) / window);
            if (x + radius + 1 < width)
                sum += row[static_cast<size_t>(x + radius + 1)];
            if (x - radius >= 0)
                sum -= row[static_cast<size_t>(x - radius)];
        }
    }
}

// The same down the columns, a row at a time so memory is walked in order.
void blurColumns(std::vector<uint8_t>& pixels, int width, int height, int radius) {
    // Sums are read from an untouched copy, since output rows are written while later rows are
    // still being added.
    const std::vector<uint8_t> source = pixels;
    std::vector<int> sums(static_cast<size_t>(width), 0);
    const int window = 2 * radius + 1;
    auto addRow = [&](int y, int sign) {
        const uint8_t* line = source.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            sums[static_cast<size_t>(x)] += sign * line[x];
    };
    for (int y = 0; y <= std::min(radius, height - 1); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        uint8_t* line = pixels.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            line[x] = static_cast<uint8_t>((sums[static_cast<size_t>(x)] + window / 2) / window);
        if (y + radius + 1 < height)
            addRow(y + radius + 1, 1);
        if (y - radius >= 0)
            addRow(y - radius, -1);
    }
}

} // namespace

int Margin() {
    // The padding is enough for the widest spread, so a halo of any step fits the same image size.
    return static_cast<int>(std::ceil(kWideSpread));
}

int Reach(int step, qreal dpr) {
    // Three passes reach 3 * radius device pixels, converted back to logical pixels and rounded
    // up, but never past the margin. A radius of 6 at dpr 2 gives 9.
    return std::min(Margin(), static_cast<int>(std::ceil(3 * blurRadius(step, dpr) / dpr)));
}

QImage Build(const QImage& shape, qreal dpr, int step, const QColor& color) {
    // Any other format is rejected, since scanlines are read as one byte per pixel.
    if (shape.isNull() || shape.format() != QImage::Format_Alpha8)
        return QImage();
    const int margin = static_cast<int>(std::ceil(Margin() * dpr));
    const int width = shape.width() + 2 * margin;
    const int height = shape.height() + 2 * margin;
    std::vector<uint8_t> glow(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < shape.height(); ++y) {
        const uchar* line = shape.constScanLine(y);
        std::copy(line, line + shape.width(),
                  glow.begin() + static_cast<ptrdiff_t>(y + margin) * width + margin);
    }

    const int radius = blurRadius(std::clamp(step, 0, kSteps), dpr);
    for (int pass = 0; pass < 3; ++pass)
        blurRows(glow, width, height, radius);
    for (int pass = 0; pass < 3; ++pass)
        blurColumns(glow, width, height, radius);

    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    const int colorAlpha = color.alpha();
    // The blurred alpha is doubled and capped, then scaled down by how much the target covers that
    // pixel and by the colour's alpha. Glow 100 outside the shape with an opaque colour gives a =
    // 200, while a fully opaque target pixel gives a = 0, so the halo never shows through it.
    auto colored = [&](int glowAlpha, int covered) {
        const int a =
            std::min(255, kEdgeGain * glowAlpha) * (255 - covered) / 255 * colorAlpha / 255;
        return qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
    };
    // Pixels outside the shape all have coverage 0, so their colours come from a table of 256
    // entries instead of being computed one by one.
    std::array<QRgb, 256> outside{};
    for (int g = 0; g < 256; ++g)
        outside[static_cast<size_t>(g)] = colored(g, 0);
    QImage halo(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(halo.scanLine(y));
        const uint8_t* in = glow.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = outside[in[x]];
        // Rows in the top or bottom margin have no shape pixels to recompute.
        const int sy = y - margin;
        if (sy < 0 || sy >= shape.height())
            continue;
        const uchar* inside = shape.constScanLine(sy);
        for (int sx = 0; sx < shape.width(); ++sx) {
            if (inside[sx] != 0)
                out[sx + margin] = colored(in[sx + margin], inside[sx]);
        }
    }
    halo.setDevicePixelRatio(dpr);
    return halo;
}

QRegion ShowsThrough(const QImage& shape, qreal dpr, QSize logical) {
    if (shape.isNull() || logical.isEmpty())
        return QRegion();
    // Each logical pixel not fully opaque is set in a one-bit image, and the bitmap becomes the
    // region.
    QImage mono(logical, QImage::Format_MonoLSB);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    for (int ly = 0; ly < logical.height(); ++ly) {
        // The device pixels under a logical pixel are found by rounding outwards, so at dpr 1.5
        // logical row 1 covers device rows 1 and 2, and device row 1 is shared with logical row 0.
        const int y0 = static_cast<int>(std::floor(ly * dpr));
        const int y1 = std::min(shape.height(), static_cast<int>(std::ceil((ly + 1) * dpr)));
        for (int lx = 0; lx < logical.width(); ++lx) {
            const int x0 = static_cast<int>(std::floor(lx * dpr));
            const int x1 = std::min(shape.width(), static_cast<int>(std::ceil((lx + 1) * dpr)));
            // A logical pixel whose device span lies past the shape's edge has nothing to test and
            // counts as showing through.
            bool opaque = y1 > y0 && x1 > x0;
            for (int y = y0; opaque && y < y1; ++y) {
                const uchar* line = shape.constScanLine(y);
                for (int x = x0; opaque && x < x1; ++x)
                    opaque = line[x] == 255;
            }
            if (!opaque)
                mono.setPixel(lx, ly, 1);
        }
    }
    return QRegion(QBitmap::fromImage(mono));
}

QList<Piece> Pieces(const QImage& halo, QSize logical, int reach, const QRect& hidden) {
    if (halo.isNull())
        return {};
    const qreal dpr = halo.devicePixelRatio();
    const int margin = Margin();
    // The reached area is the target's rectangle widened by `reach` on each side, placed inside
    // the halo's margin.
    const QRectF reached(margin - reach, margin - reach, logical.width() + 2 * reach,
                         logical.height() + 2 * reach);
    // Out to every device pixel the reach touches; in to those wholly under the hidden part.
    const QRect outer =
        QRectF(reached.topLeft() * dpr, reached.size() * dpr).toAlignedRect() & halo.rect();
    QRect inner;
    if (!hidden.isEmpty()) {
        const QPoint topLeft(static_cast<int>(std::ceil(hidden.left() * dpr)),
                             static_cast<int>(std::ceil(hidden.top() * dpr)));
        // The hidden part is rounded inwards. Left 3 and right 10 at dpr 1.5 give device columns 5
        // to 15.
        const QPoint end(static_cast<int>(std::floor((hidden.right() + 1) * dpr)),
                         static_cast<int>(std::floor((hidden.bottom() + 1) * dpr)));
        inner = QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())) & outer;
    }
    QList<QRect> rects;
    if (inner.isEmpty()) {
        rects = {outer};
    } else {
        // Around a hidden core the outer area splits into a full-width top strip, a left piece, a
        // right piece and a full-width bottom strip, and empty ones are dropped.
        rects = {
            QRect(outer.left(), outer.top(), outer.width(), inner.top() - outer.top()),
            QRect(outer.left(), inner.top(), inner.left() - outer.left(), inner.height()),
            QRect(inner.right() + 1, inner.top(), outer.right() - inner.right(), inner.height()),
            QRect(outer.left(), inner.bottom() + 1, outer.width(),
                  outer.bottom() - inner.bottom())};
    }
    QList<Piece> pieces;
    for (const QRect& rect : rects) {
        if (rect.isEmpty())
            continue;
        QImage image = halo.copy(rect);
        image.setDevicePixelRatio(dpr);
        pieces.append({rect.topLeft(), image});
    }
    return pieces;
}

} // namespace halo_image
