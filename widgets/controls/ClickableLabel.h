#pragma once

#include <QLabel>

// A label that reports a click: a press and a release of the left button over it, or Enter,
// Return or Space while it has the focus. The keyboard reaches it by Tab (a click does not
// focus it, as it does not a link), and its focus shows as the style's focus frame around the
// text, in whatever style it is drawn with, to a player who moves around by keys (FocusRing).
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool pressed_ = false;
};
