#include "widgets/effects/GlowEffect.h"
#include "widgets/animation/AnimationPacer.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/input/FocusRing.h"

#include "GlowEffectProbe.h"
#include "ManualAnimationDriver.h"
#include "ScreenPixels.h"
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

const QColor kTurquoise(0, 206, 209);

// How strongly a pixel is lit: on black, the halo's strength times its colour's brightest part.
int Strength(QRgb pixel) {
    return std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)});
}

// Pulses a glow's softness up and down, half a second each way, as the game's glows do.
FloatAnimation* startPulse(GlowEffect* glow) {
    auto* pulse = new FloatAnimation(glow, glow);
    pulse->SetPropertyName("Softness");
    pulse->SetStartValue(0.0f);
    pulse->SetStopValue(1.0f);
    pulse->SetDuration(0.5f);
    pulse->SetAutoReverse(true);
    pulse->SetLoop(true);
    pulse->SetShownSteps(GlowEffect::kSoftnessSteps);
    pulse->Start();
    return pulse;
}

// Counts the paint events a widget gets and gathers what they covered.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* watched)
        : QObject(watched) {
        watched->installEventFilter(this);
    }
    int paints = 0;
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Paints itself solid, as a button does, without telling Qt it is opaque.
class SolidBlock : public QWidget {
public:
    SolidBlock(QWidget* parent, const QRect& geometry, const QColor& color)
        : QWidget(parent)
        , color_(color) {
        setGeometry(geometry);
        // A child added to a shown window stays hidden until shown; a window waits for its test.
        if (parent != nullptr)
            show();
    }
    void SetColor(const QColor& color) {
        color_ = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), color_); }

private:
    QColor color_;
};

// Fills itself with its palette's window colour (white to start with), only while enabled.
class EnabledBlock : public QWidget {
public:
    explicit EnabledBlock(QWidget* parent)
        : QWidget(parent) {
        QPalette white = palette();
        white.setColor(QPalette::Window, Qt::white);
        setPalette(white);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (isEnabled())
            QPainter(this).fillRect(rect(), palette().color(QPalette::Window));
    }
};

// Draws a white frame while it shows the keyboard focus, as the game's controls that draw their
// own focus ring do.
class RingBlock : public QWidget {
public:
    explicit RingBlock(QWidget* parent)
        : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (FocusRing::Shows(this))
            QPainter(this).fillRect(rect(), Qt::white);
    }
};

SolidBlock* makeBlock(QWidget* parent, const QRect& geometry, const QColor& color) {
    return new SolidBlock(parent, geometry, color);
}

// The halo widget a glow paints in.
QWidget* haloOf(const GlowEffect* glow) {
    const QWidget* host = glow->Host();
    for (QWidget* halo : host->findChildren<QWidget*>(QStringLiteral("GlowEffectHalo"))) {
        if (halo->isVisible() && halo->geometry() == glow->HaloGeometry())
            return halo;
    }
    return nullptr;
}

// A black window with one white 60x40 block glowing turquoise at (100, 80).
struct GlowScene {
    GlowScene() {
        window = std::make_unique<QWidget>();
        window->resize(300, 220);
        window->setAutoFillBackground(true);
        QPalette palette = window->palette();
        palette.setColor(QPalette::Window, Qt::black);
        window->setPalette(palette);
        target = makeBlock(window.get(), QRect(100, 80, 60, 40), Qt::white);
        glow = new GlowEffect(target);
        glow->SetGlowColor(kTurquoise);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The halo asks for the target's look on its first paint.
        QTRY_VERIFY(GlowEffectProbe::ShapeReads(*glow) > 0);
    }
    QImage Shot() const { return window->grab().toImage(); }
    // Brightness `distance` pixels right of the block's right edge, on its middle row.
    static int RightOfBlock(const QImage& shot, int distance) {
        return Strength(shot.pixel(159 + distance, 100));
    }
    // The farthest distance right of the block where the halo is still clearly there.
    static int Reach(const QImage& shot) {
        int reach = 0;
        for (int d = 1; d < 40; ++d) {
            if (RightOfBlock(shot, d) > 8)
                reach = d;
        }
        return reach;
    }

    std::unique_ptr<QWidget> window;
    SolidBlock* target = nullptr;
    GlowEffect* glow = nullptr;
};

} // namespace

