#include "ManualAnimationDriver.h"

#include "widgets/FloatAnimation.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

// A target with one float property under a dotted name and one plain one.
class Target : public QWidget {
    Q_OBJECT
    Q_PROPERTY(float PositionX MEMBER positionX)
    Q_PROPERTY(float Softness MEMBER softness)
public:
    float positionX = 0.0f;
    float softness = 0.0f;
};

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
        auto* animation = new FloatAnimation(&target, &target);
        animation->SetPropertyName(QStringLiteral("Softness"));
        animation->SetStopValue(1.0f);
        animation->SetDuration(0.5f);
        animation->SetAutoReverse(true);
        animation->SetLoop(true);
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
