/*
 * Tests ToggleSwitch: its size, the Switch signal for each way its state can change, how the thumb
 * slides over time, its colours from palettes, style sheets and setters, and how it looks when
 * disabled, to accessibility and in a layout. Animation time comes from a ManualAnimationDriver
 * made before the window in init() and destroyed after it in cleanup(), and tests move the slide
 * on with advanceBy(). Colours are read from grabs at fixed points on the track and at the thumb's
 * centre, and are compared with a small tolerance. cleanup() also clears any application-wide
 * style sheet so it cannot carry into the next test.
 */
#include "widgets/controls/ToggleSwitch.h"

#include "DesktopPalettes.h"
#include "ManualAnimationDriver.h"

#include "widgets/style/Contrast.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <memory>

namespace {

// A point well inside the track's left end and one inside its right end, clear of the thumb
// when the thumb is at the other end.
const QPoint kTrackLeft(8, 13);
// Used both with grabs of the switch and, offset by its position, with grabs of the window.
const QPoint kTrackRight(60, 13);

// Compares red, green and blue separately, ignoring alpha; with the default tolerance of 2, (100,
// 50, 0) matches (102, 48, 1) but not (103, 50, 0).
bool closeTo(QColor actual, QColor expected, int tolerance = 2) {
    return std::abs(actual.red() - expected.red()) <= tolerance &&
           std::abs(actual.green() - expected.green()) <= tolerance &&
           std::abs(actual.blue() - expected.blue()) <= tolerance;
}

QColor pixel(QWidget* widget, QPoint at) {
    return widget->grab().toImage().pixelColor(at);
}

} // namespace

class ToggleSwitchTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        clock_ = std::make_unique<ManualAnimationDriver>();
        window_ = std::make_unique<QWidget>();
        window_->resize(120, 60);
        toggle_ = new ToggleSwitch(window_.get());
        toggle_->setGeometry(QRect(QPoint(10, 10), toggle_->sizeHint()));
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        window_.reset();
        clock_.reset();
        // One style sheet test sets its sheet on the whole application, where it would otherwise
        // stay for the tests after it.
        qApp->setStyleSheet(QString());
    }

    void hasTheDesignedSize() { QCOMPARE(toggle_->sizeHint(), QSize(69, 27)); }

    void everyChangeOfStateEmitsSwitchOnce_data() {
        QTest::addColumn<std::function<void(ToggleSwitch*)>>("act");
        QTest::addColumn<bool>("expectOn");
        QTest::addColumn<int>("expectSwitches");

        using Act = std::function<void(ToggleSwitch*)>;
        QTest::newRow("click") << Act([](ToggleSwitch* t) { QTest::mouseClick(t, Qt::LeftButton); })
                               << true << 1;
        QTest::newRow("space") << Act([](ToggleSwitch* t) {
            t->setFocus();
            QTest::keyClick(t, Qt::Key_Space);
        }) << true << 1;
        QTest::newRow("setChecked")
            << Act([](ToggleSwitch* t) { t->setChecked(true); }) << true << 1;
        QTest::newRow("setChecked to the same state")
            << Act([](ToggleSwitch* t) { t->setChecked(false); }) << false << 0;
        QTest::newRow("two clicks") << Act([](ToggleSwitch* t) {
            QTest::mouseClick(t, Qt::LeftButton);
            QTest::mouseClick(t, Qt::LeftButton);
        }) << false << 2;
        QTest::newRow("right button does nothing")
            << Act([](ToggleSwitch* t) { QTest::mouseClick(t, Qt::RightButton); }) << false << 0;
        QTest::newRow("drag the thumb across") << Act([](ToggleSwitch* t) {
            // The press at x 12 is on the thumb at the off end, and x 50 is past the middle of the
            // 69 px switch, so the drag turns it on.
            QTest::mousePress(t, Qt::LeftButton, {}, QPoint(12, 13));
            QTest::mouseMove(t, QPoint(30, 13));
            QTest::mouseMove(t, QPoint(50, 13));
            QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(50, 13));
        }) << true << 1;
        QTest::newRow("drag the thumb less than half way") << Act([](ToggleSwitch* t) {
            QTest::mousePress(t, Qt::LeftButton, {}, QPoint(12, 13));
            // x 28 is short of half way, so the thumb goes back and nothing is emitted.
            QTest::mouseMove(t, QPoint(28, 13));
            QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(28, 13));
        }) << false << 0;
        QTest::newRow("drag beyond the end and off the switch") << Act([](ToggleSwitch* t) {
            QTest::mousePress(t, Qt::LeftButton, {}, QPoint(12, 13));
            QTest::mouseMove(t, QPoint(40, 13));
            // Leaving the switch during the drag does not cancel it; the release far off still
            // counts as on.
            QTest::mouseMove(t, QPoint(140, 40));
            QTest::mouseRelease(t, Qt::LeftButton, {}, QPoint(140, 40));
        }) << true << 1;
    }
    void everyChangeOfStateEmitsSwitchOnce() {
        QFETCH(std::function<void(ToggleSwitch*)>, act);
        QFETCH(bool, expectOn);
        QFETCH(int, expectSwitches);

        QSignalSpy switches(toggle_, &ToggleSwitch::Switch);
        act(toggle_);
        QCOMPARE(toggle_->isChecked(), expectOn);
        QCOMPARE(switches.count(), expectSwitches);
        // After any of these acts the switch must not be left pressed.
        QVERIFY(!toggle_->isDown());

        // A full slide lets the thumb settle, whatever the act did to it.
        clock_->advanceBy(ToggleSwitch::kSlideMs);
        QCOMPARE(toggle_->ThumbPosition(), expectOn ? 1.0 : 0.0);
    }

    void switchIsEmittedAfterTheStateHasChanged() {
        bool seen = false;
        connect(toggle_, &ToggleSwitch::Switch, this, [&] { seen = toggle_->isChecked(); });
        toggle_->setChecked(true);
        // seen is read right after setChecked returns, so this also needs Switch to be emitted
        // before setChecked returns.
        QVERIFY(seen);
    }

    void thumbSlidesByTimeAndEndsAtTheRightEnd() {
        toggle_->setChecked(true);
        clock_->advanceBy(ToggleSwitch::kSlideMs / 2);
        // Half the slide time should leave the thumb clearly between the two ends.
        QVERIFY2(toggle_->ThumbPosition() > 0.1 && toggle_->ThumbPosition() < 0.9,
                 qPrintable(QString::number(toggle_->ThumbPosition())));
        // 10 ms short of the end the thumb must not yet have arrived; the last 10 ms take it
        // there.
        clock_->advanceBy(ToggleSwitch::kSlideMs / 2 - 10);
        QVERIFY(toggle_->ThumbPosition() < 1.0);
        clock_->advanceBy(10);
        QCOMPARE(toggle_->ThumbPosition(), 1.0);
        const QRectF thumb = toggle_->ThumbRect();
        // 1 px margin, 3 px gap between thumb and track: the thumb ends 4 px from the edge.
        QCOMPARE(thumb.right(), 69.0 - 4.0);
        // 4 px above and 4 px below, as at the sides: 27 less 8 leaves 19 px.
        QCOMPARE(thumb.height(), 27.0 - 8.0);

        toggle_->setChecked(false);
        clock_->advanceBy(ToggleSwitch::kSlideMs);
        QCOMPARE(toggle_->ThumbRect().left(), 4.0);
    }

    void clickDuringTheSlideTurnsBackFromWhereTheThumbIs() {
        toggle_->setChecked(true);
        clock_->advanceBy(ToggleSwitch::kSlideMs / 2);
        // The thumb's position half way through the slide on.
        const qreal midway = toggle_->ThumbPosition();
        toggle_->setChecked(false);
        clock_->advanceBy(16);
        // After 16 ms of the slide back the thumb has moved back from midway but not jumped to the
        // off end.
        QVERIFY(toggle_->ThumbPosition() < midway);
        QVERIFY(toggle_->ThumbPosition() > 0.0);
        clock_->advanceBy(ToggleSwitch::kSlideMs);
        QCOMPARE(toggle_->ThumbPosition(), 0.0);
    }

    void hiddenSwitchMovesItsThumbAtOnce() {
        toggle_->hide();
        toggle_->setChecked(true);
        // No time has passed, so the thumb must jump to the end rather than animate while hidden.
        QCOMPARE(toggle_->ThumbPosition(), 1.0);
    }

    // Palette colours that read against each other and against the window are drawn as they are.
    void usesPaletteColoursByDefault() {
        QPalette palette = window_->palette();
        // Window 250 against Mid 110 already differ clearly, so the colours are expected to be
        // drawn without change.
        palette.setColor(QPalette::Window, QColor(250, 250, 250));
        palette.setColor(QPalette::Highlight, QColor(10, 120, 200));
        palette.setColor(QPalette::Mid, QColor(110, 110, 110));
        palette.setColor(QPalette::Base, QColor(250, 250, 250));
        window_->setPalette(palette);

        QVERIFY(closeTo(pixel(toggle_, kTrackRight), QColor(110, 110, 110)));
        QVERIFY(closeTo(pixel(toggle_, toggle_->ThumbRect().center().toPoint()),
                        QColor(250, 250, 250)));
        toggle_->setChecked(true);
        clock_->advanceBy(ToggleSwitch::kSlideMs);
        QVERIFY(closeTo(pixel(toggle_, kTrackLeft), QColor(10, 120, 200)));
    }

    // On a desktop's own palette, whose colours may all but vanish into each other (Adwaita
    // dark's Mid track on its window read 1.18:1, its Base thumb on that track 1.03:1), the
    // switch reads 3:1 in either state: its track against what lies around it, its thumb
    // against its track.
    void readsOnLightAndDarkDesktops_data() {
        QTest::addColumn<Desktop>("desktop");
        QTest::addColumn<bool>("on");
        for (const auto& [name, desktop] : kDesktops) {
            QTest::addRow("%s, off", name) << desktop << false;
            QTest::addRow("%s, on", name) << desktop << true;
        }
    }
    void readsOnLightAndDarkDesktops() {
        QFETCH(Desktop, desktop);
        QFETCH(bool, on);
        // The palette is set on the window, which the switch inherits from.
        window_->setPalette(desktopPalette(desktop));
        toggle_->setChecked(on);
        clock_->advanceBy(ToggleSwitch::kSlideMs);
        const QImage shot = window_->grab().toImage();
        const QPoint at = toggle_->pos();
        // Five pixels left of the switch lies bare window, which the next line checks, so the
        // track is measured against the real background.
        const QColor around = shot.pixelColor(at - QPoint(5, 0));
        // Reads the track at the end the thumb has left, so the pixel is track and not thumb.
        const QColor track = shot.pixelColor(at + (on ? kTrackLeft : kTrackRight));
        const QColor thumb = shot.pixelColor(at + toggle_->ThumbRect().center().toPoint());
        QCOMPARE(around, desktopPalette(desktop).color(QPalette::Window));
        QVERIFY2(ContrastRatio(track, around) >= 3.0,
                 qPrintable(track.name() + " on " + around.name()));
        QVERIFY2(ContrastRatio(thumb, track) >= 3.0,
                 qPrintable(thumb.name() + " on " + track.name()));
    }

    void styleSheetColoursWinAndGoAwayWithTheStyleSheet_data() {
        QTest::addColumn<bool>("onApplication");
        QTest::newRow("sheet on the window") << false;
        QTest::newRow("sheet on the application") << true;
    }
    void styleSheetColoursWinAndGoAwayWithTheStyleSheet() {
        QFETCH(bool, onApplication);
        QPalette palette = toggle_->palette();
        palette.setColor(QPalette::Highlight, QColor(10, 120, 200));
        // Gives the on track a known palette colour to come back to once the sheet is gone.
        toggle_->setPalette(palette);
        const QString sheet = "ToggleSwitch { qproperty-trackOnColor: #d02020;"
                              " qproperty-thumbColor: #20d020; }";
        const auto setSheet = [&](const QString& s) {
            if (onApplication)
                qApp->setStyleSheet(s);
            else
                window_->setStyleSheet(s);
        };

        setSheet(sheet);
        toggle_->setChecked(true);
        clock_->advanceBy(ToggleSwitch::kSlideMs);
        QCOMPARE(toggle_->TrackOnColor(), QColor("#d02020"));
        QVERIFY(closeTo(pixel(toggle_, kTrackLeft), QColor(0xd0, 0x20, 0x20)));
        QVERIFY(closeTo(pixel(toggle_, toggle_->ThumbRect().center().toPoint()),
                        QColor(0x20, 0xd0, 0x20)));

        setSheet(QString());
        // Without a sheet the property is empty, and the switch falls back to the palette's
        // Highlight.
        QVERIFY(!toggle_->TrackOnColor().isValid());
        QVERIFY(closeTo(pixel(toggle_, kTrackLeft), QColor(10, 120, 200)));

        // And back again, as when the player turns the custom style on once more.
        setSheet(sheet);
        // No slide is needed here: the switch stays on, and only the colour should change.
        QVERIFY(closeTo(pixel(toggle_, kTrackLeft), QColor(0xd0, 0x20, 0x20)));
    }

    void ownColourIsOverriddenByASheetAndComesBackWithoutIt() {
        toggle_->SetTrackOffColor(QColor(1, 2, 3));
        window_->setStyleSheet("ToggleSwitch { qproperty-trackOffColor: #d02020; }");
        QCOMPARE(toggle_->TrackOffColor(), QColor("#d02020"));
        window_->setStyleSheet(QString());
        // The colour set in code comes back once the sheet no longer overrides it.
        QCOMPARE(toggle_->TrackOffColor(), QColor(1, 2, 3));
        QVERIFY(closeTo(pixel(toggle_, kTrackRight), QColor(1, 2, 3)));
    }

    void disabledIsDrawnAtReducedOpacity() {
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, Qt::white);
        window_->setPalette(palette);
        toggle_->SetTrackOffColor(Qt::black);

        // Read from the window grab so the reduced opacity blends with the white window behind it.
        const QColor enabled = window_->grab().toImage().pixelColor(toggle_->pos() + kTrackRight);
        toggle_->setEnabled(false);
        const QColor disabled = window_->grab().toImage().pixelColor(toggle_->pos() + kTrackRight);
        QVERIFY(closeTo(enabled, Qt::black));
        // 0.6 black over white.
        QVERIFY2(closeTo(disabled, QColor(102, 102, 102)), qPrintable(disabled.name()));
    }

    void accessibilityReportsACheckableButton() {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(toggle_);
        QVERIFY(access != nullptr);
        QVERIFY(access->state().checkable);
        QVERIFY(!access->state().checked);
        toggle_->setChecked(true);
        // The same interface reports the new state, with no fresh query.
        QVERIFY(access->state().checked);
    }

    void sitsInALayoutAtItsDesignedSize() {
        QWidget row;
        auto* column = new QVBoxLayout(&row);
        auto* inLayout = new ToggleSwitch;
        column->addWidget(inLayout);
        row.resize(300, 200);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The layout has 300 by 200 to give, so the switch must refuse to grow past its designed
        // size.
        QCOMPARE(inLayout->size(), QSize(69, 27));
    }

private:
    // Declared before the window but reset after it in cleanup().
    std::unique_ptr<ManualAnimationDriver> clock_;
    std::unique_ptr<QWidget> window_;
    ToggleSwitch* toggle_ = nullptr;
};

QTEST_MAIN(ToggleSwitchTest)
#include "ToggleSwitchTest.moc"
