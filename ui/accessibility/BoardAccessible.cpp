/*
 * Gives the board layout an accessibility interface as a grouping. Its description comes from the
 * board's view unless one is set, and its rectangle is its content area in screen coordinates. Its
 * children are the shown child widgets, which are collected again on every call so that counts and
 * indices match the current visibility.
 */
#include "ui/accessibility/BoardAccessible.h"

#include "ui/accessibility/BoardView.h"
#include "widgets/layouts/ScaledLayout.h"

BoardAccessible::BoardAccessible(ScaledLayout* board)
    : QAccessibleWidget(board, QAccessible::Grouping) {}

QString BoardAccessible::text(QAccessible::Text t) const {
    const BoardView* view = BoardViewOf(widget());
    // Other text kinds, a board without a view, or a description that is set explicitly all use
    // the default text.
    if (t != QAccessible::Description || view == nullptr ||
        !widget()->accessibleDescription().isEmpty())
        return QAccessibleWidget::text(t);
    return BoardStatus(*view);
}

QRect BoardAccessible::rect() const {
    const QWidget* board = widget();
    if (!board->isVisible())
        return QRect();
    const QRect area = board->contentsRect();
    return QRect(board->mapToGlobal(area.topLeft()), area.size());
}

QList<QWidget*> BoardAccessible::shownChildren() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        // The check uses isHidden, not isVisible, so a child stays listed while only the board as
        // a whole is hidden.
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
    // Gives -1 for a child that is not among the shown children.
    return static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
}
