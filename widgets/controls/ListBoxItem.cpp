#include "widgets/controls/ListBoxItem.h"

#include "widgets/effects/PaintInBands.h"
#include "widgets/layouts/AlignLayout.h"

#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>

using Align = AlignLayout::Align;

namespace {

// The text's distance from the row's left edge, and from the right edge when it has a line
// of its own.
constexpr int kTextInset = 12;
// Room above a label on a line of its own; the control below keeps its own top margin.
constexpr int kLabelTop = 10;

int ceiled(qreal value) {
    return static_cast<int>(std::ceil(value));
}

} // namespace

// Places the row's controls by their alignments in the room its label leaves them (the whole
// row when the label stands beside them, the part below the label's line otherwise), and then
// the label in the room the controls leave it.
class ListBoxItem::RowLayout : public AlignLayout {
public:
    explicit RowLayout(ListBoxItem* row)
        : AlignLayout(row)
        , row_(row) {}

    // The list asks a widget's layout, not the widget, how high it is at a width.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return row_->heightForWidth(width); }
    // What the label or a control now asks for (a new font, a new text) changes the row's
    // height, which the list keeps until it is told.
    void invalidate() override {
        AlignLayout::invalidate();
        row_->updateGeometry();
    }

    void setGeometry(const QRect& rect) override {
        const int strip = row_->labelStrip(rect.width());
        AlignLayout::setGeometry(rect.adjusted(0, strip, 0, 0));
        QLayout::setGeometry(rect);
        row_->placeLabel(rect, strip);
    }

private:
    ListBoxItem* row_;
};

ListBoxItem::ListBoxItem(QWidget* parent)
    : QWidget(parent)
    , layout_(new RowLayout(this))
    , label_(new QLabel(this)) {
    label_->setObjectName(QStringLiteral("itemText"));
    label_->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    // On a line of its own the text wraps rather than being cut; beside the controls it stands
    // only where it fits on one line.
    label_->setWordWrap(true);
    label_->hide();
    // Not Fixed: a list takes a fixed widget's height from its size hint at its old width, and a
    // narrower row may need more.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ListBoxItem::SetText(const QString& text) {
    label_->setText(text);
    label_->setVisible(!text.isEmpty());
    updateGeometry();
}

QString ListBoxItem::Text() const {
    return label_->text();
}

void ListBoxItem::SetBuddy(QWidget* control) {
    label_->setBuddy(control);
}

void ListBoxItem::SetDesignHeight(int height) {
    designHeight_ = height;
    updateGeometry();
}

int ListBoxItem::dockedWidth(Align side) const {
    int width = 0;
    for (int i = 0; i < layout_->count(); ++i) {
        const QWidget* w = layout_->itemAt(i)->widget();
        if (w != nullptr && !w->isHidden() && layout_->align(w) == side) {
            const QMargins m = layout_->childMargins(w);
            width += ceiled(layout_->childSize(w).width()) + m.left() + m.right();
        }
    }
    return width;
}

int ListBoxItem::controlsHeight() const {
    int stacked = 0; // strips docked at the top and the bottom
    int beside = 0;  // the tallest control docked at a side
    for (int i = 0; i < layout_->count(); ++i) {
        const QWidget* w = layout_->itemAt(i)->widget();
        if (w == nullptr || w->isHidden())
            continue;
        const QMargins m = layout_->childMargins(w);
        const int designed = ceiled(layout_->childSize(w).height());
        switch (layout_->align(w)) {
        case Align::MostTop:
        case Align::Top:
        case Align::Bottom:
            stacked += designed + m.top() + m.bottom();
            break;
        case Align::Left:
        case Align::Right:
            // A larger font can ask more of a field than its designed height.
            beside =
                std::max(beside, std::max(designed, w->sizeHint().height()) + m.top() + m.bottom());
            break;
        default:
            break;
        }
    }
    return std::max(designHeight_, stacked + beside);
}

bool ListBoxItem::LabelAbove(int width) const {
    if (label_->text().isEmpty())
        return false;
    const int room = width - dockedWidth(Align::Left) - dockedWidth(Align::Right) - kTextInset;
    return ceiled(QFontMetricsF(label_->font()).horizontalAdvance(label_->text())) > room;
}

int ListBoxItem::labelStrip(int width) const {
    if (!LabelAbove(width))
        return 0;
    return kLabelTop + label_->heightForWidth(std::max(1, width - 2 * kTextInset));
}

void ListBoxItem::placeLabel(const QRect& row, int strip) {
    if (strip > 0) {
        label_->setGeometry(row.x() + kTextInset, row.y() + kLabelTop,
                            std::max(0, row.width() - 2 * kTextInset), strip - kLabelTop);
        return;
    }
    const int left = dockedWidth(Align::Left) + kTextInset;
    label_->setGeometry(row.x() + left, row.y(),
                        std::max(0, row.width() - left - dockedWidth(Align::Right)), row.height());
}

int ListBoxItem::heightForWidth(int width) const {
    const int strip = labelStrip(width);
    int height = strip + controlsHeight();
    // Beside the controls, a text taller than they are makes the row as tall as the text.
    if (strip == 0 && !label_->text().isEmpty())
        height = std::max(height, label_->sizeHint().height());
    return height;
}

QSize ListBoxItem::sizeHint() const {
    return {width(), heightForWidth(width())};
}

QSize ListBoxItem::minimumSizeHint() const {
    // The list gives every row its own width; a row never asks for more.
    return {0, designHeight_};
}

void ListBoxItem::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        background_ = QPixmap();
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        updateGeometry();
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
