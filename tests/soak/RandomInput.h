#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QtTest/qtestmouse.h>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

class GameInvariants;
class ManualAnimationDriver;
class QWidget;
class QWindow;
class RecordingRandom;
class TForm1;
class TForm2;
class TileButton;

// A random stream of real input to the game's two windows, as a restless player would give it:
// mouse presses, moves and releases, wheel turns and keys delivered through the windows (so they
// reach whatever is under the pointer or has the focus, popups and shades included), window
// resizes, and animation time moving on in random steps, sometimes not at all. Besides single
// events it plays short sequences that land in the middle of something: a new game during a
// tile slide, a page slide, the drawer's slide or the solved fade-in, and whole games solved on
// purpose by replaying the scramble backwards, so the celebration is played too.
//
// The game's invariants are checked after every step, and after every move of a longer
// sequence. Everything is drawn from one seed, so a seed and an event count replay a run.
class RandomInput {
public:
    // The longest frame the animation clock takes in one go.
    static constexpr qint64 kLongestFrameMs = 40;

    RandomInput(TForm1& form, TForm2& about, ManualAnimationDriver& clock,
                GameInvariants& invariants, std::uint64_t seed);

    // Plays one action of one or more events and checks the invariants after it.
    void Step();

    // The first broken invariant, with the step that broke it; empty while all hold.
    const QString& Fault() const { return fault_; }
    qint64 EventsSent() const { return events_; }
    qint64 Actions() const { return actions_; }
    int NewGames() const;
    int SolvedGames() const { return solvedGames_; }
    // Of those, the ones with a full scramble of the game's own.
    int FullScramblesSolved() const { return fullScramblesSolved_; }
    qint64 AnimationMilliseconds() const;
    // The latest actions, oldest first.
    QStringList RecentActions() const { return QStringList(log_.begin(), log_.end()); }
    // Prints every action as it is played.
    void SetTrace(bool on) { trace_ = on; }

private:
    enum class Action {
        TileClick,
        Time,
        ButtonClick,
        Combo,
        Spin,
        Switch,
        Swipe,
        Drawer,
        Slider,
        Key,
        Resize,
        About,
        NewGameMidway,
        ShortSolve,
        FullSolve,
        PressAndHold,
        OtherButtons,
        Unseen,
    };

    // Random draws.
    int between(int low, int high); // inclusive
    bool chance(double p);
    template <class T> const T& pickFrom(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }
    QPoint pointIn(const QWidget* w);
    QPoint visiblePointIn(const QWidget* w);
    Action pickAction();

    // Events. Positions are in the widget's coordinates and go to its window; the pointer
    // stays where the window says even when the widget moves away under it.
    bool mouse(QTest::MouseAction action, QWidget* w, QPoint local,
               Qt::MouseButton button = Qt::LeftButton, int delay = -1);
    bool mouseAt(QTest::MouseAction action, QWindow* window, QPoint pos,
                 Qt::MouseButton button = Qt::LeftButton, int delay = -1);
    bool click(QWidget* w) { return click(w, w != nullptr ? pointIn(w) : QPoint()); }
    bool click(QWidget* w, QPoint local) { return mouse(QTest::MouseClick, w, local); }
    void wheel(QWidget* w, QPoint local, QPoint angle);
    void key(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void resizeWindow(QWidget* window, QSize size);
    void advance(qint64 ms, qint64 frame = 16);
    void drag(QWindow* window, QPoint from, QPoint to, int moves, int moveDelay, bool clockToo);

    // Actions.
    void tileClick();
    void timePasses();
    void buttonClick();
    void combo();
    void spin();
    void toggleSwitch();
    void swipe();
    void drawer();
    void slider();
    void keys();
    void resize();
    void about();
    void newGameMidway();
    void pressAndHold();
    void otherButtons();
    // The window hidden or minimised for a while, at a random moment (mid-slide, mid-fade,
    // mid-pulse), and shown again.
    void unseen();
    bool hideWindow(int how);
    void showWindow(int how);
    // A game solved by replaying its scramble backwards: a real one, thousands of moves from
    // home, or a made-up one a few moves from home.
    void solve(bool fullScramble);

    // Helpers of the sequences.
    TileButton* neighbourOfBlank();
    TileButton* anyTile();
    void closePopup();
    void closeDrawer();
    void showSettingsPage();
    void showTilePage();
    bool clickNewGame();
    void useGameRandom(RecordingRandom* random);
    std::deque<int> shortScramble();
    std::deque<int> scrambleNearHome();
    bool replay(RecordingRandom* random);
    void afterCelebration();

    void note(const QString& what);
    bool check(const QString& where);

    TForm1& form_;
    TForm2& about_;
    ManualAnimationDriver& clock_;
    GameInvariants& invariants_;
    std::mt19937_64 rng_;
    qint64 events_ = 0;
    qint64 actions_ = 0;
    // The game's generator now, and the games started from the ones before it.
    RecordingRandom* gameRandom_ = nullptr;
    int earlierGames_ = 0;
    int solvedGames_ = 0;
    int fullScramblesSolved_ = 0;
    QString fault_;
    std::deque<QString> log_;
    bool trace_ = false;
};
