/*
 * Draws a settings row whose label appears only once it has text. Painting draws the style's
 * widget background into a pixmap at device resolution, redraws that pixmap only when the size,
 * pixel ratio or style state changes, and copies it for each band of the repainted region.
 */
#include "widgets/ListBoxItem.h"

#include "widgets/AlignLayout.h"
#include "widgets/PaintInBands.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

ListBoxItem::ListBoxItem(QWidget* parent)
    : QWidget(parent)
    , layout_(new AlignLayout(this))
    , label_(new QLabel(this)) {
    label_->setObjectName(QStringLiteral("itemText"));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label_->hide();
    layout_->addAligned(label_, AlignLayout::Align::Contents, QMargins(12, 0, 0, 0));
}

void ListBoxItem::SetText(const QString& text) {
    label_->setText(text);
    label_->setVisible(!text.isEmpty());
}

QString ListBoxItem::Text() const {
    return label_->text();
}

void ListBoxItem::SetBuddy(QWidget* control) {
    label_->setBuddy(control);
}

void ListBoxItem::changeEvent(QEvent* event) {
    // A style or palette change can alter the drawing without altering any of the keys checked in
    // paintEvent. A null pixmap never matches a real size, so the next paint redraws it.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        background_ = QPixmap();
    QWidget::changeEvent(event);
}

void ListBoxItem::paintEvent(QPaintEvent* event) {
    // With no area there is nothing to cache.
    if (width() <= 0 || height() <= 0)
        return;
    // A plain widget draws no style-sheet background of its own.
    QStyleOption option;
    option.initFrom(this);
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels, for example 200 by 40 at ratio 1.25 gives 250 by 50.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (background_.size() != pixels || background_.devicePixelRatio() != ratio ||
        backgroundState_ != option.state) {
        background_ = QPixmap(pixels);
        background_.setDevicePixelRatio(ratio);
        background_.fill(Qt::transparent);
        QPainter painter(&background_);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        backgroundState_ = option.state;
    }
    QPainter painter(this);
    // Each band draws the whole cached pixmap from the widget's origin; the band rectangle itself
    // is not used.
    PaintInBands(painter, event->region(),
                 [&](const QRect&) { painter.drawPixmap(0, 0, background_); });
}
