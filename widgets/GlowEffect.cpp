#include "widgets/GlowEffect.h"

#include <QBitmap>
#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// While any glow renders its target, every halo paints nothing: a halo hosted inside another
// glow's target must not become part of that target's shape.
int shapeReadDepth = 0;

QList<GlowEffect*>& liveGlows() {
    static QList<GlowEffect*> glows;
    return glows;
}

const char* const kHaloProperty = "glowEffectHalo";

// Right at the edge the blurred shape is half covered; doubling it makes the halo start at full
// strength there instead of looking like a faint smudge.
constexpr int kEdgeGain = 2;

// Three box blurs one after the other come close to a Gaussian and reach 3 * radius.
int blurRadius(int step, qreal dpr) {
    const double spread =
        GlowEffect::kTightSpread +
        (GlowEffect::kWideSpread - GlowEffect::kTightSpread) * step / GlowEffect::kSoftnessSteps;
    return std::max(1, static_cast<int>(std::lround(spread * dpr / 3.0)));
}

bool isHalo(const QObject* object) {
    return object->property(kHaloProperty).toBool();
}

int haloMargin() {
    return static_cast<int>(std::ceil(GlowEffect::kWideSpread));
}

QSize deviceSize(QSize logical, qreal dpr) {
    return (QSizeF(logical) * dpr).toSize();
}

// One box-blur pass along each row, treating everything past the ends as transparent.
void blurRows(std::vector<uint8_t>& pixels, int width, int height, int radius) {
    std::vector<uint8_t> row(static_cast<size_t>(width));
    const int window = 2 * radius + 1;
    for (int y = 0; y < height; ++y) {
        uint8_t* line = pixels.data() + static_cast<ptrdiff_t>(y) * width;
        std::copy(line, line + width, row.begin());
        int sum = 0;
        for (int x = 0; x <= std::min(radius, width - 1); ++x)
            sum += row[static_cast<size_t>(x)];
        for (int x = 0; x < width; ++x) {
            line[x] = static_cast<uint8_t>((sum + window / 2) / window);
            if (x + radius + 1 < width)
                sum += row[static_cast<size_t>(x + radius + 1)];
            if (x - radius >= 0)
                sum -= row[static_cast<size_t>(x - radius)];
        }
    }
}

// The same down the columns, a row at a time so memory is walked in order.
void blurColumns(std::vector<uint8_t>& pixels, int width, int height, int radius) {
    const std::vector<uint8_t> source = pixels;
    std::vector<int> sums(static_cast<size_t>(width), 0);
    const int window = 2 * radius + 1;
    auto addRow = [&](int y, int sign) {
        const uint8_t* line = source.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            sums[static_cast<size_t>(x)] += sign * line[x];
    };
    for (int y = 0; y <= std::min(radius, height - 1); ++y)
        addRow(y, 1);
    for (int y = 0; y < height; ++y) {
        uint8_t* line = pixels.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            line[x] = static_cast<uint8_t>((sums[static_cast<size_t>(x)] + window / 2) / window);
        if (y + radius + 1 < height)
            addRow(y + radius + 1, 1);
        if (y - radius >= 0)
            addRow(y - radius, -1);
    }
}

// Where the halo shows through the target's rectangle: pixels the target leaves fully clear, in
// patches at least 2x2 wide, like the gaps between a page's tiles. The slivers at rounded corners
// are left out: repainting them would repaint the target with every halo frame, for a handful of
// pixels nobody can see change.
QRegion seeThroughRegion(const QImage& alpha, qreal dpr, QSize logical) {
    const int width = logical.width();
    const int height = logical.height();
    std::vector<uint8_t> clear(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int ly = 0; ly < height; ++ly) {
        const int y0 = static_cast<int>(std::floor(ly * dpr));
        const int y1 = std::min(alpha.height(), static_cast<int>(std::ceil((ly + 1) * dpr)));
        for (int lx = 0; lx < width; ++lx) {
            const int x0 = static_cast<int>(std::floor(lx * dpr));
            const int x1 = std::min(alpha.width(), static_cast<int>(std::ceil((lx + 1) * dpr)));
            bool seeThrough = y1 > y0 && x1 > x0;
            for (int y = y0; seeThrough && y < y1; ++y) {
                const uchar* line = alpha.constScanLine(y);
                for (int x = x0; seeThrough && x < x1; ++x)
                    seeThrough = line[x] == 0;
            }
            clear[static_cast<size_t>(ly) * width + lx] = seeThrough ? 1 : 0;
        }
    }
    auto isClear = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height &&
               clear[static_cast<size_t>(y) * width + x] != 0;
    };
    auto squareClear = [&](int x, int y) {
        return isClear(x, y) && isClear(x + 1, y) && isClear(x, y + 1) && isClear(x + 1, y + 1);
    };
    QImage mono(logical, QImage::Format_MonoLSB);
    mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    mono.fill(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (squareClear(x - 1, y - 1) || squareClear(x, y - 1) || squareClear(x - 1, y) ||
                squareClear(x, y))
                mono.setPixel(x, y, 1);
        }
    }
    return QRegion(QBitmap::fromImage(mono));
}

} // namespace

