// What a new game costs: the scramble alone on plain records, and the whole new game on the real
// window's tile buttons, including the tile placement that the board layout defers to the next
// event-loop pass.
#include "BenchWindow.h"

#include "board/BoardRules.h"
#include "board/RandomSource.h"
#include "board/TileRecord.h"
#include "ui/Num_lineup16_Unit1.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr std::uint64_t Seed = 20240611;

using board::TileRecord;

// ShuffleTiles alone, on sixteen records. The reset and the choice of the blank that come before
// it in a new game run with the timer paused (PauseTiming): they are a few dozen assignments,
// while pausing and resuming the timer itself adds about 1.5 us to the figure.
void BM_ShuffleTiles_Records(benchmark::State& state) {
    std::vector<TileRecord> records(16);
    std::vector<TileRecord*> children;
    for (TileRecord& r : records)
        children.push_back(&r);
    const std::span<TileRecord* const> tiles(children);
    board::EngineRandom random(Seed);

    for (auto _ : state) {
        state.PauseTiming();
        const int tileCount = board::ResetTiles<TileRecord*>(tiles);
        TileRecord* blank = board::PickBlankTile<TileRecord*>(tiles, tileCount, random);
        state.ResumeTiming();

        board::ShuffleTiles<TileRecord*>(tiles, tileCount, blank, random);
        benchmark::ClobberMemory();
    }
    // A scramble that left the board solved did no work worth timing.
    if (board::IsSolved<TileRecord*>(tiles))
        state.SkipWithError("the board was still solved after a scramble");
}
BENCHMARK(BM_ShuffleTiles_Records)->Unit(benchmark::kMicrosecond);

// TForm1::StartNewGame on the shown window, which sits on its settings page as after start-up:
// reset, blank, scramble of the sixteen tile buttons, then the posted events that follow, among
// them the one placement of every tile that the scramble's moves were folded into. The game's
// own clock-seeded generator is left in place, since reseeding it is part of every new game.
void BM_StartNewGame_Window(benchmark::State& state) {
    TForm1 form;
    bench::ShowSettled(form);

    for (auto _ : state) {
        const bool started = form.StartNewGame();
        QCoreApplication::sendPostedEvents();
        if (!started) {
            state.SkipWithError("StartNewGame found no blank tile");
            break;
        }
    }
    if (form.IsSolved())
        state.SkipWithError("the board was still solved after a new game");
}
BENCHMARK(BM_StartNewGame_Window)->Unit(benchmark::kMicrosecond);

// The whole click on the new-game button from the settings page: the new game, the tile shape
// applied to the board layout, the start of the slide to the tile page and the posted events
// that follow. Going back to the settings page between clicks is not timed; the slide's frames
// are rendering, which frame_bench measures.
void BM_NewGameClick_Window(benchmark::State& state) {
    TForm1 form;
    bench::ShowSettled(form);

    for (auto _ : state) {
        state.PauseTiming();
        form.TabControlSetting->SetActivePage(form.Setting);
        bench::Settle();
        state.ResumeTiming();

        form.btnNewGameClick();
        QCoreApplication::sendPostedEvents();
    }
    if (form.TabControlSetting->ActivePage() != form.Tile)
        state.SkipWithError("the click did not lead to the tile page");
}
BENCHMARK(BM_NewGameClick_Window)->Unit(benchmark::kMicrosecond);

} // namespace
