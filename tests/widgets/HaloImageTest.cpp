#include "widgets/effects/HaloImage.h"

#include <QPainter>
#include <QTest>
#include <cmath>

// The halo image on small fixtures: a rounded 60x40 shape and a plain rectangle, rendered at
// device pixel ratios 1, 1.5 and 2 as a widget is on screens of those scales.

namespace {

constexpr QSize kLogical(60, 40);

QImage shapeAt(qreal dpr, bool rounded) {
    QImage image((QSizeF(kLogical) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    if (rounded)
        painter.drawRoundedRect(QRect(QPoint(0, 0), kLogical), 12, 12);
    else
        painter.drawRect(QRect(QPoint(0, 0), kLogical));
    painter.end();
    return image.convertToFormat(QImage::Format_Alpha8);
}

// The halo's alpha at a logical point relative to the shape's top-left corner.
int alphaAt(const QImage& halo, qreal dpr, QPointF logical) {
    const QPointF device = (logical + QPointF(halo_image::Margin(), halo_image::Margin())) * dpr;
    return qAlpha(halo.pixel(static_cast<int>(device.x()), static_cast<int>(device.y())));
}

} // namespace

class HaloImageTest : public QObject {
    Q_OBJECT

private slots:
    void fadesOutsideTheShapeAndLeavesItsMiddleAlone_data() {
        QTest::addColumn<qreal>("dpr");
        QTest::addColumn<int>("step");
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            for (int step : {0, 6, halo_image::kSteps}) {
                QTest::addRow("scale %.1f, step %d", dpr, step) << dpr << step;
            }
        }
    }
    void fadesOutsideTheShapeAndLeavesItsMiddleAlone() {
        QFETCH(qreal, dpr);
        QFETCH(int, step);
        const QColor turquoise(0, 206, 209);
        const QImage halo = halo_image::Build(shapeAt(dpr, true), dpr, step, turquoise);
        const int margin = halo_image::Margin();
        QCOMPARE(halo.devicePixelRatio(), dpr);
        QCOMPARE(halo.size(), ((QSizeF(kLogical) + QSizeF(2 * margin, 2 * margin)) * dpr).toSize());

        // Nothing over the opaque middle; strong right at the edge.
        QCOMPARE(alphaAt(halo, dpr, {30, 20}), 0);
        QVERIFY2(alphaAt(halo, dpr, {60.25, 20}) > 150,
                 qPrintable(QString::number(alphaAt(halo, dpr, {60.25, 20}))));
        // Fading along the middle row, to nothing past the step's reach.
        int previous = 256;
        const int reach = halo_image::Reach(step, dpr);
        for (qreal d = 0.5; d < margin; d += 1.0) {
            const int alpha = alphaAt(halo, dpr, {60 + d, 20});
            QVERIFY2(alpha <= previous, qPrintable(QString("brighter again at %1").arg(d)));
            previous = alpha;
            if (d > reach)
                QCOMPARE(alpha, 0);
        }
        // The colour is the glow's, premultiplied.
        const QRgb edge = halo.pixel(((QPointF(60.5 + margin, 20 + margin)) * dpr).toPoint());
        QCOMPARE(qRed(edge), 0);
        QVERIFY(std::abs(qGreen(edge) - qAlpha(edge) * 206 / 255) <= 1);
    }

    // The halo looks the same on every screen: at each logical distance its strength at scale
    // 1.5 and 2 is close to what it is at scale 1.
    void looksTheSameAtEveryScale() {
        for (int step : {0, 6, halo_image::kSteps}) {
            const QImage one = halo_image::Build(shapeAt(1.0, true), 1.0, step, Qt::white);
            for (qreal dpr : {1.5, 2.0}) {
                const QImage scaled = halo_image::Build(shapeAt(dpr, true), dpr, step, Qt::white);
                for (int d = 1; d < 18; ++d) {
                    const int a = alphaAt(one, 1.0, {60.0 + d + 0.5, 20});
                    const int b = alphaAt(scaled, dpr, {60.0 + d + 0.5, 20});
                    QVERIFY2(std::abs(a - b) <= 40,
                             qPrintable(QString("step %1, scale %2, %3 px out: %4 against %5")
                                            .arg(step)
                                            .arg(dpr)
                                            .arg(d)
                                            .arg(b)
                                            .arg(a)));
                }
            }
        }
    }

    // The glow repaints on a new radius alone: the steps of one radius must draw the same halo,
    // and a new radius another one.
    void stepsOfOneRadiusDrawOneHalo() {
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            const QImage shape = shapeAt(dpr, true);
            QImage previous = halo_image::Build(shape, dpr, 0, Qt::white);
            for (int step = 1; step <= halo_image::kSteps; ++step) {
                const QImage halo = halo_image::Build(shape, dpr, step, Qt::white);
                const bool sameRadius =
                    halo_image::Radius(step, dpr) == halo_image::Radius(step - 1, dpr);
                QVERIFY2(
                    (halo == previous) == sameRadius,
                    qPrintable(
                        QString("scale %1, steps %2 and %3").arg(dpr).arg(step - 1).arg(step)));
                previous = halo;
            }
        }
    }

