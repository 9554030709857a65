#include "widgets/GlowEffect.h"

#include <QBackingStore>
#include <QBitmap>
#include <QChildEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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

// The window's backing store image when `painter` paints into it, as it does for a frame that
// reaches the screen; nullptr while a widget is rendered elsewhere (a grab, a glow reading its
// target) or the window is not drawn into an image.
const QImage* backingStoreBeingPainted(QPainter& painter, QWidget* widget) {
    QBackingStore* store = widget->backingStore();
    QPaintEngine* engine = painter.paintEngine();
    if (store == nullptr || engine == nullptr)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device != store->paintDevice() ||
        device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<const QImage*>(device);
}

// A backdrop is only kept where logical pixels map onto whole device pixels, so that painting it
// back lands on exactly the pixels it was taken from.
bool wholePixelMapping(const QTransform& toDevice) {
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != toDevice.m22())
        return false;
    auto whole = [](qreal v) { return v == std::round(v); };
    return toDevice.m11() >= 1.0 && whole(toDevice.m11()) && whole(toDevice.dx()) &&
           whole(toDevice.dy());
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

// Clears the see-through patches that only round off the target's corners: edge-touching
// pieces no bigger than a generous corner radius. The halo under them cannot be repainted without
// repainting the target on top, and the glow there, right at the target's edge, hardly changes
// from one step to the next.
void dropCornerSlivers(std::vector<uint8_t>& clear, int width, int height) {
    constexpr int kLargestCorner = 24;
    std::vector<int> stack;
    std::vector<int> piece;
    std::vector<uint8_t> seen(clear.size(), 0);
    for (int start = 0; start < width * height; ++start) {
        if (clear[static_cast<size_t>(start)] == 0 || seen[static_cast<size_t>(start)] != 0)
            continue;
        // Flood one 4-connected piece, noting its bounds.
        piece.clear();
        stack.assign(1, start);
        seen[static_cast<size_t>(start)] = 1;
        int left = width, right = -1, top = height, bottom = -1;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            piece.push_back(at);
            const int x = at % width;
            const int y = at / width;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const std::array<std::pair<int, int>, 4> next{
                {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}};
            for (const auto& [nx, ny] : next) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const auto index =
                    static_cast<size_t>(ny) * static_cast<size_t>(width) + static_cast<size_t>(nx);
                if (clear[index] != 0 && seen[index] == 0) {
                    seen[index] = 1;
                    stack.push_back(static_cast<int>(index));
                }
            }
        }
        const bool touchesEdge =
            left == 0 || top == 0 || right == width - 1 || bottom == height - 1;
        if (touchesEdge && right - left < kLargestCorner && bottom - top < kLargestCorner) {
            for (int at : piece)
                clear[static_cast<size_t>(at)] = 0;
        }
    }
}

// Where the halo shows through the target's rectangle: pixels the target leaves fully clear, in
// patches at least 2x2 wide, like the gaps between a page's tiles; without the corner slivers if
// asked.
QRegion seeThroughRegion(const QImage& alpha, qreal dpr, QSize logical, bool withCorners) {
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
    if (!withCorners)
        dropCornerSlivers(clear, width, height);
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
    afterPaint_.setSingleShot(true);
    afterPaint_.setInterval(0);
    connect(&afterPaint_, &QTimer::timeout, this, [this] {
        setHaloOpaque(false);
        justPainted_ = QRegion();
    });
    recapture_.setSingleShot(true);
    recapture_.setInterval(0);
    connect(&recapture_, &QTimer::timeout, this, [this] {
        if (QWidget* halo = shownHalo())
            requestRepaint(liveRegion_.isEmpty() ? QRegion(halo->rect()) : liveRegion_);
    });
    watchSubtree(target_);
    attachHost(target_->parentWidget());
}

