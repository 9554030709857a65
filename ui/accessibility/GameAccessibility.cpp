#include "ui/accessibility/GameAccessibility.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/accessibility/Announcer.h"
#include "ui/accessibility/BoardAccessible.h"
#include "ui/accessibility/BoardView.h"
#include "ui/accessibility/TileAccessible.h"
#include "ui/accessibility/WindowAccessible.h"
#include "widgets/controls/TileButton.h"
#include "widgets/layouts/ScaledLayout.h"

#include <QApplication>
#include <QComboBox>
#include <memory>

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
        return new WindowAccessible(widget);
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

// The object a screen reader is on, as far as the game can tell: the widget that last took the
// focus in the game's windows, until the focus leaves them for another program's.
//
// Qt 6.4's AT-SPI bridge sends a name or description change with the object itself where the
// new text belongs. Of the object it is on, Orca 43 tries to speak that object and fails ("bad
// content sent to speak()", "Could not process object:property-change"); so nothing of the
// kind is sent about it, and its news go through the announcer. Of any other object the change
// does what it should: a client of AT-SPI drops the copy of the texts libatspi keeps for it,
// and reads the new ones as it next reads the object. Without it, a plain libatspi client read
// a tile reached by Tab with the gap of an earlier move (Orca 43 asks again, and did not).
struct ReaderFocus {
    QPointer<QWidget> on;
    // The last move was made on the tile the reader is on, and won: its news wait for the win.
    QPointer<TileButton> heldForTheWin;

    // Tells the screen reader that `object`'s name or description changed, unless it is on it.
    void changed(QObject* object, QAccessible::Event change) const {
        if (object != on.data())
            announce(object, change);
    }
};

// What a screen reader says of a tile: its name and its description, "7番 2行目 3列目 空き 2行目
// 2列目".
QString newsOf(TileButton* tile) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(tile);
    return iface == nullptr ? QString()
                            : iface->text(QAccessible::Name) + QLatin1Char(' ') +
                                  iface->text(QAccessible::Description);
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
    auto reader = std::make_shared<ReaderFocus>();
    QComboBox* shape = form.cbTileRect;

    // Qt tells a screen reader of a new focus right after it says the focus changed: what the
    // reader is about to read may have changed since it last read it (a tile's cell and the gap
    // with every move, the shape's value with its keys), and it is told so first, while it is
    // still on the object before.
    const auto focusMoved = [game, shape, reader](QWidget*, QWidget* now) {
        if (now == nullptr) {
            // Gone to another program's window. A tile that gives up the focus for its slide
            // keeps the reader.
            if (QApplication::activeWindow() == nullptr)
                reader->on = nullptr;
            return;
        }
        if (now == reader->on)
            return;
        if (QAccessible::isActive()) {
            // The window's focus child is already the new focus as Qt says it changed.
            if (now == game->FocusedTile()) {
                announce(now, QAccessible::NameChanged);
                announce(now, QAccessible::DescriptionChanged);
            } else if (now == shape) {
                shape->setAccessibleDescription(shape->currentText());
            }
        }
        reader->on = now;
    };
    QObject::connect(qApp, &QApplication::focusChanged, game, focusMoved);

    // On AT-SPI a combo box's name is its value, but a screen reader reads its label in its
    // place and finds the value through a selection interface that Qt 6.4's combo box lacks.
    // The value is its description too, which is read out on focus; a change made on the box
    // the reader is on (arrow keys, the wheel) is announced, and its description follows as it
    // next takes the focus. One made in the open list needs nothing: the reader follows the
    // list's own focus there.
    shape->setAccessibleDescription(shape->currentText());
    const auto shapeChanged = [shape, announcer, reader](const QString& value) {
        if (shape == reader->on && QAccessible::isActive())
            announcer->Say(value);
        else
            shape->setAccessibleDescription(value);
    };
    QObject::connect(shape, &QComboBox::currentTextChanged, shape, shapeChanged);

    const auto moveCommitted = [game, announcer, reader](TileButton* moved) {
        if (!QAccessible::isActive())
            return;
        reader->changed(game->ScaledLayout1, QAccessible::DescriptionChanged);
        if (moved == reader->on) {
            // The tile kept the focus through its slide (a click, Return or Space, the reader's
            // own press): the reader stays on it and would hear nothing of its new cell and the
            // gap. The announcer tells them; the win instead, once the board is solved.
            if (game->IsSolved())
                reader->heldForTheWin = moved;
            else
                announcer->Say(newsOf(moved));
            return;
        }
        // A screen reader reads out only the focused object, so a move made from elsewhere (an
        // arrow key with the focus on a button) takes the focus to the board; without a screen
        // reader the focus stays where the player left it. The moved tile is read out as it
        // takes the focus, here or at the end of the slide.
        if (game->FocusedTile() == nullptr)
            moved->setFocus(Qt::OtherFocusReason);
    };
    QObject::connect(game, &TForm1::MoveCommitted, game, moveCommitted);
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
    QObject::connect(game, &TForm1::Solved, game, [game, announcer, reader] {
        if (!QAccessible::isActive())
            return;
        // The missing piece is on show again, named as a numbered tile. The alert serves
        // bridges that read alerts out; the tile the focus came to with the last move describes
        // the win as it is read out.
        if (TileButton* blank = game->BlankTile())
            reader->changed(blank, QAccessible::NameChanged);
        reader->changed(game->ScaledLayout1, QAccessible::DescriptionChanged);
        announce(game->ScaledLayout1, QAccessible::Alert);
        if (TileButton* held = std::exchange(reader->heldForTheWin, nullptr))
            announcer->Say(newsOf(held));
    });
    QObject::connect(game, &TForm1::NewBoard, game, [game, reader] {
        reader->heldForTheWin = nullptr;
        if (!QAccessible::isActive())
            return;
        for (TileButton* tile : game->BoardChildren()) {
            if (tile != nullptr)
                reader->changed(tile, QAccessible::NameChanged);
        }
        reader->changed(game->ScaledLayout1, QAccessible::DescriptionChanged);
    });
}
