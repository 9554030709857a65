#include "widgets/GlowEffect.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace {

// While any glow renders its target, every halo paints nothing: a halo hosted inside another
// glow's target must not become part of that target's shape.
int shapeReadDepth = 0;
// While any glow renders widgets off screen, their paints say nothing about their look.
int offscreenDepth = 0;

QList<GlowEffect*>& liveGlows() {
    static QList<GlowEffect*> glows;
    return glows;
}

const char* const kHaloProperty = "glowEffectHalo";

bool isHalo(const QObject* object) {
    return object->property(kHaloProperty).toBool();
}

QSize deviceSize(QSize logical, qreal dpr) {
    return (QSizeF(logical) * dpr).toSize();
}

} // namespace

GlowEffect::GlowEffect(QWidget* target)
    : QObject(target)
    , target_(target) {
    liveGlows().append(this);
    lookCheck_.setSingleShot(true);
    connect(&lookCheck_, &QTimer::timeout, this, [this] {
        if (shownHalo() != nullptr)
            readShape(true);
    });
    afterPaint_.setSingleShot(true);
    afterPaint_.setInterval(0);
    connect(&afterPaint_, &QTimer::timeout, this, [this] { justPainted_ = QRegion(); });

    // Made now, so that an animation of the glow knows from the start where it shows; marked
    // before it enters a host, so that glows watching the host's subtree skip it.
    auto* halo = new QWidget;
    halo->setObjectName(QStringLiteral("GlowEffectHalo"));
    halo->setProperty(kHaloProperty, true);
    halo->setAttribute(Qt::WA_TransparentForMouseEvents);
    halo->setAttribute(Qt::WA_NoSystemBackground);
    halo->setFocusPolicy(Qt::NoFocus);
    halo->installEventFilter(this);
    halo_ = halo;

    watchSubtree(target_);
    attachHost(target_->parentWidget());
}

GlowEffect::~GlowEffect() {
    liveGlows().removeAll(this);
    for (const QPointer<QWidget>& link : chain_) {
        if (link)
            link->removeEventFilter(this);
    }
    delete halo_.data();
}

void GlowEffect::SetSoftness(float softness) {
    const int before = softnessStep();
    softness_ = std::clamp(softness, 0.0f, 1.0f);
    if (softnessStep() != before)
        repaintHalo(std::max(before, softnessStep()));
}

void GlowEffect::SetOpacity(float opacity) {
    const int before = opacityLevel();
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    if (opacityLevel() != before)
        repaintHalo(softnessStep());
}

void GlowEffect::SetGlowColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    halos_.clear();
    repaintHalo(softnessStep());
}

void GlowEffect::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    updateVisibility();
    if (shownHalo() != nullptr) {
        // Whatever changed while disabled went unwatched.
        lookCheck_.stop();
        readShape(true);
    }
}

void GlowEffect::SetHost(QWidget* ancestor, Layer layer) {
    if (ancestor != nullptr && !ancestor->isAncestorOf(target_)) {
        qWarning("GlowEffect::SetHost: the host must be an ancestor of the glowing widget");
        return;
    }
    hostChosen_ = ancestor != nullptr;
    layer_ = layer;
    attachHost(hostChosen_ ? ancestor : target_->parentWidget());
}

QWidget* GlowEffect::Host() const {
    return host_.data();
}

void GlowEffect::RefreshShape() {
    lookCheck_.stop();
    readShape(false);
}

bool GlowEffect::FlushLookCheck() {
    if (!lookCheck_.isActive())
        return false;
    lookCheck_.stop();
    if (shownHalo() != nullptr)
        readShape(true);
    return true;
}

QRect GlowEffect::HaloGeometry() const {
    const QWidget* halo = shownHalo();
    return halo != nullptr ? halo->geometry() : QRect();
}

QWidget* GlowEffect::ShownIn() const {
    return halo_.data();
}

int GlowEffect::softnessStep() const {
    return static_cast<int>(std::lround(softness_ * static_cast<float>(kSoftnessSteps)));
}

int GlowEffect::opacityLevel() const {
    return static_cast<int>(std::lround(opacity_ * 255.0f));
}

QWidget* GlowEffect::chainChild() const {
    return chain_.isEmpty() ? target_ : chain_.last().data();
}

void GlowEffect::attachHost(QWidget* host) {
    for (const QPointer<QWidget>& link : chain_) {
        if (link)
            link->removeEventFilter(this);
    }
    chain_.clear();
    host_ = host;
    backdropValid_ = QRegion();
    QWidget* halo = halo_.data();
    if (halo == nullptr)
        return; // deleted with an earlier host
    if (host == nullptr) {
        halo->hide();
        return;
    }
    for (QWidget* link = target_->parentWidget(); link != nullptr && link != host;
         link = link->parentWidget()) {
        chain_.append(link);
        link->installEventFilter(this);
    }
    if (halo->parentWidget() != host) {
        halo->setParent(host);
        halo->hide();
    }
    restack();
    placeHalo();
    updateVisibility();
}

