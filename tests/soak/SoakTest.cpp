/*
 * Runs the game's two windows under a seeded stream of random input until a target number of
 * events has been sent or an invariant breaks. The test fails on a broken invariant, and also on
 * any warning, critical or fatal message logged while the stream runs. A message handler collects
 * those messages into a shared list and passes every message on to the handler it replaced. It is
 * removed again before the results are judged. The seed and the length come from the environment,
 * so a failing run can be replayed, and the actions that led to the fault or the first warning are
 * printed with it.
 */
#include "GameInvariants.h"
#include "ManualAnimationDriver.h"
#include "RandomInput.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"

#include <QElapsedTimer>
#include <QtTest>
#include <chrono>

namespace {

// Every warning Qt or the game prints during the soak; each one is a fault.
QStringList warnings;
// The handler that keepWarnings displaced; messages are forwarded to it only when it is not null.
QtMessageHandler previousHandler = nullptr;

// The headless platform the soak runs on cannot raise windows or grab the keyboard and says so
// each time; that is the platform's limit, not the game's.
bool platformLimit(const QString& message) {
    return message.startsWith(QLatin1String("This plugin does not support"));
}

void keepWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Platform-limit messages are dropped entirely: neither counted nor forwarded to the earlier
    // handler.
    if (platformLimit(message))
        return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        warnings.push_back(message);
    if (previousHandler != nullptr)
        previousHandler(type, context, message);
}

std::uint64_t seedFromEnvironment() {
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("SOAK_SEED").toULongLong(&ok);
    if (ok)
        return seed;
    // Without a parseable SOAK_SEED the seed comes from the steady clock, so each such run
    // differs; the first qInfo line prints it for a replay.
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

qint64 eventsFromEnvironment() {
    bool ok = false;
    const qint64 events = qEnvironmentVariable("SOAK_EVENTS").toLongLong(&ok);
    // A missing, unparseable, zero or negative SOAK_EVENTS falls back to 3000 events.
    return ok && events > 0 ? events : 3000;
}

} // namespace

// A long random stream of real input to both windows, with the game's invariants checked after
// every step. SOAK_SEED replays a run (the seed is printed first), SOAK_EVENTS sets its length,
// SOAK_TRACE=1 prints every action.
class SoakTest : public QObject {
    Q_OBJECT

private slots:
    void randomInputKeepsTheGameWhole() {
        const std::uint64_t seed = seedFromEnvironment();
        const qint64 target = eventsFromEnvironment();
        qInfo("soak: seed %llu, %lld events (replay: SOAK_SEED=%llu SOAK_EVENTS=%lld)",
              static_cast<unsigned long long>(seed), static_cast<long long>(target),
              static_cast<unsigned long long>(seed), static_cast<long long>(target));

        ManualAnimationDriver clock;
        TForm1 form;
        TForm2 about;
        form.Form2 = &about;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));

        warnings.clear();
        // Installed only after the window is shown and active, so messages from setting up the
        // window are not counted as faults.
        previousHandler = qInstallMessageHandler(keepWarnings);
        GameInvariants invariants(form, clock, RandomInput::kLongestFrameMs);
        // The invariants must already hold before any input, so a later fault belongs to the
        // random stream.
        QCOMPARE(invariants.Check(), QString());
        RandomInput input(form, about, clock, invariants, seed);
        input.SetTrace(qEnvironmentVariableIntValue("SOAK_TRACE") != 0);

        QElapsedTimer wall;
        wall.start();
        qsizetype warningsSeen = 0;
        QString warningAt;
        qint64 nextReport = 10000;
        // One Step can send several events, so the final count may overshoot the target; the loop
        // stops at the first fault.
        while (input.EventsSent() < target && input.Fault().isEmpty()) {
            input.Step();
            if (input.EventsSent() >= nextReport) {
                qInfo("soak: %lld events, %.0f s", static_cast<long long>(input.EventsSent()),
                      static_cast<double>(wall.elapsed()) / 1000.0);
                nextReport += 10000;
            }
            // The recent actions are captured only at the first step that raised the warning
            // count, so the report shows what led to the first warning, not the last.
            if (warnings.size() > warningsSeen && warningAt.isEmpty())
                warningAt = input.RecentActions().join(QLatin1Char('\n'));
            warningsSeen = warnings.size();
        }
        qInstallMessageHandler(previousHandler);

        qInfo("soak: %lld events in %lld actions, %d new games, %d solved on purpose (%d of them "
              "full scrambles), %lld ms of animation time, %.1f s; seed %llu",
              static_cast<long long>(input.EventsSent()), static_cast<long long>(input.Actions()),
              input.NewGames(), input.SolvedGames(), input.FullScramblesSolved(),
              static_cast<long long>(input.AnimationMilliseconds()),
              static_cast<double>(wall.elapsed()) / 1000.0, static_cast<unsigned long long>(seed));
        if (!input.Fault().isEmpty()) {
            qInfo("soak: the last actions:\n%s",
                  qPrintable(input.RecentActions().join(QLatin1Char('\n'))));
            QFAIL(qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(input.Fault())));
        }
        if (!warnings.isEmpty()) {
            qInfo("soak: the actions up to the first warning:\n%s", qPrintable(warningAt));
            QFAIL(qPrintable(QStringLiteral("seed %1: %2 warnings, the first: %3")
                                 .arg(seed)
                                 .arg(warnings.size())
                                 .arg(warnings.first())));
        }
        // A run that never started a new game fails, even when no fault or warning was seen.
        QVERIFY(input.NewGames() > 0);
    }
};

QTEST_MAIN(SoakTest)
#include "SoakTest.moc"
