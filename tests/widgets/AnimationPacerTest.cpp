/*
 * Tests AnimationPacer, which ties a QVariantAnimation to the widget it shows in. While that
 * widget, a parent of it, or its window is hidden or minimised, the pacer holds the run: the
 * animation is paused and emits no values, yet the pacer reports it running and keeps counting its
 * time. A ManualAnimationDriver, made afresh in init and dropped in cleanup, moves the animation
 * clock by hand so times are exact; one test drops it to run on the real clock. Scene gives a
 * window, a page and a child widget to hide at each level, and Counted counts the values an
 * animation emits.
 */
#include "widgets/animation/AnimationPacer.h"

#include "ManualAnimationDriver.h"
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>

// Animations held while nobody can see them: no ticks, yet running, on time, and in phase.

namespace {

// A window with a page holding the widget the animation shows in.
struct Scene {
    // Shown at construction; each test waits for the window to be exposed before starting a run,
    // so the run begins unheld.
    Scene() {
        window.resize(200, 150);
        page = new QWidget(&window);
        page->setGeometry(0, 0, 200, 150);
        shownIn = new QWidget(page);
        shownIn->setGeometry(10, 10, 50, 50);
        window.show();
    }
    QWidget window;
    QWidget* page;
    QWidget* shownIn;
};

// 0 to 1000 over `ms`, counting the values it is given.
struct Counted {
    explicit Counted(int ms, int loops = 1) {
        animation.setStartValue(0.0);
        animation.setEndValue(1000.0);
        animation.setDuration(ms);
        animation.setLoopCount(loops);
        // Every valueChanged bumps the count, the final value at the end included, so tests
        // compare counts before and after rather than exact totals.
        QObject::connect(&animation, &QVariantAnimation::valueChanged, [this] { ++values; });
    }
    QVariantAnimation animation;
    int values = 0;
};

} // namespace

class AnimationPacerTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ManualAnimationDriver> driver;

