/*
 * Tests that a SwipeRecognizer watching one area turns quick, mostly horizontal drags into exactly
 * one SwipedLeft or SwipedRight signal, and leaves other input alone. Each test gets a fresh
 * window from init(): a watched area holding a button, slider, scroll bar, toggle switch and plain
 * label, and an unwatched label beside it. The spies on both signals are made after Watch(). Each
 * test drives the pointer through drag(), or sends touch events to the window, and then counts the
 * spies. cleanup() drops the spies before the recognizer and the recognizer before the window.
 */
#include "widgets/input/SwipeRecognizer.h"

#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/ToggleSwitch.h"

#include <QLabel>
#include <QPointingDevice>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <memory>

namespace {

// One pointer step of a gesture: where it goes, relative to the press, and how long after the
// step before it.
struct Step {
    // Offset from the press point, not from the previous step, so the last step gives the whole
    // travel at release.
    QPoint offset;
    // Delay QTest waits before sending this move, which sets how fast the gesture looks.
    int ms;
};

} // namespace

// Needed so QTest::addColumn and QFETCH can carry a list of steps as test data.
Q_DECLARE_METATYPE(QList<Step>)

class SwipeRecognizerTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        window_->resize(600, 420);
        area_ = new QWidget(window_.get());
        // The area stops at x 450, so outside_ at x 460 lies beside the watched area, not in it.
        area_->setGeometry(0, 0, 450, 420);
        button_ = new QPushButton("タイル", area_);
        button_->setGeometry(10, 10, 400, 60);
        slider_ = new QSlider(Qt::Horizontal, area_);
        slider_->setGeometry(10, 90, 300, 20);
        scrollBar_ = new QScrollBar(Qt::Horizontal, area_);
        scrollBar_->setGeometry(10, 120, 300, 16);
        toggle_ = new ToggleSwitch(area_);
        toggle_->setGeometry(10, 150, 69, 27);
        plain_ = new QLabel("ここでスワイプ", area_);
        plain_->setGeometry(10, 200, 400, 200);
        outside_ = new QLabel("外", window_.get());
        outside_->setGeometry(460, 0, 140, 420);

        // Made after the widgets and before show(), so Watch() sees a complete tree; the spies
        // must come after it, since they connect to this object.
        swipes_ = std::make_unique<SwipeRecognizer>();
        swipes_->Watch(area_);
        left_ = std::make_unique<QSignalSpy>(swipes_.get(), &SwipeRecognizer::SwipedLeft);
        right_ = std::make_unique<QSignalSpy>(swipes_.get(), &SwipeRecognizer::SwipedRight);

        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    }
    void cleanup() {
        // Spies go first because they hold connections to the recognizer, and the recognizer goes
        // before the window whose area it watches.
        left_.reset();
        right_.reset();
        swipes_.reset();
        window_.reset();
    }

    void gestures_data() {
        QTest::addColumn<QString>("startOn");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("sensitivity");
        QTest::addColumn<QString>("expected");

        // About 120 px in 90 ms with 4 px of drift: fast, long and flat enough to count at
        // sensitivity 80.
        const QList<Step> leftFlick{{{-40, 0}, 30}, {{-80, 2}, 30}, {{-120, 4}, 30}};
        const QList<Step> rightFlick{{{40, 0}, 30}, {{80, -2}, 30}, {{120, -4}, 30}};

        QTest::newRow("left flick") << "plain" << leftFlick << 80 << "left";
        QTest::newRow("right flick") << "plain" << rightFlick << 80 << "right";
        QTest::newRow("flick without moves in between")
            << "plain" << QList<Step>{{{-130, 0}, 100}} << 80 << "left";
        // The same 120 px as a flick, but over 900 ms, so speed and not only distance decides.
        QTest::newRow("slow drag")
            << "plain" << QList<Step>{{{40, 0}, 300}, {{80, 0}, 300}, {{120, 0}, 300}} << 80
            << "none";
        QTest::newRow("short jitter")
            << "plain" << QList<Step>{{{3, 2}, 20}, {{-2, 1}, 20}, {{4, 0}, 20}} << 80 << "none";
        // With sensitivity 80, the travel needed is at least 80 px, as the next row shows.
        QTest::newRow("79 px is too short")
            << "plain" << QList<Step>{{{40, 0}, 30}, {{79, 0}, 30}} << 80 << "none";
        QTest::newRow("80 px is enough")
            << "plain" << QList<Step>{{{40, 0}, 30}, {{80, 0}, 30}} << 80 << "right";
        QTest::newRow("mostly vertical")
            << "plain" << QList<Step>{{{20, 60}, 30}, {{90, 150}, 30}} << 80 << "none";
        // Drift of 60 px on 120 px of travel is exactly half and still counts; the next row's 62
        // px is past half and does not.
        QTest::newRow("slanting, within half the travel")
            << "plain" << QList<Step>{{{-60, 25}, 30}, {{-120, 60}, 30}} << 80 << "left";
        QTest::newRow("slanting, beyond half the travel")
            << "plain" << QList<Step>{{{-60, 30}, 30}, {{-120, 62}, 30}} << 80 << "none";
        // Ends 10 px from the press even though it went 150 px out, so the travel at release is
        // what counts.
        QTest::newRow("there and back again")
            << "plain" << QList<Step>{{{150, 0}, 40}, {{-10, 0}, 40}} << 80 << "none";
        // A 900 ms near-rest followed by 128 px in 120 ms still swipes, so a slow start does not
        // spoil a fast finish.
        QTest::newRow("rest a while, then flick")
            << "plain" << QList<Step>{{{2, 1}, 900}, {{60, 0}, 60}, {{130, 0}, 60}} << 80
            << "right";
        // The right flick's 116 px falls short of 150.
        QTest::newRow("a higher sensitivity asks for more travel")
            << "plain" << rightFlick << 150 << "none";
        QTest::newRow("a lower sensitivity asks for less")
            << "plain" << QList<Step>{{{50, 0}, 40}} << 40 << "right";
        // Controls that drag sideways themselves block a swipe, but a push button does not.
        QTest::newRow("starting on a slider") << "slider" << leftFlick << 80 << "none";
        QTest::newRow("starting on a scroll bar") << "scrollBar" << rightFlick << 80 << "none";
        QTest::newRow("starting on a toggle switch") << "toggle" << rightFlick << 80 << "none";
        QTest::newRow("starting outside the watched area")
            << "outside" << leftFlick << 80 << "none";
        QTest::newRow("starting on a button") << "button" << leftFlick << 80 << "left";
    }
    void gestures() {
        QFETCH(QString, startOn);
        QFETCH(QList<Step>, steps);
        QFETCH(int, sensitivity);
        QFETCH(QString, expected);

        QWidget* target = widgetNamed(startOn);
        swipes_->SetSensitivity(sensitivity);
        // Starts at the centre of the chosen widget, and each row expects at most one signal on
        // each side.
        drag(target, target->rect().center(), steps);

        QCOMPARE(left_->count(), expected == "left" ? 1 : 0);
        QCOMPARE(right_->count(), expected == "right" ? 1 : 0);
    }

    void swipeStartingOnAButtonDoesNotClickIt() {
        QSignalSpy clicks(button_, &QPushButton::clicked);
        // Wide enough that the swipe ends on the button, where a release would click.
        const QPoint start(300, 30);
        QTest::mousePress(button_, Qt::LeftButton, {}, start);
        // Shows the press really reached the button, so the checks below prove the recognizer
        // undid it.
        QVERIFY(button_->isDown());
        QTest::mouseMove(button_, start + QPoint(-50, 0), 40);
        QTest::mouseMove(button_, start + QPoint(-100, 0), 40);
        QTest::mouseRelease(button_, Qt::LeftButton, {}, start + QPoint(-100, 0), 40);
        QCoreApplication::processEvents();

        QCOMPARE(left_->count(), 1);
        QCOMPARE(clicks.count(), 0);
        // The button must not be left looking pressed after a swipe took over the press.
        QVERIFY(!button_->isDown());

        // The button is none the worse for it.
        QTest::mouseClick(button_, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    // A swipe that starts and ends on a control clicks it no more than one that leaves it,
    // whatever kind of control it is; a plain click still clicks.
    void swipeStartingAndEndingOnAControlClicksNothing_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("clicks");
        const QList<Step> flick{{{-50, 0}, 40}, {{-100, 0}, 40}};
        QTest::newRow("push button, swiped") << "button" << flick << 0;
        QTest::newRow("clickable label, swiped") << "label" << flick << 0;
        QTest::newRow("push button, clicked") << "button" << QList<Step>{} << 1;
        QTest::newRow("clickable label, clicked") << "label" << QList<Step>{} << 1;
    }
    void swipeStartingAndEndingOnAControlClicksNothing() {
        QFETCH(QString, control);
        QFETCH(QList<Step>, steps);
        QFETCH(int, clicks);
        // Made after Watch() and after plain_, so it lies on top of plain_ and must still be
        // followed as a later child of the watched area.
        auto* label = new ClickableLabel(area_);
        label->setText("制作");
        label->setGeometry(10, 250, 400, 30);
        label->show();
        QSignalSpy buttonClicks(button_, &QPushButton::clicked);
        QSignalSpy labelClicks(label, &ClickableLabel::clicked);
        // Picks both the widget and its spy together so each row checks the control it dragged.
        QWidget* target = control == "button" ? static_cast<QWidget*>(button_) : label;
        QSignalSpy& spy = control == "button" ? buttonClicks : labelClicks;

        // Wide enough that the swipe ends on the control, where a release would click.
        drag(target, QPoint(300, 15), steps);
        QCOMPARE(spy.count(), clicks);
        // An empty step list is a plain press and release, so no swipe is expected then.
        QCOMPARE(left_->count(), steps.isEmpty() ? 0 : 1);
        QVERIFY(!button_->isDown());

        // The control is none the worse for it.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(100, 15));
        QCOMPARE(spy.count(), clicks + 1);
    }

    // Any widget can say that it answers horizontal drags itself; a drag on it, or on anything
    // inside it, is then no swipe.
    void aWidgetThatTakesHorizontalDragsStartsNoSwipe() {
        // strip sits inside plain_; inside covers its top 50 px and strip's own area is below
        // that.
        auto* strip = new QWidget(plain_);
        strip->setGeometry(0, 0, 400, 100);
        auto* inside = new QLabel("中", strip);
        inside->setGeometry(0, 0, 400, 50);
        strip->show();
        drag(inside, QPoint(300, 20), {{{-60, 0}, 30}, {{-130, 0}, 30}});
        // Without the property, a drag on the nested label still swipes, so the second half tests
        // the property alone.
        QCOMPARE(left_->count(), 1);

        strip->setProperty(SwipeRecognizer::kTakesHorizontalDrags, true);
        // Both drags, one on a child of the marked widget and one on the widget itself, must add
        // nothing.
        drag(inside, QPoint(300, 20), {{{-60, 0}, 30}, {{-130, 0}, 30}});
        drag(strip, QPoint(300, 70), {{{-60, 0}, 30}, {{-130, 0}, 30}});
        QCOMPARE(left_->count(), 1);
    }

    void clickAndSmallWobbleStillClick_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::newRow("click") << QList<Step>{};
        QTest::newRow("wobble") << QList<Step>{{{6, 3}, 30}, {{-4, 2}, 30}};
        // 100 px over 800 ms is too slow to swipe, and it ends at x 200, still on the button, so
        // it clicks.
        QTest::newRow("slow long drag on the button")
            << QList<Step>{{{60, 0}, 400}, {{100, 0}, 400}};
    }
    void clickAndSmallWobbleStillClick() {
        QFETCH(QList<Step>, steps);
        QSignalSpy clicks(button_, &QPushButton::clicked);
        drag(button_, QPoint(100, 30), steps);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(left_->count() + right_->count(), 0);
    }

    void sliderStillDragsNormally() {
        slider_->setRange(0, 100);
        slider_->setValue(0);
        // Spell out the style option: the slider's own is protected.
        QStyleOptionSlider option;
        option.initFrom(slider_);
        option.orientation = Qt::Horizontal;
        option.minimum = 0;
        option.maximum = 100;
        option.sliderPosition = 0;
        const QRect grip = slider_->style()->subControlRect(QStyle::CC_Slider, &option,
                                                            QStyle::SC_SliderHandle, slider_);
        const QPoint start = grip.center();
        // 200 px right on a 300 px slider should carry it past the middle, and the slider must get
        // that drag rather than the recognizer.
        drag(slider_, start, {{{100, 0}, 30}, {{200, 0}, 30}});
        // Shows the value reached on failure.
        QVERIFY2(slider_->value() > 50, qPrintable(QString::number(slider_->value())));
        QCOMPARE(left_->count() + right_->count(), 0);
    }

    void followsWidgetsAddedLaterAndMovedElsewhere() {
        auto* list = new QWidget(area_);
        list->setGeometry(0, 0, 300, 300);
        // Moves watching from the whole area to list alone, so the rest of the area should stop
        // reporting swipes.
        swipes_->Unwatch(area_);
        swipes_->Watch(list);

        // Created after Watch(list), so the recognizer has to pick up children added later.
        auto* later = new QPushButton("後から", list);
        later->setGeometry(10, 10, 250, 40);
        later->show();
        drag(later, QPoint(200, 20), {{{-120, 0}, 60}});
        QCOMPARE(left_->count(), 1);

        // Into another part of the window, as the settings list moves into the drawer.
        auto* drawerLike = new QWidget(window_.get());
        drawerLike->setGeometry(0, 0, 300, 400);
        // list leaves area_ for a sibling of it; swipes on its children must still be reported
        // there.
        list->setParent(drawerLike);
        list->show();
        drawerLike->show();
        drag(later, QPoint(100, 20), {{{120, 0}, 60}});
        QCOMPARE(right_->count(), 1);

        // The rest of the old area is no longer watched.
        drag(plain_, QPoint(300, 100), {{{-120, 0}, 60}});
        QCOMPARE(left_->count(), 1);

        // After the watched widget is deleted, a drag elsewhere must neither signal nor fail.
        delete list;
        drag(plain_, QPoint(300, 100), {{{-120, 0}, 60}});
        QCOMPARE(left_->count(), 1);
    }

    void fingerSwipeOnATouchWidget() {
        // A widget that takes touch events itself gets no mouse events made up for them.
        class TouchPad : public QWidget {
        public:
            using QWidget::QWidget;
            int touches = 0;

        protected:
            // Accepting every touch event means Qt makes no mouse events from the touches, so any
            // swipe must come from touch input itself.
            bool event(QEvent* e) override {
                if (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate ||
                    e->type() == QEvent::TouchEnd) {
                    ++touches;
                    e->accept();
                    return true;
                }
                return QWidget::event(e);
            }
        };
        auto* pad = new TouchPad(plain_);
        pad->setAttribute(Qt::WA_AcceptTouchEvents);
        pad->setGeometry(0, 0, 400, 200);
        pad->show();
        // Qt keeps a registered device until it is deleted.
        const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
        QPointingDevice* screen = device.get();

        // Touch points are given in window coordinates, so the start inside the pad is mapped up
        // to the window.
        const QPoint start = pad->mapTo(window_.get(), QPoint(300, 100));
        QTest::touchEvent(window_.get(), screen).press(0, start, window_.get());
        QTest::touchEvent(window_.get(), screen).move(0, start + QPoint(-60, 0), window_.get());
        QTest::touchEvent(window_.get(), screen).move(0, start + QPoint(-140, 3), window_.get());
        QTest::touchEvent(window_.get(), screen).release(0, start + QPoint(-140, 3), window_.get());
        QCoreApplication::processEvents();

        // At least three touch events shows the pad itself took the begin, the updates and the
        // end.
        QVERIFY(pad->touches >= 3);
        QCOMPARE(left_->count(), 1);
        QCOMPARE(right_->count(), 0);

        // Two fingers are a pinch, never a swipe.
        QTest::touchEvent(window_.get(), screen).press(0, start, window_.get());
        // A second finger joins while the first is travelling; the left count must stay at 1.
        QTest::touchEvent(window_.get(), screen)
            .move(0, start + QPoint(-140, 0), window_.get())
            .press(1, start + QPoint(0, 40), window_.get());
        QTest::touchEvent(window_.get(), screen)
            .release(0, start + QPoint(-140, 0), window_.get())
            .release(1, start + QPoint(0, 40), window_.get());
        QCoreApplication::processEvents();
        QCOMPARE(left_->count(), 1);
    }

