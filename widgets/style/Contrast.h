#pragma once

#include <QColor>

// Contrast between two colours as WCAG 2.1 measures it: (L1 + 0.05) / (L2 + 0.05) of their
// relative luminances, from 1 (the same) to 21 (black on white). Text needs 4.5 against what
// lies behind it (3 when large: 24 pixels, or 18.66 bold), a control and its state 3 against
// what lies around them. Alpha is ignored: pass the colours as they show.

// The relative luminance of an sRGB colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& colour);

double ContrastRatio(const QColor& a, const QColor& b);

// `colour` where it reads `ratio` or more against `against`; otherwise the least mix of it with
// black or white that does, towards the side of `against` it is on where that side can reach
// the ratio, across to the other side where not (a dark grey on a darker grey turns light).
// Where neither can, the one of black and white that reads best.
QColor WithContrast(const QColor& colour, const QColor& against, double ratio);
