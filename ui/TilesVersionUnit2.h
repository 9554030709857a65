#pragma once

#include <QWidget>

class PictureBox;

// The about window: the game's banner, centred; a click on it, or Escape, hides the window until
// the settings footer asks for it again. The banner is read when the window is first shown.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    PictureBox* Image1;

public slots:
    void Image1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool bannerLoaded_ = false;
};
