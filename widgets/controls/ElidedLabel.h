#pragma once

#include <QLabel>

// A one-line label that never draws past its own width: a text too long for it ends in "…".
// Its text() stays whole, for screen readers and for whoever reads it back.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What it shows: its text, or as much of it as fits followed by "…", or nothing.
    QString ShownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
