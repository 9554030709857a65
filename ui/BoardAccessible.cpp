/*
 * Builds the accessibility interfaces for the tile board and its tiles, and turns the game
 * window's signals into accessibility events for a screen reader. A factory, installed with Qt
 * once, maps TileButton and ScaledLayout objects to TileAccessible and BoardAccessible.
 * BoardAccessible finds its game window through the board's top-level window and reads the blank
 * tile, the cleared state and the blank's cell from it on every query. The events carry no text:
 * the listener asks again for names and descriptions, and they are worked out then.
 */
#include "ui/BoardAccessible.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/TileAccessible.h"
#include "widgets/ScaledLayout.h"
#include "widgets/TileButton.h"

namespace {

// Qt passes the class name of each object it needs an interface for; a null return lets Qt fall
// back to its other factories or its own interfaces.
QAccessibleInterface* boardInterfaceFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TileButton"))
        return new TileAccessible(static_cast<TileButton*>(object));
    if (className == QLatin1String("ScaledLayout"))
        return new BoardAccessible(static_cast<ScaledLayout*>(object));
    return nullptr;
}

void announce(QObject* object, QAccessible::Event event) {
    // The event only names the object and what changed about it; the screen reader then asks that
    // object's interface for the new text.
    QAccessibleEvent note(object, event);
    QAccessible::updateAccessibility(&note);
}

} // namespace

void AnnounceBoardChanges(TForm1* form) {
    QObject::connect(form, &TForm1::MoveCommitted, form, [form](TileButton* moved) {
        // With no assistive client listening, nothing is sent and no interfaces are built.
        if (!QAccessible::isActive())
            return;
        // The tile's name carries its new cell; the board's description where the gap went.
        announce(moved, QAccessible::NameChanged);
        announce(form->ScaledLayout1, QAccessible::DescriptionChanged);
    });
    QObject::connect(form, &TForm1::Solved, form, [form] {
        if (!QAccessible::isActive())
            return;
        // The missing piece is on show again, named as a numbered tile. The alert serves
        // bridges that read alerts out; over AT-SPI the description change carries the news.
        if (TileButton* blank = form->BlankTile())
            announce(blank, QAccessible::NameChanged);
        announce(form->ScaledLayout1, QAccessible::DescriptionChanged);
        announce(form->ScaledLayout1, QAccessible::Alert);
    });
    QObject::connect(form, &TForm1::NewBoard, form, [form] {
        if (!QAccessible::isActive())
            return;
        // BoardChildren can hold null entries for widget children that are not TileButtons, hence
        // the check.
        for (TileButton* tile : form->BoardChildren()) {
            if (tile != nullptr)
                announce(tile, QAccessible::NameChanged);
        }
        announce(form->ScaledLayout1, QAccessible::DescriptionChanged);
    });
}

void InstallBoardAccessibility() {
    // A static local's initializer runs exactly once, so repeated calls never install the factory
    // twice.
    static const bool installed = [] {
        QAccessible::installFactory(boardInterfaceFactory);
        return true;
    }();
    (void)installed;
}

BoardAccessible::BoardAccessible(ScaledLayout* board)
    : QAccessibleWidget(board, QAccessible::Grouping) {}

const TForm1* BoardAccessible::form() const {
    // The board's top-level window; if that is not a TForm1 the result is null and text() falls
    // back to the base class.
    return qobject_cast<const TForm1*>(widget()->window());
}

QString BoardAccessible::text(QAccessible::Text t) const {
    const TForm1* game = form();
    // A description set on the widget by hand wins over the computed one, and every other text
    // kind goes to the base class.
    if (t != QAccessible::Description || game == nullptr ||
        !widget()->accessibleDescription().isEmpty())
        return QAccessibleWidget::text(t);
    if (game->Cleared())
        return QStringLiteral("完成！おめでとうございます");
    const TileButton* blank = game->BlankTile();
    // Only a hidden blank marks a gap in play; with no blank, or one on show, the description is
    // empty.
    if (blank == nullptr || !blank->isHidden())
        return QString();
    const QString cell = TileAccessible::CellText(game->GetCellOfTag(blank->Tag()));
    return cell.isEmpty() ? QString() : QStringLiteral("空き %1").arg(cell);
}

QRect BoardAccessible::rect() const {
    const QWidget* board = widget();
    if (!board->isVisible())
        return QRect();
    // Accessibility rectangles are in screen coordinates, so the contents' top-left is mapped to
    // global.
    const QRect area = board->contentsRect();
    return QRect(board->mapToGlobal(area.topLeft()), area.size());
}

QList<QWidget*> BoardAccessible::shownChildren() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // Skips top-level windows and hidden widgets, in children() order, so childCount, child
        // and indexOfChild agree while the children stay unchanged.
        if (child != nullptr && !child->isWindow() && !child->isHidden())
            shown.append(child);
    }
    return shown;
}

int BoardAccessible::childCount() const {
    return static_cast<int>(shownChildren().size());
}

QAccessibleInterface* BoardAccessible::child(int index) const {
    const QList<QWidget*> shown = shownChildren();
    if (index < 0 || index >= shown.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(shown.at(index));
}

int BoardAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (child == nullptr)
        return -1;
    // A child whose object is not a shown widget here gives -1.
    return static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}
