#pragma once

#include "widgets/controls/ClickableLabel.h"

class QSvgRenderer;

// A picture drawn from a vector source, fitted into the widget with its aspect ratio kept and
// centred, so it stays crisp at any size and pixel density. Reports clicks.
class PictureBox : public ClickableLabel {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    bool LoadPicture(const QString& resource);
    // The rectangle the picture is drawn in.
    QRectF PictureRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* renderer_;
};
