#include "ui/accessibility/TileAccessible.h"

#include "ui/accessibility/BoardView.h"
#include "widgets/controls/TileButton.h"

TileAccessible::TileAccessible(TileButton* tile)
    : QAccessibleWidget(tile, QAccessible::Button) {}

TileButton* TileAccessible::tile() const {
    return static_cast<TileButton*>(widget());
}

const BoardView* TileAccessible::view() const {
    return BoardViewOf(widget()->parentWidget());
}

QString TileAccessible::text(QAccessible::Text t) const {
    const BoardView* game = view();
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
        return game != nullptr ? BoardStatus(*game) : QString();
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    // Before the first game the tiles have no cells yet: the face is all there is to say.
    const QString cell = game != nullptr ? CellText(game->cellOfTag(tile()->Tag())) : QString();
    if (cell.isEmpty())
        return tile()->text();
    if (tile()->isHidden())
        return QStringLiteral("空き %1").arg(cell);
    return QStringLiteral("%1番 %2").arg(tile()->text(), cell);
}

QAccessible::State TileAccessible::state() const {
    QAccessible::State st = QAccessibleWidget::state();
    st.pressed = tile()->isDown();
    return st;
}

QStringList TileAccessible::actionNames() const {
    return QStringList(pressAction()) + QAccessibleWidget::actionNames();
}

void TileAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction())
        tile()->click(); // refused by Qt while the tile is disabled, as a mouse click is
    else
        QAccessibleWidget::doAction(actionName);
}
