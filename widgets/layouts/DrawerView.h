#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QShortcut;
class QVariantAnimation;

// A side drawer that slides in from the left edge of its host over the host's content, while
// a black shade dims the rest of the host.
//
// The drawer is itself the content area: a plain widget, as high as the host and
// DrawerWidth() wide, that the game fills. Children may be placed at fixed positions, and a
// layout set on the drawer arranges the others around them, e.g. a 40-high toolbar, a 30 gap
// and a widget taking the rest:
//     auto* column = new QVBoxLayout(drawer);   // margins 0
//     column->setSpacing(30);
//     column->addWidget(toolBar);               // fixed height 40
//     column->addWidget(layout1, 1);            // starts 70 below the drawer's top
//     slider->setParent(drawer); slider->setGeometry(16, 48, 185, 16);  // not in the layout
//
// However wide it is set, the drawer leaves a strip of the shade ShadeGrip() wide uncovered at
// the host's right edge, to click or drag on: a drawer as wide as its window would leave only
// Escape to close it. Its width follows the host's as the host is resized.
//
// Opening and closing each take kSlideMs for the full width (a part way slide takes its share)
// with an ease-out curve, except that closing ends in the frame in which the drawer has left the
// host, not in the curve's unseen tail; the shade's opacity goes from 0 to kShadeOpacity with the
// slide. A click on the shade (press and release less than kClickSlop apart) closes the
// drawer. A drag on the shade moves the drawer with the pointer; on release the drawer opens
// fully when at least half of its width is showing and closes otherwise. Escape closes it.
//
// While it shows, the drawer is all that answers: the shade takes every press, drag and wheel
// over the host, and the keyboard stays in the drawer. As it opens, the focus moves to its first
// control in the window's tab order; Tab and Shift+Tab go round its controls and never out to the
// host; once it has closed, the focus goes back to the widget that had it as the opening began,
// or failing that (gone, hidden or disabled since) to the master button, or to the first control
// of the window's tab order. A drawer without controls leaves the focus where it is.
//
// Signals, in the order of a drawer's life: StartShowing (before the drawer appears, so a
// handler may move content into it), Shown (fully open), StartHiding, Hidden (fully closed and
// hidden). Every StartShowing is followed by Shown or StartHiding, every StartHiding by Hidden.
// Reopening a drawer that is still sliding out completes the closing as far as the signals go
// (it is hidden and Hidden is emitted) and starts a new opening from where it is, without a
// frame in between.
class DrawerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 250;
    static constexpr qreal kShadeOpacity = 0.3;
    static constexpr qreal kClickSlop = 5.0;
    static constexpr float kDefaultWidth = 220.0f;

    explicit DrawerView(QWidget* host);
    ~DrawerView() override;

    // A click on `button` opens the drawer, or closes it when it is open. nullptr detaches.
    void SetMasterButton(QAbstractButton* button);
    QAbstractButton* MasterButton() const { return master_; }

    // Fractional widths are kept as given; the widget is as wide as the nearest whole pixel, or
    // as the host leaves beside the shade's grip, whichever is less.
    void SetDrawerWidth(float width);
    float DrawerWidth() const { return width_; }
    // The width of shade the drawer never covers; 0 (the default) lets it cover the host.
    void SetShadeGrip(int width);
    int ShadeGrip() const { return grip_; }

    void Open();
    void Close();
    void Toggle();

    // True from the start of an opening until the start of a closing.
    bool IsOpen() const { return state_ == State::Opening || state_ == State::Open; }
    // True while any part of the drawer is on screen or about to be: from StartShowing to Hidden.
    bool IsShowing() const { return state_ != State::Closed; }
    bool IsAnimating() const;
    // How far the drawer is out: 0 hidden, 1 fully open.
    qreal Openness() const { return openness_; }

    // The shade that covers the host behind the drawer (a sibling of the drawer).
    QWidget* Shade() const { return shade_; }

signals:
    void StartShowing();
    void Shown();
    void StartHiding();
    void Hidden();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class State { Closed, Opening, Open, Closing };

    // The whole pixels the drawer takes in its host now.
    int shownWidth() const;
    void setOpenness(qreal openness);
    void placeWidgets();
    void slideTo(qreal target);
    void onSlideFinished();
    void beginShowing();
    void finishHiding();
    void setState(State state);
    bool shadeMouseEvent(QEvent* event);
    void paintShade();
    void giveFocusBack();

    QWidget* host_;
    QWidget* shade_;
    QVariantAnimation* slide_;
    QShortcut* escape_;
    QPointer<QAbstractButton> master_;
    QMetaObject::Connection masterConnection_;
    // Where the focus was as the drawer began to open.
    QPointer<QWidget> focusBefore_;

    State state_ = State::Closed;
    float width_ = kDefaultWidth;
    int grip_ = 0;
    qreal openness_ = 0.0;

    bool shadePressed_ = false;
    bool dragging_ = false;
    QPointF pressPos_;
    qreal pressOpenness_ = 0.0;
};
