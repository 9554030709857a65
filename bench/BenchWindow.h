#pragma once

#include <QObject>

class QWidget;
class TForm1;

namespace bench {

// Counts the paint events a widget gets, to check a timed loop really repainted.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* watched);
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows a window and runs the event loop until it is exposed and nothing is left to do, so
// that a timed region starts from a window at rest.
void ShowSettled(QWidget& window);

// Runs the event loop until the page slide that a new game starts has ended.
void WaitForSlideEnd(TForm1& form);

// Runs the event loop until nothing is pending.
void Settle();

} // namespace bench
