#pragma once

#include <QAction>

// An action that moves between pages. Executing it first lets its owner bring it up to date
// (the Update signal), which is where the page change is decided, and then triggers it.
class TabAction : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;

    void Execute();

signals:
    void Update();
};
