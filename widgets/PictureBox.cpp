/*
 * Shows an SVG resource scaled to fit the widget, kept in proportion and centred, and emits
 * clicked when a left press is followed by a left release inside the widget.
 */
#include "widgets/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

PictureBox::PictureBox(QWidget* parent)
    : QWidget(parent)
    , renderer_(new QSvgRenderer(this)) {}

bool PictureBox::LoadPicture(const QString& resource) {
    const bool ok = renderer_->load(resource);
    update();
    return ok;
}

QRectF PictureBox::PictureRect() const {
    const QSizeF picture = renderer_->defaultSize();
    if (!renderer_->isValid() || picture.isEmpty() || width() <= 0 || height() <= 0)
        return QRectF();
    // A 100 by 50 picture in an 80 by 80 widget fits as 80 by 40 and is placed at (0, 20).
    const QSizeF fitted = picture.scaled(size(), Qt::KeepAspectRatio);
    return QRectF(QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                  fitted);
}

void PictureBox::paintEvent(QPaintEvent*) {
    const QRectF target = PictureRect();
    if (target.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer_->render(&p, target);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // A press of any other button clears the flag, so a right press between left press and release
    // cancels the click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}
