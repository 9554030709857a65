#include "widgets/style/Contrast.h"

#include <algorithm>
#include <cmath>

namespace {

double linear(float channel) {
    const double c = channel;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// In whole steps of 8 bits, as it will be drawn: a mix that reads the ratio only before its
// channels are rounded may read a little less on the screen.
QColor mixed(const QColor& from, const QColor& to, float t) {
    const auto mix = [t](int a, int b) {
        return static_cast<int>(
            std::lround(static_cast<double>(a) + (b - a) * static_cast<double>(t)));
    };
    const QColor f = from.toRgb();
    const QColor e = to.toRgb();
    return QColor(mix(f.red(), e.red()), mix(f.green(), e.green()), mix(f.blue(), e.blue()));
}

} // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor WithContrast(const QColor& colour, const QColor& against, double ratio) {
    if (ContrastRatio(colour, against) >= ratio)
        return colour;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const bool lighter = RelativeLuminance(colour) >= RelativeLuminance(against);
    const QColor ownSide = lighter ? white : black;
    const QColor otherSide = lighter ? black : white;
    // 64 steps of a mix are finer than the eye tells apart, and a switch's few colours a paint
    // cost nothing to find this way.
    constexpr int kSteps = 64;
    for (const QColor& end : {ownSide, otherSide}) {
        if (ContrastRatio(end, against) < ratio)
            continue;
        for (int step = 1; step <= kSteps; ++step) {
            const QColor candidate = mixed(colour, end, static_cast<float>(step) / kSteps);
            if (ContrastRatio(candidate, against) >= ratio)
                return candidate;
        }
    }
    return ContrastRatio(black, against) >= ContrastRatio(white, against) ? black : white;
}
