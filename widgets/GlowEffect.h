#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>

class QWidget;

// A soft halo of one colour around the opaque pixels of a widget, children included.
//
// It is not a QGraphicsEffect: an effect re-renders and re-blurs its widget on every frame, and
// an effect on a page re-does the whole page whenever anything inside it changes. Here the halo
// is a separate, mouse-transparent widget stacked just under the target, inside its "host" (the
// target's parent unless SetHost picks a higher ancestor). The target is rendered once, and each
// softness step's halo is blurred once and kept; animating Softness or Opacity only repaints the
// halo's own area. The halo shows through whatever lies between it and the viewer, so the
// target's transparent parts and any widget between the host and the target must not paint an
// opaque background where the halo should show. The halo is clipped by the host's bounds.
//
// The glow re-reads the target's look when it is repainted for reasons of its own (a state
// change, a child moved or shown), at most every kLookCheckMs; RefreshShape forces it.
//
// A pulse frame would make Qt repaint every widget beneath the halo (the window, the page, the
// rounded card under a button) before the halo itself, and that is most of what a pulse costs.
// So the halo keeps what its ordinary frames found beneath it (the backdrop), and paints the next
// pulse frames as an opaque widget: the backdrop, then the halo. The backdrop is dropped as soon
// as anything beneath may have changed (an ancestor moved, resized, was restyled or repainted
// next to the halo, the mouse entered or left it); one ordinary frame then takes a fresh one.
// A change beneath that announces itself in none of these ways (a widget stacked under the halo
// and wholly covered by it) shows at the next ordinary frame, which comes at least every
// kOpaqueFramesPerCheck pulse frames.
class GlowEffect : public QObject {
    Q_OBJECT
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)

public:
    // Softness is quantised: the halo only changes, and is only repainted, when the step does.
    // Twelve steps keep a 0.5 s pulse to 24 repaints a second, each step widening the halo by
    // under 1.5 px, which a soft edge hides.
    static constexpr int kSoftnessSteps = 12;
    // How far the halo reaches past the shape, in logical pixels, at Softness 0 and 1.
    static constexpr double kTightSpread = 3.0;
    static constexpr double kWideSpread = 20.0;
    static constexpr int kLookCheckMs = 100;
    static constexpr int kOpaqueFramesPerCheck = 24;

    // Owned by `target`; starts enabled, Softness 0, Opacity 1, white.
    explicit GlowEffect(QWidget* target);
    ~GlowEffect() override;

    float Softness() const { return softness_; }
    void SetSoftness(float softness);
    float Opacity() const { return opacity_; }
    void SetOpacity(float opacity);
    QColor GlowColor() const { return color_; }
    void SetGlowColor(const QColor& color);
    // Disabled, the halo is hidden and the glow does no work at all.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // The ancestor of the target the halo is drawn in. A higher one gives the halo room when the
    // parent is tight around the target (a button filling a toolbar); nullptr means the parent,
    // whichever it is at the time. A chosen host is kept while it still holds the target.
    QWidget* Host() const;
    void SetHost(QWidget* ancestor);

    // Re-reads the target's look now and rebuilds the halo, for changes the glow cannot see.
    void RefreshShape();

    // The halo's area in the host's coordinates; empty while no halo can be shown.
    QRect HaloGeometry() const;
    // Blurs done so far and halos currently kept.
    int HalosBuilt() const { return halosBuilt_; }
    int CachedHalos() const { return static_cast<int>(halos_.size()); }
    // Renders of the target done so far.
    int ShapeReads() const { return shapeReads_; }
    // Frames painted over the kept backdrop, and backdrops taken (in part or whole), so far.
    int BackdropFrames() const { return backdropFrames_; }
    int BackdropCaptures() const { return backdropCaptures_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int softnessStep() const;
    int opacityLevel() const;
    QWidget* chainChild() const;
    void attachHost(QWidget* host);
    void watchSubtree(QWidget* widget);
    void placeHalo();
    void updateVisibility();
    QWidget* shownHalo() const;
    bool haloShown() const;
    bool readShape(bool onlyIfChanged);
    const QImage* haloForStep(int step);
    QImage buildHalo(int step) const;
    // A softness step only repaints the pulse region; opacity and colour reach the corners too.
    void repaintHalo(int widestStep, bool withCorners = false);
    void requestRepaint(const QRegion& region);
    void restack();
    void paintHalo(QEvent* event);
    void onTargetPainted(QWidget* painted, const QRegion& region);
    void scheduleLookCheck(int delayMs);
    void watchBeneath(QWidget* host);
    void onBeneathEvent(QWidget* watched, QEvent* event);
    bool backdropCovers(const QRegion& region) const;
    QRect unclippedArea() const;
    void setHaloOpaque(bool opaque);
    void forgetBackdrop(bool duringPaint = false);
    void captureBackdrop(const QImage& store, const QTransform& toDevice, const QRegion& region);
    void paintBackdrop(QPainter& painter, const QRegion& region) const;
    static QRegion explainedRegionIn(const QWidget* window);

    QWidget* target_;
    QPointer<QWidget> host_;
    bool hostChosen_ = false;
    QPointer<QWidget> halo_;
    QList<QPointer<QWidget>> chain_;
    // The host and its ancestors up to the window: what paints beneath the halo.
    QList<QPointer<QWidget>> beneath_;
    QTimer lookCheck_;
    // Runs once the event loop is past the repaint that painted the halo: ends an opaque spell
    // and forgets what the halo just painted.
    QTimer afterPaint_;
    // A frame the ordinary way, to take a backdrop after one was dropped.
    QTimer recapture_;

    float softness_ = 0.0f;
    float opacity_ = 1.0f;
    QColor color_ = Qt::white;
    bool enabled_ = true;

    // The target's alpha at device resolution, and what follows from it.
    QImage shape_;
    qreal shapeDpr_ = 0.0;
    // Where the halo shows: its rectangle outside the target, and where the target is clear. A
    // pulse frame repaints the same less the slivers at the target's rounded corners, which show
    // one softness step throughout.
    QRegion liveRegion_;
    QRegion pulseRegion_;
    QHash<int, QImage> halos_;

    // What lies beneath the halo, in the window's device pixels, and where it is valid (in the
    // halo's coordinates). backdropRect_ is where the halo's rectangle was on the device.
    QImage backdrop_;
    QRect backdropRect_;
    QRegion backdropValid_;
    // Where backdrop_ holds pixels at all, valid or not; an opaque frame that learns in the middle
    // of a repaint that the backdrop is out of date still has to cover its area with something.
    QRegion backdropKept_;
    // The pulse frames asked for since the halo turned opaque.
    QRegion opaqueRequest_;
    bool haloOpaque_ = false;
    // The repaints the glow asked for and has not had yet, and what of those the halo painted in
    // the repaint going on, over which Qt repaints the target too.
    QRegion requested_;
    QRegion justPainted_;
    int opaqueFramesSinceCheck_ = 0;

    int halosBuilt_ = 0;
    int shapeReads_ = 0;
    int backdropFrames_ = 0;
    int backdropCaptures_ = 0;
};