GlowEffect::GlowEffect(QWidget* target)
    : QObject(target)
    , target_(target) {
    liveGlows().append(this);
    lookCheck_.setSingleShot(true);
    connect(&lookCheck_, &QTimer::timeout, this, [this] {
        if (haloShown())
            readShape(true);
    });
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
    if (softnessStep() != before && haloShown())
        repaintHalo(std::max(before, softnessStep()));
}

void GlowEffect::SetOpacity(float opacity) {
    const int before = opacityLevel();
    opacity_ = std::clamp(opacity, 0.0f, 1.0f);
    if (opacityLevel() == before)
        return;
    const bool wasShown = haloShown();
    updateVisibility();
    if (wasShown && haloShown())
        repaintHalo(softnessStep());
}

void GlowEffect::SetGlowColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    halos_.clear();
    if (haloShown())
        repaintHalo(softnessStep());
}

void GlowEffect::SetEnabled(bool on) {
    if (on == enabled_)
        return;
    enabled_ = on;
    updateVisibility();
    if (haloShown()) {
        // Whatever changed while disabled went unwatched.
        lookCheck_.stop();
        readShape(true);
    }
}

void GlowEffect::SetHost(QWidget* ancestor) {
    if (ancestor != nullptr && !ancestor->isAncestorOf(target_)) {
        qWarning("GlowEffect::SetHost: the host must be an ancestor of the glowing widget");
        return;
    }
    hostChosen_ = ancestor != nullptr;
    attachHost(hostChosen_ ? ancestor : target_->parentWidget());
}

QWidget* GlowEffect::Host() const {
    return host_.data();
}

void GlowEffect::RefreshShape() {
    lookCheck_.stop();
    readShape(false);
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
    if (host == nullptr) {
        if (QWidget* halo = halo_.data())
            halo->hide();
        return;
    }
    for (QWidget* link = target_->parentWidget(); link != nullptr && link != host;
         link = link->parentWidget()) {
        chain_.append(link);
        link->installEventFilter(this);
    }
    QWidget* halo = halo_.data();
    if (halo == nullptr) {
        // Marked before it enters the host, so glows watching the host's subtree skip it.
        halo = new QWidget;
        halo->setObjectName(QStringLiteral("GlowEffectHalo"));
        halo->setProperty(kHaloProperty, true);
        halo->setAttribute(Qt::WA_TransparentForMouseEvents);
        halo->setAttribute(Qt::WA_NoSystemBackground);
        halo->setFocusPolicy(Qt::NoFocus);
        halo->installEventFilter(this);
        halo_ = halo;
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
    if (halo != nullptr && host_)
        halo->stackUnder(chainChild());
}

void GlowEffect::placeHalo() {
    QWidget* halo = halo_.data();
    if (halo == nullptr || !host_)
        return;
    const int margin = haloMargin();
    const QPoint at = target_->mapTo(host_, QPoint(0, 0)) - QPoint(margin, margin);
    halo->setGeometry(QRect(at, target_->size() + QSize(2 * margin, 2 * margin)));
}

void GlowEffect::updateVisibility() {
    QWidget* halo = halo_.data();
    if (halo == nullptr)
        return;
    const bool wanted =
        enabled_ && host_ && opacityLevel() > 0 && target_->isVisibleTo(host_.data());
    if (wanted == !halo->isHidden())
        return;
    // Once shown, the halo's first paint asks for the target's look if it has none yet; reading
    // it only then keeps the target's own first paint from passing for a change of look.
    halo->setVisible(wanted);
}

QWidget* GlowEffect::shownHalo() const {
    QWidget* halo = halo_.data();
    return halo != nullptr && !halo->isHidden() ? halo : nullptr;
}

bool GlowEffect::haloShown() const {
    return shownHalo() != nullptr;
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
        target_->render(&rendering, QPoint(), QRegion(), QWidget::DrawChildren);
        --shapeReadDepth;
        ++shapeReads_;
        alpha = rendering.convertToFormat(QImage::Format_Alpha8);
    }
    if (onlyIfChanged && dpr == shapeDpr_ && alpha == shape_)
        return false;

    shape_ = alpha;
    shapeDpr_ = dpr;
    halos_.clear();
    const QRegion oldLiveRegion = liveRegion_;
    liveRegion_ = QRegion();
    if (!shape_.isNull()) {
        const int margin = haloMargin();
        const QRect haloRect(QPoint(0, 0), target_->size() + QSize(2 * margin, 2 * margin));
        const QRect targetRect(QPoint(margin, margin), target_->size());
        liveRegion_ = QRegion(haloRect) - targetRect +
                      seeThroughRegion(shape_, dpr, target_->size()).translated(margin, margin);
    }
    // What the old halo showed and what the new one will; repainting more would repaint the
    // target too and make it look changed.
    if (QWidget* shown = shownHalo())
        shown->update(oldLiveRegion + liveRegion_);
    return true;
}

