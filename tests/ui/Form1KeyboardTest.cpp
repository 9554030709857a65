#include "BoardChecks.h"
#include "GameWindowFixture.h"
#include "SpinBoxButtons.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/effects/GlowEffect.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

class Form1KeyboardTest : public QObject, public GameWindowFixture {
    Q_OBJECT

    std::vector<int> tags() const {
        std::vector<int> result;
        for (TileButton* t : form->BoardChildren())
            result.push_back(t->Tag());
        return result;
    }
    // A key typed where the keyboard is: at the widget with the focus.
    void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    }

private slots:
    void init() { QVERIFY(openActiveWindow()); }
    void cleanup() { closeWindow(); }

    void anArrowClicksTheTileOnTheFarSideOfTheBlank_data() {
        QTest::addColumn<int>("blank");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("moves"); // cell of the tile that slides, 0 for none
        QTest::newRow("inside, left") << 6 << int(Qt::Key_Left) << 7;
        QTest::newRow("inside, right") << 6 << int(Qt::Key_Right) << 5;
        QTest::newRow("inside, up") << 6 << int(Qt::Key_Up) << 10;
        QTest::newRow("inside, down") << 6 << int(Qt::Key_Down) << 2;
        QTest::newRow("top-left, right") << 1 << int(Qt::Key_Right) << 0;
        QTest::newRow("top-left, down") << 1 << int(Qt::Key_Down) << 0;
        QTest::newRow("top-right, left") << 4 << int(Qt::Key_Left) << 0;
        QTest::newRow("top-right, up") << 4 << int(Qt::Key_Up) << 8;
        QTest::newRow("bottom-left, down") << 13 << int(Qt::Key_Down) << 9;
        QTest::newRow("bottom-right, left") << 16 << int(Qt::Key_Left) << 0;
        QTest::newRow("bottom-right, up") << 16 << int(Qt::Key_Up) << 0;
        QTest::newRow("right edge, left: no wrap") << 8 << int(Qt::Key_Left) << 0;
        QTest::newRow("left edge, right: no wrap") << 9 << int(Qt::Key_Right) << 0;
    }
    void anArrowClicksTheTileOnTheFarSideOfTheBlank() {
        QFETCH(int, blank);
        QFETCH(int, key);
        QFETCH(int, moves);
        newGame();
        knownBoard(blank);
        // A tile that takes no part in the move holds the focus; the arrow must leave it there.
        TileButton* focused = nullptr;
        for (int tag : {1, 16, 11})
            if (tag != blank && tag != moves && focused == nullptr)
                focused = tileOnCell(tag);
        focused->setFocus();
        QCOMPARE(QApplication::focusWidget(), focused);
        const std::vector<int> before = tags();
        TileButton* tile = moves != 0 ? tileOnCell(moves) : nullptr;

        press(key);
        QCOMPARE(QApplication::focusWidget(), focused);
        if (moves == 0) {
            QVERIFY(!form->FlButtonAnimation->Running());
            QVERIFY(form->MovingTile() == nullptr);
            settle();
            QCOMPARE(tags(), before);
            return;
        }
        QVERIFY(form->FlButtonAnimation->Running());
        QCOMPARE(form->MovingTile(), tile);
        settle();
        QCOMPARE(tile->Tag(), blank);
        QCOMPARE(form->BlankTile()->Tag(), moves);
        QCOMPARE(boardFault(*form), QString());
    }

    void anArrowDuringASlideIsLostAndTheNextOneCounts() {
        newGame();
        knownBoard(6);
        tileOnCell(16)->setFocus();
        TileButton* first = tileOnCell(7);
        TileButton* below = tileOnCell(10);
        press(Qt::Key_Left);
        driver->advanceBy(50);
        QVERIFY(form->FlButtonAnimation->Running());
        press(Qt::Key_Up);
        QCOMPARE(form->MovingTile(), first);
        settle();
        QCOMPARE(first->Tag(), 6);
        QCOMPARE(below->Tag(), 10);
        QCOMPARE(boardFault(*form), QString());
        // With the slide over the keys play again, from the blank's new place.
        press(Qt::Key_Up);
        QCOMPARE(form->MovingTile(), tileOnCell(11));
        settle();
        QCOMPARE(form->BlankTile()->Tag(), 11);
        QCOMPARE(boardFault(*form), QString());
    }

    void afterTheSolvedStateArrowsAreRefused() {
        newGame();
        knownBoard(6);
        form->SpinBox1->setValue(0);
        tileOnCell(16)->setFocus();
        press(Qt::Key_Left); // face 7 into the gap
        settle();
        press(Qt::Key_Right); // and back home: solved
        driver->advanceBy(16);
        QVERIFY(form->Cleared());
        QCOMPARE(form->FlButtonAnimation->Parent(), form->BlankTile());
        settle();
        QVERIFY(!form->FlButtonAnimation->Running());
        const std::vector<int> before = tags();
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}) {
            press(key);
            QVERIFY(!form->FlButtonAnimation->Running());
        }
        settle();
        QCOMPARE(tags(), before);
        QVERIFY(form->IsSolved());
    }

    void beforeTheFirstGameArrowsDoNothing() {
        QVERIFY(form->BlankTile() == nullptr);
        form->btnNewGame->setFocus();
        for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down})
            press(key);
        // Even with the tile page forced on show, there is no blank to play against.
        form->TabControlSetting->SetActivePage(form->Tile);
        for (auto arrow :
             {board::Arrow::Left, board::Arrow::Right, board::Arrow::Up, board::Arrow::Down})
            form->ArrowKeyPress(arrow);
        QVERIFY(!form->FlButtonAnimation->Running());
        QVERIFY(form->MovingTile() == nullptr);
        QVERIFY(form->BlankTile() == nullptr);
    }

    void arrowsPlayWhateverHasTheFocusOnTheTilePage() {
        newGame();
        knownBoard(6);
        form->SpinBox1->setValue(0);
        // The back arrow: the key moves a tile, not the page.
        form->btnGotoSetting->setFocus();
        press(Qt::Key_Left);
        QCOMPARE(form->MovingTile(), tileOnCell(7));
        settle();
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Tile);
        QCOMPARE(form->BlankTile()->Tag(), 7);

        // The tile that slides: it is disabled on its way, and the focus rests nowhere until
        // it comes back to the tile, where the keys go on working.
        TileButton* sliding = tileOnCell(11);
        sliding->setFocus();
        press(Qt::Key_Up);
        QCOMPARE(form->MovingTile(), sliding);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        settle();
        QCOMPARE(form->BlankTile()->Tag(), 11);
        QCOMPARE(QApplication::focusWidget(), sliding);
        press(Qt::Key_Right);
        QCOMPARE(form->MovingTile(), tileOnCell(10));
        settle();
        QCOMPARE(form->BlankTile()->Tag(), 10);
        QCOMPARE(boardFault(*form), QString());
    }

    void offTheTilePageTheArrowsBelongToTheControls() {
        newGame();
        knownBoard(6);
        const std::vector<int> before = tags();
        // Leaving by the keyboard: the back arrow keeps the focus while the page slides out,
        // and the tile page is no longer the one on show.
        form->btnGotoSetting->setFocus();
        press(Qt::Key_Space);
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Setting);
        QVERIFY(form->TabControlSetting->IsSliding());
        press(Qt::Key_Left);
        QVERIFY(form->MovingTile() == nullptr);
        settle();

        form->cbTileRect->setFocus();
        QCOMPARE(form->cbTileRect->currentIndex(), 1);
        press(Qt::Key_Up);
        QCOMPARE(form->cbTileRect->currentIndex(), 0);
        // Coming back, the tile page is on show while the combo box still has the focus: the
        // key is the combo box's.
        QTest::mouseClick(form->btnGotoTile, Qt::LeftButton);
        QVERIFY(form->TabControlSetting->IsSliding());
        QCOMPARE(QApplication::focusWidget(), form->cbTileRect);
        press(Qt::Key_Down);
        QCOMPARE(form->cbTileRect->currentIndex(), 1);
        QVERIFY(form->MovingTile() == nullptr);
        settle();
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(tags(), before);
    }

    void aWholeGameStartsAndPlaysFromTheKeyboard() {
        // Space on the new-game button, as the only way in; then the arrows, with the focus
        // wherever the page change left it.
        form->btnNewGame->setFocus();
        press(Qt::Key_Space);
        settle();
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Tile);
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QVERIFY2(form->Tile->isAncestorOf(focus), qPrintable(focus->objectName()));
        const int blank = form->BlankTile()->Tag();
        const bool lastColumn = blank % 4 == 0;
        press(lastColumn ? Qt::Key_Right : Qt::Key_Left);
        QCOMPARE(form->MovingTile(), tileOnCell(lastColumn ? blank - 1 : blank + 1));
        settle();
        QCOMPARE(boardFault(*form), QString());
    }

    void spaceAndEnterClickTheFocusedTile_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("situation");
        const struct {
            const char* name;
            int key;
            int modifiers;
        } keys[] = {{"space", Qt::Key_Space, Qt::NoModifier},
                    {"return", Qt::Key_Return, Qt::NoModifier},
                    {"keypad enter", Qt::Key_Enter, Qt::KeypadModifier}};
        for (const auto& k : keys)
            for (const char* situation : {"neighbour", "far", "during a slide"})
                QTest::addRow("%s, %s", k.name, situation)
                    << k.key << k.modifiers << QString::fromLatin1(situation);
    }
    void spaceAndEnterClickTheFocusedTile() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, situation);
        newGame();
        knownBoard(6);
        TileButton* earlier = tileOnCell(2);
        if (situation == QStringLiteral("during a slide")) {
            QTest::mouseClick(earlier, Qt::LeftButton);
            driver->advanceBy(50);
            QVERIFY(form->FlButtonAnimation->Running());
        }
        TileButton* tile = tileOnCell(situation == QStringLiteral("far") ? 16 : 7);
        tile->setFocus();
        QCOMPARE(QApplication::focusWidget(), tile);
        press(key, Qt::KeyboardModifiers(modifiers));
        if (situation == QStringLiteral("neighbour")) {
            QCOMPARE(form->MovingTile(), tile);
            settle();
            QCOMPARE(tile->Tag(), 6);
        } else {
            QVERIFY(form->MovingTile() != tile);
            settle();
            QCOMPARE(tile->Tag(), situation == QStringLiteral("far") ? 16 : 7);
        }
        QCOMPARE(boardFault(*form), QString());
    }

    // The focus stays with the tile that moved, so the next Space or Enter acts where the ring
    // is: here it slides the tile straight back. A focus elsewhere is left where it is.
    void theFocusFollowsTheMovedTile() {
        newGame();
        knownBoard(6);
        // Two faces swapped far away, so that none of the moves below solves the board.
        form->SwapTiles(tileOnCell(15), tileOnCell(16));
        TileButton* tile = tileOnCell(7);
        tile->setFocus();
        press(Qt::Key_Space);
        QCOMPARE(form->MovingTile(), tile);
        settle();
        QCOMPARE(tile->Tag(), 6);
        QCOMPARE(QApplication::focusWidget(), tile);
        press(Qt::Key_Space);
        settle();
        QCOMPARE(tile->Tag(), 7);
        QCOMPARE(QApplication::focusWidget(), tile);

        // An arrow moves a tile the focus was not on: the ring goes with it.
        TileButton* far = tileOnCell(16);
        far->setFocus();
        press(Qt::Key_Left); // the tile right of the blank, on cell 7
        QCOMPARE(form->MovingTile(), tile);
        settle();
        QCOMPARE(QApplication::focusWidget(), tile);

        // The focus on the page's back button stays there.
        form->btnGotoSetting->setFocus();
        QCOMPARE(QApplication::focusWidget(), form->btnGotoSetting);
        form->ArrowKeyPress(board::Arrow::Right); // the tile on cell 6 moves back
        settle();
        QCOMPARE(tile->Tag(), 7);
        QCOMPARE(QApplication::focusWidget(), form->btnGotoSetting);
        QCOMPARE(boardFault(*form), QString());
    }

    // Disabled on its way, a focused tile would hand the focus to the next tile in the chain,
    // whose ring would show for the whole slide as if it were a hint. The ring is never on a
    // tile that the player did not put it on: it rests nowhere while its tile slides, or stays
    // where it is when another tile has it.
    void duringASlideTheFocusIsOnNoOtherTile_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("focusedCell"); // the tile with the focus before the move
        QTest::newRow("mouse click") << QStringLiteral("click") << 0;
        QTest::newRow("space on the tile") << QStringLiteral("space") << 7;
        QTest::newRow("arrow, focus on the tile") << QStringLiteral("arrow") << 7;
        QTest::newRow("arrow, focus on another tile") << QStringLiteral("arrow") << 16;
    }
    void duringASlideTheFocusIsOnNoOtherTile() {
        QFETCH(QString, how);
        QFETCH(int, focusedCell);
        newGame();
        knownBoard(6);
        form->SpinBox1->setValue(10); // a whole second, 62 frames
        TileButton* tile = tileOnCell(7);
        TileButton* focused = focusedCell != 0 ? tileOnCell(focusedCell) : tile;
        if (focusedCell != 0)
            focused->setFocus();
        if (how == QStringLiteral("click"))
            QTest::mouseClick(tile, Qt::LeftButton);
        else
            press(how == QStringLiteral("space") ? Qt::Key_Space : Qt::Key_Left);
        QCOMPARE(form->MovingTile(), tile);
        QWidget* expected = focused == tile ? nullptr : focused;
        for (int frame = 0; frame < 70 && form->FlButtonAnimation->Running(); ++frame) {
            QCOMPARE(QApplication::focusWidget(), expected);
            driver->advanceBy(16);
        }
        QVERIFY(!form->FlButtonAnimation->Running());
        QCOMPARE(tile->Tag(), 6);
        // And then it goes with the tile that moved, as after every move.
        QCOMPARE(QApplication::focusWidget(), tile);
    }

    // Enter and Return act on a focused button as Space does, once for a key held down.
    void enterClicksTheFocusedButton_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        for (const char* button :
             {"btnNewGame", "btnMaster", "Switch1", "btnGotoTile", "btnGotoSetting"}) {
            QTest::addRow("%s, return", button)
                << QString::fromLatin1(button) << int(Qt::Key_Return);
            QTest::addRow("%s, keypad enter", button)
                << QString::fromLatin1(button) << int(Qt::Key_Enter);
        }
    }
    void enterClicksTheFocusedButton() {
        QFETCH(QString, button);
        QFETCH(int, key);
        if (button == QStringLiteral("btnGotoTile") || button == QStringLiteral("btnGotoSetting")) {
            newGame();
            if (button == QStringLiteral("btnGotoTile")) {
                QTest::mouseClick(form->btnGotoSetting, Qt::LeftButton);
                settle();
            }
        }
        auto* target = form->findChild<QAbstractButton*>(button);
        QVERIFY(target != nullptr);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);
        QSignalSpy clicks(target, &QAbstractButton::clicked);
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        QTest::keyPress(target, static_cast<Qt::Key>(key), modifiers);
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, key, modifiers, QString(), true);
            QApplication::sendEvent(target, &repeat);
        }
        QTest::keyRelease(target, static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(clicks.count(), 1);
        settle();
        if (button == QStringLiteral("btnNewGame") || button == QStringLiteral("btnGotoTile"))
            QCOMPARE(form->TabControlSetting->ActivePage(), form->Tile);
        else if (button == QStringLiteral("btnGotoSetting"))
            QCOMPARE(form->TabControlSetting->ActivePage(), form->Setting);
        else if (button == QStringLiteral("btnMaster"))
            QVERIFY(form->MultiView1->IsOpen());
        else
            QVERIFY(!form->Switch1->isChecked());
    }

    void anEnterHeldDownClicksOnce() {
        newGame();
        knownBoard(6);
        form->SpinBox1->setValue(0);
        TileButton* tile = tileOnCell(7);
        tile->setFocus();
        QTest::keyPress(tile, Qt::Key_Return);
        settle();
        QCOMPARE(form->BlankTile()->Tag(), 7);
        // The repeats go to wherever the focus is, here a tile that a click would move back.
        tile->setFocus();
        for (int i = 0; i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(tile, &repeat);
            QVERIFY(!form->FlButtonAnimation->Running());
        }
        QCOMPARE(form->BlankTile()->Tag(), 7);
        QTest::keyRelease(tile, Qt::Key_Return);
        QTest::keyPress(tile, Qt::Key_Return);
        QVERIFY(form->FlButtonAnimation->Running());
        settle();
        QCOMPARE(form->BlankTile()->Tag(), 6);
    }

    // The speed is in reach of the keys, with or without the custom style, but it only steps:
    // nothing typed reaches it, and a click on it leaves the focus where it was.
    void tabReachesTheSpeedWhoseKeysOnlyStepIt_data() {
        QTest::addColumn<bool>("styled");
        QTest::newRow("style sheet") << true;
        QTest::newRow("plain") << false;
    }
    void tabReachesTheSpeedWhoseKeysOnlyStepIt() {
        QFETCH(bool, styled);
        form->Switch1->setChecked(styled);
        settle();
        QSpinBox* speed = form->SpinBox1;
        form->cbTileRect->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), speed);
        const std::pair<Qt::Key, int> steps[] = {
            {Qt::Key_Up, 4},   {Qt::Key_Down, 3},     {Qt::Key_PageUp, 10},
            {Qt::Key_Up, 10},  {Qt::Key_PageDown, 0}, {Qt::Key_Down, 0},
            {Qt::Key_End, 10}, {Qt::Key_Home, 0},     {Qt::Key_Up, 1}};
        for (const auto& [key, value] : steps) {
            press(key);
            QCOMPARE(speed->value(), value);
        }
        // Typed over, pasted into, selected: the number stays, unmarked, with no cursor to type at.
        auto* text = speed->findChild<QLineEdit*>();
        QTest::keyClicks(speed, QStringLiteral("7"));
        press(Qt::Key_Backspace);
        press(Qt::Key_Delete);
        QTest::keyClick(speed, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(speed, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(speed, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(speed->value(), 1);
        QCOMPARE(text->text(), QStringLiteral("1"));
        QVERIFY(!text->hasSelectedText());
        // Read-only, the text draws no cursor.
        QVERIFY(text->isReadOnly());
        QCOMPARE(QApplication::focusWidget(), speed);

        // A click on a step, or on the number, takes no focus from where it was.
        form->cbTileRect->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(speed, Qt::LeftButton, {},
                          spinBoxButton(speed, QStyle::SC_SpinBoxUp).center());
        QCOMPARE(speed->value(), 2);
        QTest::mouseClick(text, Qt::LeftButton, {}, text->rect().center());
        QCOMPARE(QApplication::focusWidget(), form->cbTileRect);
        QVERIFY(!text->hasSelectedText());
        QCOMPARE(speed->value(), 2);

        // And on from it, Tab goes on to the next control.
        speed->setFocus(Qt::TabFocusReason);
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), form->Switch1);
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), speed);
    }

    // Ctrl+N and F2 are the new-game button's click wherever the window is: a shuffled board,
    // the glows set for play, and the slide to the board.
    void ctrlNAndF2StartANewGameFromEitherPage_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fromTiles");
        for (bool fromTiles : {false, true}) {
            const char* page = fromTiles ? "tiles" : "settings";
            QTest::addRow("ctrl+n, %s", page)
                << int(Qt::Key_N) << int(Qt::ControlModifier) << fromTiles;
            QTest::addRow("f2, %s", page) << int(Qt::Key_F2) << int(Qt::NoModifier) << fromTiles;
        }
    }
    void ctrlNAndF2StartANewGameFromEitherPage() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fromTiles);
        // Seeded, so that the new board is a known shuffled one.
        form->SetRandomSource(std::make_unique<RecordingRandom>(31));
        QSignalSpy boards(form.get(), &TForm1::NewBoard);
        QSignalSpy clicks(form->btnNewGame, &QPushButton::clicked);
        if (fromTiles) {
            newGame();
            knownBoard(6); // solved but for the gap: a new game must shuffle it
            boards.clear();
            clicks.clear();
            form->btnGotoSetting->setFocus(Qt::TabFocusReason);
        } else {
            form->Switch1->setFocus(Qt::TabFocusReason);
        }
        const std::vector<int> before = tags();
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(boards.count(), 1);
        QCOMPARE(form->TabControlSetting->ActivePage(), form->Tile);
        QCOMPARE(form->TabControlSetting->IsSliding(), !fromTiles);
        QVERIFY(!form->GlowEffectNewGame->Enabled());
        QVERIFY(form->btnGotoTile->isEnabled());
        settle();
        QVERIFY(form->BlankTile() != nullptr && form->BlankTile()->isHidden());
        QVERIFY(!form->IsSolved());
        QVERIFY(tags() != before);
        QCOMPARE(boardFault(*form), QString());
        // From the keys, the game goes on from the board.
        QVERIFY(qobject_cast<TileButton*>(QApplication::focusWidget()) != nullptr);
    }

    void tabStillWalksTheTilesFromLastToFirst() {
        newGame();
        knownBoard(6);
        form->Button16->setFocus();
        std::vector<QString> order{form->Button16->objectName()};
        for (int i = 0; i < 14; ++i) {
            press(Qt::Key_Tab);
            order.push_back(QApplication::focusWidget()->objectName());
        }
        // The hidden blank (Button6) is passed over.
        std::vector<QString> expected;
        for (int k = 16; k >= 1; --k)
            if (k != 6)
                expected.push_back(QStringLiteral("Button%1").arg(k));
        QCOMPARE(order, expected);
    }
};

QTEST_MAIN(Form1KeyboardTest)
#include "Form1KeyboardTest.moc"
