/*
 * Renders a vector picture through the widget's own QSvgRenderer. LoadPicture swaps the source and
 * repaints, PictureRect fits it centred with its aspect kept, and paintEvent draws it there.
 */
#include "widgets/controls/PictureBox.h"

#include <QPainter>
#include <QSvgRenderer>

PictureBox::PictureBox(QWidget* parent)
    : ClickableLabel(parent)
    , renderer_(new QSvgRenderer(this)) {}

bool PictureBox::LoadPicture(const QString& resource) {
    const bool ok = renderer_->load(resource);
    update();
    return ok;
}

QRectF PictureBox::PictureRect() const {
    const QSizeF picture = renderer_->defaultSize();
    // An empty rectangle means nothing to draw: paintEvent then skips painting.
    if (!renderer_->isValid() || picture.isEmpty() || width() <= 0 || height() <= 0)
        return QRectF();
    // A 100 x 50 picture in a 200 x 200 widget fits as 200 x 100, placed at (0, 50).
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
