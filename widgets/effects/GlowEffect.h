#pragma once

#include "widgets/effects/HaloImage.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>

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
// The glow is told when the target's look may have changed; it watches no paints. It re-reads
// the look once the event loop is past the target's own resize, show, enabled, style, palette,
// font or screen change, hover, press or focus (which pick other style rules), and at once on
// RefreshShape(), which the code that changes the look otherwise calls (a tile slid or faded in,
// the board laid out anew). Till then the halo keeps the look it last read.
//
// Cost: each softness step's halo is blurred once per look and kept; a new step repaints only the
// ring where the halo can show, out to the wider step's reach. Qt repaints whatever lies there
// too, so what lies under a pulsing halo should keep its own drawn look: a frame of the new-game
// pulse on the settings page takes 357k instructions (callgrind, NewGameGlowFrame_Window in
// bench/glow_effect_bench.cpp), 698k while the new-game button drew its style sheet every time.
class GlowEffect : public QObject {
    Q_OBJECT
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)
    // The widget the halo is drawn in, for an animation of the glow to know whether it is seen.
    Q_PROPERTY(QWidget* ShownIn READ ShownIn CONSTANT)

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

    // Re-reads the target's look now; the halo is rebuilt and repainted if it changed.
    void RefreshShape();

    // The halo's area in the host's coordinates; empty while no halo can be shown.
    QRect HaloGeometry() const;
    QWidget* ShownIn() const { return halo_.data(); }
    // Reads of the target's look, blurs done so far, and halos kept now.
    int ShapeReads() const { return shapeReads_; }
    int HalosBuilt() const { return halosBuilt_; }
    int CachedHalos() const { return static_cast<int>(halos_.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int softnessStep() const;
    int opacityLevel() const;
    QWidget* shownHalo() const;
    void attachHost();
    // Lays the halo over the target, in its layer, cut where the target is, shown if it can be.
    void place();
    void forgetShape();
    // Asks for a repaint of the ring where the halo of any step up to `widestStep` shows.
    void repaintRing(int widestStep);
    void paintHalo(QPainter& painter, const QRegion& region);

    QWidget* target_;
    QPointer<QWidget> chosenHost_;
    QPointer<QWidget> host_;
    Layer layer_ = Layer::Under;
    QPointer<QWidget> halo_;
    // Reads the look once the event loop is past the change that asked for it.
    QTimer readSoon_;

    float softness_ = 0.0f;
    float opacity_ = 1.0f;
    QColor color_ = Qt::white;
    bool enabled_ = true;

    // The target's alpha at device resolution as last read, its logical size then, and the
    // largest rectangle of it that is fully opaque (halo coordinates), where no halo shows.
    QImage shape_;
    qreal shapeDpr_ = 0.0;
    QSize shapeSize_;
    QRect core_;
    // Each step's halo, but for the core (HaloImage's Pieces).
    QHash<int, QList<halo_image::Piece>> halos_;
    int shapeReads_ = 0;
    int halosBuilt_ = 0;
};
