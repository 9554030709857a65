#include "widgets/effects/GlowEffect.h"

#include "widgets/effects/PaintInBands.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace {

// The widget a glow draws its halo in; it paints only through the glow.
class HaloWidget : public QWidget {
public:
    std::function<void(QPainter&, const QRegion&)> paint;

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        paint(painter, event->region());
    }
};

bool isHalo(const QObject* object) {
    return dynamic_cast<const HaloWidget*>(object) != nullptr;
}

// Whether a widget may draw differently after `event`, Qt's report of a change of its state
// (the list in the header).
bool changesLook(const QEvent* event) {
    switch (event->type()) {
    // Whether and where it shows, its size, what it holds.
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ZOrderChange:
    case QEvent::ChildRemoved:
    // What picks its style rules and draws it.
    case QEvent::EnabledChange:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
    case QEvent::ScreenChangeInternal:
    case QEvent::DynamicPropertyChange:
    case QEvent::StyleAnimationUpdate:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    // Hover, press and focus.
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    // A key that a shortcut may take (an arrow on the board) reaches the focus only as this.
    case QEvent::ShortcutOverride:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    // Dragged off a pressed button, or back onto it.
    case QEvent::MouseMove:
        return static_cast<const QMouseEvent*>(event)->buttons() != Qt::NoButton;
    default:
        return false;
    }
}

qint64 area(const QRect& rect) {
    return qint64(rect.width()) * rect.height();
}

// Draws `widget` and its shown children at `at`, within `clip` (in the widget's coordinates). A
// halo among them belongs to another glow and is no part of the look.
void drawLook(QPainter& painter, QWidget* widget, QPoint at, const QRect& clip) {
    widget->render(&painter, at, clip, QWidget::RenderFlags());
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || child->isHidden() || isHalo(child))
            continue;
        const QRect inChild = (clip & child->geometry()).translated(-child->pos());
        if (!inChild.isEmpty())
            drawLook(painter, child, at + child->pos(), inChild);
    }
}

} // namespace

GlowEffect::GlowEffect(QWidget* target)
    : QObject(target)
    , target_(target) {
    watchInside(target);
    // Made now, so that an animation of the glow knows from the start where it shows.
    auto* halo = new HaloWidget;
    halo->paint = [this](QPainter& painter, const QRegion& region) { paintHalo(painter, region); };
    halo->setObjectName(QStringLiteral("GlowEffectHalo"));
    halo->setAttribute(Qt::WA_TransparentForMouseEvents);
    halo->setAttribute(Qt::WA_NoSystemBackground);
    halo->setFocusPolicy(Qt::NoFocus);
    halo_ = halo;
    attachHost();
}

GlowEffect::~GlowEffect() {
    delete halo_.data();
}

void GlowEffect::SetSoftness(float softness) {
    const int before = softnessStep();
    softness_ = std::clamp(softness, 0.0f, 1.0f);
    if (softnessStep() != before)
        repaintRing(std::max(before, softnessStep()));
}

void GlowEffect::SetOpacity(float opacity) {
    const int before = opacityLevel();
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    if (opacityLevel() != before)
        repaintRing(softnessStep());
}

void GlowEffect::SetGlowColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    look_.halos.clear();
    repaintRing(softnessStep());
}

void GlowEffect::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    place();
    readLook();
}

void GlowEffect::SetHost(QWidget* ancestor, Layer layer) {
    if (ancestor != nullptr && !ancestor->isAncestorOf(target_)) {
        qWarning("GlowEffect::SetHost: the host must be an ancestor of the glowing widget");
        return;
    }
    chosenHost_ = ancestor;
    layer_ = layer;
    attachHost();
}

QRect GlowEffect::HaloGeometry() const {
    const QWidget* halo = shownHalo();
    return halo != nullptr ? halo->geometry() : QRect();
}

int GlowEffect::softnessStep() const {
    return static_cast<int>(std::lround(softness_ * static_cast<float>(kSoftnessSteps)));
}

int GlowEffect::opacityLevel() const {
    return static_cast<int>(std::lround(opacity_ * 255.0f));
}

QWidget* GlowEffect::shownHalo() const {
    QWidget* halo = halo_.data();
    return halo != nullptr && !halo->isHidden() ? halo : nullptr;
}

