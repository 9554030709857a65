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
    void repaintHalo(int widestStep);
    void restack();
    void paintHalo(QEvent* event);
    void onTargetPainted(QWidget* painted, const QRegion& region);
    void scheduleLookCheck(int delayMs);
    static QRegion explainedRegionIn(const QWidget* window);

    QWidget* target_;
    QPointer<QWidget> host_;
    bool hostChosen_ = false;
    QPointer<QWidget> halo_;
    QList<QPointer<QWidget>> chain_;
    QTimer lookCheck_;

    float softness_ = 0.0f;
    float opacity_ = 1.0f;
    QColor color_ = Qt::white;
    bool enabled_ = true;

    // The target's alpha at device resolution, and what follows from it.
    QImage shape_;
    qreal shapeDpr_ = 0.0;
    // What a halo frame repaints: its rectangle outside the target, and where the target is clear.
    QRegion liveRegion_;
    QHash<int, QImage> halos_;

    int halosBuilt_ = 0;
    int shapeReads_ = 0;
};
