#include "widgets/controls/ListBoxItem.h"

#include "widgets/controls/ElidedLabel.h"
#include "widgets/effects/PaintInBands.h"
#include "widgets/layouts/AlignLayout.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>

ListBoxItem::ListBoxItem(QWidget* parent)
    : QWidget(parent)
    , layout_(new AlignLayout(this))
    , label_(new ElidedLabel(this)) {
    label_->setObjectName(QStringLiteral("itemText"));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label_->hide();
    // The room the docked controls leave: in the 200-wide list of the drawer a control 182
    // wide with its margins takes the whole row, and the switch all but 99 of it.
    layout_->addAligned(label_, AlignLayout::Align::Client, QMargins(12, 0, 0, 0));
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
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        background_ = QPixmap();
    QWidget::changeEvent(event);
}

void ListBoxItem::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0)
        return;
    // A plain widget draws no style-sheet background of its own.
    QStyleOption option;
    option.initFrom(this);
    const qreal ratio = devicePixelRatioF();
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
    PaintInBands(painter, event->region(),
                 [&](const QRect&) { painter.drawPixmap(0, 0, background_); });
}
