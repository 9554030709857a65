#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/PictureBox.h"
#include "widgets/controls/ToggleSwitch.h"

#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Notes each request to end the event loop, by whatever means: all reach the application as a
// Quit event.
class QuitRequests : public QObject {
public:
    explicit QuitRequests(QStringList& steps)
        : steps_(steps) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            steps_ << QStringLiteral("quit");
        return false;
    }

private:
    QStringList& steps_;
};

} // namespace

class Form2AboutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;

    void clickFooter() { QTest::mouseClick(form1->ListBoxGroupFooter1, Qt::LeftButton); }
    void expectOverMain() {
        QVERIFY(form2->isVisible());
        QCOMPARE(form2->frameGeometry().size(), form1->frameGeometry().size());
        QCOMPARE(form2->frameGeometry().topLeft(),
                 form1->frameGeometry().topLeft() + QPoint(50, 50));
        // The banner: as wide as the window, 73 high, centred vertically.
        const QRect image = form2->Image1->geometry();
        QCOMPARE(image.size(), QSize(form2->width(), 73));
        QVERIFY(qAbs(image.top() - (form2->height() - 73) / 2.0) <= 0.5);
        // The banner is read when the window is first shown, and is there from then on.
        QVERIFY(!form2->Image1->PictureRect().isEmpty());
    }

