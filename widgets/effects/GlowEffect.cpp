#include "widgets/effects/GlowEffect.h"

#include "widgets/effects/PaintInBands.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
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

// The target's own events after which it may look different.
constexpr QEvent::Type kLookChanges[] = {
    // Its size, its screen, its being shown.
    QEvent::Resize, QEvent::Show, QEvent::ScreenChangeInternal,
    // What picks its style rules and draws its text.
    QEvent::EnabledChange, QEvent::StyleChange, QEvent::PaletteChange, QEvent::FontChange,
    QEvent::Enter, QEvent::Leave, QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
    QEvent::FocusIn, QEvent::FocusOut};

qint64 area(const QRect& rect) {
    return qint64(rect.width()) * rect.height();
}

// Draws `widget` and its shown children at `at`, within `clip` (in the widget's coordinates). A
// halo among them belongs to another glow and is no part of the look.
void drawLook(QPainter& painter, QWidget* widget, QPoint at, const QRect& clip) {
    widget->render(&painter, at, clip, QWidget::RenderFlags());
    for (QObject* object : widget->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || child->isHidden() ||
            dynamic_cast<HaloWidget*>(child) != nullptr)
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
    readSoon_.setSingleShot(true);
    readSoon_.setInterval(0);
    connect(&readSoon_, &QTimer::timeout, this, &GlowEffect::RefreshShape);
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
    halos_.clear();
    repaintRing(softnessStep());
}

void GlowEffect::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    place();
    RefreshShape();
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
    // Every ancestor, for a move, clip, restack or new parent anywhere above the target. One the
    // target has left keeps the filter, and its events place the halo where it already is.
    for (QWidget* widget = target_; widget != nullptr; widget = widget->parentWidget())
        widget->installEventFilter(this);
    const bool chosen = chosenHost_ && chosenHost_->isAncestorOf(target_);
    host_ = chosen ? chosenHost_.data() : target_->parentWidget();
    if (QWidget* halo = halo_.data(); halo != nullptr && host_ && halo->parentWidget() != host_) {
        halo->setParent(host_);
        // Hidden by the glow's decision alone, not shown with the host; shown below if it can be.
        halo->hide();
    }
    place();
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
    // The look may change unseen: the halo shows nothing until it is read again.
    forgetShape();
    halo->setVisible(wanted);
    if (wanted)
        readSoon_.start();
}

void GlowEffect::forgetShape() {
    shape_ = QImage();
    shapeDpr_ = 0.0;
    shapeSize_ = QSize();
    core_ = QRect();
    halos_.clear();
}

void GlowEffect::RefreshShape() {
    readSoon_.stop();
    QWidget* halo = shownHalo();
    // A target that cannot be seen is read once shown: Qt renders a hidden widget by showing
    // its hidden parents for the while, unknown to them and to their glows.
    if (halo == nullptr || !target_->isVisible())
        return;
    ++shapeReads_;
    const qreal dpr = halo->devicePixelRatioF();
    QImage look((QSizeF(target_->size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    if (!look.isNull()) {
        look.setDevicePixelRatio(dpr);
        look.fill(Qt::transparent);
        QPainter painter(&look);
        drawLook(painter, target_, QPoint(0, 0), target_->rect());
    }
    QImage alpha = look.convertToFormat(QImage::Format_Alpha8);
    if (dpr == shapeDpr_ && alpha == shape_)
        return;

    const QRect oldCore = core_;
    forgetShape();
    shape_ = std::move(alpha);
    shapeDpr_ = dpr;
    shapeSize_ = target_->size();
    // The largest rectangle of the target's opaque pixels: the rest is a few rectangles to
    // repaint and clip to, where following the rounded corners row by row took dozens.
    const int margin = halo_image::Margin();
    const QRegion opaque =
        QRegion(QRect(QPoint(margin, margin), shapeSize_)) -
        halo_image::ShowsThrough(shape_, dpr, shapeSize_).translated(margin, margin);
    for (const QRect& rect : opaque) {
        if (area(rect) > area(core_))
            core_ = rect;
    }
    halo->update(QRegion(halo->rect()) - (oldCore & core_));
}

void GlowEffect::repaintRing(int widestStep) {
    QWidget* halo = shownHalo();
    if (halo == nullptr || shape_.isNull())
        return;
    // Past its blur's reach a halo is fully transparent, and over the core too.
    const int margin = halo_image::Margin();
    const int reach = halo_image::Reach(widestStep, shapeDpr_);
    const QRect reached(QPoint(margin - reach, margin - reach),
                        shapeSize_ + QSize(2 * reach, 2 * reach));
    halo->update(QRegion(reached) - core_);
}

void GlowEffect::paintHalo(QPainter& painter, const QRegion& region) {
    if (shape_.isNull() || opacityLevel() == 0 ||
        shapeDpr_ != painter.device()->devicePixelRatioF())
        return;
    const int step = softnessStep();
    auto pieces = halos_.find(step);
    if (pieces == halos_.end()) {
        ++halosBuilt_;
        const QImage whole = halo_image::Build(shape_, shapeDpr_, step, color_);
        pieces = halos_.insert(
            step, halo_image::Pieces(whole, shapeSize_, halo_image::Reach(step, shapeDpr_), core_));
    }
    painter.setOpacity(opacityLevel() / 255.0);
    PaintInBands(painter, region, [&](const QRect& band) {
        for (const halo_image::Piece& piece : *pieces) {
            const QRectF placed(QPointF(piece.at) / shapeDpr_,
                                QSizeF(piece.image.size()) / shapeDpr_);
            if (placed.intersects(band))
                painter.drawImage(placed.topLeft(), piece.image);
        }
    });
}

bool GlowEffect::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        attachHost();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        place();
        break;
    default:
        break;
    }
    // What the target itself goes through may change its look: read it once the event loop is
    // past the change and the target's children are laid out.
    if (watched == target_ && std::find(std::begin(kLookChanges), std::end(kLookChanges),
                                        event->type()) != std::end(kLookChanges))
        readSoon_.start();
    return false;
}
