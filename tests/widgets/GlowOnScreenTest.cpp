#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ListBoxItem.h"
#include "widgets/effects/GlowEffect.h"

#include "GlowEffectProbe.h"
#include "ManualAnimationDriver.h"
#include "ScreenPixels.h"
#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <memory>

// What a pulsing glow leaves on the screen, frame after frame, against a full repaint of the
// window, at the scale factor the test runs at (QT_SCALE_FACTOR; CTest runs it at 1, 1.5 and 2).

namespace {

// A window whose background differs at every pixel, so that anything painted at the wrong
// place, or left from an earlier frame, shows. Drawn from an image, so any part of it repaints
// to the same pixels.
class GradientWindow : public QWidget {
public:
    GradientWindow() { resize(300, 220); }

protected:
    void paintEvent(QPaintEvent*) override {
        if (background_.size() != size()) {
            background_ = QImage(size(), QImage::Format_RGB32);
            for (int y = 0; y < height(); ++y) {
                for (int x = 0; x < width(); ++x)
                    background_.setPixel(x, y, qRgb(x % 256, y % 256, (x * 7 + y * 3) % 256));
            }
        }
        QPainter(this).drawImage(0, 0, background_);
    }

private:
    QImage background_;
};

// A block of one colour that can be recoloured, square or with rounded corners.
class Block : public QWidget {
public:
    Block(QWidget* parent, const QColor& color, int radius)
        : QWidget(parent)
        , color_(color)
        , radius_(radius) {}

    void setColor(const QColor& color) {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        if (radius_ == 0) {
            painter.fillRect(rect(), color_);
            return;
        }
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color_);
        painter.drawRoundedRect(rect(), radius_, radius_);
    }

private:
    QColor color_;
    int radius_;
};

// A solid card, as the settings list's white item is.
class Card : public Block {
public:
    explicit Card(QWidget* parent)
        : Block(parent, QColor(90, 90, 120), 0) {}
};

// A button-like shape, white unless recoloured, with corners rounded off enough to see through.
class RoundedBlock : public Block {
public:
    explicit RoundedBlock(QWidget* parent)
        : Block(parent, Qt::white, 12) {}
};

void settle() {
    for (int pass = 0; pass < 3; ++pass) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// A new widget of type W in `parent`, at `geometry`.
template <typename W> W* placed(QWidget* parent, const QRect& geometry) {
    auto* widget = new W(parent);
    widget->setGeometry(geometry);
    return widget;
}

// The game's turquoise glow around `target`, laid over the window's other widgets unless `over`
// is false (then under the target, in its parent).
GlowEffect* turquoiseGlow(QWidget* target, bool over = true) {
    auto* glow = new GlowEffect(target);
    glow->SetGlowColor(QColor(0, 206, 209));
    if (over)
        glow->SetHost(target->window(), GlowEffect::Layer::Over);
    return glow;
}

int strength(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

// Steps the pulse through `frames` frames, each of which must show what a repaint shows.
void expectFramesLikeRepaints(ManualAnimationDriver& driver, QWidget& window, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        driver.advanceBy(frame % 3 == 0 ? 25 : 13, 1000);
        settle();
        const QImage screen = onScreen(window);
        QVERIFY(!screen.isNull());
        QVERIFY2(screen == repainted(window), qPrintable(QString("frame %1").arg(frame)));
    }
}

// Shows the window and pulses the glow as the game does: softness 0 to 1 and back in a second,
// woken once per softness step.
void showPulsing(QWidget& window, GlowEffect* glow) {
    auto* pulse = new FloatAnimation(glow, glow);
    pulse->SetPropertyName(QStringLiteral("Softness"));
    pulse->SetStopValue(1.0f);
    pulse->SetDuration(0.5f);
    pulse->SetAutoReverse(true);
    pulse->SetLoop(true);
    pulse->SetShownSteps(GlowEffect::kSoftnessSteps);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(GlowEffectProbe::ShapeReads(*glow) > 0);
    pulse->Start();
    settle();
}

} // namespace