const QImage* GlowEffect::haloForStep(int step) {
    if (auto found = halos_.find(step); found != halos_.end())
        return &found.value();
    if (shape_.isNull())
        return nullptr;
    ++halosBuilt_;
    return &halos_.insert(step, buildHalo(step)).value();
}

QImage GlowEffect::buildHalo(int step) const {
    const int margin = static_cast<int>(std::ceil(haloMargin() * shapeDpr_));
    const int width = shape_.width() + 2 * margin;
    const int height = shape_.height() + 2 * margin;
    std::vector<uint8_t> glow(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (int y = 0; y < shape_.height(); ++y) {
        const uchar* line = shape_.constScanLine(y);
        std::copy(line, line + shape_.width(),
                  glow.begin() + static_cast<ptrdiff_t>(y + margin) * width + margin);
    }

    const int radius = blurRadius(step, shapeDpr_);
    for (int pass = 0; pass < 3; ++pass)
        blurRows(glow, width, height, radius);
    for (int pass = 0; pass < 3; ++pass)
        blurColumns(glow, width, height, radius);

    const int red = color_.red();
    const int green = color_.green();
    const int blue = color_.blue();
    const int colorAlpha = color_.alpha();
    auto colored = [&](int glowAlpha, int covered) {
        // Only outside the shape: a translucent part of the target keeps its own look.
        const int a =
            std::min(255, kEdgeGain * glowAlpha) * (255 - covered) / 255 * colorAlpha / 255;
        return qRgba(red * a / 255, green * a / 255, blue * a / 255, a);
    };
    std::array<QRgb, 256> outside{};
    for (int g = 0; g < 256; ++g)
        outside[static_cast<size_t>(g)] = colored(g, 0);
    QImage halo(width, height, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(halo.scanLine(y));
        const uint8_t* in = glow.data() + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x)
            out[x] = outside[in[x]];
        const int sy = y - margin;
        if (sy < 0 || sy >= shape_.height())
            continue;
        const uchar* inside = shape_.constScanLine(sy);
        for (int sx = 0; sx < shape_.width(); ++sx) {
            if (inside[sx] != 0)
                out[sx + margin] = colored(in[sx + margin], inside[sx]);
        }
    }
    halo.setDevicePixelRatio(shapeDpr_);
    return halo;
}

void GlowEffect::repaintHalo(int widestStep) {
    QWidget* halo = shownHalo();
    if (halo == nullptr)
        return;
    if (liveRegion_.isEmpty()) {
        halo->update();
        return;
    }
    // Past its blur's reach a halo is fully transparent; a tight one needs no wide repaint.
    const int margin = haloMargin();
    const int reach = std::min(
        margin, static_cast<int>(std::ceil(3 * blurRadius(widestStep, shapeDpr_) / shapeDpr_)));
    const QRect reached =
        QRect(QPoint(margin, margin), target_->size()).adjusted(-reach, -reach, reach, reach);
    halo->update(liveRegion_ & reached);
}

void GlowEffect::paintHalo(QEvent* event) {
    QWidget* shown = shownHalo();
    if (shapeReadDepth > 0 || shown == nullptr)
        return;
    if (shape_.isNull() || shapeDpr_ != shown->devicePixelRatioF() ||
        shape_.size() != deviceSize(target_->size(), shapeDpr_)) {
        scheduleLookCheck(0);
        return;
    }
    const QImage* halo = haloForStep(softnessStep());
    if (halo == nullptr)
        return;
    QPainter painter(shown);
    painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
    painter.setOpacity(opacityLevel() / 255.0);
    painter.drawImage(QPoint(0, 0), *halo);
}

void GlowEffect::onTargetPainted(QWidget* painted, const QRegion& region) {
    if (shapeReadDepth > 0 || !haloShown() || lookCheck_.isActive())
        return;
    // Halos repaint what lies over them; those repaints say nothing about the target's look.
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
            explained += glow->liveRegion_.translated(halo->mapTo(window, QPoint(0, 0)));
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
            placeHalo();
            break;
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