    void widerStepsReachFurther() {
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            int previous = -1;
            for (int step = 0; step <= halo_image::kSteps; step += 3) {
                const QImage halo = halo_image::Build(shapeAt(dpr, false), dpr, step, Qt::white);
                int reach = 0;
                for (int d = 1; d < halo_image::Margin(); ++d) {
                    if (alphaAt(halo, dpr, {60.0 + d + 0.5, 20}) > 8)
                        reach = d;
                }
                QVERIFY2(reach > previous,
                         qPrintable(QString("scale %1 step %2: %3").arg(dpr).arg(step).arg(reach)));
                previous = reach;
            }
            QVERIFY(previous >= 12);
        }
    }

    // Round a rounded corner the halo is as smooth as along a straight edge: no square patch
    // with a hard border, wherever the shape leaves it uncovered.
    void roundsCornersSmoothly() {
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            const QImage shape = shapeAt(dpr, true);
            auto clear = [&](QPointF logical) {
                const QPoint device = (logical * dpr).toPoint();
                return !shape.rect().contains(device) || qAlpha(shape.pixel(device)) == 0;
            };
            for (int step : {1, 6, 11}) {
                const QImage halo = halo_image::Build(shape, dpr, step, Qt::white);
                // Over the corner's square, up to where the shape covers it, device pixel by
                // device pixel, right and down.
                int worst = 0;
                const qreal pixel = 1.0 / dpr;
                for (qreal y = -8; y < 12; y += pixel) {
                    for (qreal x = -8; x < 12; x += pixel) {
                        const QPointF here(x, y);
                        for (QPointF next : {QPointF(x + pixel, y), QPointF(x, y + pixel)}) {
                            if (!clear(here) || !clear(next))
                                continue;
                            worst = std::max(worst, std::abs(alphaAt(halo, dpr, here) -
                                                             alphaAt(halo, dpr, next)));
                        }
                    }
                }
                // Out from the middle of the straight right edge, for comparison.
                int straight = 0;
                for (qreal x = 60; x < 60 + halo_image::Margin() - pixel; x += pixel) {
                    straight = std::max(straight, std::abs(alphaAt(halo, dpr, {x, 20}) -
                                                           alphaAt(halo, dpr, {x + pixel, 20})));
                }
                QVERIFY2(worst <= straight + 8,
                         qPrintable(QString("scale %1 step %2: a jump of %3 at the corner, %4 "
                                            "along the edge")
                                        .arg(dpr)
                                        .arg(step)
                                        .arg(worst)
                                        .arg(straight)));
            }
        }
    }

    void showsThroughWhereTheShapeIsNotOpaque() {
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            const QRegion plain = halo_image::ShowsThrough(shapeAt(dpr, false), dpr, kLogical);
            QVERIFY2(plain.isEmpty(), "an opaque rectangle hides the halo everywhere");
            const QRegion rounded = halo_image::ShowsThrough(shapeAt(dpr, true), dpr, kLogical);
            for (QPoint corner : {QPoint(0, 0), QPoint(59, 0), QPoint(0, 39), QPoint(59, 39)})
                QVERIFY(rounded.contains(corner));
            QVERIFY(!rounded.contains(QPoint(30, 20)));
            QVERIFY(!rounded.intersects(QRect(12, 4, 36, 32)));
        }
    }

    // The pieces kept of a halo: apart, each the halo's own pixels, and together every pixel
    // that can show, all but those wholly under the hidden middle.
    void piecesKeepEveryPixelThatCanShow() {
        const int margin = halo_image::Margin();
        // The rounded shape's middle, clear of its corners, in halo coordinates; past the shape
        // on the right, where the halo shows, to an edge that halves a device pixel at 1.5.
        const QRect hidden(margin + 1, margin + 12, kLogical.width() + 2, kLogical.height() - 25);
        for (qreal dpr : {1.0, 1.5, 2.0}) {
            for (int step : {0, 6, halo_image::kSteps}) {
                const QString at = QString("scale %1 step %2").arg(dpr).arg(step);
                const QImage halo =
                    halo_image::Build(shapeAt(dpr, true), dpr, step, QColor(0, 206, 209));
                const auto pieces =
                    halo_image::Pieces(halo, kLogical, halo_image::Reach(step, dpr), hidden);
                QImage kept(halo.size(), QImage::Format_ARGB32_Premultiplied);
                kept.fill(Qt::transparent);
                QRegion covered;
                for (const halo_image::Piece& piece : pieces) {
                    const QRect rect(piece.at, piece.image.size());
                    QVERIFY2(halo.rect().contains(rect), qPrintable(at));
                    QVERIFY2(!covered.intersects(rect), qPrintable(at + ": pieces overlap"));
                    QCOMPARE(piece.image.devicePixelRatio(), dpr);
                    covered += rect;
                    for (int y = 0; y < rect.height(); ++y) {
                        for (int x = 0; x < rect.width(); ++x)
                            kept.setPixel(piece.at + QPoint(x, y), piece.image.pixel(x, y));
                    }
                }
                const auto whollyHidden = [&](int x, int y) {
                    return x >= hidden.left() * dpr && x + 1 <= (hidden.right() + 1) * dpr &&
                           y >= hidden.top() * dpr && y + 1 <= (hidden.bottom() + 1) * dpr;
                };
                for (int y = 0; y < halo.height(); ++y) {
                    for (int x = 0; x < halo.width(); ++x) {
                        if (covered.contains(QPoint(x, y))) {
                            QCOMPARE(kept.pixel(x, y), halo.pixel(x, y));
                            QVERIFY2(!whollyHidden(x, y), qPrintable(at + ": keeps the middle"));
                        } else if (!whollyHidden(x, y) && qAlpha(halo.pixel(x, y)) != 0) {
                            QFAIL(qPrintable(QString("%1: (%2, %3) shows but was dropped")
                                                 .arg(at)
                                                 .arg(x)
                                                 .arg(y)));
                        }
                    }
                }
            }
        }
    }
};

QTEST_MAIN(HaloImageTest)
#include "HaloImageTest.moc"
