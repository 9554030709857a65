/*
 * Paints a toolbar button as the style's bare tool-button frame, with its text, icon and arrow
 * stripped, and then draws the glyph itself on top with the painter: a chevron for either arrow,
 * three bars for the drawer. The constructor stores the glyph and exposes its lookup name as the
 * styleLookup property. initStyleOption lets FocusRing adjust the focus state. A disabled button
 * is drawn with the enabled look and faded by opacity.
 */
#include "widgets/controls/ToolButton.h"

#include "widgets/input/FocusRing.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionToolButton>
#include <algorithm>

namespace {
const char* lookupName(ToolButton::Glyph g) {
    switch (g) {
    case ToolButton::Glyph::ArrowLeft:
        return "arrowlefttoolbuttonbordered";
    case ToolButton::Glyph::ArrowRight:
        return "arrowrighttoolbuttonbordered";
    case ToolButton::Glyph::Drawer:
        return "drawertoolbutton";
    default:
        return "";
    }
}
} // namespace

ToolButton::ToolButton(Glyph glyph, QWidget* parent)
    : QToolButton(parent)
    , glyph_(glyph) {
    setProperty("styleLookup", QString::fromLatin1(lookupName(glyph)));
    // Only the drawer button is auto-raised; the arrow buttons keep the style's frame at all
    // times.
    setAutoRaise(glyph == Glyph::Drawer);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ToolButton::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    FocusRing::KeepFocusToKeyboard(this, option->state);
}

void ToolButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1.0 : 0.6);

    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Forced on so the style never greys the frame; the disabled look comes only from the 0.6
    // opacity.
    option.state |= QStyle::State_Enabled;
    // Cleared so the style draws the frame alone and the glyph below is the only content.
    option.text.clear();
    option.icon = QIcon();
    option.arrowType = Qt::NoArrow;
    option.features &= ~QStyleOptionToolButton::Arrow;
    if (isEnabled()) {
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, this);
    } else {
        // A style draws a rounded border as edges and corners that overlap where they meet;
        // painted at 0.6 opacity, each overlap showed as a light dot. Drawn whole first, then
        // faded, the border stays even.
        const qreal ratio = devicePixelRatioF();
        // Sized in device pixels so the faded layer stays sharp on a high-density screen.
        QPixmap look(size() * ratio);
        look.setDevicePixelRatio(ratio);
        look.fill(Qt::transparent);
        QPainter layer(&look);
        layer.setRenderHints(p.renderHints());
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &layer, this);
        layer.end();
        p.drawPixmap(0, 0, look);
    }

    // Taken from the Active group, so a disabled glyph is faded like the frame rather than greyed.
    const QColor ink = palette().color(QPalette::Active, QPalette::ButtonText);
    // For a 40×30 button, side is 12.6 and the pen width is max(2, 2.1) = 2.1.
    const qreal side = std::min(width(), height()) * 0.42;
    const QPointF c = QRectF(rect()).center();
    QPen pen(ink, std::max(2.0, side / 6.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (glyph_) {
    case Glyph::ArrowLeft:
    case Glyph::ArrowRight: {
        const qreal dir = glyph_ == Glyph::ArrowRight ? 1.0 : -1.0;
        QPainterPath chevron;
        // The chevron is side/2 wide and side tall, and its point faces dir: right for ArrowRight.
        chevron.moveTo(c.x() - dir * side * 0.25, c.y() - side * 0.5);
        chevron.lineTo(c.x() + dir * side * 0.25, c.y());
        chevron.lineTo(c.x() - dir * side * 0.25, c.y() + side * 0.5);
        p.drawPath(chevron);
        break;
    }
    case Glyph::Drawer:
        for (int i = -1; i <= 1; ++i) {
            // The three bars sit 0.38·side apart: with side 12.6, about 4.8 above and below the
            // centre.
            const qreal y = c.y() + i * side * 0.38;
            p.drawLine(QPointF(c.x() - side * 0.5, y), QPointF(c.x() + side * 0.5, y));
        }
        break;
    case Glyph::None:
        break;
    }
}