void GlowEffect::watchSubtree(QWidget* widget) {
    if (isHalo(widget))
        return;
    widget->installEventFilter(this);
    for (QObject* child : widget->children()) {
        if (child->isWidgetType())
            watchSubtree(static_cast<QWidget*>(child));
    }
}

void GlowEffect::restack() {
    QWidget* halo = halo_.data();
    if (!host_ || halo == nullptr)
        return;
    if (layer_ == Layer::Over)
        halo->raise();
    else
        halo->stackUnder(chainChild());
}

void GlowEffect::placeHalo() {
    QWidget* halo = halo_.data();
    if (!host_ || halo == nullptr)
        return;
    const int margin = halo_image::Margin();
    const QPoint at = target_->mapTo(host_, QPoint(0, 0)) - QPoint(margin, margin);
    const QRect geometry(at, target_->size() + QSize(2 * margin, 2 * margin));
    if (geometry != halo->geometry()) {
        halo->setGeometry(geometry);
        backdropValid_ = QRegion();
    }

    // Where the target's parents cut it off (a list scrolled), the halo is cut at the same line;
    // where the whole target shows, it reaches out past them.
    const QRect target(target_->mapTo(host_, QPoint(0, 0)), target_->size());
    QRect shown = target;
    for (const QPointer<QWidget>& link : chain_) {
        if (const QWidget* parent = link.data())
            shown &= QRect(parent->mapTo(host_, QPoint(0, 0)), parent->size());
    }
    QRect cut = geometry;
    if (shown.left() > target.left())
        cut.setLeft(shown.left());
    if (shown.top() > target.top())
        cut.setTop(shown.top());
    if (shown.right() < target.right())
        cut.setRight(shown.right());
    if (shown.bottom() < target.bottom())
        cut.setBottom(shown.bottom());
    const bool cutAway = shown.isEmpty();
    if (cutAway || cut == geometry)
        halo->clearMask();
    else
        halo->setMask(cut.translated(-geometry.topLeft()));
    if (cutAway != cutAway_) {
        cutAway_ = cutAway;
        updateVisibility();
    }
}

void GlowEffect::updateVisibility() {
    // Shown at opacity 0 too, painting nothing: an animation of the opacity goes by whether the
    // halo can be seen, and rising from 0 it can.
    QWidget* halo = halo_.data();
    if (halo == nullptr)
        return;
    const bool wanted = enabled_ && host_ && target_->isVisibleTo(host_.data()) && !cutAway_;
    if (wanted == !halo->isHidden())
        return;
    requested_ = QRegion();
    // Once shown, the halo's first paint asks for the target's look if it has none yet; reading
    // it only then keeps the target's own first paint from passing for a change of look.
    halo->setVisible(wanted);
}

QWidget* GlowEffect::shownHalo() const {
    QWidget* halo = halo_.data();
    return halo != nullptr && !halo->isHidden() ? halo : nullptr;
}

bool GlowEffect::readShape(bool onlyIfChanged) {
    const QWidget* halo = halo_.data();
    const qreal dpr = (halo != nullptr ? halo : target_)->devicePixelRatioF();
    QImage alpha;
    if (!target_->size().isEmpty()) {
        QImage rendering(deviceSize(target_->size(), dpr), QImage::Format_ARGB32_Premultiplied);
        rendering.setDevicePixelRatio(dpr);
        rendering.fill(Qt::transparent);
        ++shapeReadDepth;
        ++offscreenDepth;
        target_->render(&rendering, QPoint(), QRegion(), QWidget::DrawChildren);
        --offscreenDepth;
        --shapeReadDepth;
        ++shapeReads_;
        alpha = rendering.convertToFormat(QImage::Format_Alpha8);
    }
    if (onlyIfChanged && dpr == shapeDpr_ && alpha == shape_)
        return false;

    shape_ = alpha;
    shapeDpr_ = dpr;
    halos_.clear();
    backdropValid_ = QRegion();
    const QRegion oldLiveRegion = liveRegion_;
    liveRegion_ = QRegion();
    core_ = QRect();
    if (!shape_.isNull()) {
        const int margin = halo_image::Margin();
        const QRect haloRect(QPoint(0, 0), target_->size() + QSize(2 * margin, 2 * margin));
        const QRect targetRect(QPoint(margin, margin), target_->size());
        // All but the largest rectangle of the target's opaque pixels: a few rectangles to
        // repaint and clip to, where following the rounded corners row by row took dozens.
        const QRegion opaque =
            QRegion(targetRect) -
            halo_image::ShowsThrough(shape_, dpr, target_->size()).translated(margin, margin);
        QRect core;
        for (const QRect& rect : opaque) {
            if (qint64(rect.width()) * rect.height() > qint64(core.width()) * core.height())
                core = rect;
        }
        liveRegion_ = QRegion(haloRect) - core;
        core_ = core;
    }
    // All of it: the old halo may have shown where the new one does not. The target's repaint
    // over it makes it look changed once more, which a second read, finding the same look,
    // settles.
    if (QWidget* shown = shownHalo())
        requestRepaint(oldLiveRegion + shown->rect());
    return true;
}

