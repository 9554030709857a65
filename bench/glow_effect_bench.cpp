// What a glow costs: one animation frame (softness step change and repaint of the halo), building
// a halo (render the target, blur, paint), and the CPU of a whole process whose only activity is
// the pulsing "new game" glow. Runs headless unless QT_QPA_PLATFORM says otherwise; for figures
// that include talking to an X server run it as
//   QT_QPA_PLATFORM=xcb xvfb-run -a build/release/bench/glow_effect_bench
// GLOW_IDLE_SECONDS sets how long each idle measurement runs (default 5). Under callgrind, the
// frame benchmark counts instructions only in its frames:
//   valgrind --tool=callgrind --collect-atstart=no build/release/bench/glow_effect_bench
//       --benchmark_filter=NewGameGlowFrame_Window
// and frames_counted gives the frames they were spent on.
#include "BenchWindow.h"
#include "GlowEffectProbe.h"
#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/effects/GlowEffect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsDropShadowEffect>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>
#include <sys/resource.h>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT
#endif

namespace {

const QColor kTurquoise(0, 206, 209);

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void RunEventLoopFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int IdleSeconds() {
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("GLOW_IDLE_SECONDS", &ok);
    return ok && seconds > 0 ? seconds : 5;
}

// Counts paint events, to tell how often the halo really reached the screen.
// The title screen's list: the 391x73 "new game" button among others in a scroll area.
struct NewGameList {
    NewGameList() {
        window.resize(431, 480);
        auto* layout = new QVBoxLayout(&window);
        auto* scroll = new QScrollArea(&window);
        layout->addWidget(scroll);
        auto* content = new QWidget;
        content->setFixedSize(431, 600);
        newGame = new QPushButton(QStringLiteral("新しいゲーム"), content);
        newGame->setGeometry(20, 24, 391, 73);
        for (int i = 0; i < 4; ++i) {
            auto* other = new QPushButton(QStringLiteral("設定 %1").arg(i + 1), content);
            other->setGeometry(20, 130 + i * 100, 391, 73);
        }
        scroll->setWidget(content);
        host = content;
        window.show();
        RunEventLoopFor(200);
    }
    QWidget window;
    QWidget* host = nullptr;
    QPushButton* newGame = nullptr;
};

// The game page: a toolbar with a tool button and sixteen tiles, on a transparent background.
struct GamePage {
    GamePage() {
        window.resize(451, 456);
        page = new QWidget(&window);
        page->setGeometry(20, 20, 411, 416);
        auto* toolbar = new QWidget(page);
        toolbar->setGeometry(0, 0, 411, 48);
        tool = new QToolButton(toolbar);
        tool->setGeometry(0, 1, 48, 45);
        tool->setText(QStringLiteral("≡"));
        for (int i = 0; i < 16; ++i) {
            auto* tile = new QPushButton(QString::number(i + 1), page);
            tile->setGeometry(4 + (i % 4) * 102, 56 + (i / 4) * 90, 99, 85);
        }
        window.show();
        RunEventLoopFor(200);
    }
    QWidget window;
    QWidget* page = nullptr;
    QToolButton* tool = nullptr;
};

void WarmAllSteps(GlowEffect& glow, QWidget* host) {
    // Read again before the first of these frames.
    glow.LookChanged();
    for (int step = 0; step <= GlowEffect::kSoftnessSteps; ++step) {
        glow.SetSoftness(static_cast<float>(step) / GlowEffect::kSoftnessSteps);
        host->repaint(glow.HaloGeometry());
    }
}

// One frame of the pulse once every step's halo is built: the step changes and the halo's area
// is repainted through the window's backing store, as the animation timer would cause.
void BM_GlowFrame(benchmark::State& state) {
    NewGameList list;
    auto* glow = new GlowEffect(list.newGame);
    glow->SetGlowColor(kTurquoise);
    WarmAllSteps(*glow, list.host);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % (GlowEffect::kSoftnessSteps + 1);
        glow->SetSoftness(static_cast<float>(step) / GlowEffect::kSoftnessSteps);
        list.host->repaint(glow->HaloGeometry());
    }
    state.counters["halos_built"] = GlowEffectProbe::HalosBuilt(*glow);
}
BENCHMARK(BM_GlowFrame)->Unit(benchmark::kMicrosecond);

// The same frame done by Qt's own drop shadow effect, which renders and blurs every time.
void BM_DropShadowFrameForComparison(benchmark::State& state) {
    NewGameList list;
    auto* shadow = new QGraphicsDropShadowEffect;
    shadow->setOffset(0, 0);
    shadow->setColor(kTurquoise);
    list.newGame->setGraphicsEffect(shadow);
    const QRect area = list.newGame->geometry().adjusted(-20, -20, 20, 20);
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % (GlowEffect::kSoftnessSteps + 1);
        shadow->setBlurRadius(step * 2.0);
        list.host->repaint(area);
    }
}
BENCHMARK(BM_DropShadowFrameForComparison)->Unit(benchmark::kMicrosecond);

// Building a halo from scratch: render the target, blur, colour, and paint it.
void BM_BuildHalo(benchmark::State& state, bool page, float softness) {
    std::unique_ptr<NewGameList> list;
    std::unique_ptr<GamePage> game;
    QWidget* target = nullptr;
    QWidget* host = nullptr;
    if (page) {
        game = std::make_unique<GamePage>();
        target = game->page;
        host = &game->window;
    } else {
        list = std::make_unique<NewGameList>();
        target = list->newGame;
        host = list->host;
    }
    auto* glow = new GlowEffect(target);
    glow->SetGlowColor(kTurquoise);
    glow->SetSoftness(softness);
    for (auto _ : state) {
        // Told, the glow reads the look again before the frame the repaint makes.
        glow->LookChanged();
        host->repaint(glow->HaloGeometry());
    }
    state.counters["halos_built"] = GlowEffectProbe::HalosBuilt(*glow);
}
BENCHMARK_CAPTURE(BM_BuildHalo, new_game_button_softness_1, false, 1.0f)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_BuildHalo, game_page_softness_0_3, true, 0.3f)->Unit(benchmark::kMicrosecond);

