#pragma once

#include "widgets/animation/ShowsInWidget.h"
#include "widgets/effects/HaloImage.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

class QPainter;
class QRegion;
class QWidget;

// A soft halo of one colour around the opaque pixels of a widget (the target), children
// included.
//
// The halo is a mouse-transparent widget of its own in the target's host: the target's parent,
// or a higher ancestor chosen with SetHost, which gives the halo room when the parent is tight
// around the target (a button filling a toolbar). It lies just under the target's branch
// (Layer::Under), where it shows around the target and through its translucent parts, if
// nothing between the host and the target paints an opaque background there; or over all of the
// host's children (Layer::Over), with a hole where the target is opaque, so that an opaque card
// or toolbar around the target cannot hide it. It is clipped by the host, and where the widgets
// between the host and the target cut the target off (a list scrolled), at the same line.
//
// Invariant: the halo paints from the glow's own state alone (the target's look as last read,
// the softness step, the opacity and the colour), and every change of that state asks Qt to
// repaint wherever the old or the new halo shows. Qt repaints everything there from each
// widget's own state: what is on screen is what a full repaint of the window would show, in
// whatever order Qt delivers its events. The glow keeps no copy of other widgets' pixels.
//
// The one rule for the look: the glow reads the target's look again just before the first frame
// the window paints after the glow was told that the look may have changed (as the window's
// update request or expose arrives, ahead of any painting), and at once when it is enabled. So
// the halo of a frame is drawn from the look that same frame paints, in whatever order Qt
// delivered layouts, timers and posted events before it; a layout that runs later moves widgets,
// which tells the glow again. Nothing is read while no frame is painted. The glow is told by
//  - Qt's events on the target or on any widget inside it but another glow's halo: shown,
//    hidden, moved, resized or restacked (the target itself moved or restacked is only placed
//    anew), a child removed; enabled or disabled; a new style, palette, font, layout direction,
//    screen or dynamic property, a step of the style's own animation; the window activated or
//    deactivated; the pointer coming or going, a mouse button or key pressed or released, the
//    pointer dragged with a button held; the focus coming or going;
//  - a key or mouse button pressed anywhere in the window while the focus is on the target or
//    inside it, which may show or hide its focus ring (the window's keyboard-focus state);
//  - LookChanged(), which code must call when it changes how a widget inside the target draws in
//    a way none of these events reports (a property of the widget's own, as a tile's opacity;
//    its text), before it returns to the event loop.
//
// Cost: each softness step's halo is blurred once per look and kept; a new step repaints only the
// ring where the halo can show, out to the wider step's reach. Qt repaints whatever lies there
// too, so what lies under a pulsing halo should keep its own drawn look: a frame of the new-game
// pulse on the settings page takes 357k instructions (callgrind, NewGameGlowFrame_Window in
// bench/glow_effect_bench.cpp), 698k while the new-game button drew its style sheet every time.
class GlowEffect : public QObject, public ShowsInWidget {
    Q_OBJECT
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)

public:
    static constexpr int kSoftnessSteps = halo_image::kSteps;
    static constexpr double kWideSpread = halo_image::kWideSpread;

    enum class Layer { Under, Over };

    // Owned by `target`; starts enabled, Softness 0, Opacity 1, white.
    explicit GlowEffect(QWidget* target);
    ~GlowEffect() override;

    float Softness() const { return softness_; }
    void SetSoftness(float softness);
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity);
    QColor GlowColor() const { return color_; }
    void SetGlowColor(const QColor& color);
    // Disabled, the halo is hidden, its look forgotten, and the glow does no work at all.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // The ancestor of the target the halo is drawn in, and its layer there; nullptr: the
    // target's parent, whichever it is at the time. A chosen host is used whenever it holds
    // the target.
    QWidget* Host() const { return host_.data(); }
    void SetHost(QWidget* ancestor, Layer layer = Layer::Under);

    // The target's look has changed in a way no event tells (see above): it is read again
    // before the next frame.
    void LookChanged();

    // The halo's area in the host's coordinates; empty while no halo can be shown.
    QRect HaloGeometry() const;
    // The widget the halo is drawn in, shown while the halo can be seen.
    QWidget* ShownIn() const override { return halo_.data(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests and benchmarks see the work done and check the look held (tests/support).
    friend class GlowEffectProbe;

    // The target's look as read: its alpha at device resolution, the pixel ratio and logical
    // size then, the largest rectangle of it that is fully opaque (halo coordinates), where no
    // halo shows, and each softness step's halo blurred from it but for that rectangle
    // (HaloImage's Pieces).
    struct Look {
        QImage shape;
        qreal dpr = 0.0;
        QSize size;
        QRect core;
        QHash<int, QList<halo_image::Piece>> halos;
    };

    int softnessStep() const;
    int opacityLevel() const;
    QWidget* shownHalo() const;
    void attachHost();
    // Watches `widget` and every widget inside it for changes of the look.
    void watchInside(QWidget* widget);
    // Watches the target's native window, whose exposes are painted without an update request.
    void watchWindow();
    // Lays the halo over the target, in its layer, cut where the target is, shown if it can be.
    void place();
    // Reads the target's look now, if the halo shows; rebuilds and repaints it if it changed.
    void readLook();
    // The target's alpha drawn now, and what the halo is drawn from when that is its look.
    QImage shapeNow(qreal dpr) const;
    Look lookOf(QImage shape, qreal dpr) const;
    // Asks for a repaint of the ring where the halo of any step up to `widestStep` shows.
    void repaintRing(int widestStep);
    void paintHalo(QPainter& painter, const QRegion& region);
    // Paints the halo of `look` at the current step, opacity and colour; true when that step's
    // halo had to be blurred first (it is kept in `look`).
    bool paintLook(QPainter& painter, const QRegion& region, Look& look) const;

    QWidget* target_;
    QPointer<QWidget> chosenHost_;
    QPointer<QWidget> host_;
    Layer layer_ = Layer::Under;
    QPointer<QWidget> halo_;

    float softness_ = 0.0f;
    float opacity_ = 1.0f;
    QColor color_ = Qt::white;
    bool enabled_ = true;

    Look look_;
    // Told of a change the look held does not show yet.
    bool lookChanged_ = false;
    int shapeReads_ = 0;
    int halosBuilt_ = 0;
};
