#pragma once

#include <QPropertyAnimation>

class AnimationPacer;

// A float animation of one property of its parent object: the object it is attached to, which
// may change from run to run, while its owner (the QObject parent) stays. It keeps the
// designed-value vocabulary the game is written in: start and stop value, duration in seconds,
// linear or quartic (ease-in) interpolation, auto-reverse, loop, start from the current value.
//
// A dotted property path ("Position.X") names the Qt property spelled without its dots
// ("PositionX"). A run always ends with the property set exactly to the stop value, and Finish
// is emitted once per run after the animation has stopped, so a handler may set it up and start
// it again. A run is not started while the target is a widget that has been hidden.
//
// While its result cannot be seen it is held without ticking (see AnimationPacer): it still
// counts as running, ends on time and shows the phase it has reached once seen again. What it
// shows in is the target itself when that is a widget, else the widget a ShowsInWidget target
// names (a glow's halo); any other target shows nowhere.
class FloatAnimation : public QPropertyAnimation {
    Q_OBJECT
public:
    enum class Interpolation { Linear, Quartic };

    // `owner` keeps the animation alive; `parent` is the object it animates.
    explicit FloatAnimation(QObject* owner, QObject* parent = nullptr);
    ~FloatAnimation() override;

    // Attaches the animation to another object; a run in progress is stopped first.
    void SetParent(QObject* parent);
    QObject* Parent() const { return targetObject(); }

    void SetPropertyName(const QString& path);
    QString PropertyName() const { return path_; }
    void SetStartValue(float v) { startValue_ = v; }
    float StartValue() const { return startValue_; }
    void SetStopValue(float v) { stopValue_ = v; }
    float StopValue() const { return stopValue_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    float Duration() const { return duration_; }
    void SetInterpolation(Interpolation i) { interpolation_ = i; }
    void SetAutoReverse(bool on) { autoReverse_ = on; }
    bool AutoReverse() const { return autoReverse_; }
    void SetLoop(bool on) { loop_ = on; }
    bool Loop() const { return loop_; }
    void SetStartFromCurrent(bool on) { startFromCurrent_ = on; }
    bool StartFromCurrent() const { return startFromCurrent_; }

    // Enabling starts the animation, disabling stops it.
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }

    // Starts a run from the beginning, also when one is already running.
    void Start();
    // Stops where it is; no Finish.
    void Stop();
    bool Running() const;

    // The target shows the value only in `steps` steps (round(value x steps)); the animation
    // then wakes once per step that changes instead of at the display's frame rate. 0: every
    // frame.
    void SetShownSteps(int steps);
    int ShownSteps() const { return shownSteps_; }
    // The value of the current run at `ms` (over all loops).
    float ValueAt(int ms) const;
    // Paces the animation by what can be seen.
    AnimationPacer* Pacer() const { return pacer_; }

signals:
    void Finish();

protected:
    QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override;

private:
    void onFinished();
    int nextShownChange(int ms) const;
    static QWidget* shownIn(QObject* target);

    QString path_;
    float startValue_ = 0.0f;
    float stopValue_ = 0.0f;
    float duration_ = 0.2f;
    Interpolation interpolation_ = Interpolation::Linear;
    bool autoReverse_ = false;
    bool loop_ = false;
    bool startFromCurrent_ = false;
    bool enabled_ = false;
    bool stopping_ = false;
    int shownSteps_ = 0;
    // The value the current run started from.
    float runFrom_ = 0.0f;
    AnimationPacer* pacer_;
};
