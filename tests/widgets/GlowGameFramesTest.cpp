#include "GameWindowFixture.h"
#include "GlowEffectProbe.h"
#include "ScreenPixels.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/effects/GlowEffect.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>

// Every frame of the game's window, as its incremental repaints leave it in the backing store,
// against a full repaint of the window, while the glows pulse and ramp up and things change in
// and under them; and each glow's halo against the one a read of its target made then gives, so
// that a glow nobody told of a change fails, although it repaints faithfully what it holds.
// CTest runs it at QT_SCALE_FACTOR 1, 1.5 and 2.

class GlowGameFramesTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    int frame_ = 0;

    // The screen must show what a full repaint shows, now, and each glow the look its target
    // has now.
    void expectFrame(const QString& what) {
        for (int pass = 0; pass < 3; ++pass) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        const QImage screen = onScreen(*form);
        QVERIFY(!screen.isNull());
        const int differing = differingPixels(screen, repainted(*form));
        QVERIFY2(differing == 0, qPrintable(QString("%1, frame %2: %3 pixels differ from a repaint")
                                                .arg(what)
                                                .arg(frame_)
                                                .arg(differing)));
        for (const GlowEffect* glow :
             {form->GlowEffectNewGame, form->GlowEffectGotoSetting, form->GlowEffectTile}) {
            const int stale = GlowEffectProbe::StalePixels(*glow);
            QVERIFY2(stale == 0, qPrintable(QString("%1, frame %2: %3 shows %4 pixels other than a "
                                                    "fresh read of its target gives")
                                                .arg(what)
                                                .arg(frame_)
                                                .arg(glow->objectName())
                                                .arg(stale)));
        }
    }
    // Moves time on by `ms` in uneven frames, as a busy display gives them, checking each.
    void expectFrames(int ms, const QString& what) {
        while (ms > 0 && !QTest::currentTestFailed()) {
            const int step = std::min(ms, frame_ % 3 == 0 ? 25 : 13);
            ++frame_;
            driver->advanceBy(step, step);
            ms -= step;
            expectFrame(what);
        }
    }

    TileButton* tileOnCell(int tag) { return form->FindTileByTag(tag); }
    QPoint centreInWindow(QWidget* widget) {
        return widget->mapTo(form.get(), widget->rect().center());
    }
    void pointAt(QWidget* widget) { QTest::mouseMove(form.get(), centreInWindow(widget)); }

    // A new game on a known board, the tile page on show; `tileGlow` keeps the page's glow on
    // through the game, as it is after a win.
    void newGame(bool tileGlow) {
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        expectFrames(330, QStringLiteral("the page slide"));
        knownBoard();
        if (tileGlow)
            form->GlowEffectTile->SetEnabled(true);
        expectFrames(50, QStringLiteral("the new board"));
    }
    // A new game won by sliding the tile on cell 7 into the blank and back.
    void newGameWon() {
        newGame(false);
        if (QTest::currentTestFailed())
            return;
        TileButton* seven = tileOnCell(7);
        QTest::mouseClick(seven, Qt::LeftButton);
        expectFrames(330, QStringLiteral("the first slide"));
        QTest::mouseClick(seven, Qt::LeftButton);
        expectFrames(330, QStringLiteral("the winning slide"));
        QVERIFY(form->Cleared());
        // The tile page's two glows show, and the new-game glow is off with its page.
        QVERIFY(form->GlowEffectTile->ShownIn()->isVisible());
        QVERIFY(form->GlowEffectGotoSetting->ShownIn()->isVisible());
        QVERIFY(!form->GlowEffectNewGame->ShownIn()->isVisible());
    }

private slots:
    void init() {
        frame_ = 0;
        QVERIFY(openActiveWindow());
    }
    void cleanup() { closeWindow(); }

    // The page's glow lies under the translucent tiles; they slide over it, the moved tile
    // losing and regaining its disabled look, and the focus going with it.
    void tilesSlideUnderThePageGlow() {
        newGame(true);
        QVERIFY(form->GlowEffectTile->ShownIn()->isVisible());
        for (int cell : {7, 8, 12, 11, 7, 6}) {
            TileButton* tile = tileOnCell(cell);
            QVERIFY(tile != nullptr);
            tile->setFocus();
            QTest::mouseClick(tile, Qt::LeftButton);
            expectFrames(330, QStringLiteral("sliding the tile on cell %1").arg(cell));
        }
    }

    // The last slide commits, the blank fades in over a second, the page glow ramps up under
    // it and the red glow starts pulsing.
    void theWinningSlideAndTheFadeIn() {
        newGameWon();
        if (QTest::currentTestFailed())
            return;
        expectFrames(1100, QStringLiteral("the fade-in"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(form->BlankTile()->Opacity(), 0.9f);
    }

    void thePointerHoversTiles() {
        newGameWon();
        if (QTest::currentTestFailed())
            return;
        for (int cell : {1, 2, 6, 7, 11, 16}) {
            pointAt(tileOnCell(cell));
            expectFrames(60, QStringLiteral("pointer over cell %1").arg(cell));
        }
        // Over the pulsing button itself, and off it again.
        pointAt(form->btnGotoSetting);
        expectFrames(120, QStringLiteral("pointer over the pulsing button"));
        pointAt(tileOnCell(1));
        expectFrames(120, QStringLiteral("pointer back on the board"));
    }

    void focusMoves() {
        newGameWon();
        if (QTest::currentTestFailed())
            return;
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            expectFrames(50, QStringLiteral("focus moved %1 times").arg(press + 1));
        }
        form->btnGotoSetting->setFocus(Qt::TabFocusReason);
        expectFrames(100, QStringLiteral("focus on the pulsing button"));
    }

    void theStyleSwitchFlipsMidPulse() {
        // On the settings page, where the new-game glow pulses from start-up, alone.
        QVERIFY(form->GlowEffectNewGame->ShownIn()->isVisible());
        QVERIFY(!form->GlowEffectTile->ShownIn()->isVisible());
        QVERIFY(!form->GlowEffectGotoSetting->ShownIn()->isVisible());
        expectFrames(100, QStringLiteral("the first pulse"));
        form->Switch1->click();
        expectFrames(300, QStringLiteral("the plain style"));
        form->Switch1->click();
        expectFrames(300, QStringLiteral("the custom style back"));

        // And on the tile page after a win, both of its glows on.
        newGameWon();
        if (QTest::currentTestFailed())
            return;
        expectFrames(200, QStringLiteral("the celebration"));
        form->Switch1->click();
        expectFrames(300, QStringLiteral("the plain style on the tile page"));
        form->Switch1->click();
        expectFrames(300, QStringLiteral("the custom style back on the tile page"));
    }

    void theWindowIsResizedMidPulse() {
        expectFrames(100, QStringLiteral("the first pulse"));
        for (QSize size : {QSize(520, 600), QSize(300, 380), QSize(411, 464)}) {
            form->resize(size);
            expectFrames(150,
                         QStringLiteral("resized to %1x%2").arg(size.width()).arg(size.height()));
        }
        newGameWon();
        if (QTest::currentTestFailed())
            return;
        for (QSize size : {QSize(600, 500), QSize(350, 560), QSize(411, 464)}) {
            form->resize(size);
            expectFrames(
                150,
                QStringLiteral("tile page resized to %1x%2").arg(size.width()).arg(size.height()));
        }
    }
};

QTEST_MAIN(GlowGameFramesTest)
#include "GlowGameFramesTest.moc"