// A blur alone, without rendering the target again: what each new softness step costs once.
void BM_BlurAndPaintHalo(benchmark::State& state) {
    NewGameList list;
    auto* glow = new GlowEffect(list.newGame);
    glow->SetSoftness(1.0f);
    glow->LookChanged();
    bool red = false;
    for (auto _ : state) {
        red = !red;
        glow->SetGlowColor(red ? QColor(Qt::red) : kTurquoise);
        list.host->repaint(glow->HaloGeometry());
    }
    state.counters["halos_built"] = GlowEffectProbe::HalosBuilt(*glow);
}
BENCHMARK(BM_BlurAndPaintHalo)->Unit(benchmark::kMicrosecond);

// The whole process, event loop and animation timer included, while the only thing going on is
// something pulsing for GLOW_IDLE_SECONDS. Reported as percent of one core.
enum class Pulse { None, Glow, DropShadow };

void BM_IdleWindowCpu(benchmark::State& state, Pulse pulse) {
    NewGameList list;
    bench::PaintCounter paints(list.host);
    GlowEffect* glow = nullptr;
    if (pulse == Pulse::Glow) {
        glow = new GlowEffect(list.newGame);
        glow->SetGlowColor(kTurquoise);
        glow->SetOpacity(1.0f);
        auto* animation = new FloatAnimation(glow, glow);
        animation->SetPropertyName(QStringLiteral("Softness"));
        animation->SetStartValue(0.0f);
        animation->SetStopValue(1.0f);
        animation->SetDuration(0.5f);
        animation->SetAutoReverse(true);
        animation->SetLoop(true);
        animation->Start();
    } else if (pulse == Pulse::DropShadow) {
        auto* shadow = new QGraphicsDropShadowEffect;
        shadow->setOffset(0, 0);
        shadow->setColor(kTurquoise);
        list.newGame->setGraphicsEffect(shadow);
        auto* animation = new QPropertyAnimation(shadow, "blurRadius", shadow);
        animation->setDuration(1000);
        animation->setKeyValueAt(0.0, 0.0);
        animation->setKeyValueAt(0.5, 40.0);
        animation->setKeyValueAt(1.0, 0.0);
        animation->setLoopCount(-1);
        animation->start();
    }
    // Let the first cycle build its halos before measuring the steady state.
    RunEventLoopFor(1200);
    const int seconds = IdleSeconds();
    for (auto _ : state) {
        const int paintsBefore = paints.paints;
        const double cpuBefore = CpuSeconds();
        QElapsedTimer wall;
        wall.start();
        RunEventLoopFor(seconds * 1000);
        const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
        state.SetIterationTime(elapsed);
        state.counters["cpu_percent"] = (CpuSeconds() - cpuBefore) / elapsed * 100.0;
        state.counters["host_paints_per_s"] = (paints.paints - paintsBefore) / elapsed;
    }
    if (glow != nullptr) {
        state.counters["halos_built"] = GlowEffectProbe::HalosBuilt(*glow);
        state.counters["shape_reads"] = GlowEffectProbe::ShapeReads(*glow);
    }
}
BENCHMARK_CAPTURE(BM_IdleWindowCpu, nothing_pulsing, Pulse::None)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindowCpu, new_game_glow_pulsing, Pulse::Glow)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_IdleWindowCpu, drop_shadow_pulsing_for_comparison, Pulse::DropShadow)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The game's own window at its designed size, on the settings page where it starts, with the
// new-game pulse stopped so that the benchmark sets the steps itself.
struct GameSettingsPage {
    TForm1 form;
    GameSettingsPage() {
        bench::ShowSettled(form);
        form.FloatAnimationNewGame->Stop();
        bench::Settle();
    }
};

// One frame of the new-game pulse in the real window, style sheet and all: the step changes and
// the update request the halo posts repaints what lies under and over it.
void BM_NewGameGlowFrame_Window(benchmark::State& state) {
    GameSettingsPage scene;
    GlowEffect* glow = scene.form.GlowEffectNewGame;
    bench::PaintCounter paints(scene.form.btnNewGame->parentWidget());
    for (int step = 0; step <= GlowEffect::kSoftnessSteps; ++step) {
        glow->SetSoftness(static_cast<float>(step) / GlowEffect::kSoftnessSteps);
        QCoreApplication::sendPostedEvents();
    }
    int step = 0;
    const int paintsBefore = paints.paints;
    // Every run of this benchmark, for instructions counted over all of them.
    static int framesCounted = 0;
    CALLGRIND_TOGGLE_COLLECT;
    for (auto _ : state) {
        step = (step + 1) % (GlowEffect::kSoftnessSteps + 1);
        glow->SetSoftness(static_cast<float>(step) / GlowEffect::kSoftnessSteps);
        QCoreApplication::sendPostedEvents();
    }
    CALLGRIND_TOGGLE_COLLECT;
    framesCounted += static_cast<int>(state.iterations());
    state.counters["frames_counted"] = framesCounted;
    const auto perFrame = [&](int count) {
        return static_cast<double>(count) / static_cast<double>(state.iterations());
    };
    state.counters["host_paints"] = perFrame(paints.paints - paintsBefore);
}
BENCHMARK(BM_NewGameGlowFrame_Window)->Unit(benchmark::kMicrosecond);

} // namespace
