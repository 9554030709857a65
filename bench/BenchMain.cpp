#include "resources/Fonts.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The benchmarks drive real widgets, so a QApplication must exist for their whole run. Without a
// display they use the offscreen platform, which renders into memory just as the window's
// backing store does on screen, minus the copy to the X server.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text is drawn in the game's own face, at the desktop's size, as the game's start-up sets
    // it up.
    useInterfaceFont();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