private slots:
    void init() { driver = std::make_unique<ManualAnimationDriver>(); }
    void cleanup() { driver.reset(); }

    void anUnseenRunIsHeldAndEndsOnTime_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("its widget hidden") << 0;
        QTest::newRow("its page hidden") << 1;
        QTest::newRow("its window hidden") << 2;
        QTest::newRow("its window minimised") << 3;
        QTest::newRow("its window minimised, then hidden") << 4;
    }
    void anUnseenRunIsHeldAndEndsOnTime() {
        QFETCH(int, how);
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        Counted run(300);
        auto* pacer = new AnimationPacer(&run.animation, scene.shownIn);
        QSignalSpy finished(&run.animation, &QAbstractAnimation::finished);
        run.animation.start();
        // 96 ms of driver time gives several ticks, so more than 3 values shows the run ticks
        // while it is seen.
        driver->advanceBy(96);
        QVERIFY(run.values > 3);
        QVERIFY(!pacer->Held());

        switch (how) {
        case 0:
            scene.shownIn->hide();
            break;
        case 1:
            scene.page->hide();
            break;
        case 2:
            scene.window.hide();
            break;
        default:
            scene.window.showMinimized();
            if (how == 4)
                scene.window.hide();
            break;
        }
        QVERIFY(pacer->Held());
        QCOMPARE(run.animation.state(), QAbstractAnimation::Paused);
        QVERIFY(pacer->Running());
        QVERIFY(AnimationPacer::IsRunning(&run.animation));
        const int valuesWhenHeld = run.values;
        // Held time still advances: CurrentTime must grow by exactly the 96 ms the driver moved,
        // though no value is emitted.
        const int atHold = pacer->CurrentTime();
        driver->advanceBy(96);
        QCOMPARE(run.values, valuesWhenHeld); // nothing ticks
        QCOMPARE(pacer->CurrentTime(), atHold + 96);
        // It ends as its time reaches 300 ms, not before.
        const int left = 300 - pacer->CurrentTime();
        QVERIFY(left > 1);
        driver->advanceBy(left - 1);
        QCOMPARE(finished.count(), 0);
        driver->advanceBy(1);
        QCOMPARE(finished.count(), 1);
        // The one value emitted while held is the end value, 1000.
        QCOMPARE(run.values, valuesWhenHeld + 1); // one wake, at its end
        QCOMPARE(run.animation.currentValue().toDouble(), 1000.0);
        QVERIFY(!pacer->Running());
        QCOMPARE(run.animation.state(), QAbstractAnimation::Stopped);
    }

    // Held and seen again, an endless run is where it would have been had it ticked throughout.
    void anEndlessRunSeenAgainIsInPhase() {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        Counted paced(500, -1);
        Counted ticking(500, -1);
        auto* pacer = new AnimationPacer(&paced.animation, scene.shownIn);
        paced.animation.start();
        ticking.animation.start();
        driver->advanceBy(160);
        scene.page->hide();
        driver->advanceBy(1234);
        QVERIFY(pacer->Held());
        // With 500 ms loops, 160 + 1234 = 1394 ms puts both runs 394 ms into their third loop; the
        // held run's total time modulo 500 must match its ticking twin.
        QCOMPARE(pacer->CurrentTime() % 500, ticking.animation.currentLoopTime());
        scene.page->show();
        QVERIFY(!pacer->Held());
        // Seen again, the paced run jumps to the twin's phase instead of resuming where it was
        // hidden.
        QCOMPARE(paced.animation.currentLoopTime(), ticking.animation.currentLoopTime());
        QCOMPARE(paced.animation.currentValue(), ticking.animation.currentValue());
        driver->advanceBy(100);
        QCOMPARE(paced.animation.currentValue(), ticking.animation.currentValue());
    }

    // Started before its window is first shown, as the game's first glow is.
    void aRunStartedUnseenIsHeldFromItsStart() {
        QWidget window;
        window.resize(100, 100);
        Counted run(200, -1);
        // The window has never been shown, so the run is held from its first start.
        auto* pacer = new AnimationPacer(&run.animation, &window);
        run.animation.start();
        QVERIFY(pacer->Held());
        const int values = run.values;
        driver->advanceBy(80);
        QCOMPARE(run.values, values);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!pacer->Held());
        driver->advanceBy(32);
        QVERIFY(run.values > values);
    }

    // The end of one run may start the next at once, unseen too.
    void aFinishHandlerStartsTheNextRunUnseen() {
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        scene.shownIn->hide();
        Counted run(100);
        auto* pacer = new AnimationPacer(&run.animation, scene.shownIn);
        int runs = 0;
        // Only the first finish restarts the run, so a second finish must end it for good.
        connect(&run.animation, &QAbstractAnimation::finished, this, [&] {
            if (++runs == 1)
                run.animation.start();
        });
        run.animation.start();
        QVERIFY(pacer->Held());
        // 112 ms passes the 100 ms end; the run restarted from within the finish handler is held
        // again, since its widget is still hidden.
        driver->advanceBy(112);
        QCOMPARE(runs, 1);
        QVERIFY(pacer->Held());
        QVERIFY(pacer->Running());
        driver->advanceBy(112);
        QCOMPARE(runs, 2);
        QVERIFY(!pacer->Running());
    }

    // Without a test driver the end comes from a timer on the real clock.
    void onTheRealClockTheEndStillComes() {
        // With the driver gone, animations run on the real clock, and the held run's end has to
        // come from the pacer's own timer.
        driver.reset();
        Scene scene;
        QVERIFY(QTest::qWaitForWindowExposed(&scene.window));
        scene.shownIn->hide();
        Counted run(60);
        auto* pacer = new AnimationPacer(&run.animation, scene.shownIn);
        QSignalSpy finished(&run.animation, &QAbstractAnimation::finished);
        QElapsedTimer clock;
        clock.start();
        run.animation.start();
        QVERIFY(pacer->Held());
        QVERIFY(finished.wait(5000));
        QVERIFY(clock.elapsed() >= 60);
        // At most the values emitted at its start and its end; any more would mean it ticked while
        // held.
        QVERIFY2(run.values <= 2, "no ticks between its start and its end");
        QCOMPARE(run.animation.currentValue().toDouble(), 1000.0);
    }
};

QTEST_MAIN(AnimationPacerTest)
#include "AnimationPacerTest.moc"
