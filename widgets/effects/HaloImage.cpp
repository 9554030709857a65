#include "widgets/effects/HaloImage.h"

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

// One box-blur pass along `lines` lines of `length` pixels, `along` apart within a line and
// `across` apart from one line to the next; past a line's ends all is transparent.
void boxBlur(uint8_t* pixels, qsizetype length, qsizetype along, qsizetype lines, qsizetype across,
             int radius) {
    std::vector<int> copy(static_cast<size_t>(length));
    int* line = copy.data();
    const int window = 2 * radius + 1;
    for (uint8_t* first = pixels; first < pixels + lines * across; first += across) {
        for (qsizetype i = 0; i < length; ++i)
            line[i] = first[i * along];
        int sum = 0;
        for (qsizetype i = 0; i <= std::min<qsizetype>(radius, length - 1); ++i)
            sum += line[i];
        for (qsizetype i = 0; i < length; ++i) {
            first[i * along] = static_cast<uint8_t>((sum + window / 2) / window);
            if (i + radius + 1 < length)
                sum += line[i + radius + 1];
            if (i - radius >= 0)
                sum -= line[i - radius];
        }
    }
}

} // namespace

int Margin() {
    return static_cast<int>(std::ceil(kWideSpread));
}

int Radius(int step, qreal dpr) {
    // Three box blurs one after the other come close to a Gaussian and reach 3 * radius.
    const double spread = kTightSpread + (kWideSpread - kTightSpread) * step / kSteps;
    return std::max(1, static_cast<int>(std::lround(spread * dpr / 3.0)));
}

int Reach(int step, qreal dpr) {
    return std::min(Margin(), static_cast<int>(std::ceil(3 * Radius(step, dpr) / dpr)));
}

QImage Build(const QImage& shape, qreal dpr, int step, const QColor& color) {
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
    const int radius = Radius(std::clamp(step, 0, kSteps), dpr);
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(glow.data(), width, 1, height, width, radius);
    for (int pass = 0; pass < 3; ++pass)
        boxBlur(glow.data(), height, width, width, 1, radius);

    // Every pixel is the colour at some strength, premultiplied.
    std::array<QRgb, 256> atStrength{};
    for (int a = 0; a < 256; ++a) {
        atStrength[static_cast<size_t>(a)] =
            qRgba(color.red() * a / 255, color.green() * a / 255, color.blue() * a / 255, a);
    }
    QImage halo(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(halo.scanLine(y));
        const uint8_t* in = glow.data() + static_cast<ptrdiff_t>(y) * width;
        const bool shapeRow = y >= margin && y < margin + shape.height();
        for (int x = 0; x < width; ++x) {
            const bool inShape = shapeRow && x >= margin && x < margin + shape.width();
            const int covered = inShape ? shape.constScanLine(y - margin)[x - margin] : 0;
            const int a =
                std::min(255, kEdgeGain * in[x]) * (255 - covered) / 255 * color.alpha() / 255;
            out[x] = atStrength[static_cast<size_t>(a)];
        }
    }
    halo.setDevicePixelRatio(dpr);
    return halo;
}

QRegion ShowsThrough(const QImage& shape, qreal dpr, QSize logical) {
    if (shape.isNull() || logical.isEmpty())
        return QRegion();
    // The device pixels that are not fully opaque, then every logical pixel that any of them
    // touches.
    QImage mask = shape.convertToFormat(QImage::Format_ARGB32)
                      .createMaskFromColor(qRgba(0, 0, 0, 255), Qt::MaskOutColor);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    QRegion shows;
    for (const QRect& rect : QRegion(QBitmap::fromImage(mask))) {
        const auto down = [dpr](int v) { return static_cast<int>(std::floor(v / dpr)); };
        const auto up = [dpr](int v) { return static_cast<int>(std::ceil(v / dpr)); };
        shows += QRect(QPoint(down(rect.left()), down(rect.top())),
                       QPoint(up(rect.right() + 1) - 1, up(rect.bottom() + 1) - 1));
    }
    return shows & QRect(QPoint(0, 0), logical);
}

QList<Piece> Pieces(const QImage& halo, QSize logical, int reach, const QRect& hidden) {
    const qreal dpr = halo.devicePixelRatio();
    const int margin = Margin();
    // Out to every device pixel the reach touches; in to those wholly under the hidden part.
    const QRect outer = QRectF(QPointF(margin - reach, margin - reach) * dpr,
                               QSizeF(logical + QSize(2 * reach, 2 * reach)) * dpr)
                            .toAlignedRect() &
                        halo.rect();
    const auto up = [dpr](int v) { return static_cast<int>(std::ceil(v * dpr)); };
    const auto down = [dpr](int v) { return static_cast<int>(std::floor(v * dpr)); };
    const QRect inner(QPoint(up(hidden.left()), up(hidden.top())),
                      QPoint(down(hidden.right() + 1) - 1, down(hidden.bottom() + 1) - 1));
    QList<Piece> pieces;
    for (const QRect& rect : QRegion(outer) - (inner & outer)) {
        QImage image = halo.copy(rect);
        image.setDevicePixelRatio(dpr);
        pieces.append({rect.topLeft(), image});
    }
    return pieces;
}

} // namespace halo_image
