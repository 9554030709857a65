#include "BlankWalk.h"
#include "RecordingRandom.h"

#include "app/Startup.h"
#include "board/BoardRules.h"
#include "ui/Num_lineup16_Unit1.h"

#include <QApplication>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <deque>

// The real game, through the program's own start-up, for check-screen-reader.sh: its new games
// draw from a seeded generator, and after each one the file named on the command line holds
// where the gap is and the arrow keys that solve the board, one a line, so that the script can
// win a game by keys alone. The game itself reads no command line.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: screen_reader_driver SOLUTION_FILE\n", stderr);
        return 2;
    }
    const QString solutionFile = QString::fromLocal8Bit(argv[1]);
    return runGame([&solutionFile](TForm1& form, TForm2&) {
        // A scramble of a few runs, then runs of the gap along its row, to the border and back,
        // which leave the row as it was: a full scramble takes about 1,100 keys to undo, three
        // seconds each under Orca, and the check needs a game won, not a hard one. The walk
        // counts only the runs that moved the gap, so the to-and-fro outnumbers what is left.
        // The first draw picks the missing piece: the last one, as a player knows the board.
        std::deque<int> runs = {15, 0, 1, 2, 1, 0, 0, 3, 0, 1, 1, 2, 0}; // direction, length
        for (int i = 0; i < 2 * board::ShuffleRuns + 100; ++i)
            runs.insert(runs.end(), {i % 2 == 0 ? 2 : 3, 2});
        auto owned = std::make_unique<RecordingRandom>(20260514, std::move(runs));
        RecordingRandom* random = owned.get();
        form.SetRandomSource(std::move(owned));
        QObject::connect(&form, &TForm1::NewBoard, &form, [random, solutionFile] {
            // The scramble walked the gap from its home along this path: walking it back, each
            // step moves the tile on the cell the gap goes to, the other way.
            const std::vector<int> path = blankPath(random->draws);
            random->draws.clear();
            QFile out(solutionFile + QStringLiteral(".new"));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return;
            QTextStream text(&out);
            text << "gap " << path.back() << '\n';
            for (std::size_t i = path.size() - 1; i > 0; --i) {
                switch (path[i - 1] - path[i]) {
                case 1:
                    text << "Left\n";
                    break;
                case -1:
                    text << "Right\n";
                    break;
                case 4:
                    text << "Up\n";
                    break;
                case -4:
                    text << "Down\n";
                    break;
                default:
                    break;
                }
            }
            text.flush();
            out.close();
            QFile::remove(solutionFile);
            out.rename(solutionFile);
        });
    });
}
