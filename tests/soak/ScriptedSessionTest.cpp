#include "BlankWalk.h"
#include "BoardChecks.h"
#include "ManualAnimationDriver.h"
#include "RecordingRandom.h"
#include "SpinBoxButtons.h"

#include "app/Startup.h"
#include "resources/Fonts.h"
#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/PictureBox.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/controls/TrackBar.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

// A whole session of the game as a player has it, from start-up to quitting: the program's own
// set-up, several games, one of them solved, the drawer, the about window, and the main window
// closed to end it. Run in the sanitizer build, LeakSanitizer checks at exit that nothing the
// session made is left unfreed.
class ScriptedSessionTest : public QObject {
    Q_OBJECT

    ManualAnimationDriver* clock = nullptr;

    void click(QWidget* w, QPoint at = QPoint()) { QTest::mouseClick(w, Qt::LeftButton, {}, at); }
    void pass(qint64 ms) { clock->advanceBy(ms); }

    void solve(TForm1& form) {
        auto* random = new RecordingRandom(4242);
        form.SetRandomSource(std::unique_ptr<board::RandomSource>(random));
        const QRect down = spinBoxButton(form.SpinBox1, QStyle::SC_SpinBoxDown);
        while (form.SpinBox1->value() > 0)
            click(form.SpinBox1, down.center());
        click(form.btnNewGame);
        pass(400);
        const std::vector<int> path = blankPath(random->draws);
        for (std::size_t i = path.size() - 1; i > 0; --i) {
            click(form.FindTileByTag(path[i - 1] + 1));
            pass(16);
        }
        QVERIFY(form.Cleared());
        pass(1100); // the missing piece fades in
    }

private slots:
    void aWholeSessionEndsCleanly() {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        auto driver = std::make_unique<ManualAnimationDriver>();
        clock = driver.get();
        // The program's own start-up, which makes the windows and ends them when its event loop
        // ends.
        const int exitCode = runGame([this, &driver](TForm1& form, TForm2& about) {
            session(form, about);
            // Quitting: the main window is closed while the event loop runs.
            clock = nullptr;
            driver.reset();
            QTimer::singleShot(0, &form, [&form] { form.close(); });
            QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(1); });
        });
        QCOMPARE(exitCode, 0);
        if (QTest::currentTestFailed())
            return;
        // A widget without a parent stays reachable through Qt's list of all widgets, so the
        // leak checker cannot see it: ask the list itself.
        QStringList left;
        for (QWidget* w : QApplication::allWidgets())
            left.push_back(QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                           w->objectName());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QStringLiteral(", "))));
    }

private:
    void session(TForm1& form, TForm2& about) {
        // The interface font is the game's own, whatever the machine has.
        QVERIFY(loadEmbeddedFonts());
        QCOMPARE(QApplication::font().family(), uiFontFamily());
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        // Three games with a few moves each, the pages changed by arrow and by swipe.
        for (int game = 0; game < 3; ++game) {
            form.SetRandomSource(std::make_unique<RecordingRandom>(100 + game));
            if (form.TabControlSetting->ActivePage() != form.Setting) {
                click(form.btnGotoSetting);
                pass(400);
            }
            click(form.btnNewGame);
            pass(400);
            QCOMPARE(boardFault(form), QString());
            for (int move = 0; move < 8; ++move) {
                const int tag = form.BlankTile()->Tag();
                click(form.FindTileByTag(tag % 4 != 0 ? tag + 1 : tag - 1));
                pass(move % 2 == 0 ? 50 : 400); // some clicks land during a slide
            }
            QCOMPARE(boardFault(form), QString());
        }
        click(form.btnGotoSetting);
        pass(400);
        solve(form);

        // The drawer: opened, widened, closed by the shade; opened again, closed by Escape.
        click(form.btnGotoSetting);
        pass(400);
        click(form.btnMaster);
        pass(300);
        QVERIFY(form.MultiView1->IsOpen());
        form.TrackBar1->SetValue(40);
        QWidget* shade = form.MultiView1->Shade();
        click(shade, QPoint(shade->width() - 10, shade->height() / 2));
        pass(300);
        QVERIFY(!form.MultiView1->IsShowing());
        click(form.btnMaster);
        pass(300);
        QTest::keyClick(&form, Qt::Key_Escape);
        pass(300);
        QVERIFY(!form.MultiView1->IsShowing());

        // The about window: opened, closed by its banner, opened again and left open.
        click(form.ListBoxGroupFooter1);
        QVERIFY(about.isVisible());
        click(about.Image1, about.Image1->rect().center());
        QVERIFY(!about.isVisible());
        click(form.ListBoxGroupFooter1);
        QVERIFY(about.isVisible());
    }
};

QTEST_MAIN(ScriptedSessionTest)
#include "ScriptedSessionTest.moc"