class GlowOnScreenTest : public QObject {
    Q_OBJECT

private slots:
    void pulseFramesShowWhatARepaintShows_data() {
        QTest::addColumn<bool>("over");
        // The halo in the card, under the target; and hosted by the window over the card, as
        // the game hosts its button glows so that they fade out past the card's edge.
        QTest::newRow("under, in the card") << false;
        QTest::newRow("over the card") << true;
    }
    void pulseFramesShowWhatARepaintShows() {
        QFETCH(bool, over);
        ManualAnimationDriver driver;
        GradientWindow window;
        auto* card = placed<Card>(&window, {60, 55, 180, 110});
        auto* target = placed<RoundedBlock>(card, {60, 35, 60, 40});
        auto* glow = turquoiseGlow(target, over);
        showPulsing(window, glow);
        if (QTest::currentTestFailed())
            return;

        const qreal dpr = window.devicePixelRatioF();
        // Just inside the target's top-left corner, where only the rounding lets the halo show.
        const QPoint corner = (QPointF(target->mapTo(&window, QPoint(1, 1))) * dpr).toPoint();
        int weakest = 256;
        int strongest = -1;
        int frames = 0;
        for (int frame = 0; frame < 60; ++frame) {
            driver.advanceBy(frame % 3 == 0 ? 25 : 13, 1000);
            settle();
            const QImage screen = onScreen(window);
            const QImage repaint = repainted(window);
            QVERIFY(!screen.isNull());
            QCOMPARE(screen.size(), repaint.size());
            if (screen != repaint) {
                QFAIL(qPrintable(QString("frame %1 at softness %2 differs from a repaint")
                                     .arg(frame)
                                     .arg(glow->Softness())));
            }
            const int here = strength(screen.pixel(corner));
            weakest = std::min(weakest, here);
            strongest = std::max(strongest, here);
            ++frames;
        }
        QCOMPARE(frames, 60);
        // The corners pulse with the rest of the halo, not at a step of their own.
        QVERIFY2(
            strongest - weakest > 20,
            qPrintable(QString("the corner stayed between %1 and %2").arg(weakest).arg(strongest)));
    }

    // Whatever changes under the halo or in the target shows in the very next frame, even when
    // it changes between a step's request and its repaint.
    void changesUnderTheHaloShowMidPulse() {
        ManualAnimationDriver driver;
        GradientWindow window;
        auto* card = placed<Card>(&window, {60, 55, 180, 110});
        auto* target = placed<RoundedBlock>(card, {60, 35, 60, 40});
        auto* beside = placed<Card>(&window, {40, 70, 30, 30});
        auto* glow = turquoiseGlow(target);
        showPulsing(window, glow);
        if (QTest::currentTestFailed())
            return;
        expectFramesLikeRepaints(driver, window, 6);

        // The target recoloured: its corners, under the halo's ring, change too.
        target->setColor(QColor(200, 40, 40));
        expectFramesLikeRepaints(driver, window, 6);
        // A widget moved into the ring; then changed, and the target too, just before a step,
        // with their repaints still waiting.
        beside->move(110, 70);
        expectFramesLikeRepaints(driver, window, 6);
        const auto stepNow = [&] { glow->SetSoftness(glow->Softness() < 0.5f ? 0.9f : 0.1f); };
        beside->setColor(QColor(250, 200, 0));
        stepNow();
        settle();
        QCOMPARE(onScreen(window), repainted(window));
        target->setColor(QColor(40, 40, 200));
        stepNow();
        settle();
        QCOMPARE(onScreen(window), repainted(window));
        expectFramesLikeRepaints(driver, window, 3);
    }

