/*
 * Installs the interface factory for the board and its tiles, and wires one game window to screen
 * readers. MakeGameAccessible registers three callbacks with SetBoardView that read the form's
 * blank tile, its cleared state and the cell of a tag, and it connects the form's move, solved and
 * new-board signals to accessibility events for the tiles and the board. Each callback and handler
 * captures the form's pointer. The BoardView entry is removed when the board widget is destroyed,
 * and the connections use the form as their context, so neither outlives the form.
 */
#include "ui/GameAccessibility.h"

#include "ui/BoardAccessible.h"
#include "ui/BoardView.h"
#include "ui/Num_lineup16_Unit1.h"
#include "ui/TileAccessible.h"
#include "widgets/ScaledLayout.h"
#include "widgets/TileButton.h"

namespace {

// A null return leaves the object to Qt's other factories or its default interface.
QAccessibleInterface* gameInterfaceFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TileButton"))
        return new TileAccessible(static_cast<TileButton*>(object));
    if (className == QLatin1String("ScaledLayout"))
        return new BoardAccessible(static_cast<ScaledLayout*>(object));
    return nullptr;
}

void announce(QObject* object, QAccessible::Event event) {
    QAccessibleEvent note(object, event);
    QAccessible::updateAccessibility(&note);
}

} // namespace

void InstallGameAccessibility() {
    // The static's initializer runs once, so the factory is installed at most once however often
    // this is called.
    static const bool installed = [] {
        QAccessible::installFactory(gameInterfaceFactory);
        return true;
    }();
    (void)installed;
}

void MakeGameAccessible(TForm1& form) {
    TForm1* game = &form;
    // The callbacks hold the form's pointer; the entry goes when the board, a child of the form,
    // is destroyed.
    SetBoardView(form.ScaledLayout1,
                 {
                     .blank = [game] { return game->BlankTile(); },
                     .cleared = [game] { return game->Cleared(); },
                     .cellOfTag = [game](int tag) { return game->GetCellOfTag(tag); },
                 });

    QObject::connect(game, &TForm1::MoveCommitted, game, [game](TileButton* moved) {
        // Nothing is sent while no assistive client is active.
        if (!QAccessible::isActive())
            return;
        // The tile's name carries its new cell; the board's description where the gap went.
        announce(moved, QAccessible::NameChanged);
        announce(game->ScaledLayout1, QAccessible::DescriptionChanged);
    });
    QObject::connect(game, &TForm1::Solved, game, [game] {
        if (!QAccessible::isActive())
            return;
        // The missing piece is on show again, named as a numbered tile. The alert serves
        // bridges that read alerts out; over AT-SPI the description change carries the news.
        if (TileButton* blank = game->BlankTile())
            announce(blank, QAccessible::NameChanged);
        announce(game->ScaledLayout1, QAccessible::DescriptionChanged);
        // The alert follows the description change, so a bridge that reads alerts finds the
        // cleared text already in place.
        announce(game->ScaledLayout1, QAccessible::Alert);
    });
    QObject::connect(game, &TForm1::NewBoard, game, [game] {
        if (!QAccessible::isActive())
            return;
        // BoardChildren can hold nulls for widget children that are not TileButtons.
        for (TileButton* tile : game->BoardChildren()) {
            if (tile != nullptr)
                announce(tile, QAccessible::NameChanged);
        }
        announce(game->ScaledLayout1, QAccessible::DescriptionChanged);
    });
}
