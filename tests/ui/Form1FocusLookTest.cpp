#include "GameWindowFixture.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

// What the keyboard's place looks like, at the scale factor the test is run with (ctest runs
// it at 1, 1.5 and 2): every control that Tab reaches shows that it has the focus, with the
// game's style sheet and without it, and only once the keys have moved it; and the toolbar
// arrows' rounded borders are even.
class Form1FocusLookTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    QWidget* focus() const { return QApplication::focusWidget(); }
    // The control and a little room round it, where a focus ring may be drawn.
    QImage around(QWidget* control) const {
        const QRect area = QRect(control->mapTo(form.get(), QPoint(0, 0)), control->size())
                               .adjusted(-3, -3, 3, 3)
                               .intersected(form->rect());
        return form->grab(area).toImage();
    }
    // Walks the focus chain by Tab from `start` once round, checking each control it stops on
    // against its look once the focus has moved on; returns the names of those stopped on.
    QStringList walkAndCompare(QWidget* start) {
        // Reached by the keys, as Qt's own styles show a focus only then.
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Backtab);
        QTest::keyClick(focus(), Qt::Key_Tab);
        [&] { QCOMPARE(focus(), start); }();
        QStringList visited;
        QStringList unchanged;
        for (int step = 0; step < 40; ++step) {
            QWidget* control = focus();
            if (control == nullptr || visited.contains(control->objectName()))
                break;
            visited << control->objectName();
            const QImage focused = around(control);
            QTest::keyClick(control, Qt::Key_Tab);
            driver->advanceBy(50);
            if (focus() != control && around(control) == focused)
                unchanged << control->objectName();
        }
        [&] { QVERIFY2(unchanged.isEmpty(), qPrintable(unchanged.join(QLatin1Char(' ')))); }();
        return visited;
    }

    // A row for each of `values` in `column`, with the game's style sheet and without it.
    static void rowsInBothStyles(const char* column, std::initializer_list<const char*> values) {
        QTest::addColumn<bool>("styled");
        QTest::addColumn<QString>(column);
        for (const char* value : values) {
            QTest::addRow("style sheet, %s", value) << true << QString::fromLatin1(value);
            QTest::addRow("plain, %s", value) << false << QString::fromLatin1(value);
        }
    }
    // The row's style: the custom one switched off for a plain row.
    void takeTheRowsStyle() {
        QFETCH(bool, styled);
        if (!styled) {
            form->Switch1->setChecked(false);
            driver->advanceBy(300);
        }
    }

private slots:
    void init() { QVERIFY(openActiveWindow()); }
    void cleanup() { closeWindow(); }

    void everyControlTabReachesShowsItsFocus_data() {
        rowsInBothStyles("place", {"settings", "drawer", "tiles"});
    }
    void everyControlTabReachesShowsItsFocus() {
        QFETCH(QString, place);
        takeTheRowsStyle();
        QStringList expected;
        QWidget* start = nullptr;
        if (place == QStringLiteral("settings")) {
            start = form->btnMaster;
            expected = QStringLiteral("btnMaster btnNewGame cbTileRect SpinBox1 Switch1 "
                                      "ListBoxGroupFooter1")
                           .split(QLatin1Char(' '));
        } else if (place == QStringLiteral("drawer")) {
            form->MultiView1->Open();
            driver->advanceBy(400);
            start = form->btnNewGame;
            expected = QStringLiteral("btnNewGame cbTileRect SpinBox1 Switch1 ListBoxGroupFooter1 "
                                      "TrackBar1")
                           .split(QLatin1Char(' '));
        } else {
            QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
            driver->advanceBy(1200);
            start = form->btnGotoSetting;
            expected = {"btnGotoSetting"};
            for (int k = 16; k >= 1; --k)
                if (form->BlankTile()->objectName() != QStringLiteral("Button%1").arg(k))
                    expected << QStringLiteral("Button%1").arg(k);
        }
        const QStringList visited = walkAndCompare(start);
        if (QTest::currentTestFailed())
            return;
        for (const QString& name : expected)
            QVERIFY2(visited.contains(name), qPrintable(visited.join(QLatin1Char(' '))));
    }

    // A mouse player sees no focus ring: not on the menu button at launch, on the back arrow
    // after a new game from the mouse, or on a clicked tile. A Tab and back brings the ring, and
    // the next mouse press, wherever it lands, takes it away again; the focus stays put.
    void theRingShowsAfterKeysAndNotAfterTheMouse_data() {
        rowsInBothStyles("situation", {"launch", "mouse new game", "clicked tile"});
    }
    void theRingShowsAfterKeysAndNotAfterTheMouse() {
        QFETCH(QString, situation);
        takeTheRowsStyle();
        QWidget* control = form->btnMaster;
        QWidget* elsewhere = form->Label2; // the page title, which takes no focus
        if (situation != QStringLiteral("launch")) {
            QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
            driver->advanceBy(1200);
            control = form->btnGotoSetting;
            elsewhere = form->Label1;
        }
        if (situation == QStringLiteral("clicked tile")) {
            knownBoard(6);
            control = form->FindTileByTag(16); // out of line with the gap: it stays
            QTest::mouseClick(control, Qt::LeftButton);
            driver->advanceBy(1200);
            QCOMPARE(control->property("Tag").toInt(), 16);
        }
        QCOMPARE(focus(), control);
        const QImage shown = around(control);
        control->clearFocus();
        const QImage plain = around(control);
        QCOMPARE(shown, plain);

        control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(control, Qt::Key_Tab);
        QTest::keyClick(focus(), Qt::Key_Backtab);
        QCOMPARE(focus(), control);
        QVERIFY(around(control) != plain);

        QTest::mouseClick(elsewhere, Qt::LeftButton);
        QCOMPARE(focus(), control);
        QCOMPARE(around(control), plain);
    }

    // Qt draws a rounded border as edges and corners that overlap where they meet; a
    // see-through colour made a light dot of each joint at scale 2. Along the top edge of an
    // arrow button no pixel of the border is lighter than the middle of that edge.
    void theArrowButtonsBordersAreEven_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("before the first game, disabled") << false;
        QTest::newRow("enabled") << true;
    }
    void theArrowButtonsBordersAreEven() {
        QFETCH(bool, enabled);
        ToolButton* button = form->btnGotoTile;
        if (enabled) {
            QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
            driver->advanceBy(1200);
            QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
            driver->advanceBy(1200);
            form->btnNewGame->setFocus();
        }
        QCOMPARE(button->isEnabled(), enabled);
        // On the bar it stands on, as the screen shows it.
        const QImage image =
            form->grab(QRect(button->mapTo(form.get(), QPoint(0, 0)), button->size())).toImage();
        const int middle = image.width() / 2;
        // The border's first row: the first, from the top, well lighter than the bar.
        const int bar = qGray(image.pixel(middle, 0));
        int top = 0;
        while (top < image.height() / 3 && qGray(image.pixel(middle, top)) < bar + 20)
            ++top;
        QVERIFY(top < image.height() / 3);
        const int edge = qGray(image.pixel(middle, top));
        QStringList dots;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, top)) > edge + 4)
                dots << QStringLiteral("%1: %2 over %3")
                            .arg(x)
                            .arg(qGray(image.pixel(x, top)))
                            .arg(edge);
        QVERIFY2(dots.isEmpty(), qPrintable(dots.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(Form1FocusLookTest)
#include "Form1FocusLookTest.moc"