const QList<halo_image::Piece>* GlowEffect::haloForStep(int step) {
    if (auto found = halos_.find(step); found != halos_.end())
        return &found.value();
    if (shape_.isNull())
        return nullptr;
    ++halosBuilt_;
    // Only what can show is kept: a quarter of the whole image for the new-game button.
    const QImage whole = halo_image::Build(shape_, shapeDpr_, step, color_);
    return &halos_
                .insert(step, halo_image::Pieces(whole, target_->size(),
                                                 halo_image::Reach(step, shapeDpr_), core_))
                .value();
}

void GlowEffect::repaintHalo(int widestStep) {
    QWidget* halo = shownHalo();
    if (halo == nullptr)
        return;
    if (liveRegion_.isEmpty()) {
        requestRepaint(halo->rect());
        return;
    }
    // Past its blur's reach a halo is fully transparent; a tight one needs no wide repaint.
    const int margin = halo_image::Margin();
    const int reach = halo_image::Reach(widestStep, shapeDpr_);
    const QRect reached =
        QRect(QPoint(margin, margin), target_->size()).adjusted(-reach, -reach, reach, reach);
    if (!repaintFromBackdrop(liveRegion_ & reached))
        requestRepaint(liveRegion_ & reached);
}

bool GlowEffect::repaintFromBackdrop(const QRegion& region) {
    QWidget* halo = shownHalo();
    if (layer_ != Layer::Over || halo == nullptr || shapeReadDepth > 0 || drawingBackdrop_ ||
        paintingFromBackdrop_)
        return false;
    QWidget* window = halo->window();
    const QWindow* handle = window->windowHandle();
    if (handle == nullptr || !handle->isExposed())
        return false;
    // Whatever else waits is painted first, the ordinary way; the repaint below is then the
    // halo's alone, and Qt paints nothing under an opaque widget.
    QCoreApplication::sendPostedEvents(window, QEvent::UpdateRequest);
    if (halo != shownHalo() || (!(region - backdropValid_).isEmpty() && !refreshBackdrop(halo)))
        return false;
    halo->setAttribute(Qt::WA_OpaquePaintEvent, true);
    paintingFromBackdrop_ = true;
    ++backdropRepaints_;
    halo->repaint(region);
    paintingFromBackdrop_ = false;
    halo->setAttribute(Qt::WA_OpaquePaintEvent, false);
    return true;
}

bool GlowEffect::refreshBackdrop(QWidget* halo) {
    if (liveRegion_.isEmpty())
        return false;
    const qreal dpr = halo->devicePixelRatioF();
    const QSize size = deviceSize(halo->size(), dpr);
    if (backdrop_.size() != size || backdrop_.devicePixelRatio() != dpr) {
        backdrop_ = QImage(size, QImage::Format_RGB32);
        backdrop_.setDevicePixelRatio(dpr);
    }
    // The window as Qt draws it, all but this halo.
    QWidget* window = halo->window();
    drawingBackdrop_ = true;
    ++backdropDraws_;
    ++offscreenDepth;
    window->render(&backdrop_, liveRegion_.boundingRect().topLeft(),
                   liveRegion_.translated(halo->mapTo(window, QPoint(0, 0))),
                   QWidget::DrawWindowBackground | QWidget::DrawChildren);
    --offscreenDepth;
    drawingBackdrop_ = false;
    backdropValid_ = liveRegion_;
    return true;
}

void GlowEffect::requestRepaint(const QRegion& region) {
    if (QWidget* halo = shownHalo()) {
        requested_ += region;
        halo->update(region);
    }
}

