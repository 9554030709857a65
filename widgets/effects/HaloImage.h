#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRegion>
#include <QSize>

// The pure part of a glow: the soft halo of one colour around a shape, for a softness step and
// a device pixel ratio, and where on the shape's own rectangle a halo can show at all. No
// widgets: a shape in, an image or a region out.
namespace halo_image {

// Softness shows in this many steps: the halo only changes, and is only repainted, when the
// step does. Twelve keep a 0.5 s pulse to 24 repaints a second, each step widening the halo by
// under 1.5 px, which a soft edge hides.
inline constexpr int kSteps = 12;
// How far the halo reaches past the shape, in logical pixels, at softness 0 and 1.
inline constexpr double kTightSpread = 3.0;
inline constexpr double kWideSpread = 20.0;

// The room kept around the shape on every side, in logical pixels: the widest halo's reach.
int Margin();
// The blur radius of `step`'s halo, in device pixels at `dpr`. Steps of one radius give the same
// halo: at scale 1 the thirteen steps make seven halos, at scale 2 twelve.
int Radius(int step, qreal dpr);
// How far the halo of `step` reaches past the shape, in logical pixels.
int Reach(int step, qreal dpr);

// The halo around `shape` (the target's alpha, Format_Alpha8, in device pixels at `dpr`): an
// image Margin() logical pixels larger on every side, the colour outside the shape fading with
// distance, and inside it only where the shape is translucent, so that the shape keeps its own
// look. Premultiplied ARGB at the same device pixel ratio.
QImage Build(const QImage& shape, qreal dpr, int step, const QColor& color);

// The logical pixels of a `logical`-sized shape that a halo beneath shows through: every pixel
// whose device pixels are not all fully opaque.
QRegion ShowsThrough(const QImage& shape, qreal dpr, QSize logical);

// A part of a halo image, at its place in it in device pixels, at the image's device pixel ratio.
struct Piece {
    QPoint at;
    QImage image;
};

// What of `halo` (made by Build for a `logical`-sized shape) is ever drawn: the pixels within
// `reach` logical pixels of the shape, less `hidden`, a rectangle (logical, halo coordinates) the
// shape covers itself. Up to four pieces around it. Kept instead of the whole images, the
// new-game button's halos leave the game 1.2 MB smaller at scale 1 (36 MB resident) and 5 MB at
// scale 2 (44 MB); drawing them costs the same.
QList<Piece> Pieces(const QImage& halo, QSize logical, int reach, const QRect& hidden);

} // namespace halo_image
