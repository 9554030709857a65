#include "BenchWindow.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <stdexcept>
#include <string>

namespace bench {

PaintCounter::PaintCounter(QWidget* watched)
    : QObject(watched) {
    watched->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Paint)
        ++paints;
    return false;
}

namespace {

// Waiting longer than this means the window or animation is stuck, and any figure taken from
// it would be wrong.
constexpr qint64 GiveUpMs = 5000;

// Runs a real event loop, asleep between events, until `done` holds; the untimed set-up of one
// benchmark must not spin and steal the core from the next.
void RunUntil(const std::function<bool()>& done, const char* what) {
    if (done())
        return;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    bool gaveUp = false;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done()) {
            loop.quit();
        } else if (clock.elapsed() > GiveUpMs) {
            gaveUp = true;
            loop.quit();
        }
    });
    check.start(2);
    loop.exec();
    if (gaveUp)
        throw std::runtime_error(std::string("gave up waiting: ") + what);
}

} // namespace

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

void ShowSettled(QWidget& window) {
    window.show();
    RunUntil([&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); },
             "the window was never exposed");
    Settle();
}

void WaitForSlideEnd(TForm1& form) {
    RunUntil([&] { return !form.TabControlSetting->IsSliding(); }, "the page slide never ended");
    Settle();
}

} // namespace bench
