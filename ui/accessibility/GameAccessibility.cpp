#include "ui/accessibility/GameAccessibility.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/accessibility/Announcer.h"
#include "ui/accessibility/BoardAccessible.h"
#include "ui/accessibility/BoardView.h"
#include "ui/accessibility/TileAccessible.h"
#include "widgets/controls/TileButton.h"
#include "widgets/layouts/ScaledLayout.h"

#include <QComboBox>

namespace {

QAccessibleInterface* gameInterfaceFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TileButton"))
        return new TileAccessible(static_cast<TileButton*>(object));
    if (className == QLatin1String("ScaledLayout"))
        return new BoardAccessible(static_cast<ScaledLayout*>(object));
    // Qt makes a plain widget a filler, a window too. A screen reader takes the focus into
    // account only inside the active frame, so the game's windows are frames (Qt then says when
    // one is activated); a tool bar would be a frame too, being a QFrame, and one that is never
    // active, so it is a tool bar; a page is a panel, and its name is read out as the focus
    // moves into it.
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (className == QLatin1String("TForm1") || className == QLatin1String("TForm2"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("ToolBar"))
        return new QAccessibleWidget(widget, QAccessible::ToolBar);
    if (className == QLatin1String("SlidingPage"))
        return new QAccessibleWidget(widget, QAccessible::Pane);
    if (className == QLatin1String("Announcer"))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    return nullptr;
}

void announce(QObject* object, QAccessible::Event event) {
    QAccessibleEvent note(object, event);
    QAccessible::updateAccessibility(&note);
}

} // namespace

void InstallGameAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(gameInterfaceFactory);
        return true;
    }();
    (void)installed;
}

void MakeGameAccessible(TForm1& form) {
    TForm1* game = &form;
    SetBoardView(form.ScaledLayout1,
                 {
                     .blank = [game] { return game->BlankTile(); },
                     .cleared = [game] { return game->Cleared(); },
                     .cellOfTag = [game](int tag) { return game->GetCellOfTag(tag); },
                 });

    auto* announcer = new Announcer(game);

    // On AT-SPI a combo box's name is its value, but a screen reader reads its label in its
    // place and finds the value through a selection interface that Qt 6.4's combo box lacks.
    // The value is its description too, which is read out on focus; a change made on the
    // focused box (arrow keys, the wheel) is announced. One made in the open list needs
    // nothing: the reader follows the list's own focus there.
    QComboBox* shape = form.cbTileRect;
    shape->setAccessibleDescription(shape->currentText());
    QObject::connect(shape, &QComboBox::currentTextChanged, shape,
                     [shape, announcer](const QString& value) {
                         shape->setAccessibleDescription(value);
                         if (shape->hasFocus())
                             announcer->Say(value);
                     });

    QObject::connect(game, &TForm1::MoveCommitted, game, [game](TileButton* moved) {
        if (!QAccessible::isActive())
            return;
        // The tile's name carries its new cell; its description, as the board's, where the
        // gap went. A screen reader reads them out when the tile has the focus, or as it takes it.
        // Only the focused object is read out, so a move made from elsewhere (an arrow key with
        // the focus on a button) takes the focus to the board; without a screen reader the focus
        // stays where the player left it.
        if (game->FocusedTile() == nullptr)
            moved->setFocus(Qt::OtherFocusReason);
        announce(moved, QAccessible::NameChanged);
        announce(moved, QAccessible::DescriptionChanged);
        announce(game->ScaledLayout1, QAccessible::DescriptionChanged);
    });
    QObject::connect(game, &TForm1::MoveRefused, game, [game, announcer] {
        if (!QAccessible::isActive())
            return;
        TileButton* focus = game->FocusedTile();
        if (focus == nullptr) {
            // As for a move: the focus goes to the board, on the tile the Tab key reaches first.
            focus = game->FirstTileForKeys();
            if (focus == nullptr)
                return;
            focus->setFocus(Qt::OtherFocusReason);
        }
        announcer->Say(QStringLiteral("動かせません"));
    });
    QObject::connect(game, &TForm1::Solved, game, [game] {
        if (!QAccessible::isActive())
            return;
        // The missing piece is on show again, named as a numbered tile. The alert serves
        // bridges that read alerts out; over AT-SPI the description change carries the news.
        if (TileButton* blank = game->BlankTile())
            announce(blank, QAccessible::NameChanged);
        announce(game->ScaledLayout1, QAccessible::DescriptionChanged);
        announce(game->ScaledLayout1, QAccessible::Alert);
        if (TileButton* focus = game->FocusedTile())
            announce(focus, QAccessible::DescriptionChanged);
    });
    QObject::connect(game, &TForm1::NewBoard, game, [game] {
        if (!QAccessible::isActive())
            return;
        for (TileButton* tile : game->BoardChildren()) {
            if (tile != nullptr)
                announce(tile, QAccessible::NameChanged);
        }
        announce(game->ScaledLayout1, QAccessible::DescriptionChanged);
    });
}
