#include "resources/AppIcon.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

QIcon applicationIcon() {
    QIcon icon(QStringLiteral(":/images/app-icon.svg"));

    QImage small(16, 16, QImage::Format_ARGB32_Premultiplied);
    small.fill(Qt::transparent);
    QSvgRenderer smallDrawing(QStringLiteral(":/images/app-icon-16.svg"));
    QPainter painter(&small);
    smallDrawing.render(&painter);
    painter.end();
    // The SVG icon engine hands out an added pixmap only when its size matches exactly.
    icon.addPixmap(QPixmap::fromImage(small));
    return icon;
}

QString applicationId() {
    return QStringLiteral(POKORIS_APP_ID);
}

QString applicationVersion() {
    return QStringLiteral(POKORIS_VERSION);
}