void GlowEffect::paintHalo(QEvent* event) {
    QWidget* shown = shownHalo();
    if (shapeReadDepth > 0 || drawingBackdrop_ || shown == nullptr)
        return;
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    // Qt now repaints whatever lies over this region, the target included; where the glow asked
    // for it, that repaint of the target says nothing about its look, till the event loop is past
    // it. A step from the backdrop asks nothing that way, and starts no timer.
    if (const QRegion asked = region & requested_; !asked.isEmpty()) {
        justPainted_ += asked;
        requested_ -= region;
        afterPaint_.start();
    }
    const bool fromBackdrop = paintingFromBackdrop_;
    // Painted the ordinary way, the region has just been drawn beneath the halo, maybe changed.
    if (!fromBackdrop)
        backdropValid_ -= region;

    const QList<halo_image::Piece>* halo = nullptr;
    if (shape_.isNull() || shapeDpr_ != shown->devicePixelRatioF() ||
        shape_.size() != deviceSize(target_->size(), shapeDpr_)) {
        scheduleLookCheck(0);
    } else if (opacityLevel() > 0) {
        halo = haloForStep(softnessStep());
    }
    if (halo == nullptr && !fromBackdrop)
        return;
    QPainter painter(shown);
    const qreal opacity = opacityLevel() / 255.0;
    // One rectangle at a time, and in bands of fewer than the 96 rows at which the raster
    // engine hands a blend to its thread pool, at a cost of wakeups far above the blending's.
    const qreal dpr = shown->devicePixelRatioF();
    const int band = std::max(1, static_cast<int>(94 / dpr));
    for (const QRect& rect : region) {
        for (int y = rect.top(); y <= rect.bottom(); y += band) {
            const QRect clip(rect.left(), y, rect.width(), std::min(band, rect.bottom() + 1 - y));
            painter.setClipRect(clip);
            if (fromBackdrop) {
                painter.setOpacity(1.0);
                painter.drawImage(QPoint(0, 0), backdrop_);
            }
            if (halo == nullptr)
                continue;
            painter.setOpacity(opacity);
            for (const halo_image::Piece& piece : *halo) {
                const QRectF placed(QPointF(piece.at) / dpr, QSizeF(piece.image.size()) / dpr);
                if (placed.intersects(clip))
                    painter.drawImage(placed.topLeft(), piece.image);
            }
        }
    }
}

void GlowEffect::onTargetPainted(QWidget* painted, const QRegion& region) {
    if (offscreenDepth > 0 || shownHalo() == nullptr || lookCheck_.isActive())
        return;
    // Halos repaint what lies over and under them; those repaints say nothing about the
    // target's look.
    const QWidget* window = painted->window();
    const QRegion unexplained =
        region.translated(painted->mapTo(window, QPoint(0, 0))) - explainedRegionIn(window);
    if (!unexplained.isEmpty())
        scheduleLookCheck(kLookCheckMs);
}

void GlowEffect::scheduleLookCheck(int delayMs) {
    if (!lookCheck_.isActive() || lookCheck_.remainingTime() > delayMs)
        lookCheck_.start(delayMs);
}

QRegion GlowEffect::explainedRegionIn(const QWidget* window) {
    QRegion explained;
    for (const GlowEffect* glow : liveGlows()) {
        const QWidget* halo = glow->shownHalo();
        if (halo != nullptr && halo->window() == window)
            explained += (glow->requested_ + glow->justPainted_)
                             .translated(halo->mapTo(window, QPoint(0, 0)));
    }
    return explained;
}

bool GlowEffect::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == halo_) {
        if (type != QEvent::Paint)
            return false;
        paintHalo(event);
        return true;
    }

    const bool isTarget = watched == target_;
    const bool inChain = std::any_of(chain_.cbegin(), chain_.cend(),
                                     [&](const QPointer<QWidget>& l) { return l == watched; });
    if (isTarget || inChain) {
        switch (type) {
        case QEvent::Move:
        case QEvent::Resize:
            placeHalo();
            break;
        case QEvent::Show:
        case QEvent::Hide:
            updateVisibility();
            break;
        case QEvent::ZOrderChange:
            if (watched == chainChild())
                restack();
            break;
        case QEvent::ParentChange:
            // A chosen host is kept while it still holds the target.
            if (hostChosen_ && host_ && host_->isAncestorOf(target_))
                attachHost(host_);
            else
                attachHost(target_->parentWidget());
            break;
        default:
            break;
        }
        if (inChain)
            return false;
    } else if (!target_->isAncestorOf(static_cast<QWidget*>(watched))) {
        // Moved out of the target's subtree: no longer part of its look.
        watched->removeEventFilter(this);
        return false;
    }

    if (type == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType())
            watchSubtree(static_cast<QWidget*>(child));
    } else if (type == QEvent::Paint) {
        onTargetPainted(static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region());
    }
    return false;
}
