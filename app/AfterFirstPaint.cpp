#include "app/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

AfterFirstPaint::AfterFirstPaint(std::function<void()> work)
    : QObject(QCoreApplication::instance())
    , work_(std::move(work)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        const auto* window = qobject_cast<QWindow*>(watched);
        if (window != nullptr && window->isExposed()) {
            QCoreApplication::instance()->removeEventFilter(this);
            // A widget window paints and flushes its first frame while it handles this event;
            // a queued call runs once that is done.
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
    }
    return false;
}