    // A target scrolled partly out of its list cuts its halo at the list's edge, while the
    // halo still reaches past the list where the target shows whole; scrolled out of sight, the
    // halo is gone.
    void aHaloIsCutWhereItsTargetIsCutOff() {
        ManualAnimationDriver driver;
        GradientWindow window;
        auto* viewport = placed<QWidget>(&window, {40, 60, 220, 120});
        auto* list = placed<QWidget>(viewport, {0, 0, 220, 300});
        auto* target = placed<RoundedBlock>(list, {5, 30, 100, 50});
        auto* glow = turquoiseGlow(target);
        glow->SetSoftness(1.0f);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(GlowEffectProbe::ShapeReads(*glow) > 0);
        settle();

        const qreal dpr = window.devicePixelRatioF();
        const auto device = [&](int x, int y) { return (QPointF(x, y) * dpr).toPoint(); };
        const auto withoutGlow = [&] {
            glow->SetEnabled(false);
            settle();
            const QImage plain = onScreen(window);
            glow->SetEnabled(true);
            settle();
            return plain;
        };
        // Left of the list, beside the whole target: the halo shows there.
        QImage plain = withoutGlow();
        QVERIFY(onScreen(window).pixel(device(38, 110)) != plain.pixel(device(38, 110)));

        // Scrolled up by 50: the target's top is cut off at the list's top edge, y = 60.
        list->move(0, -50);
        settle();
        plain = withoutGlow();
        const QImage screen = onScreen(window);
        QCOMPARE(screen, repainted(window));
        for (int y = 0; y < 59; ++y) {
            for (int x = 0; x < 300; ++x) {
                const QPoint at = device(x, y);
                if (screen.pixel(at) != plain.pixel(at))
                    QFAIL(qPrintable(QString("halo above the list at (%1, %2)").arg(x).arg(y)));
            }
        }
        QVERIFY(screen.pixel(device(38, 70)) != plain.pixel(device(38, 70)));

        list->move(0, -200);
        settle();
        QVERIFY(glow->HaloGeometry().isEmpty());
        QCOMPARE(onScreen(window), repainted(window));
    }

    // The settings card lies under the new-game button's halo; recoloured or resized through
    // the style sheet while the halo pulses over it, it must show its new look at once, under
    // the halo and away from it.
    void styledCardChangesShowMidPulse() {
        ManualAnimationDriver driver;
        GradientWindow window;
        const QString card = QStringLiteral(
            "ListBoxItem { background: %1; border: 1px solid #d6e1e4; border-radius: 12px; }");
        window.setStyleSheet(card.arg("#ffffff"));
        auto* item = new ListBoxItem(&window);
        // At whole device pixels at each scale, so that the edge checked below is one colour.
        item->setGeometry(60, 56, 180, 96);
        auto* target = placed<RoundedBlock>(item, {10, 10, 100, 73});
        auto* glow = turquoiseGlow(target);
        showPulsing(window, glow);
        if (QTest::currentTestFailed())
            return;
        expectFramesLikeRepaints(driver, window, 8);

        const qreal dpr = window.devicePixelRatioF();
        const auto cardPixel = [&](QPoint inItem) {
            const QPoint at = (QPointF(item->mapTo(&window, inItem)) * dpr).toPoint();
            return QColor(onScreen(window).pixel(at));
        };
        // Past the halo's reach on the right, and between the button and the card's edge, where
        // the halo shows over the card.
        const QPoint awayFromHalo(160, 47);
        const QPoint besideButton(112, 47);
        QCOMPARE(cardPixel(awayFromHalo), QColor(Qt::white));

        window.setStyleSheet(card.arg("#d2691e"));
        expectFramesLikeRepaints(driver, window, 8);
        QCOMPARE(cardPixel(awayFromHalo), QColor(0xd2, 0x69, 0x1e));
        const QColor tinted = cardPixel(besideButton);
        // A halo over the old white card keeps green at 206 or more, whatever its strength.
        QVERIFY2(tinted.green() < 206,
                 qPrintable(QString("under the halo the card shows %1").arg(tinted.name())));

        // Grown, the card's old bottom edge lies inside it and must be gone.
        const QPoint oldBottomEdge(160, 95);
        QCOMPARE(cardPixel(oldBottomEdge), QColor(0xd6, 0xe1, 0xe4));
        item->resize(180, 120);
        expectFramesLikeRepaints(driver, window, 8);
        QCOMPARE(cardPixel(oldBottomEdge), QColor(0xd2, 0x69, 0x1e));
    }
};

QTEST_MAIN(GlowOnScreenTest)
#include "GlowOnScreenTest.moc"
