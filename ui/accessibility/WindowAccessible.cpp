/*
 * Gives a minimised game window its title as its name when no accessible name is set; every other
 * text comes from QAccessibleWidget.
 */
#include "ui/accessibility/WindowAccessible.h"

#include <QWidget>

WindowAccessible::WindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QString WindowAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty() && widget()->isMinimized())
        return widget()->windowTitle();
    return QAccessibleWidget::text(t);
}
