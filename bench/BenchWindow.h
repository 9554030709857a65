#pragma once

class QWidget;
class TForm1;

namespace bench {

// Shows a window and runs the event loop until it is exposed and nothing is left to do, so
// that a timed region starts from a window at rest.
void ShowSettled(QWidget& window);

// Runs the event loop until the page slide that a new game starts has ended.
void WaitForSlideEnd(TForm1& form);

// Runs the event loop until nothing is pending.
void Settle();

} // namespace bench