GlowEffect::~GlowEffect() {
    liveGlows().removeAll(this);
    for (const QPointer<QWidget>& link : chain_ + beneath_) {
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
        repaintHalo(softnessStep(), true);
}

void GlowEffect::SetGlowColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    halos_.clear();
    if (haloShown())
        repaintHalo(softnessStep(), true);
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
    watchBeneath(host);
    restack();
    placeHalo();
    updateVisibility();
}

void GlowEffect::watchBeneath(QWidget* host) {
    for (const QPointer<QWidget>& link : beneath_) {
        if (link)
            link->removeEventFilter(this);
    }
    beneath_.clear();
    for (QWidget* link = host; link != nullptr; link = link->parentWidget()) {
        beneath_.append(link);
        link->installEventFilter(this);
        if (link->isWindow())
            break;
    }
    forgetBackdrop();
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
    const QRect geometry(at, target_->size() + QSize(2 * margin, 2 * margin));
    if (geometry != halo->geometry()) {
        forgetBackdrop();
        halo->setGeometry(geometry);
    }
}

void GlowEffect::updateVisibility() {
    QWidget* halo = halo_.data();
    if (halo == nullptr)
        return;
    const bool wanted =
        enabled_ && host_ && opacityLevel() > 0 && target_->isVisibleTo(host_.data());
    if (wanted == !halo->isHidden())
        return;
    forgetBackdrop();
    requested_ = QRegion();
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
        // A halo inside the target paints nothing here, so it must not count as opaque either:
        // what lies beneath it would be left out of the shape.
        for (GlowEffect* glow : liveGlows())
            glow->setHaloOpaque(false);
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
    liveRegion_ = pulseRegion_ = QRegion();
    if (!shape_.isNull()) {
        const int margin = haloMargin();
        const QRect haloRect(QPoint(0, 0), target_->size() + QSize(2 * margin, 2 * margin));
        const QRegion outside = QRegion(haloRect) - QRect(QPoint(margin, margin), target_->size());
        auto through = [&](bool withCorners) {
            return seeThroughRegion(shape_, dpr, target_->size(), withCorners)
                .translated(margin, margin);
        };
        liveRegion_ = outside + through(true);
        pulseRegion_ = outside + through(false);
    }
    // All of it, the target's own rectangle too: its antialiased edge shows a little of the halo,
    // which only a repaint of the target brings. The target's repaint makes it look changed once
    // more, which a second read, finding the same look, settles.
    if (QWidget* shown = shownHalo())
        requestRepaint(oldLiveRegion + shown->rect());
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

void GlowEffect::repaintHalo(int widestStep, bool withCorners) {
    QWidget* halo = shownHalo();
    if (halo == nullptr)
        return;
    if (liveRegion_.isEmpty()) {
        setHaloOpaque(false);
        requestRepaint(halo->rect());
        return;
    }
    // Past its blur's reach a halo is fully transparent; a tight one needs no wide repaint.
    const int margin = haloMargin();
    const int reach = std::min(
        margin, static_cast<int>(std::ceil(3 * blurRadius(widestStep, shapeDpr_) / shapeDpr_)));
    const QRect reached =
        QRect(QPoint(margin, margin), target_->size()).adjusted(-reach, -reach, reach, reach);
    QRegion frame = (withCorners ? liveRegion_ : pulseRegion_) & reached;
    if (backdropCovers(frame & unclippedArea()) &&
        opaqueFramesSinceCheck_ < kOpaqueFramesPerCheck) {
        ++opaqueFramesSinceCheck_;
        setHaloOpaque(true);
        opaqueRequest_ += frame;
    } else {
        // An ordinary frame: Qt paints what lies beneath, and the halo keeps it. It covers the
        // whole halo, so that whatever changed unseen anywhere beneath it shows now.
        opaqueFramesSinceCheck_ = 0;
        setHaloOpaque(false);
        frame = liveRegion_;
    }
    requestRepaint(frame);
}

void GlowEffect::requestRepaint(const QRegion& region) {
    if (QWidget* halo = shownHalo()) {
        requested_ += region;
        halo->update(region);
    }
}

bool GlowEffect::backdropCovers(const QRegion& region) const {
    return !backdropValid_.isEmpty() && (region - backdropValid_).isEmpty();
}

QRect GlowEffect::unclippedArea() const {
    const QWidget* halo = shownHalo();
    if (halo == nullptr)
        return QRect();
    // The parts of the halo outside its ancestors are never painted, so never kept either.
    QRect area = halo->rect();
    QPoint offset;
    for (const QWidget* child = halo; !child->isWindow() && child->parentWidget() != nullptr;
         child = child->parentWidget()) {
        offset += child->pos();
        area &= child->parentWidget()->rect().translated(-offset);
    }
    return area;
}

void GlowEffect::setHaloOpaque(bool opaque) {
    if (opaque == haloOpaque_)
        return;
    haloOpaque_ = opaque;
    if (!opaque)
        opaqueRequest_ = QRegion();
    if (QWidget* halo = halo_.data())
        halo->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
}

void GlowEffect::forgetBackdrop(bool duringPaint) {
    const bool hadBackdrop = !backdropValid_.isEmpty();
    backdropValid_ = QRegion();
    opaqueFramesSinceCheck_ = 0;
    // In the middle of a repaint Qt may already have left the halo's area out of what it paints
    // beneath; the halo must then still cover that area, from the pixels it has, and the opaque
    // spell ends once the repaint is over.
    if (!duringPaint)
        setHaloOpaque(false);
    // An opaque frame may have left pixels that no longer match what lies beneath.
    if (hadBackdrop && haloShown())
        recapture_.start();
}

void GlowEffect::captureBackdrop(const QImage& store, const QTransform& toDevice,
                                 const QRegion& region) {
    const QWidget* halo = shownHalo();
    if (halo == nullptr || !wholePixelMapping(toDevice) || store.depth() % 8 != 0) {
        backdropValid_ = backdropKept_ = QRegion();
        return;
    }
    const QRect device = toDevice.mapRect(QRectF(halo->rect())).toAlignedRect();
    if (device != backdropRect_ || backdrop_.format() != store.format() ||
        backdrop_.size() != device.size()) {
        backdrop_ = QImage(device.size(), store.format());
        backdropRect_ = device;
        backdropValid_ = backdropKept_ = QRegion();
    }
    const int scale = static_cast<int>(toDevice.m11());
    const int bytesPerPixel = store.depth() / 8;
    for (const QRect& rect : region) {
        const QRect logical = rect & halo->rect();
        const QRect from =
            QRect(logical.topLeft() * scale, logical.size() * scale).translated(device.topLeft()) &
            store.rect();
        if (from.isEmpty())
            continue;
        const QPoint to = from.topLeft() - device.topLeft();
        const auto rowBytes = static_cast<size_t>(from.width() * bytesPerPixel);
        for (int y = 0; y < from.height(); ++y) {
            std::memcpy(backdrop_.scanLine(to.y() + y) +
                            static_cast<ptrdiff_t>(to.x()) * bytesPerPixel,
                        store.constScanLine(from.y() + y) +
                            static_cast<ptrdiff_t>(from.x()) * bytesPerPixel,
                        rowBytes);
        }
        backdropValid_ += logical;
        backdropKept_ += logical;
    }
    ++backdropCaptures_;
}

void GlowEffect::paintBackdrop(QPainter& painter, const QRegion& region) const {
    const QWidget* halo = shownHalo();
    if (halo == nullptr || backdrop_.isNull() || halo->width() <= 0)
        return;
    const int scale = backdropRect_.width() / halo->width();
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // One rectangle at a time: under a plain rectangular clip the raster engine copies rows,
    // while a clip of many rectangles sends the copy through its general span path.
    for (const QRect& rect : region) {
        painter.setClipRect(rect);
        painter.drawImage(QRectF(rect), backdrop_,
                          QRectF(QRect(rect.topLeft() * scale, rect.size() * scale)));
    }
    painter.restore();
}

void GlowEffect::paintHalo(QEvent* event) {
    QWidget* shown = shownHalo();
    if (shapeReadDepth > 0 || shown == nullptr)
        return;
    const QRegion region = static_cast<QPaintEvent*>(event)->region();
    QPainter painter(shown);
    if (haloOpaque_) {
        // Nothing was painted beneath: the kept backdrop stands in for it.
        paintBackdrop(painter, region & backdropKept_);
        ++backdropFrames_;
        const bool onlyAskedFor = (region - opaqueRequest_).isEmpty();
        opaqueRequest_ = QRegion();
        if (!onlyAskedFor || !backdropCovers(region))
            forgetBackdrop(true); // something else wanted this area repainted as well
    } else if (const QImage* store = backingStoreBeingPainted(painter, shown)) {
        captureBackdrop(*store, painter.deviceTransform(), region);
    }
    // Qt now repaints whatever lies over this region, the target included; where the glow asked
    // for it, that repaint of the target says nothing about its look.
    justPainted_ += region & requested_;
    requested_ -= region;
    afterPaint_.start();

    if (shape_.isNull() || shapeDpr_ != shown->devicePixelRatioF() ||
        shape_.size() != deviceSize(target_->size(), shapeDpr_)) {
        scheduleLookCheck(0);
        return;
    }
    painter.setOpacity(opacityLevel() / 255.0);
    auto drawStep = [&](int step, const QRegion& area) {
        const QImage* halo = haloForStep(step);
        if (halo == nullptr)
            return;
        // One rectangle at a time, for the raster engine's row-by-row blend.
        for (const QRect& rect : area) {
            painter.setClipRect(rect);
            painter.drawImage(QPoint(0, 0), *halo);
        }
    };
    // What the pulse frames leave out (the target's antialiased edge and the corner slivers)
    // shows the same middle step whatever the softness, so that it is right whenever the target
    // has it repainted.
    const QRegion still = region - pulseRegion_;
    drawStep(softnessStep(), region - still);
    if (!still.isEmpty())
        drawStep(kSoftnessSteps / 2, still);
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

void GlowEffect::onBeneathEvent(QWidget* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ParentChange:
        // The halo's ancestors are other widgets now.
        if (host_)
            watchBeneath(host_);
        return;
    case QEvent::Move:
        // The window moving on the screen moves nothing within it.
        if (!watched->isWindow())
            forgetBackdrop();
        return;
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::EnabledChange:
    case QEvent::ActivationChange:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::ZOrderChange:
    case QEvent::LayoutDirectionChange:
        forgetBackdrop();
        return;
    case QEvent::Paint: {
        // While the halo counts as opaque, Qt leaves its area out of whatever is repainted
        // beneath; a repaint that reaches up to the halo's edge may have been cut there.
        const QWidget* halo = shownHalo();
        if (!haloOpaque_ || halo == nullptr)
            return;
        const QRegion painted = static_cast<QPaintEvent*>(event)->region().translated(
            watched->mapTo(halo->window(), QPoint(0, 0)) -
            halo->mapTo(halo->window(), QPoint(0, 0)));
        if (painted.intersects(halo->rect().adjusted(-1, -1, 1, 1)))
            forgetBackdrop(true);
        return;
    }
    default:
        return;
    }
}

QRegion GlowEffect::explainedRegionIn(const QWidget* window) {
    QRegion explained;
    for (const GlowEffect* glow : liveGlows()) {
        const QWidget* halo = glow->shownHalo();
        if (halo != nullptr && halo->window() == window)
            explained += (glow->liveRegion_ + glow->justPainted_)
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

    const bool beneath = std::any_of(beneath_.cbegin(), beneath_.cend(),
                                     [&](const QPointer<QWidget>& l) { return l == watched; });
    if (beneath) {
        onBeneathEvent(static_cast<QWidget*>(watched), event);
        return false;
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
