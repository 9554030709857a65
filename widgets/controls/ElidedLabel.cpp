#include "widgets/controls/ElidedLabel.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

QString ElidedLabel::ShownText() const {
    const int room = contentsRect().width();
    if (room <= 0)
        return QString();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, room);
    // Qt falls back to a bare "…" where not even one character fits: a row of dots says nothing.
    return shown == QStringLiteral("…") && text() != shown ? QString() : shown;
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    style()->drawItemText(
        &painter, contentsRect(),
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt()),
        palette(), isEnabled(), ShownText(), foregroundRole());
}
