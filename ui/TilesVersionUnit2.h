#pragma once

#include <QWidget>

// The about window: one banner picture; a click on it hides the window.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
};