void GlowEffect::attachHost() {
    // Every ancestor, for a move, clip, restack or new parent anywhere above the target; the
    // top-level one also for its frames. One the target has left keeps the filter, unheeded.
    for (QWidget* widget = target_; widget != nullptr; widget = widget->parentWidget())
        widget->installEventFilter(this);
    watchWindow();
    const bool chosen = chosenHost_ && chosenHost_->isAncestorOf(target_);
    host_ = chosen ? chosenHost_.data() : target_->parentWidget();
    if (QWidget* halo = halo_.data(); halo != nullptr && host_ && halo->parentWidget() != host_) {
        halo->setParent(host_);
        // Hidden by the glow's decision alone, not shown with the host; shown below if it can be.
        halo->hide();
    }
    place();
}

void GlowEffect::watchInside(QWidget* widget) {
    if (isHalo(widget))
        return;
    widget->installEventFilter(this);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            watchInside(static_cast<QWidget*>(child));
    }
}

void GlowEffect::watchWindow() {
    // One the target has left keeps the filter, and a read it causes finds nothing to do.
    if (QWindow* window = target_->window()->windowHandle())
        window->installEventFilter(this);
}

void GlowEffect::place() {
    QWidget* halo = halo_.data();
    if (halo == nullptr)
        return; // deleted with an earlier host
    // The part of the target its parents leave uncut (a list scrolled), in the host's
    // coordinates: the halo is cut at the same line, and reaches out past them elsewhere.
    QRect shown;
    if (host_ && host_->isAncestorOf(target_)) {
        const int margin = halo_image::Margin();
        const QRect target(target_->mapTo(host_, QPoint(0, 0)), target_->size());
        halo->setGeometry(target.adjusted(-margin, -margin, margin, margin));
        shown = target;
        QWidget* branch = target_; // the host's child that holds the target
        for (; branch->parentWidget() != host_; branch = branch->parentWidget()) {
            const QWidget* link = branch->parentWidget();
            shown &= QRect(link->mapTo(host_, QPoint(0, 0)), link->size());
        }
        const QMargins reach(shown.left() > target.left() ? 0 : margin,
                             shown.top() > target.top() ? 0 : margin,
                             shown.right() < target.right() ? 0 : margin,
                             shown.bottom() < target.bottom() ? 0 : margin);
        if (shown == target || shown.isEmpty())
            halo->clearMask();
        else
            halo->setMask((shown + reach).translated(-halo->pos()));
        if (layer_ == Layer::Over)
            halo->raise();
        else
            halo->stackUnder(branch);
    }
    // Shown at opacity 0 too, painting nothing: an animation of the opacity goes by whether the
    // halo can be seen, and rising from 0 it can.
    const bool wanted = enabled_ && !shown.isEmpty() && target_->isVisibleTo(host_);
    if (wanted == !halo->isHidden())
        return;
    // The look may change unseen: the halo shows nothing until it is read again, before the
    // frame that shows it.
    look_ = Look();
    lookChanged_ = wanted;
    halo->setVisible(wanted);
}