class GlowEffectTest : public QObject {
    Q_OBJECT

private slots:
    // Nested effects are known to make Qt warn about painters; none of that here, nor else.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void haloIsTheColourOutsideTheShapeAndFades() {
        GlowScene scene;
        scene.glow->SetSoftness(0.5f);
        const QImage shot = scene.Shot();

        const QColor nearEdge = shot.pixelColor(161, 100);
        QVERIFY2(nearEdge.green() > 150, "strong next to the shape");
        QVERIFY(nearEdge.red() < 10);
        QVERIFY(qAbs(nearEdge.blue() - nearEdge.green()) <= 6);
        int previous = 256;
        for (int d = 1; d <= 20; ++d) {
            const int brightness = GlowScene::RightOfBlock(shot, d);
            QVERIFY2(brightness <= previous, qPrintable(QString("brighter again at %1").arg(d)));
            previous = brightness;
        }
        QCOMPARE(GlowScene::RightOfBlock(shot, 20), 0);
        // The halo surrounds the shape on every side, and leaves the shape itself alone.
        QVERIFY(Strength(shot.pixel(98, 100)) > 100);
        QVERIFY(Strength(shot.pixel(130, 78)) > 100);
        QVERIFY(Strength(shot.pixel(130, 121)) > 100);
        QCOMPARE(shot.pixelColor(130, 100), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(101, 81), QColor(Qt::white));

