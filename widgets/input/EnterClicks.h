#pragma once

#include <QObject>

class QAbstractButton;

// Lets Enter and Return click a focused button, as Space does: outside a dialog a Qt button
// leaves them to its parents, where nothing takes them. A key held down clicks once, on its
// first press; the keypad's Enter counts, any other modifier does not.
class EnterClicks : public QObject {
    Q_OBJECT
public:
    // Watches `button`; owned by it.
    explicit EnterClicks(QAbstractButton* button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
