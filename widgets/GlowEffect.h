#pragma once

#include "widgets/HaloImage.h"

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
// softness step's halo is blurred once, when first shown, and kept (HaloImage); animating
// Softness or Opacity only repaints where the halo can show: around the target and through its
// translucent parts. The halo shows through whatever lies between it and the viewer, so the
// target's transparent parts and any widget between the host and the target must not paint an
// opaque background where the halo should show, unless the halo is laid over the host's other
// children (Layer::Over): it then covers them, with a hole where the target is opaque. The halo
// is clipped by the host's bounds, and where the widgets between the host and the target cut the
// target off (a list scrolled under its edge), at the same line.
//
// Laid over the host's children, the halo keeps a copy of what lies under its ring (a backdrop)
// for the repaints of its own steps: it first lets Qt paint whatever else is waiting, then
// repaints itself at once as an opaque widget, from the backdrop, so that Qt paints nothing
// beneath it. On the settings page a pulse frame takes 116k instructions this way, 641k
// without (callgrind). Any other repaint of the halo means Qt painted what lies under it, which may
// have changed: that part of the backdrop is dropped, and the next step draws it afresh from the
// window.
//
// The glow re-reads the target's look when it is repainted for reasons of its own (a state
// change, a child moved or shown), at most every kLookCheckMs; RefreshShape forces it.
class GlowEffect : public QObject {
    Q_OBJECT
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
    Q_PROPERTY(float Opacity READ Opacity WRITE SetOpacity)
    // The widget the halo is drawn in, for an animation of the glow to know whether it is seen.
    Q_PROPERTY(QWidget* ShownIn READ ShownIn CONSTANT)

public:
    static constexpr int kSoftnessSteps = halo_image::kSteps;
    static constexpr double kTightSpread = halo_image::kTightSpread;
    static constexpr double kWideSpread = halo_image::kWideSpread;
    static constexpr int kLookCheckMs = 100;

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

    // Where the halo lies in its host: just under the target's branch, or over all of the host's
    // children, so that an opaque card or toolbar around the target cannot hide it.
    enum class Layer { Under, Over };

    // The ancestor of the target the halo is drawn in. A higher one gives the halo room when the
    // parent is tight around the target (a button filling a toolbar); nullptr means the parent,
    // whichever it is at the time. A chosen host is kept while it still holds the target.
    QWidget* Host() const;
    void SetHost(QWidget* ancestor, Layer layer = Layer::Under);

    // Re-reads the target's look now and rebuilds the halo, for changes the glow cannot see.
    void RefreshShape();
    // Runs a look check that is waiting for its time now; false if none was waiting.
    bool FlushLookCheck();

    // The halo's area in the host's coordinates; empty while no halo can be shown.
    QRect HaloGeometry() const;
    QWidget* ShownIn() const;
    // Blurs done so far and halos currently kept.
    int HalosBuilt() const { return halosBuilt_; }
    int CachedHalos() const { return static_cast<int>(halos_.size()); }
    // Renders of the target done so far.
    int ShapeReads() const { return shapeReads_; }
    // Steps repainted from the backdrop, and drawings of the backdrop, so far.
    int BackdropRepaints() const { return backdropRepaints_; }
    int BackdropDraws() const { return backdropDraws_; }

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
    bool readShape(bool onlyIfChanged);
    const QList<halo_image::Piece>* haloForStep(int step);
    // Repaints where the halo shows, as far as the wider of the two steps reaches.
    void repaintHalo(int widestStep);
    void requestRepaint(const QRegion& region);
    void restack();
    void paintHalo(QEvent* event);
    // Repaints `region` of the halo now, from the backdrop; false if it cannot.
    bool repaintFromBackdrop(const QRegion& region);
    bool refreshBackdrop(QWidget* halo);
    void onTargetPainted(QWidget* painted, const QRegion& region);
    void scheduleLookCheck(int delayMs);
    static QRegion explainedRegionIn(const QWidget* window);

    QWidget* target_;
    QPointer<QWidget> host_;
    bool hostChosen_ = false;
    Layer layer_ = Layer::Under;
    QPointer<QWidget> halo_;
    QList<QPointer<QWidget>> chain_;
    QTimer lookCheck_;
    // Runs once the event loop is past the repaint that painted the halo.
    QTimer afterPaint_;

    float softness_ = 0.0f;
    float opacity_ = 1.0f;
    QColor color_ = Qt::white;
    bool enabled_ = true;
    // Wholly cut off by the target's parents: nothing of the halo can show.
    bool cutAway_ = false;

    // The target's alpha at device resolution, and where the halo is repainted: its rectangle
    // but for the largest rectangle of the target's fully opaque pixels.
    QImage shape_;
    qreal shapeDpr_ = 0.0;
    QRegion liveRegion_;
    QRect core_;
    QHash<int, QList<halo_image::Piece>> halos_;
    // The repaints the glow asked for and has not had yet, and what of those the halo painted in
    // the repaint going on, over which Qt repaints the target too.
    QRegion requested_;
    QRegion justPainted_;
    // What lies under the halo, at device resolution, where it is current, and whether the halo
    // is being painted from it or drawn into it.
    QImage backdrop_;
    QRegion backdropValid_;
    bool paintingFromBackdrop_ = false;
    bool drawingBackdrop_ = false;

    int halosBuilt_ = 0;
    int shapeReads_ = 0;
    int backdropRepaints_ = 0;
    int backdropDraws_ = 0;
};
