// Takes the README's pictures of the game, as scripts/screenshots.sh asks:
//
//   screenshot-driver OUTPUT_DIR
//
// run on an X display (Xvfb) at the scale the pictures are wanted at. The game is started through
// its own start-up (runGame) and played only through its own buttons, as a player clicks them;
// each picture is read back from the X server, so it holds the pixels a player would see. The
// animations run on time moved by hand (the test kit's ManualAnimationDriver), so that every run
// catches a glow's pulse at the same moment, and a fixed seed gives the same game each time.
//
// It writes settings.png (the settings page at start-up, its new-game button glowing), game.png
// (a game a few moves in) and won.png (the solved board once the missing tile has faded in), and
// ends with status 0; with 1, and the reason on stderr, when any step fails.

#include "BlankWalk.h"
#include "ManualAnimationDriver.h"
#include "RecordingRandom.h"

#include "app/Startup.h"
#include "ui/Num_lineup16_Unit1.h"
#include "widgets/controls/TileButton.h"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {

// The game the pictures show: its scramble, and so the board of game.png, follow from the seed.
constexpr std::uint64_t kSeed = 20261215;
// Moves of the solution played before game.png is taken.
constexpr int kMovesBeforeGamePicture = 6;
// Every glow pulses once a second, up for 500 ms and back down: a pulse is at its widest 500 ms
// after it starts, and again every second after that.
constexpr qint64 kPulsePeak = 500;
// The page slide after a new game, with room to spare.
constexpr qint64 kPageSlide = 1000;
// The missing tile's fade-in after the winning move.
constexpr qint64 kFadeIn = 1000;

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the event loop until `done` holds; fails after `seconds` of wall time.
template <typename Condition> void waitFor(Condition done, int seconds, const char* what) {
    QDeadlineTimer deadline(seconds * 1000);
    while (!done()) {
        if (deadline.hasExpired())
            throw Failure(std::string("timed out waiting for ") + what);
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

// Counts paint events anywhere in the program.
class PaintCounter : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

class Photographer {
public:
    Photographer(ManualAnimationDriver& clock, TForm1& form, QString directory)
        : clock_(clock)
        , form_(form)
        , directory_(std::move(directory)) {
        QObject::connect(&form_, &TForm1::MoveCommitted, &form_, [this] { ++moves_; });
    }

    void run() {
        waitFor([this] { return form_.windowHandle() && form_.windowHandle()->isExposed(); }, 30,
                "the window to show");
        // The pointer away from the window, so that nothing in the pictures is hovered.
        QCursor::setPos(form_.screen()->geometry().bottomRight());
        // The window has the keyboard, as a window just started by a player has.
        form_.activateWindow();
        waitFor([this] { return form_.isActiveWindow(); }, 30, "the window to become active");

        clock_.advanceBy(kPulsePeak);
        take(QStringLiteral("settings.png"));

        auto* random = new RecordingRandom(kSeed);
        form_.SetRandomSource(std::unique_ptr<board::RandomSource>(random));
        form_.btnNewGame->click();
        clock_.advanceBy(kPageSlide);
        // The blank's walk through the scramble, walked back, solves the board.
        const std::vector<int> path = blankPath(random->draws);
        if (path.size() <= static_cast<std::size_t>(kMovesBeforeGamePicture) + 1)
            throw Failure("the scramble is too short for a picture of a game in progress");
        int played = 0;
        for (std::size_t i = path.size() - 1; i > 0; --i) {
            if (played++ == kMovesBeforeGamePicture)
                take(QStringLiteral("game.png"));
            slide(form_.FindTileByTag(path[i - 1] + 1));
        }
        if (!form_.Cleared())
            throw Failure("the board is not solved after the scramble's moves were undone");
        // The glows that invite a new game start with the win: at the end of the fade-in, half
        // a second more catches them at their widest.
        clock_.advanceBy(kFadeIn + kPulsePeak);
        take(QStringLiteral("won.png"));
    }

private:
    // Clicks a tile and moves time on until its slide has ended.
    void slide(TileButton* tile) {
        if (tile == nullptr)
            throw Failure("no tile to click");
        const int before = moves_;
        tile->click();
        for (int frame = 0; moves_ == before; ++frame) {
            if (frame == 600)
                throw Failure("a tile did not finish its slide in 10 s of animation time");
            clock_.advanceBy(16);
        }
    }

    // Lets whatever the game still has to paint, on posted events or wall-clock timers, happen,
    // until nothing has painted for half a second.
    void settle() {
        PaintCounter counter;
        QElapsedTimer quiet;
        quiet.start();
        int seen = counter.paints;
        waitFor(
            [&] {
                if (counter.paints != seen) {
                    seen = counter.paints;
                    quiet.restart();
                }
                return quiet.elapsed() >= 500;
            },
            30, "the window to stop painting");
    }

    void take(const QString& name) {
        settle();
        const QPixmap shot = form_.screen()->grabWindow(form_.winId());
        const QSize expected = form_.size() * form_.devicePixelRatio();
        if (shot.size() != expected)
            throw Failure(QStringLiteral("%1 measures %2x%3, the window %4x%5")
                              .arg(name)
                              .arg(shot.width())
                              .arg(shot.height())
                              .arg(expected.width())
                              .arg(expected.height())
                              .toStdString());
        const QString path = QDir(directory_).filePath(name);
        if (!shot.save(path, "PNG"))
            throw Failure("cannot write " + path.toStdString());
    }

    ManualAnimationDriver& clock_;
    TForm1& form_;
    QString directory_;
    int moves_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (QCoreApplication::arguments().size() != 2) {
        std::fputs("usage: screenshot-driver OUTPUT_DIR\n", stderr);
        return 2;
    }
    const QString directory = QCoreApplication::arguments().at(1);

    // Made before the window, so that its first pulse already runs on this clock.
    auto clock = std::make_unique<ManualAnimationDriver>();
    bool taken = false;
    const int status = runGame([&](TForm1& form, TForm2&) {
        QTimer::singleShot(0, &form, [&] {
            try {
                Photographer(*clock, form, directory).run();
                taken = true;
            } catch (const Failure& failure) {
                std::fprintf(stderr, "screenshot-driver: %s\n", failure.what());
            }
            clock.reset();
            form.close();
        });
    });
    return status == 0 && taken ? 0 : 1;
}