void GlowEffect::LookChanged() {
    // A frame to read it before, should the change itself have asked for none: the request Qt
    // posts for a repaint, which paints nothing more when nothing else is due.
    if (!lookChanged_ && shownHalo() != nullptr)
        QCoreApplication::postEvent(target_->window(), new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    lookChanged_ = true;
}

void GlowEffect::readLook() {
    QWidget* halo = shownHalo();
    // A target that cannot be seen is read once shown: Qt renders a hidden widget by showing
    // its hidden parents for the while, unknown to them and to their glows.
    if (halo == nullptr || !target_->isVisible())
        return;
    // Cleared first: a change reported while the look is drawn is read again next frame.
    lookChanged_ = false;
    ++shapeReads_;
    const qreal dpr = halo->devicePixelRatioF();
    QImage shape = shapeNow(dpr);
    if (dpr == look_.dpr && shape == look_.shape)
        return;
    const QRect oldCore = look_.core;
    look_ = lookOf(std::move(shape), dpr);
    halo->update(QRegion(halo->rect()) - (oldCore & look_.core));
}

QImage GlowEffect::shapeNow(qreal dpr) const {
    QImage drawn((QSizeF(target_->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!drawn.isNull()) {
        drawn.setDevicePixelRatio(dpr);
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        drawLook(painter, target_, QPoint(0, 0), target_->rect());
    }
    return drawn.convertToFormat(QImage::Format_Alpha8);
}

GlowEffect::Look GlowEffect::lookOf(QImage shape, qreal dpr) const {
    Look look;
    look.shape = std::move(shape);
    look.dpr = dpr;
    look.size = target_->size();
    // The largest rectangle of the target's opaque pixels: the rest is a few rectangles to
    // repaint and clip to, where following the rounded corners row by row took dozens.
    const int margin = halo_image::Margin();
    const QRegion opaque =
        QRegion(QRect(QPoint(margin, margin), look.size)) -
        halo_image::ShowsThrough(look.shape, dpr, look.size).translated(margin, margin);
    for (const QRect& rect : opaque) {
        if (area(rect) > area(look.core))
            look.core = rect;
    }
    return look;
}

void GlowEffect::repaintRing(int widestStep) {
    QWidget* halo = shownHalo();
    if (halo == nullptr || look_.shape.isNull())
        return;
    // Past its blur's reach a halo is fully transparent, and over the core too.
    const int margin = halo_image::Margin();
    const int reach = halo_image::Reach(widestStep, look_.dpr);
    const QRect reached(QPoint(margin - reach, margin - reach),
                        look_.size + QSize(2 * reach, 2 * reach));
    halo->update(QRegion(reached) - look_.core);
}

void GlowEffect::paintHalo(QPainter& painter, const QRegion& region) {
    if (paintLook(painter, region, look_))
        ++halosBuilt_;
}

bool GlowEffect::paintLook(QPainter& painter, const QRegion& region, Look& look) const {
    if (look.shape.isNull() || opacityLevel() == 0 ||
        look.dpr != painter.device()->devicePixelRatioF())
        return false;
    const int step = softnessStep();
    auto pieces = look.halos.find(step);
    const bool build = pieces == look.halos.end();
    if (build) {
        const QImage whole = halo_image::Build(look.shape, look.dpr, step, color_);
        pieces = look.halos.insert(
            step,
            halo_image::Pieces(whole, look.size, halo_image::Reach(step, look.dpr), look.core));
    }
    painter.setOpacity(opacityLevel() / 255.0);
    PaintInBands(painter, region, [&](const QRect& band) {
        for (const halo_image::Piece& piece : *pieces) {
            const QRectF placed(QPointF(piece.at) / look.dpr,
                                QSizeF(piece.image.size()) / look.dpr);
            if (placed.intersects(band))
                painter.drawImage(placed.topLeft(), piece.image);
        }
    });
    return build;
}

bool GlowEffect::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // Most of what passes: a widget painted, which tells the glow nothing.
    if (type == QEvent::Paint && watched->isWidgetType())
        return false;
    // The window is about to paint a frame: the look first, if it may have changed. Qt paints
    // on the top-level widget's update request, and on its native window's exposes.
    if (type == QEvent::UpdateRequest) {
        if (lookChanged_)
            readLook();
        return false;
    }
    if (!watched->isWidgetType()) {
        // The native window, the only watched object that is no widget.
        switch (type) {
        case QEvent::Expose:
        case QEvent::Paint:
            if (lookChanged_)
                readLook();
            break;
        // Keys and presses anywhere in the window turn the focus ring on and off (Qt's
        // keyboard-focus state of the window), which the widget with the focus draws.
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            if (const QWidget* focus = target_->window()->focusWidget();
                focus != nullptr && (focus == target_ || target_->isAncestorOf(focus)))
                lookChanged_ = true;
            break;
        default:
            break;
        }
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    const auto inTarget = [&] { return widget == target_ || target_->isAncestorOf(widget); };
    if (type == QEvent::ChildAdded) {
        // A new widget inside the target is watched as the others are.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType() && inTarget())
            watchInside(static_cast<QWidget*>(child));
        return false;
    }
    const bool placing = type == QEvent::ParentChange || type == QEvent::Move ||
                         type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide ||
                         type == QEvent::ZOrderChange;
    const bool look = changesLook(event);
    if (!placing && !look)
        return false;
    if (widget != target_ && inTarget()) {
        lookChanged_ = lookChanged_ || look;
        return false;
    }
    // The target, or an ancestor that holds it: where the halo goes.
    if (widget != target_ && !widget->isAncestorOf(target_))
        return false;
    switch (type) {
    case QEvent::ParentChange:
        attachHost();
        break;
    case QEvent::Show:
        // The top-level one's native window exists from its first showing on.
        if (widget->isWindow())
            watchWindow();
        place();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        place();
        break;
    default:
        break;
    }
    // Moved or restacked, the target only takes its halo along.
    if (widget == target_ && look && type != QEvent::Move && type != QEvent::ZOrderChange)
        lookChanged_ = true;
    return false;
}
