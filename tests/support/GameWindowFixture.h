#pragma once

#include "ManualAnimationDriver.h"
#include "RecordingRandom.h"

#include "resources/Fonts.h"
#include "ui/Num_lineup16_Unit1.h"
#include "ui/accessibility/GameAccessibility.h"
#include "widgets/controls/TileButton.h"

#include <QFontDatabase>
#include <QTest>
#include <memory>

// The game's main window, shown offscreen, with animation time in the test's hands.
class GameWindowFixture {
protected:
    bool openWindow() {
        driver = std::make_unique<ManualAnimationDriver>();
        makeForm();
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    // The window as the active one, for tests of keys: they go where the focus is.
    bool openActiveWindow() {
        driver = std::make_unique<ManualAnimationDriver>();
        makeForm();
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
    // The window as the game's start-up makes it, in the game's own font (the machine's fonts
    // never decide what a test measures) and with its screen-reader side.
    void makeForm() {
        useInterfaceFont(desktopFont);
        InstallGameAccessibility();
        form = std::make_unique<TForm1>();
        MakeGameAccessible(*form);
    }
    void closeWindow() {
        form.reset();
        driver.reset();
    }

    // Animation time for anything a click starts to end: a tile's slide takes up to a second.
    void settle() { driver->advanceBy(1200); }
    // A new game from its button, its scramble and page slide run to their end.
    void newGame() {
        QTest::mouseClick(form->btnNewGame, Qt::LeftButton);
        settle();
    }
    // The tile on cell `tag` (1 to 16, row by row), the blank's included; none before a game.
    TileButton* tileOnCell(int tag) { return form->FindTileByTag(tag); }

    // A board in solved order with the blank on cell `blankTag`; cell 6 is column 1, row 1.
    void knownBoard(int blankTag = 6) {
        form->ResetTiles();
        form->SetRandomSource(std::make_unique<RecordingRandom>(1, std::deque<int>{blankTag - 1}));
        form->PickBlankTile();
        QVERIFY(form->BlankTile() != nullptr);
        QCOMPARE(form->BlankTile()->text(), QString::number(blankTag));
        QCOMPARE(form->BlankTile()->Tag(), blankTag);
        QCoreApplication::sendPostedEvents();
    }

    // The desktop's own font, whose size the interface takes where the style sheet sets none: the
    // platform's, unless a test chooses a larger one.
    QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    std::unique_ptr<ManualAnimationDriver> driver;
    std::unique_ptr<TForm1> form;
};
