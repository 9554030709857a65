#include "widgets/ListBoxItem.h"

#include "widgets/AlignLayout.h"

#include <QLabel>

ListBoxItem::ListBoxItem(QWidget* parent)
    : QWidget(parent)
    , layout_(new AlignLayout(this))
    , label_(new QLabel(this)) {
    label_->setObjectName(QStringLiteral("itemText"));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    label_->hide();
    layout_->addAligned(label_, AlignLayout::Align::Contents, QMargins(12, 0, 0, 0));
    setAttribute(Qt::WA_StyledBackground);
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