private slots:
    void init() {
        form1 = std::make_unique<TForm1>();
        form2 = std::make_unique<TForm2>();
        form1->Form2 = form2.get();
        form1->move(200, 150);
        form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    }
    void cleanup() {
        form1.reset();
        form2.reset();
    }

    void startsHiddenWithItsDesignedPlace() {
        QVERIFY(!form2->isVisible());
        QCOMPARE(form2->windowTitle(), QStringLiteral("タイル：ルミナーク"));
        QCOMPARE(form2->geometry(), QRect(100, 100, 237, 256));
    }

    void theFooterOpensItOverTheMainWindowEveryTime() {
        clickFooter();
        expectOverMain();
        // Moved and resized main window, about window still open: clicked again, it follows.
        form1->move(120, 100);
        form1->resize(600, 500);
        form2->move(0, 0);
        clickFooter();
        expectOverMain();
    }

    // The footer is the keyboard's way to the about window too: Tab reaches it, from the last
    // setting, and Enter, Return or Space opens the window as a click does.
    void tabReachesTheFooterAndAKeyOpensTheAboutWindow_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
    void tabReachesTheFooterAndAKeyOpensTheAboutWindow() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1.get()));
        form1->btnNewGame->setFocus();
        QStringList walk;
        for (int i = 0; i < 8 && QApplication::focusWidget() != form1->ListBoxGroupFooter1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walk << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walk.last(), QStringLiteral("ListBoxGroupFooter1"));
        QCOMPARE(walk.at(walk.size() - 2), QStringLiteral("Switch1"));
        QVERIFY(!form2->isVisible());
        QTest::keyClick(form1->ListBoxGroupFooter1, static_cast<Qt::Key>(key),
                        Qt::KeyboardModifiers(modifiers));
        expectOverMain();
    }

    // Where the window at +50,+50 would leave the screen's free area, it is moved back inside,
    // and made smaller only where it is larger than the area.
    void theAboutWindowStaysInsideTheScreen_data() {
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("about");
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QTest::newRow("maximised") << area << area;
        const QRect corner(area.right() - 430, area.bottom() - 480, 411, 464);
        QTest::newRow("near the far corner")
            << corner << QRect(area.right() + 1 - 411, area.bottom() + 1 - 464, 411, 464);
        const QRect left(area.left(), area.bottom() - 470, 411, 464);
        QTest::newRow("near the bottom only")
            << left << QRect(area.left() + 50, area.bottom() + 1 - 464, 411, 464);
        const QRect tall(area.left() + 100, area.top(), 411, area.height() + 200);
        QTest::newRow("taller than the screen")
            << tall << QRect(area.left() + 150, area.top(), 411, area.height());
    }
    void theAboutWindowStaysInsideTheScreen() {
        QFETCH(QRect, main);
        QFETCH(QRect, about);
        // The rows give outer rectangles, frames included.
        const QRect outer = form1->frameGeometry();
        const QRect inner = form1->geometry();
        const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(),
                             outer.right() - inner.right(), outer.bottom() - inner.bottom());
        form1->setGeometry(main.marginsRemoved(frame));
        QCOMPARE(form1->frameGeometry(), main);
        clickFooter();
        QVERIFY(form2->isVisible());
        QCOMPARE(form2->frameGeometry(), about);
        QVERIFY(
            QGuiApplication::primaryScreen()->availableGeometry().contains(form2->frameGeometry()));
    }

    // A window the player has maximised or made full screen keeps the size and place the window
    // system gave it, also when it was closed in between: a Wayland compositor disconnects a
    // program that resizes it. Shown and brought forward all the same; back to normal, it
    // follows the main window again.
    void theFooterLeavesAMaximisedOrFullScreenWindowAlone_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("closedBetween");
        QTest::newRow("maximised") << int(Qt::WindowMaximized) << false;
        QTest::newRow("full screen") << int(Qt::WindowFullScreen) << false;
        QTest::newRow("maximised and closed") << int(Qt::WindowMaximized) << true;
    }
    void theFooterLeavesAMaximisedOrFullScreenWindowAlone() {
        QFETCH(int, state);
        QFETCH(bool, closedBetween);
        clickFooter();
        form2->setWindowState(Qt::WindowStates(state));
        QTRY_VERIFY(form2->size() != form1->size());
        const QRect given = form2->geometry();
        if (closedBetween) {
            QTest::mouseClick(form2->Image1, Qt::LeftButton, {}, form2->Image1->rect().center());
            QVERIFY(!form2->isVisible());
        }
        clickFooter();
        QVERIFY(form2->isVisible());
        QCOMPARE(form2->windowState(), Qt::WindowStates(state));
        QCOMPARE(form2->geometry(), given);

        // Back to normal, and with its frame again, it follows the main window.
        form2->setWindowState(Qt::WindowNoState);
        QTRY_COMPARE(form2->frameGeometry().size() - form2->size(),
                     form1->frameGeometry().size() - form1->size());
        clickFooter();
        expectOverMain();
    }

    void aClickOnThePictureHidesItAndTheFooterShowsItAgain() {
        clickFooter();
        const QPoint centre = form2->Image1->rect().center();
        QTest::mouseClick(form2->Image1, Qt::LeftButton, {}, centre);
        QVERIFY(!form2->isVisible());
        clickFooter();
        expectOverMain();
        // The title-bar close only hides it as well.
        form2->close();
        QVERIFY(!form2->isVisible());
        clickFooter();
        QVERIFY(form2->isVisible());
    }

    // Escape closes it as it does a dialog, and only it: the main window's own keys are its own.
    void escapeClosesTheAboutWindow() {
        clickFooter();
        QVERIFY(QTest::qWaitForWindowActive(form2.get()));
        QTest::keyClick(form2.get(), Qt::Key_Escape);
        QVERIFY(!form2->isVisible());
        QVERIFY(form1->isVisible());

        clickFooter();
        form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1.get()));
        QTest::keyClick(form1.get(), Qt::Key_Escape);
        QVERIFY(form2->isVisible());
        QVERIFY(form1->isVisible());
    }

    void closingTheMainWindowEndsTheGameEvenWithTheAboutWindowOpen() {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        QStringList steps;
        QuitRequests quits(steps);
        bool aboutOpenAtClose = false;
        clickFooter();
        // Closing the about window alone does not end the event loop; closing the main window
        // does, although the about window is open again. Each step waits for what the one
        // before it posted to be handled. A timer ends a loop that hangs on.
        QTimer::singleShot(0, form2.get(), [this, &steps, &aboutOpenAtClose] {
            form2->close();
            steps << QStringLiteral("about closed");
            QTimer::singleShot(0, form1.get(), [this, &steps, &aboutOpenAtClose] {
                QCoreApplication::sendPostedEvents();
                clickFooter();
                aboutOpenAtClose = form2->isVisible();
                steps << QStringLiteral("main closing");
                form1->close();
            });
        });
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(1); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(steps, (QStringList{QStringLiteral("about closed"), QStringLiteral("main closing"),
                                     QStringLiteral("quit")}));
        QVERIFY(aboutOpenAtClose);
    }
};

QTEST_MAIN(Form2AboutTest)
#include "Form2AboutTest.moc"
