#include "ManualAnimationDriver.h"

#include "widgets/animation/AnimationPacer.h"
#include "widgets/animation/FloatAnimation.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// A target with one float property under a dotted name and one plain one.
// Shown, unless a test hides it: an animation of what cannot be seen does not tick.
class Target : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float PositionX MEMBER positionX)
    Q_PROPERTY(float Softness READ Softness WRITE SetSoftness)
public:
    Target() {
        resize(50, 50);
        show();
        QVERIFY(QTest::qWaitForWindowExposed(this));
    }
    float Softness() const { return softness; }
    void SetSoftness(float value) {
        softness = value;
        ++softnessWrites;
    }
    float positionX = 0.0f;
    float softness = 0.0f;
    int softnessWrites = 0;
};

// An endless pulse of the target's Softness, 0 to 1 and back in a second, shown in `steps`
// steps (0: at frame rate), not yet started.
FloatAnimation* makePulse(Target& target, int steps = 0) {
    auto* animation = new FloatAnimation(&target, &target);
    animation->SetPropertyName(QStringLiteral("Softness"));
    animation->SetStopValue(1.0f);
    animation->SetDuration(0.5f);
    animation->SetAutoReverse(true);
    animation->SetLoop(true);
    animation->SetShownSteps(steps);
    return animation;
}

class FloatAnimationTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ManualAnimationDriver> driver;

private slots:
    void init() { driver = std::make_unique<ManualAnimationDriver>(); }
    void cleanup() { driver.reset(); }

    void endsExactlyOnTheStopValueFromTheCurrentOne() {
        Target target;
        FloatAnimation animation(&target, &target);
        animation.SetPropertyName(QStringLiteral("Position.X"));
        animation.SetStartFromCurrent(true);
        animation.SetInterpolation(FloatAnimation::Interpolation::Quartic);
        animation.SetDuration(0.3f);
        // Values whose difference float arithmetic cannot add back exactly.
        target.positionX = 0.1f;
        animation.SetStopValue(0.3f);
        QSignalSpy finished(&animation, &FloatAnimation::Finish);
        animation.Start();
        QCOMPARE(finished.count(), 0);
        driver->advanceBy(150);
        const float t = 0.5f;
        QVERIFY(std::abs(target.positionX - (0.1f + 0.2f * t * t * t * t)) < 0.01f);
        driver->advanceBy(200);
        QCOMPARE(finished.count(), 1);
        QVERIFY(target.positionX == 0.3f);
        QVERIFY(!animation.Running());
    }

    void aFinishHandlerMayStartTheNextRun() {
        Target target;
        FloatAnimation animation(&target, &target);
        animation.SetPropertyName(QStringLiteral("Softness"));
        animation.SetDuration(0.1f);
        animation.SetStopValue(1.0f);
        int runs = 0;
        connect(&animation, &FloatAnimation::Finish, this, [&] {
            if (++runs == 1) {
                animation.SetStopValue(2.0f);
                animation.SetStartValue(1.0f);
                animation.Start();
                QVERIFY(animation.Running());
            }
        });
        animation.Start();
        driver->advanceBy(500);
        QCOMPARE(runs, 2);
        QCOMPARE(target.softness, 2.0f);
    }

    void stoppingAnEndlessPulseIsNoFinishAndDestroyingOneIsSafe() {
        Target target;
        FloatAnimation* animation = makePulse(target);
        QSignalSpy finished(animation, &FloatAnimation::Finish);
        animation->SetEnabled(true);
        driver->advanceBy(1300); // up, down, and partly up again
        QVERIFY(animation->Running());
        QVERIFY(target.softness > 0.4f && target.softness < 0.8f);
        animation->Stop();
        QCOMPARE(finished.count(), 0);
        animation->Start();
        driver->advanceBy(100);
        delete animation; // running: its end must not reach a half-destroyed object
        QCOMPARE(finished.count(), 0);
    }

    // A pulse shown in twelve steps wakes once per step that changes, 24 times a second, yet
    // shows at every frame the step of its time, as one ticking at frame rate does.
    void aPulseShownInStepsWakesOncePerStep() {
        Target stepped;
        Target ticking;
        auto pulse = [](Target& target, int steps) {
            FloatAnimation* animation = makePulse(target, steps);
            animation->Start();
            return animation;
        };
        FloatAnimation* paced = pulse(stepped, 12);
        pulse(ticking, 0);
        driver->advanceBy(16);
        stepped.softnessWrites = ticking.softnessWrites = 0;
        for (int frame = 0; frame < 125; ++frame) { // two seconds at 16 ms a frame
            driver->advanceBy(16);
            // Linear, up and down in a second.
            const int t = paced->Pacer()->CurrentTime() % 1000;
            const float expected = static_cast<float>(t < 500 ? t : 1000 - t) / 500.0f;
            QCOMPARE(std::lround(stepped.softness * 12), std::lround(expected * 12));
        }
        QVERIFY(paced->Running());
        QVERIFY2(ticking.softnessWrites >= 120, "the one at frame rate ticked every frame");
        QVERIFY2(stepped.softnessWrites >= 46 && stepped.softnessWrites <= 50,
                 qPrintable(QString("%1 wakes in 2 s").arg(stepped.softnessWrites)));
    }

    // Hidden, a pulse does not tick; shown again it has the value it would have had.
    void aPulseHiddenAWhileComesBackInPhase() {
        Target hidden;
        Target shown;
        for (Target* target : {&hidden, &shown})
            makePulse(*target)->Start();
        driver->advanceBy(200);
        hidden.hide();
        QCoreApplication::processEvents();
        const int writes = hidden.softnessWrites;
        driver->advanceBy(1337);
        QCOMPARE(hidden.softnessWrites, writes);
        hidden.show();
        // Qt starts one animation's time a frame's fraction off another's; within 3 ms.
        QVERIFY2(std::abs(hidden.softness - shown.softness) <= 0.006f,
                 qPrintable(QString("%1 against %2").arg(hidden.softness).arg(shown.softness)));
    }

    void aHiddenWidgetIsNotAnimated() {
        Target target;
        target.hide();
        FloatAnimation animation(&target, &target);
        animation.SetPropertyName(QStringLiteral("Softness"));
        animation.SetStopValue(1.0f);
        animation.Start();
        QVERIFY(!animation.Running());
        target.setVisible(true);
        animation.Start();
        QVERIFY(animation.Running());
    }
};

QTEST_MAIN(FloatAnimationTest)
#include "FloatAnimationTest.moc"
