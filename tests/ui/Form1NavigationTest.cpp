#include "BoardChecks.h"
#include "GameWindowFixture.h"
#include "SpinBoxButtons.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/controls/TrackBar.h"
#include "widgets/layouts/AlignLayout.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QtTest>

class Form1NavigationTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    // A brisk horizontal flick of 150 px over `target`, as the mouse would make it.
    void swipe(QWidget* target, int dx) {
        const QPoint start = target->rect().center() - QPoint(dx / 2, 0);
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(target, start + QPoint(dx * i / 5, 0), 20);
        QTest::mouseRelease(target, Qt::LeftButton, {}, start + QPoint(dx, 0), 1);
        QCoreApplication::processEvents();
    }
    QWidget* page() const { return form->TabControlSetting->ActivePage(); }

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { closeWindow(); }

    void navigationFollowsItsRules_data() {
        QTest::addColumn<bool>("gameStarted");
        QTest::addColumn<QString>("startPage");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expectedPage");
        // Before the first game the tile page cannot be reached at all.
        QTest::newRow("no game, right arrow") << false << "Setting"
                                              << "arrow"
                                              << "Setting";
        QTest::newRow("no game, left swipe") << false << "Setting"
                                             << "swipe left"
                                             << "Setting";
        QTest::newRow("no game, right swipe") << false << "Setting"
                                              << "swipe right"
                                              << "Setting";
        QTest::newRow("game, right arrow") << true << "Setting"
                                           << "arrow"
                                           << "Tile";
        QTest::newRow("game, left swipe on settings") << true << "Setting"
                                                      << "swipe left"
                                                      << "Tile";
        QTest::newRow("game, right swipe on settings") << true << "Setting"
                                                       << "swipe right"
                                                       << "Setting";
        QTest::newRow("game, left arrow") << true << "Tile"
                                          << "arrow"
                                          << "Setting";
        QTest::newRow("game, right swipe on tiles") << true << "Tile"
                                                    << "swipe right"
                                                    << "Setting";
        QTest::newRow("game, left swipe on tiles") << true << "Tile"
                                                   << "swipe left"
                                                   << "Tile";
    }
    void navigationFollowsItsRules() {
        QFETCH(bool, gameStarted);
        QFETCH(QString, startPage);
        QFETCH(QString, input);
        QFETCH(QString, expectedPage);
        if (gameStarted)
            newGame();
        if (startPage == QStringLiteral("Setting") && page() != form->Setting) {
            QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
            driver->advanceBy(400);
        }
        QCOMPARE(page()->objectName(), startPage);

        if (input == QStringLiteral("arrow")) {
            QWidget* arrow = startPage == QStringLiteral("Setting")
                                 ? static_cast<QWidget*>(form->btnGotoTile)
                                 : static_cast<QWidget*>(form->btnGotoSetting);
            QTest::mouseClick(arrow, Qt::LeftButton);
        } else {
            QWidget* area = startPage == QStringLiteral("Setting")
                                ? static_cast<QWidget*>(form->lbSetting->viewport())
                                : static_cast<QWidget*>(form->Tile);
            swipe(area, input == QStringLiteral("swipe left") ? -150 : 150);
        }
        // The active page changes as the slide begins.
        QCOMPARE(page()->objectName(), expectedPage);
        driver->advanceBy(400);
        QVERIFY(!form->TabControlSetting->IsSliding());
        QCOMPARE(page()->geometry(), form->TabControlSetting->rect());
        for (int i = 0; i < form->TabControlSetting->PageCount(); ++i) {
            QWidget* p = form->TabControlSetting->Page(i);
            QCOMPARE(p->isVisible(), p == page());
        }
    }

    void aReversedSlideBringsTheSettingsInFromTheLeft() {
        newGame();
        QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
        driver->advanceBy(100);
        QVERIFY(form->Setting->x() < 0);
        QVERIFY(form->Tile->x() > 0);
    }

    void aSwipeOverATileChangesThePageAndMovesNoTile() {
        newGame();
        QCOMPARE(page(), form->Tile);
        // A neighbour of the blank: a click on it would start a slide.
        TileButton* blank = form->BlankTile();
        const int tag = blank->Tag();
        TileButton* neighbour = form->FindTileByTag(tag % 4 != 0 ? tag + 1 : tag - 1);
        QVERIFY(neighbour != nullptr);
        std::vector<int> tags;
        for (TileButton* t : form->BoardChildren())
            tags.push_back(t->Tag());

        swipe(neighbour, 150);
        QCOMPARE(page(), form->Setting);
        QVERIFY(!form->FlButtonAnimation->Running());
        QVERIFY(neighbour->OwnEnabled());
        driver->advanceBy(1200);
        for (std::size_t i = 0; i < tags.size(); ++i)
            QCOMPARE(form->BoardChildren()[i]->Tag(), tags[i]);
        QCOMPARE(boardFault(*form), QString());
    }

    // A swipe clicks nothing that it starts and ends on: the footer, swiped across, changes the
    // page but opens no about window; a tile swiped across moves nothing.
    void aSwipeThatEndsOnWhatItStartedOnClicksNothing() {
        TForm2 about;
        form->Form2 = &about;
        form->resize(800, 800); // tiles and the footer wider than a swipe
        newGame();
        QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
        driver->advanceBy(400);

        ClickableLabel* footer = form->ListBoxGroupFooter1;
        QVERIFY(footer->isVisible() && footer->width() >= 150);
        const int y = footer->height() / 2;
        QTest::mousePress(footer, Qt::LeftButton, {}, QPoint(footer->width() - 10, y));
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(footer, QPoint(footer->width() - 10 - 25 * i, y), 20);
        QTest::mouseRelease(footer, Qt::LeftButton, {}, QPoint(footer->width() - 135, y), 1);
        QCoreApplication::processEvents();
        QCOMPARE(page(), form->Tile);
        QVERIFY(!about.isVisible());
        driver->advanceBy(400);

        std::vector<int> tags;
        for (TileButton* t : form->BoardChildren())
            tags.push_back(t->Tag());
        const int blankTag = form->BlankTile()->Tag();
        TileButton* neighbour =
            form->FindTileByTag(blankTag % 4 != 0 ? blankTag + 1 : blankTag - 1);
        QVERIFY(neighbour->width() >= 150);
        QTest::mousePress(neighbour, Qt::LeftButton, {}, QPoint(10, 30));
        for (int i = 1; i <= 5; ++i)
            QTest::mouseMove(neighbour, QPoint(10 + 25 * i, 30), 20);
        QTest::mouseRelease(neighbour, Qt::LeftButton, {}, QPoint(135, 30), 1);
        QCoreApplication::processEvents();
        QCOMPARE(page(), form->Setting);
        QVERIFY(!form->FlButtonAnimation->Running());
        driver->advanceBy(1200);
        for (std::size_t i = 0; i < tags.size(); ++i)
            QCOMPARE(form->BoardChildren()[i]->Tag(), tags[i]);
        QCOMPARE(boardFault(*form), QString());
        form->Form2 = nullptr;
    }

    // The settings list is in view in every frame while the drawer closes: in the drawer
    // while any of it shows, on the page from the frame in which the drawer has gone.
    void theSettingsListIsNeverOutOfViewWhileTheDrawerCloses() {
        DrawerView* drawer = form->MultiView1;
        const QPoint button =
            form->btnNewGame->mapTo(form.get(), form->btnNewGame->rect().center());
        const QColor face = form->grab().toImage().pixelColor(button);
        QTest::mouseClick(form->btnMaster, Qt::LeftButton);
        driver->advanceBy(300);
        QVERIFY(drawer->IsOpen());

        QTest::mouseClick(form->btnMaster, Qt::LeftButton);
        for (int frame = 0; frame < 30 && drawer->IsShowing(); ++frame) {
            driver->advanceBy(16);
            if (drawer->isVisible() && drawer->geometry().right() >= 0)
                continue; // some of the drawer, and of the list in it, is on show
            QCOMPARE(form->lbSetting->parentWidget(), form->Setting);
            QCOMPARE(form->grab().toImage().pixelColor(button), face);
        }
        QVERIFY(!drawer->IsShowing());
    }

    void theSpinBoxStepsWithinItsRangeAndAClickTakesNoFocus() {
        QSpinBox* spin = form->SpinBox1;
        QCOMPARE(spin->value(), 3);
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 10);
        const QRect up = spinBoxButton(spin, QStyle::SC_SpinBoxUp);
        for (int i = 0; i < 12; ++i)
            QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
        QCOMPARE(spin->value(), 10);
        QVERIFY(!spin->hasFocus());
        QVERIFY(QApplication::focusWidget() == nullptr ||
                !spin->isAncestorOf(QApplication::focusWidget()));

        // One step per notch of the wheel, clamped at 0.
        for (int i = 0; i < 12; ++i) {
            QWheelEvent wheel(
                QPointF(spin->rect().center()), spin->mapToGlobal(QPointF(spin->rect().center())),
                QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(spin, &wheel);
        }
        QCOMPARE(spin->value(), 0);

        // Typing reaches nothing.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(10, spin->height() / 2));
        QTest::keyClicks(spin, QStringLiteral("7"));
        QCOMPARE(spin->value(), 0);
        auto* text = spin->findChild<QLineEdit*>();
        QVERIFY(text != nullptr && text->isReadOnly());

        // Nor does a right click bring up Qt's own menu of copy and step, in English; nor does
        // one on the list's scroll bar bring up its scrolling menu.
        QStringList menus;
        auto rightClick = [&](QWidget* w) {
            // A menu that opens runs a loop of its own; this closes it again.
            QTimer::singleShot(0, form.get(), [&menus, w] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    menus << w->objectName();
                    menu->close();
                }
            });
            // Through the window, which turns the right button into a context menu request.
            QTest::mouseClick(form->windowHandle(), Qt::RightButton, {},
                              w->mapTo(form.get(), w->rect().center()));
            QCoreApplication::processEvents();
        };
        text->setObjectName(QStringLiteral("SpinBox1 text"));
        rightClick(spin);
        rightClick(text);
        QScrollBar* bar = form->lbSetting->verticalScrollBar();
        bar->setObjectName(QStringLiteral("lbSetting scroll bar"));
        form->resize(form->width(), 260); // short enough for the list to scroll
        QCoreApplication::processEvents();
        QVERIFY(bar->isVisible());
        rightClick(bar);
        QCOMPARE(menus, QStringList());
    }

    void theDrawerCarriesTheSettingsListWhileOpen() {
        DrawerView* drawer = form->MultiView1;
        for (int round = 0; round < 3; ++round) {
            QTest::mouseClick(form->btnMaster, Qt::LeftButton);
            QCOMPARE(form->lbSetting->parentWidget(), form->Layout1);
            driver->advanceBy(300);
            QVERIFY(drawer->IsOpen());
            // The list starts 80 below the drawer's top: Layout1 at 70, the list's margin 10.
            const QPoint listTop = form->lbSetting->mapTo(drawer, QPoint(0, 0));
            QCOMPARE(listTop, QPoint(10, 80));
            QVERIFY(form->btnNewGame->isVisible());

            if (round == 1) {
                // A click on the shade, right of the drawer, closes it.
                QWidget* shade = drawer->Shade();
                const QPoint at = shade->mapFrom(form.get(), QPoint(form->width() - 20, 300));
                QTest::mouseClick(shade, Qt::LeftButton, {}, at);
            } else {
                QTest::mouseClick(form->btnMaster, Qt::LeftButton);
            }
            driver->advanceBy(300);
            QVERIFY(!drawer->IsShowing());
            QCOMPARE(form->lbSetting->parentWidget(), form->Setting);
            QCOMPARE(form->SettingPageLayout()->childMargins(form->lbSetting),
                     QMargins(10, 10, 10, 10));
            QCOMPARE(form->lbSetting->geometry(), QRect(10, 48 + 10, 411 - 20, 464 - 48 - 20));
        }
    }

    // While the drawer is open it is all that answers: Tab and Shift+Tab go round its controls and
    // never reach the covered buttons of the page, a swipe on its list turns no page behind it,
    // and once it has closed the focus is back where it was before it opened.
    void theOpenDrawerHoldsTheKeyboardAndTheDrags_data() {
        QTest::addColumn<QString>("focusBefore");
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("opened by Return on its button, closed by Escape") << "btnMaster" << true;
        // The focus was on the list that goes into the drawer and comes back to the page.
        QTest::newRow("opened by a click, closed on the shade") << "cbTileRect" << false;
    }
    void theOpenDrawerHoldsTheKeyboardAndTheDrags() {
        QFETCH(QString, focusBefore);
        QFETCH(bool, byKeys);
        closeWindow();
        QVERIFY(openActiveWindow());
        DrawerView* drawer = form->MultiView1;
        // A game on, so that the page behind could be turned, by its button or by a swipe.
        newGame();
        QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
        driver->advanceBy(400);
        QVERIFY(form->btnGotoTile->isEnabled());
        auto* before = form->findChild<QWidget*>(focusBefore);
        before->setFocus(Qt::TabFocusReason);
        if (byKeys)
            QTest::keyClick(before, Qt::Key_Return);
        else
            QTest::mouseClick(form->btnMaster, Qt::LeftButton);
        driver->advanceBy(300);
        QVERIFY(drawer->IsOpen());
        QWidget* first = QApplication::focusWidget();
        QVERIFY(first != nullptr && drawer->isAncestorOf(first));

        const QStringList controls = {"TrackBar1", "btnNewGame", "cbTileRect",
                                      "SpinBox1",  "Switch1",    "ListBoxGroupFooter1"};
        for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            QSet<QString> visited;
            for (int i = 0; i < 2 * controls.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), key);
                QWidget* focus = QApplication::focusWidget();
                QVERIFY(focus != nullptr);
                QVERIFY2(drawer->isAncestorOf(focus), qPrintable(focus->objectName()));
                visited.insert(focus->objectName());
            }
            QCOMPARE(visited, QSet<QString>(controls.begin(), controls.end()));
        }

        swipe(form->lbSetting->viewport(), -150);
        swipe(form->lbSetting->viewport(), 150);
        QCOMPARE(page(), form->Setting);
        QVERIFY(!form->TabControlSetting->IsSliding());

        if (byKeys) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else {
            QWidget* shade = drawer->Shade();
            QTest::mouseClick(shade, Qt::LeftButton, {},
                              shade->mapFrom(form.get(), QPoint(form->width() - 20, 300)));
        }
        driver->advanceBy(300);
        QVERIFY(!drawer->IsShowing());
        QCOMPARE(QApplication::focusWidget(), before);
        // And the list, back on its page, turns the page again.
        swipe(form->lbSetting->viewport(), -150);
        QCOMPARE(page(), form->Tile);
    }

    void theSliderSetsTheDrawerWidth_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<float>("width");
        QTest::newRow("0") << 0.0f << 220.0f;
        QTest::newRow("37.5") << 37.5f << 295.0f;
        QTest::newRow("100") << 100.0f << 420.0f;
        QTest::newRow("back to 12.25") << 12.25f << 244.5f;
    }
    void theSliderSetsTheDrawerWidth() {
        QFETCH(float, value);
        QFETCH(float, width);
        QCOMPARE(form->MultiView1->DrawerWidth(), 220.0f);
        form->TrackBar1->SetValue(100);
        form->TrackBar1->SetValue(value);
        QCOMPARE(form->MultiView1->DrawerWidth(), width);
        QTest::mouseClick(form->btnMaster, Qt::LeftButton);
        driver->advanceBy(300);
        // Never wider than the window leaves beside a strip of shade as wide as the menu button.
        QCOMPARE(form->MultiView1->width(), std::min(qRound(width), form->width() - 49));
    }
};

QTEST_MAIN(Form1NavigationTest)
#include "Form1NavigationTest.moc"
