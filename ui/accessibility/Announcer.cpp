#include "ui/accessibility/Announcer.h"

#include <QAccessible>

Announcer::Announcer(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("Announcer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
}

void Announcer::Say(const QString& news) {
    if (!QAccessible::isActive())
        return;
    // The name first, so that the screen reader finds it when the showing makes it look.
    setAccessibleName(news);
    hide();
    show();
}