private:
    QWidget* widgetNamed(const QString& name) const {
        if (name == "plain")
            return plain_;
        if (name == "slider")
            return slider_;
        if (name == "scrollBar")
            return scrollBar_;
        if (name == "toggle")
            return toggle_;
        if (name == "button")
            return button_;
        // Any name not matched above, such as "outside", gives the unwatched label.
        return outside_;
    }

    // Press at `start` on `target`, move through `steps` and release at the last one. Events go
    // to `target` throughout, as they do to the widget that took the press.
    static void drag(QWidget* target, QPoint start, const QList<Step>& steps) {
        QTest::mousePress(target, Qt::LeftButton, {}, start);
        QPoint at = start;
        for (const Step& step : steps) {
            at = start + step.offset;
            QTest::mouseMove(target, at, step.ms);
        }
        // With no steps, the 20 ms delay makes a plain click; after moves, 1 ms keeps the last
        // step's timing as the gesture's end.
        QTest::mouseRelease(target, Qt::LeftButton, {}, at, steps.isEmpty() ? 20 : 1);
        QCoreApplication::processEvents(); // the signals come from the event loop
    }

    // Owns the window and with it every widget below; those raw pointers are valid only between
    // init() and cleanup().
    std::unique_ptr<QWidget> window_;
    QWidget* area_ = nullptr;
    QPushButton* button_ = nullptr;
    QSlider* slider_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    ToggleSwitch* toggle_ = nullptr;
    QLabel* plain_ = nullptr;
    QLabel* outside_ = nullptr;
    std::unique_ptr<SwipeRecognizer> swipes_;
    // Held by pointer so cleanup() can drop them before the recognizer they watch.
    std::unique_ptr<QSignalSpy> left_;
    std::unique_ptr<QSignalSpy> right_;
};

QTEST_MAIN(SwipeRecognizerTest)
#include "SwipeRecognizerTest.moc"
