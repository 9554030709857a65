// The cost of one rendered frame of a tile slide. The tile animation sets the moving tile's
// PositionX once per frame; the board layout places the tile on the next event-loop pass, and
// the repaint that placement asks for is delivered after it. On the offscreen platform the
// window's backing store is an image in memory, painted exactly as on X11; only the copy of the
// painted rectangle to the X server is left out.
#include "BenchWindow.h"

#include "board/BoardRules.h"
#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/TileButton.h"

#include <QCoreApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <cmath>
#include <stdexcept>

namespace {

// A 100 ms slide at 60 frames a second moves a tile about an eighth of a cell per frame.
constexpr float FrameStep = board::CellPitch / 8.0f;

// A window of the given size after a new game, at rest on its tile page.
struct SlideScene {
    TForm1 form;
    TileButton* moving = nullptr;
    float home = 0.0f;
    float towardBlank = 0.0f; // +1 or -1: the blank is to the right or to the left

    SlideScene(int width, int height) {
        form.resize(width, height);
        bench::ShowSettled(form);
        form.btnNewGameClick();
        bench::WaitForSlideEnd(form);
        // The tile beside the blank in its row slides into the empty cell, as a move does.
        TileButton* blank = form.BlankTile();
        if (blank == nullptr)
            throw std::runtime_error("no blank tile after a new game");
        const int column = static_cast<int>(form.GetCellOfTag(blank->Tag()).column);
        const int neighbourTag = column > 0 ? blank->Tag() - 1 : blank->Tag() + 1;
        moving = form.FindTileByTag(neighbourTag);
        if (moving == nullptr)
            throw std::runtime_error("no tile beside the blank");
        home = moving->PositionX();
        towardBlank = column > 0 ? 1.0f : -1.0f;
    }

    // Frame k of a slide into the blank and back: out over eight frames, back over eight.
    float PositionAt(long frame) const {
        const long phase = frame % 16;
        const long offset = phase <= 8 ? phase : 16 - phase;
        return home + towardBlank * FrameStep * static_cast<float>(offset);
    }
};

// One frame as the event loop renders it: the move, the placement, then the update request the
// placement posted, which repaints only the region the tile left and entered into the backing
// store. This is what every frame of a tile slide costs.
void BM_TileSlideFrame(benchmark::State& state) {
    SlideScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::PaintCounter counter(scene.moving);

    long frame = 1;
    for (auto _ : state) {
        scene.moving->SetPositionX(scene.PositionAt(frame++));
        QCoreApplication::sendPostedEvents(); // the placement
        QCoreApplication::sendPostedEvents(); // the repaint it asked for
    }
    if (counter.paints < state.iterations())
        state.SkipWithError("the moving tile was not repainted every frame");
    state.counters["tile_px"] = scene.moving->width();
}

// The same frame with the whole window repainted, as the backing store does on an expose and
// as every frame of the page slide does, where the whole page moves.
void BM_WholeWindowFrame(benchmark::State& state) {
    SlideScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bench::PaintCounter counter(&scene.form);

    long frame = 1;
    for (auto _ : state) {
        scene.moving->SetPositionX(scene.PositionAt(frame++));
        QCoreApplication::sendPostedEvents(); // the placement
        scene.form.repaint();
    }
    if (counter.paints < state.iterations())
        state.SkipWithError("the window was not repainted every frame");
    state.counters["tile_px"] = scene.moving->width();
}

void WindowSizes(benchmark::internal::Benchmark* b) {
    b->ArgNames({"w", "h"})->Args({411, 464})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_TileSlideFrame)->Apply(WindowSizes);
BENCHMARK(BM_WholeWindowFrame)->Apply(WindowSizes);

} // namespace
