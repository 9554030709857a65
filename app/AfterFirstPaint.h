#pragma once

#include <QObject>
#include <functional>

class QEvent;

// Runs a piece of start-up work once, after the first window of the program has been exposed
// and painted: what the player does not need in order to see the window can wait until they
// see it. A window that is mapped but never exposed (Qt's X11 platform exposes a window when it
// is mapped) would not run it until it is. Owned by the application object; deletes itself
// once the work is done.
class AfterFirstPaint : public QObject {
public:
    explicit AfterFirstPaint(std::function<void()> work);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> work_;
};
