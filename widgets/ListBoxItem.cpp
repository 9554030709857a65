#include "widgets/ListBoxItem.h"

#include "widgets/AlignLayout.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>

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

bool ListBoxItem::event(QEvent* event) {
    // A dynamic property can select other style-sheet rules once the style is re-polished.
    if (event->type() == QEvent::DynamicPropertyChange)
        background_ = QPixmap();
    return QWidget::event(event);
}

void ListBoxItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        background_ = QPixmap();
    QWidget::changeEvent(event);
}

void ListBoxItem::paintEvent(QPaintEvent* event) {
    if (width() <= 0 || height() <= 0)
        return;
    QStyleOption option;
    option.initFrom(this);
    // The rounded card lies under the new-game button's pulsing halo, so it is repainted 24
    // times a second: drawn through the style sheet its anti-aliased border took about a third
    // of each pulse frame's instructions, copied it takes next to none.
    const BackgroundLook look{size(), devicePixelRatioF(), option.state, layoutDirection()};
    if (background_.isNull() || !(look == backgroundLook_)) {
        background_ = QPixmap(size() * look.pixelRatio);
        background_.setDevicePixelRatio(look.pixelRatio);
        background_.fill(Qt::transparent);
        QPainter p(&background_);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
        backgroundLook_ = look;
    }
    // A band of rows at a time: a copy of 96 rows or more, or through a clip of two spans a row
    // (the halo's ring around the button) of 48, the raster engine hands to its thread pool,
    // which cost about 120 wakeups a second for nothing.
    QPainter p(this);
    const qreal ratio = background_.devicePixelRatio();
    const int band = std::max(1, static_cast<int>(94 / ratio));
    for (const QRect& rect : event->region()) {
        for (int y = rect.top(); y <= rect.bottom(); y += band) {
            const QRect part(rect.left(), y, rect.width(), std::min(band, rect.bottom() + 1 - y));
            p.drawPixmap(part, background_,
                         QRectF(QRectF(part).topLeft() * ratio, QSizeF(part.size()) * ratio));
        }
    }
}