        scene.glow->SetGlowColor(Qt::red);
        const QColor red = scene.Shot().pixelColor(161, 100);
        QVERIFY(red.red() > 150);
        QCOMPARE(red.green(), 0);
    }

    void widerSoftnessReachesFurther() {
        GlowScene scene;
        int previousReach = 0;
        for (float softness : {0.0f, 0.25f, 0.5f, 1.0f}) {
            scene.glow->SetSoftness(softness);
            const int reach = GlowScene::Reach(scene.Shot());
            QVERIFY2(reach > previousReach,
                     qPrintable(QString("softness %1 reaches %2, not past %3")
                                    .arg(softness)
                                    .arg(reach)
                                    .arg(previousReach)));
            previousReach = reach;
        }
        QVERIFY2(previousReach >= 12, "a generous glow at full softness");
        QVERIFY(previousReach <= qCeil(GlowEffect::kWideSpread));
    }

    void opacityScalesTheHalo_data() {
        QTest::addColumn<float>("opacity");
        QTest::newRow("none") << 0.0f;
        QTest::newRow("quarter") << 0.25f;
        QTest::newRow("half") << 0.5f;
        QTest::newRow("three quarters") << 0.75f;
    }
    void opacityScalesTheHalo() {
        QFETCH(float, opacity);
        GlowScene scene;
        scene.glow->SetSoftness(0.5f);
        const QImage full = scene.Shot();
        scene.glow->SetOpacity(opacity);
        const QImage scaled = scene.Shot();
        for (int d : {1, 3, 6, 9}) {
            const int expected =
                qRound(static_cast<float>(GlowScene::RightOfBlock(full, d)) * opacity);
            QVERIFY2(qAbs(GlowScene::RightOfBlock(scaled, d) - expected) <= 3,
                     qPrintable(QString("at %1: %2, expected %3")
                                    .arg(d)
                                    .arg(GlowScene::RightOfBlock(scaled, d))
                                    .arg(expected)));
        }
    }

    // The game's tile page is hidden before its window first shows, with a glow around it and
    // another around a button in it: neither halo shows with the window, both with the page.
    void aPageHiddenBeforeItsWindowShowsHasNoHalo() {
        QWidget window;
        window.resize(300, 220);
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::black);
        window.setPalette(palette);
        auto* page = new QWidget(&window);
        page->setGeometry(60, 40, 180, 140);
        auto* button = makeBlock(page, QRect(10, 10, 40, 30), Qt::white);
        makeBlock(page, QRect(60, 60, 100, 60), Qt::white);
        page->hide();
        auto* pageGlow = new GlowEffect(page);
        pageGlow->SetGlowColor(kTurquoise);
        pageGlow->SetSoftness(1.0f);
        auto* buttonGlow = new GlowEffect(button);
        buttonGlow->SetGlowColor(Qt::red);
        buttonGlow->SetSoftness(0.5f);
        buttonGlow->SetHost(page, GlowEffect::Layer::Over);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
        QCOMPARE(pageGlow->HaloGeometry(), QRect());
        const QImage hidden = window.grab().toImage();
        for (int y = 0; y < hidden.height(); ++y) {
            for (int x = 0; x < hidden.width(); ++x) {
                if (Strength(hidden.pixel(x, y)) != 0)
                    QFAIL(qPrintable(QString("a halo shows at (%1, %2)").arg(x).arg(y)));
            }
        }

        page->show();
        // Left of the page's block, and right of the button.
        QTRY_VERIFY(Strength(window.grab().toImage().pixel(60 + 58, 40 + 90)) > 100);
        QTRY_VERIFY(window.grab().toImage().pixelColor(60 + 51, 40 + 25).red() > 100);
    }

    void disabledDrawsNothingAndDoesNoWork() {
        GlowScene scene;
        scene.glow->SetSoftness(1.0f);
        QVERIFY(GlowScene::Reach(scene.Shot()) > 0);
        const int built = GlowEffectProbe::HalosBuilt(*scene.glow);
        const int reads = GlowEffectProbe::ShapeReads(*scene.glow);

        scene.glow->SetEnabled(false);
        QVERIFY(!scene.glow->Enabled());
        QCOMPARE(scene.glow->HaloGeometry(), QRect());
        for (float softness : {0.1f, 0.4f, 0.7f})
            scene.glow->SetSoftness(softness);
        scene.target->resize(70, 40);
        scene.glow->LookChanged();
        GlowEffectProbe::ReadNow(*scene.glow);
        QCoreApplication::processEvents();
        const QImage shot = scene.Shot();
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                if (!QRect(100, 80, 70, 40).contains(x, y))
                    QCOMPARE(Strength(shot.pixel(x, y)), 0);
            }
        }
        QCOMPARE(GlowEffectProbe::HalosBuilt(*scene.glow), built);
        QCOMPARE(GlowEffectProbe::ShapeReads(*scene.glow), reads);

        // Back on, it picks up what changed meanwhile: the block is wider now.
        scene.glow->SetEnabled(true);
        const QImage again = scene.Shot();
        QVERIFY(Strength(again.pixel(171, 100)) > 150);
        QCOMPARE(again.pixelColor(165, 100), QColor(Qt::white));
    }

    // A pulse whose glow is off goes on unseen, without a tick; back on, the glow shows the
    // softness the pulse has reached.
    void aPulseComesBackInPhase_data() {
        QTest::addColumn<int>("offMs");
        QTest::newRow("a moment") << 40;
        QTest::newRow("a second and a bit") << 1234;
        QTest::newRow("a minute") << 60'017;
    }
    void aPulseComesBackInPhase() {
        QFETCH(int, offMs);
        GlowScene scene;
        ManualAnimationDriver driver;
        FloatAnimation* pulse = startPulse(scene.glow);
        driver.advanceBy(160);
        scene.glow->SetEnabled(false);
        const float softnessWhenOff = scene.glow->Softness();
        const int timeWhenOff = pulse->Pacer()->CurrentTime();
        driver.advanceBy(offMs, 40);
        QVERIFY(pulse->Running());
        QVERIFY(pulse->Pacer()->Held());
        QCOMPARE(scene.glow->Softness(), softnessWhenOff); // nothing ticked

        scene.glow->SetEnabled(true);
        const int time = pulse->Pacer()->CurrentTime();
        QCOMPARE(time % 1000, (timeWhenOff + offMs) % 1000);
        // Linear, up and down in a second.
        const int t = time % 1000;
        const float expected = static_cast<float>(t < 500 ? t : 1000 - t) / 500.0f;
        QVERIFY2(std::abs(scene.glow->Softness() - expected) < 0.002f,
                 qPrintable(QString("%1, expected %2").arg(scene.glow->Softness()).arg(expected)));
    }

    void followsTheTargetsSizePlaceAndLook() {
        GlowScene scene;
        scene.glow->SetSoftness(0.5f);
        QTRY_VERIFY(Strength(scene.Shot().pixel(161, 100)) > 150);

        scene.target->move(40, 30);
        QCOMPARE(scene.glow->HaloGeometry().center(), QRect(40, 30, 60, 40).center());
        QVERIFY(Strength(scene.Shot().pixel(101, 50)) > 150);

        scene.target->resize(80, 60);
        QTRY_VERIFY(Strength(scene.Shot().pixel(121, 60)) > 150);
        QCOMPARE(scene.glow->HaloGeometry().center(), QRect(40, 30, 80, 60).center());

        // A change of look that only the code making it knows of: the target turns transparent
        // but for a child on its left half (shown first, white on white: the glow reads it and
        // finds the same shape). The halo keeps the look it read until told, then moves in to
        // where the shape now ends.
        auto* leftHalf = makeBlock(scene.target, QRect(0, 0, 40, 60), Qt::white);
        QTest::qWait(50);
        const int reads = GlowEffectProbe::ShapeReads(*scene.glow);
        scene.target->SetColor(Qt::transparent);
        QTest::qWait(50);
        QCOMPARE(GlowEffectProbe::ShapeReads(*scene.glow), reads);
        QVERIFY(Strength(scene.Shot().pixel(121, 60)) > 150);
        QVERIFY(GlowEffectProbe::StalePixels(*scene.glow) > 0);
        scene.glow->LookChanged();
        QTRY_VERIFY(Strength(scene.Shot().pixel(81, 60)) > 150);
        QCOMPARE(Strength(scene.Shot().pixel(101, 60)), 0);
        QCOMPARE(GlowEffectProbe::StalePixels(*scene.glow), 0);

        // What Qt reports of a widget inside the target needs no telling: the left half hidden,
        // the halo is gone with it by the next frame, and back when it is shown.
        leftHalf->hide();
        QTRY_COMPARE(Strength(scene.Shot().pixel(81, 60)), 0);
        leftHalf->show();
        QTRY_VERIFY(Strength(scene.Shot().pixel(81, 60)) > 150);

        scene.target->hide();
        QCOMPARE(scene.glow->HaloGeometry(), QRect());
        QCOMPARE(Strength(scene.Shot().pixel(81, 60)), 0);
        scene.target->show();
        QTRY_VERIFY(Strength(scene.Shot().pixel(81, 60)) > 150);
    }

    // What Qt reports of a widget inside the target, the glow reads unasked before the next
    // frame: the change shows in a read made at once, and no longer after that frame.
    void changesInsideTheTargetAreReadByTheNextFrame_data() {
        QTest::addColumn<QString>("change");
        for (const char* change :
             {"moved", "resized", "hidden", "shown", "added", "deleted", "disabled", "repainted"})
            QTest::newRow(change) << QString::fromLatin1(change);
    }
    void changesInsideTheTargetAreReadByTheNextFrame() {
        QFETCH(QString, change);
        GlowScene scene;
        scene.glow->SetSoftness(0.5f);
        // The target shows only what its children draw: a block on its left, and on its right
        // one drawn only while enabled, or in its palette's colour.
        scene.target->SetColor(Qt::transparent);
        auto* left = makeBlock(scene.target, QRect(0, 0, 20, 40), Qt::white);
        auto* right = new EnabledBlock(scene.target);
        right->setGeometry(40, 0, 20, 40);
        right->setVisible(change != QLatin1String("shown"));
        const auto settle = [] {
            for (int pass = 0; pass < 3; ++pass)
                QCoreApplication::processEvents();
        };
        settle();
        QCOMPARE(GlowEffectProbe::StalePixels(*scene.glow), 0);

        if (change == QLatin1String("moved"))
            left->move(5, 10);
        else if (change == QLatin1String("resized"))
            left->resize(10, 30);
        else if (change == QLatin1String("hidden"))
            left->hide();
        else if (change == QLatin1String("shown"))
            right->show();
        else if (change == QLatin1String("added"))
            makeBlock(scene.target, QRect(25, 5, 10, 30), Qt::white);
        else if (change == QLatin1String("deleted"))
            delete left;
        else if (change == QLatin1String("disabled"))
            right->setEnabled(false);
        else if (change == QLatin1String("repainted")) {
            QPalette palette = right->palette();
            palette.setColor(QPalette::Window, Qt::transparent);
            right->setPalette(palette);
        }
        QVERIFY2(GlowEffectProbe::StalePixels(*scene.glow) > 0, "the change changes the halo");
        settle();
        QCOMPARE(GlowEffectProbe::StalePixels(*scene.glow), 0);
        QCOMPARE(onScreen(*scene.window), repainted(*scene.window));
    }

    // The focus ring of a widget inside the target comes with an arrow key and goes with a press
    // anywhere in the window, outside the target too: the halo follows by the next frame.
    void aFocusRingTurnedOffByAPressElsewhereIsRead() {
        GlowScene scene;
        scene.glow->SetSoftness(0.5f);
        new FocusRing(scene.window.get());
        scene.target->SetColor(Qt::transparent);
        auto* control = new RingBlock(scene.target);
        control->setGeometry(10, 5, 40, 30);
        control->show();
        scene.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(scene.window.get()));
        control->setFocus();
        // The pointer rests far from the target, so that no hover tells the glow of the press.
        QWindow* window = scene.window->windowHandle();
        QTest::mouseMove(window, QPoint(10, 10));
        QTest::keyClick(window, Qt::Key_Up);
        QVERIFY(FocusRing::Shows(control));
        QTRY_COMPARE(GlowEffectProbe::StalePixels(*scene.glow), 0);
        QVERIFY(Strength(scene.Shot().pixel(100 + 52, 80 + 20)) > 100);
        // Read now, the glow has nothing left from the key to read again at the next frame.
        GlowEffectProbe::ReadNow(*scene.glow);

        // Through the window, as a player's press comes: far from the target.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(!FocusRing::Shows(control));
        QVERIFY(control->hasFocus());
        QTRY_COMPARE(GlowEffectProbe::StalePixels(*scene.glow), 0);
        QCOMPARE(Strength(scene.Shot().pixel(100 + 52, 80 + 20)), 0);
    }

    // The game builds a button, gives it its glow, and only then puts it in place; later it may
    // move it to another container or delete it.
    void followsTheTargetIntoItsParentsAndAway() {
        GlowScene scene;
        auto* button = new SolidBlock(nullptr, QRect(0, 0, 40, 30), Qt::white);
        auto* glow = new GlowEffect(button);
        glow->SetGlowColor(Qt::red);
        glow->SetSoftness(0.5f);
        QCOMPARE(glow->Host(), nullptr);
        QCOMPARE(glow->HaloGeometry(), QRect());

        button->setParent(scene.window.get());
        button->move(20, 150);
        button->show();
        QCOMPARE(glow->Host(), scene.window.get());
        QTRY_VERIFY(Strength(scene.Shot().pixel(61, 165)) > 150);

        auto* box = new QWidget(scene.window.get());
        box->setGeometry(180, 130, 110, 80);
        box->show();
        button->setParent(box);
        button->move(30, 20);
        button->show();
        QCOMPARE(glow->Host(), box);
        QTRY_VERIFY(Strength(scene.Shot().pixel(180 + 71, 130 + 35)) > 150);
        QCOMPARE(Strength(scene.Shot().pixel(61, 165)), 0);

        auto halosIn = [](QWidget* widget) {
            return widget->findChildren<QWidget*>(QStringLiteral("GlowEffectHalo")).size();
        };
        QCOMPARE(halosIn(scene.window.get()), 2);
        delete button;
        QCOMPARE(halosIn(scene.window.get()), 1);
        QCOMPARE(Strength(scene.Shot().pixel(180 + 71, 130 + 35)), 0);
    }

    // The settings list moves into the drawer and back, the new-game button in it: its glow,
    // hosted by the settings page, falls back to the button's parent while the page does not
    // hold the button, and goes back to the page with the list.
    void aChosenHostIsTakenAgainWhenItHoldsTheTargetAgain() {
        GlowScene scene;
        auto* page = new QWidget(scene.window.get());
        page->setGeometry(0, 0, 150, 220);
        auto* list = new QWidget(page);
        list->setGeometry(10, 10, 130, 200);
        auto* button = makeBlock(list, QRect(10, 10, 100, 40), Qt::white);
        auto* drawer = new QWidget(scene.window.get());
        drawer->setGeometry(150, 0, 150, 220);
        page->show();
        drawer->show();
        auto* glow = new GlowEffect(button);
        glow->SetHost(page, GlowEffect::Layer::Over);
        QCOMPARE(glow->Host(), page);

        list->setParent(drawer);
        list->show();
        QCOMPARE(glow->Host(), list);
        list->setParent(page);
        list->show();
        QCOMPARE(glow->Host(), page);
        QCOMPARE(glow->HaloGeometry(), QRect(0, 0, 140, 80));
    }

    // The page glow around a whole page, and a button glow inside that page hosted by the page
    // so it is not cut off by its tight toolbar; the page then slides like the pager moves it.
    void nestedGlowsBothShowAndStayCheap() {
        QWidget pager;
        pager.resize(471, 456);
        pager.setAutoFillBackground(true);
        QPalette palette = pager.palette();
        palette.setColor(QPalette::Window, Qt::black);
        pager.setPalette(palette);
        auto* page = new QWidget(&pager);
        page->setGeometry(30, 20, 411, 416);
        auto* toolbar = new QWidget(page);
        toolbar->setGeometry(0, 0, 411, 48);
        auto* tool = makeBlock(toolbar, QRect(0, 1, 48, 45), Qt::white);
        for (int i = 0; i < 16; ++i)
            makeBlock(page, QRect(4 + (i % 4) * 102, 56 + (i / 4) * 90, 99, 85), Qt::white);
        auto* neighbour = makeBlock(&pager, QRect(441, 20, 411, 416), Qt::darkGray);

        auto* pageGlow = new GlowEffect(page);
        pageGlow->SetGlowColor(kTurquoise);
        pageGlow->SetSoftness(0.3f);
        pageGlow->SetOpacity(0.5f);
        auto* toolGlow = new GlowEffect(tool);
        toolGlow->SetGlowColor(Qt::red);
        toolGlow->SetSoftness(1.0f);
        toolGlow->SetHost(page);
        QCOMPARE(toolGlow->Host(), page);
        pager.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pager));

        auto isRed = [](QColor c) { return c.red() > 100 && c.green() < 20 && c.blue() < 20; };
        auto isTurquoise = [](QColor c) {
            return c.red() < 20 && c.green() > 40 && qAbs(c.green() - c.blue()) < 10;
        };
        // Names the first expected glow missing with the page at `pageX`, or nothing.
        auto missingGlow = [&](int pageX) -> QString {
            const QImage shot = pager.grab().toImage();
            // Red right of the tool button, and below it, past the toolbar's bottom edge.
            if (!isRed(shot.pixelColor(pageX + 50, 40)))
                return QStringLiteral("red right of the button");
            if (!isRed(shot.pixelColor(pageX + 20, 68)))
                return QStringLiteral("red below the button");
            // Turquoise in the gap between two tiles, and above the page around the button.
            if (!isTurquoise(shot.pixelColor(pageX + 104, 100)))
                return QStringLiteral("turquoise between tiles");
            if (!isTurquoise(shot.pixelColor(pageX + 20, 18)))
                return QStringLiteral("turquoise above the button");
            return {};
        };
        QTRY_VERIFY(isRed(pager.grab().toImage().pixelColor(30 + 50, 40)));
        QCOMPARE(missingGlow(30), QString());

        // Only the step shown is built.
        QTRY_VERIFY(GlowEffectProbe::CachedHalos(*pageGlow) == 1 &&
                    GlowEffectProbe::CachedHalos(*toolGlow) == 1);

        // The toolbar button pulses; the page glow must neither re-read the page nor re-blur.
        ManualAnimationDriver driver;
        FloatAnimation* pulse = startPulse(toolGlow);
        const int pageReads = GlowEffectProbe::ShapeReads(*pageGlow);
        const int pageBuilt = GlowEffectProbe::HalosBuilt(*pageGlow);
        const int toolBuilt = GlowEffectProbe::HalosBuilt(*toolGlow);
        for (int frame = 0; frame < 150; ++frame) {
            driver.advanceBy(16, 1000);
            QCoreApplication::processEvents();
        }
        QCOMPARE(GlowEffectProbe::ShapeReads(*pageGlow), pageReads);
        QCOMPARE(GlowEffectProbe::HalosBuilt(*pageGlow), pageBuilt);
        QVERIFY(GlowEffectProbe::HalosBuilt(*toolGlow) - toolBuilt <=
                GlowEffect::kSoftnessSteps + 1);
        QVERIFY(GlowEffectProbe::CachedHalos(*toolGlow) > GlowEffect::kSoftnessSteps / 2);
        pulse->Stop();
        toolGlow->SetSoftness(1.0f);

        // A page slide: both halos travel with the page, frame by frame.
        for (int x = 30; x <= 350; x += 40) {
            page->move(x, 20);
            neighbour->move(x - 411, 20);
            QCoreApplication::processEvents();
            QCOMPARE(missingGlow(x), QString());
        }
        QCOMPARE(pageGlow->HaloGeometry().topLeft(), page->pos() - QPoint(20, 20));
        QCOMPARE(GlowEffectProbe::HalosBuilt(*pageGlow), pageBuilt);

        // The red halo is no part of the page's shape: above the page, where the red cannot
        // reach, the page's glow is the same with it and without it.
        auto abovePage = [&] { return pager.grab().toImage().copy(0, 0, pager.width(), 20); };
        const QImage withRed = abovePage();
        toolGlow->SetEnabled(false);
        GlowEffectProbe::ReadNow(*pageGlow);
        QCOMPARE(abovePage(), withRed);
    }

    void animatedSoftnessBuildsEachStepOnceAndRepaintsOnlyTheHalo_data() {
        QTest::addColumn<bool>("pushButton");
        QTest::newRow("solid block") << false;
        // Its rounded corners leave slivers of the halo showing; not worth repainting it for.
        QTest::newRow("push button") << true;
    }
    void animatedSoftnessBuildsEachStepOnceAndRepaintsOnlyTheHalo() {
        QFETCH(bool, pushButton);
        GlowScene scene;
        QWidget* button = nullptr;
        GlowEffect* glow = scene.glow;
        if (pushButton) {
            scene.glow->SetEnabled(false);
            button = new QPushButton(QStringLiteral("新しいゲーム"), scene.window.get());
            button->setGeometry(60, 140, 180, 50);
            button->show();
            glow = new GlowEffect(button);
            glow->SetGlowColor(kTurquoise);
            QTRY_VERIFY(GlowEffectProbe::ShapeReads(*glow) > 0);
        }
        QWidget* target = pushButton ? button : scene.target;
        auto* farAway = makeBlock(scene.window.get(), QRect(10, 10, 30, 30), Qt::darkGray);
        auto* siblingPaints = new PaintRecorder(farAway);
        auto* hostPaints = new PaintRecorder(scene.window.get());
        auto* targetPaints = new PaintRecorder(target);
        auto* haloPaints = new PaintRecorder(haloOf(glow));
        QTRY_VERIFY(siblingPaints->paints > 0);
        QCoreApplication::processEvents();
        const int reads = GlowEffectProbe::ShapeReads(*glow);
        siblingPaints->paints = hostPaints->paints = targetPaints->paints = haloPaints->paints = 0;
        hostPaints->painted = QRegion();

        ManualAnimationDriver driver;
        FloatAnimation* pulse = startPulse(glow);
        // Three seconds of pulsing at an uneven frame rate.
        int stepChanges = 0;
        int mismatches = 0;
        for (int frame = 0; frame < 180; ++frame) {
            const long before = std::lround(glow->Softness() * GlowEffect::kSoftnessSteps);
            const int paintsBefore = haloPaints->paints;
            driver.advanceBy(frame % 3 == 0 ? 25 : 13, 1000);
            QCoreApplication::processEvents();
            const bool changed =
                std::lround(glow->Softness() * GlowEffect::kSoftnessSteps) != before;
            const bool repainted = haloPaints->paints > paintsBefore;
            stepChanges += changed ? 1 : 0;
            mismatches += changed != repainted ? 1 : 0;
        }
        pulse->Stop();

        QVERIFY(GlowEffectProbe::HalosBuilt(*glow) > GlowEffect::kSoftnessSteps / 2);
        QVERIFY(GlowEffectProbe::HalosBuilt(*glow) <= GlowEffect::kSoftnessSteps + 1);
        QCOMPARE(GlowEffectProbe::CachedHalos(*glow), GlowEffectProbe::HalosBuilt(*glow));
        QCOMPARE(GlowEffectProbe::ShapeReads(*glow), reads);
        QVERIFY2(stepChanges >= 5 * GlowEffect::kSoftnessSteps, "the pulse ran");
        QVERIFY2(mismatches == 0, "repainted in the frames where the step changed, and only then");
        QCOMPARE(siblingPaints->paints, 0);
        QVERIFY((hostPaints->painted - glow->HaloGeometry()).isEmpty());
        // The target is repainted at most along its translucent edge, where the halo shows
        // through it, never over its opaque middle.
        // An opaque target is never repainted; one the halo shows through (the button's rounded
        // corners) is, as Qt paints it over the halo.
        if (!pushButton)
            QCOMPARE(targetPaints->paints, 0);
    }
};

QTEST_MAIN(GlowEffectTest)
#include "GlowEffectTest.moc"
