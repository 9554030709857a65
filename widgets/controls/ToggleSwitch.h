#pragma once

#include <QAbstractButton>
#include <QColor>

class QPropertyAnimation;

// An on/off switch: a rounded track with a round thumb that slides left (off) or right (on).
//
// It is a checkable QAbstractButton, so a click, the Space key, setChecked() and the
// accessibility interface (button role, checkable, checked) work as for any button. The thumb
// can also be dragged: on release the switch takes the side the thumb is nearer to; it says so
// with the dynamic property "takesHorizontalDrags", so that no swipe starts on it. Switch() is
// emitted once for every change of the checked state, whoever made it.
// Its focus shows as a ring round it, to a player who moves around by keys (FocusRing).
//
// Colours come from the palette (track: Highlight when on, Mid when off; thumb: Base; focus
// ring: Highlight) unless a colour property is set, typically from a style sheet:
//     ToggleSwitch { qproperty-trackOnColor: #2f8f46; qproperty-thumbColor: white; }
// A colour set stands as it is. One from the palette is moved towards black or white, as little
// as it takes, where it would read less than kStateContrast (WCAG's 3:1 for a control and its
// state; Contrast.h): the track and the focus ring against what lies around the switch, the
// thumb against the track.
// Style sheets never take their qproperty- values back, so the switch keeps apart the colours
// set while a style sheet applies to it (the sheet's) from those set while none does (its own),
// and drops the sheet's once no style sheet applies any more: removing the game's style sheet
// gives the plain platform look again, or the switch's own colours. Replacing one style sheet by
// another that does not name a colour keeps the first sheet's colour.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
    // 0 = thumb at the left (off) end, 1 = at the right (on) end.
    Q_PROPERTY(qreal thumbPosition READ ThumbPosition WRITE SetThumbPosition)
    Q_PROPERTY(QColor trackOnColor READ TrackOnColor WRITE SetTrackOnColor)
    Q_PROPERTY(QColor trackOffColor READ TrackOffColor WRITE SetTrackOffColor)
    Q_PROPERTY(QColor thumbColor READ ThumbColor WRITE SetThumbColor)
public:
    static constexpr int kSlideMs = 150;
    static constexpr double kStateContrast = 3.0;

    explicit ToggleSwitch(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    qreal ThumbPosition() const { return thumbPosition_; }
    void SetThumbPosition(qreal position);
    // Where the thumb is drawn now, in widget coordinates.
    QRectF ThumbRect() const;

    // An invalid colour (the default) means "take it from the palette".
    QColor TrackOnColor() const { return trackOnColor_.Get(); }
    void SetTrackOnColor(const QColor& color);
    QColor TrackOffColor() const { return trackOffColor_.Get(); }
    void SetTrackOffColor(const QColor& color);
    QColor ThumbColor() const { return thumbColor_.Get(); }
    void SetThumbColor(const QColor& color);

    // The colours the switch is drawn in, in each state.
    struct Look {
        QColor trackOff;
        QColor trackOn;
        QColor thumbOff;
        QColor thumbOn;
        QColor focusRing;
    };
    Look CurrentLook() const;
    // The colour of what lies around the switch: its parent's background.
    QColor Surroundings() const;

signals:
    void Switch();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Colour {
        QColor own;
        QColor fromSheet;
        QColor Get() const { return fromSheet.isValid() ? fromSheet : own; }
    };

    void setColour(Colour& colour, const QColor& value);
    QPalette::ColorGroup group() const;
    QRectF trackRect() const;
    qreal thumbTravel() const;
    void slideThumbTo(qreal target);
    void onToggled(bool on);
    bool styleSheetApplies() const;

    QPropertyAnimation* slide_ = nullptr;
    qreal thumbPosition_ = 0.0;
    Colour trackOnColor_;
    Colour trackOffColor_;
    Colour thumbColor_;

    qreal pressX_ = 0.0;
    qreal pressThumbPosition_ = 0.0;
    bool dragging_ = false;
};
