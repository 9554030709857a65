#pragma once

#include <QWidget>

// Tells a screen reader a short piece of news that no focused control carries: a move refused,
// the value a combo box took. Qt 6.4 has no call to announce text, and a description change
// reaches AT-SPI as an object path, not text (Orca 43 drops it), nor can a screen reader read
// Qt 6.4's combo box value change, for want of a selection interface. A notification, though,
// is read out as it shows: the announcer is one, named by the news and shown anew each time it
// is told something.
//
// It has no size and draws nothing, so no player sees it, and takes neither the mouse nor the
// focus. While no screen reader listens, Say does nothing at all.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent);

    void Say(const QString& news);
};
