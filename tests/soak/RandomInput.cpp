/*
 * Drives a soak test of the puzzle game by feeding seeded random user input into its main form and
 * about window, then checking the game's invariants after every action. Step picks a weighted
 * action. The action reaches the widgets only through the low-level helpers (mouse, mouseAt,
 * wheel, key, drag), which route synthetic events through the top-level windows as the platform
 * would. Time moves only through the manual animation driver via advance, so animations progress
 * exactly as far as each action asks. The first fault is latched in fault_, after which Step does
 * nothing. The solve actions install a RecordingRandom with a scripted or seeded scramble, start a
 * new game, and replay the blank's recorded path backwards to reach a cleared board.
 */
#include "RandomInput.h"

#include "BlankWalk.h"
#include "GameInvariants.h"
#include "ManualAnimationDriver.h"
#include "RecordingRandom.h"
#include "SpinBoxButtons.h"

#include "ui/Num_lineup16_Unit1.h"
#include "ui/TilesVersionUnit2.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/ClickableLabel.h"
#include "widgets/controls/PictureBox.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToggleSwitch.h"
#include "widgets/controls/ToolBar.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/controls/TrackBar.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/ScaledLayout.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest>
#include <algorithm>
#include <array>

namespace {

// How many lines note keeps in log_; once the log is longer, the oldest line is dropped, so the
// log always holds the most recent actions leading up to a fault.
constexpr std::size_t kLogLength = 400;

// How likely each action is, out of the sum.
struct Weight {
    // An Action enumerator stored as int so the table in pickAction can be a plain array of this
    // struct.
    int action;
    // Relative weight only; pickAction divides nothing and just walks the running sum, so values
    // need not add up to any fixed total.
    double weight;
};

} // namespace

// Every later draw, including the seed of each game's random source, comes from rng_, so a single
// seed reproduces the whole run.
RandomInput::RandomInput(TForm1& form, TForm2& about, ManualAnimationDriver& clock,
                         GameInvariants& invariants, std::uint64_t seed)
    : form_(form)
    , about_(about)
    , clock_(clock)
    , invariants_(invariants)
    , rng_(seed) {
    // The first game's source is seeded from rng_ too, so the board the game starts with is also
    // fixed by the seed.
    useGameRandom(new RecordingRandom(rng_()));
}

// The form receives ownership through the unique_ptr; only a raw pointer is kept here, to read the
// reseed count and the recorded draws.
void RandomInput::useGameRandom(RecordingRandom* random) {
    // Before the old source is replaced, its finished games are folded into earlierGames_, since
    // NewGames can only read the current source.
    if (gameRandom_ != nullptr)
        earlierGames_ += gameRandom_->reseeds / 2;
    gameRandom_ = random;
    form_.SetRandomSource(std::unique_ptr<board::RandomSource>(random));
}

// Integer division drops a lone reseed; for example, earlier games 3 plus 7 reseeds counts 3 + 3 =
// 6 games.
int RandomInput::NewGames() const {
    // Every new game reseeds twice: once for the blank, once for the scramble.
    return earlierGames_ + gameRandom_->reseeds / 2;
}

// The driver's virtual time, not wall-clock time; it grows only through advance.
qint64 RandomInput::AnimationMilliseconds() const {
    return clock_.elapsed();
}

// Inclusive on both ends; when high <= low it returns low without drawing, so an empty range such
// as between(0, -1) yields 0 and never reaches uniform_int_distribution, which needs low <= high.
int RandomInput::between(int low, int high) {
    if (high <= low)
        return low;
    return std::uniform_int_distribution<int>(low, high)(rng_);
}

// The draw lies in [0, 1), so p <= 0 is never true and p >= 1 always is.
bool RandomInput::chance(double p) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

// A point in the widget's own coordinates; a null or zero-sized widget yields its origin instead
// of an invalid range.
QPoint RandomInput::pointIn(const QWidget* w) {
    if (w == nullptr || w->width() <= 0 || w->height() <= 0)
        return QPoint(0, 0);
    return QPoint(between(0, w->width() - 1), between(0, w->height() - 1));
}

// Picks one rectangle of the visible region at random, then a point inside it; QRect's right() and
// bottom() are the last pixels inside, so the point never falls on the edge outside. Each
// rectangle is equally likely whatever its area.
QPoint RandomInput::visiblePointIn(const QWidget* w) {
    // Where the widget can be seen, so where a click reaches it: its parents and the widgets
    // over it may cut parts of it off.
    const QRegion visible = w->visibleRegion();
    // Nothing visible: fall back to anywhere in the widget, so the caller still gets a point.
    if (visible.isEmpty())
        return pointIn(w);
    const QRect r = *(visible.begin() + between(0, visible.rectCount() - 1));
    return QPoint(between(r.left(), r.right()), between(r.top(), r.bottom()));
}

// Each line carries the action number, the running event count, the virtual time and the form's
// size, so a fault can be matched to the state it arose in.
void RandomInput::note(const QString& what) {
    const QString line = QStringLiteral("#%1 event %2 t=%3ms %4x%5: %6")
                             .arg(actions_)
                             .arg(events_)
                             .arg(clock_.elapsed())
                             .arg(form_.width())
                             .arg(form_.height())
                             .arg(what);
    // With tracing on, lines are printed as they happen; otherwise they show only through the
    // retained log.
    if (trace_)
        qInfo("%s", qPrintable(line));
    log_.push_back(line);
    if (log_.size() > kLogLength)
        log_.pop_front();
}

// Returns true only when no fault is latched and the invariants hold. Once a fault is stored,
// later calls return false without checking again, so the first fault and its context are the ones
// reported.
bool RandomInput::check(const QString& where) {
    if (!fault_.isEmpty())
        return false;
    const QString fault = invariants_.Check();
    if (fault.isEmpty())
        return true;
    // The fault is tagged with where it was found and the action and event counts at that moment.
    fault_ = QStringLiteral("%1 (after %2, action #%3, event %4)")
                 .arg(fault, where)
                 .arg(actions_)
                 .arg(events_);
    return false;
}

// ---- events ---------------------------------------------------------------------------------

bool RandomInput::mouse(QTest::MouseAction action, QWidget* w, QPoint local, Qt::MouseButton button,
                        int delay) {
    // A null widget sends nothing and reports false, so callers can stop a sequence that cannot
    // begin.
    if (w == nullptr)
        return false;
    // QTest delivers these events to the QWindow, so the point is mapped from the widget into its
    // top-level window's coordinates.
    QWidget* top = w->window();
    return mouseAt(action, top->windowHandle(), w->mapTo(top, local), button, delay);
}

bool RandomInput::mouseAt(QTest::MouseAction action, QWindow* window, QPoint pos,
                          Qt::MouseButton button, int delay) {
    if (window == nullptr)
        return false;
    // Presses, moves and clicks to a hidden or empty window are refused and return false; only a
    // release goes through regardless.
    const bool ending = action == QTest::MouseRelease;
    const QSize size = window->size();
    // A release always goes out, whatever became of the window, so no button stays down.
    if (!ending && (!window->isVisible() || size.width() < 1 || size.height() < 1))
        return false;
    // std::clamp needs its lower bound at or below the upper one; std::max keeps the upper bound
    // at 0 for a zero-sized window that still receives a release.
    pos.setX(std::clamp(pos.x(), 0, std::max(0, size.width() - 1)));
    pos.setY(std::clamp(pos.y(), 0, std::max(0, size.height() - 1)));
    // A window manager gives the focus to the window clicked on; popups take none.
    if ((action == QTest::MousePress || action == QTest::MouseClick ||
         action == QTest::MouseDClick) &&
        QApplication::activePopupWidget() == nullptr && QGuiApplication::focusWindow() != window) {
        // Activation is requested and events processed first, so the press lands in a window that
        // has the focus. This is skipped while a popup is open so the click does not pull
        // activation away from it.
        window->requestActivate();
        QCoreApplication::processEvents();
    }
    if (button == Qt::RightButton && action != QTest::MouseMove) {
        // A context menu runs a loop of its own that no input of ours would reach: the game has
        // no menus, so one that opens is a fault, closed here so the run can report it.
        QTimer::singleShot(0, &form_, [this] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                // Only the first fault is kept; the menu is closed either way.
                if (fault_.isEmpty()) {
                    fault_ = QStringLiteral("a context menu opened (action #%1, event %2)")
                                 .arg(actions_)
                                 .arg(events_);
                }
                menu->close();
            }
        });
    }
    // The delay is passed through to QTest as the time since the previous event, which
    // double-click and hold detection look at.
    QTest::mouseEvent(action, window, button, {}, pos, delay);
    // events_ counts low-level events: a click as a press and a release, a double-click as four.
    switch (action) {
    case QTest::MouseClick:
        events_ += 2;
        break;
    case QTest::MouseDClick:
        events_ += 4;
        break;
    default:
        events_ += 1;
        break;
    }
    return true;
}

// Expects a non-null widget. A hidden or empty window gets no wheel event, and the early return
// also keeps the clamp bounds below valid.
void RandomInput::wheel(QWidget* w, QPoint local, QPoint angle) {
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    if (window == nullptr || !window->isVisible() || top->width() < 1 || top->height() < 1)
        return;
    QPoint pos = w->mapTo(top, local);
    pos.setX(std::clamp(pos.x(), 0, top->width() - 1));
    pos.setY(std::clamp(pos.y(), 0, top->height() - 1));
    // Through the window, like a wheel turn from the platform: it reaches the widget under the
    // pointer, or the open popup.
    QWheelEvent event(QPointF(pos), window->mapToGlobal(QPointF(pos)), QPoint(), angle,
                      QGuiApplication::mouseButtons(), Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers synchronously; processEvents afterwards flushes whatever the handler
    // posted.
    QCoreApplication::sendEvent(window, &event);
    ++events_;
    QCoreApplication::processEvents();
}

// keyClick sends a press and a release, hence two events.
void RandomInput::key(QWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (window == nullptr)
        return;
    QTest::keyClick(window, key, modifiers);
    events_ += 2;
}

// Keys go where a real keyboard's would: to an open popup first, then to the focused window, and
// to the form only when neither exists.
void RandomInput::key(Qt::Key k, Qt::KeyboardModifiers modifiers) {
    QWindow* window = nullptr;
    if (QWidget* popup = QApplication::activePopupWidget())
        window = popup->windowHandle();
    if (window == nullptr)
        window = QGuiApplication::focusWindow();
    if (window == nullptr)
        window = form_.windowHandle();
    key(window, k, modifiers);
}

// Any size is passed to the widget as it stands, including zero; processEvents lets the layouts
// react before the next action.
void RandomInput::resizeWindow(QWidget* window, QSize size) {
    window->resize(size);
    ++events_;
    QCoreApplication::processEvents();
}

// The frame length is kept between 1 and kLongestFrameMs, so a zero or negative draw still steps
// the clock in frames of at least 1 ms.
void RandomInput::advance(qint64 ms, qint64 frame) {
    clock_.advanceBy(ms, std::clamp<qint64>(frame, 1, kLongestFrameMs));
}

// If the press cannot be delivered, nothing else is sent, so no moves or release arrive without a
// press.
void RandomInput::drag(QWindow* window, QPoint from, QPoint to, int moves, int moveDelay,
                       bool clockToo) {
    if (!mouseAt(QTest::MousePress, window, from, Qt::LeftButton, between(1, 30)))
        return;
    for (int i = 1; i <= moves; ++i) {
        // QPoint divided by an int rounds to the nearest pixel. From (0,0) to (100,0) in 3 moves
        // gives 33, 67, 100, so the last move always lands exactly on the end point.
        const QPoint at = from + (to - from) * i / moves;
        mouseAt(QTest::MouseMove, window, at, Qt::NoButton, moveDelay);
        // With clockToo, virtual time passes alongside each move, so animations started by the
        // drag run while it continues.
        if (clockToo)
            advance(moveDelay, between(1, static_cast<int>(kLongestFrameMs)));
    }
    // The release is sent at the end point whether or not the moves went through, so the button
    // never stays down.
    mouseAt(QTest::MouseRelease, window, to, Qt::LeftButton, between(1, 30));
}

// ---- the stream -------------------------------------------------------------------------------

RandomInput::Action RandomInput::pickAction() {
    // A window of several million pixels is dear to paint: let it shrink again soon.
    const bool huge = form_.width() * form_.height() > 2'500'000;
    // The weights normally sum to 93.31. TileClick then takes about 21% of picks, ShortSolve about
    // 1 in 117, and FullSolve about 1 in 9331.
    const std::array<Weight, 18> weights{{
        {static_cast<int>(Action::TileClick), 20},
        {static_cast<int>(Action::Time), 16},
        {static_cast<int>(Action::ButtonClick), 8},
        {static_cast<int>(Action::Combo), 3},
        {static_cast<int>(Action::Spin), 4},
        {static_cast<int>(Action::Switch), 2},
        {static_cast<int>(Action::Swipe), 8},
        {static_cast<int>(Action::Drawer), 7},
        {static_cast<int>(Action::Slider), 3},
        {static_cast<int>(Action::Key), 7},
        {static_cast<int>(Action::Resize), huge ? 40.0 : 3.0},
        {static_cast<int>(Action::About), 2},
        {static_cast<int>(Action::NewGameMidway), 5},
        {static_cast<int>(Action::ShortSolve), 0.8},
        {static_cast<int>(Action::FullSolve), 0.01},
        {static_cast<int>(Action::PressAndHold), 2},
        {static_cast<int>(Action::OtherButtons), 1},
        {static_cast<int>(Action::Unseen), 1.5},
    }};
    double total = 0;
    for (const Weight& w : weights)
        total += w.weight;
    // A point on [0, total) is mapped to the entry whose slice of the running sum contains it.
    double x = std::uniform_real_distribution<double>(0.0, total)(rng_);
    for (const Weight& w : weights) {
        if (x < w.weight)
            return static_cast<Action>(w.action);
        x -= w.weight;
    }
    // Reached only if rounding leaves x at or beyond the last slice; time passing is the harmless
    // default.
    return Action::Time;
}

// Does nothing once a fault is latched, so a run can call Step in a loop and read the fault
// afterwards.
void RandomInput::Step() {
    if (!fault_.isEmpty())
        return;
    // Counted before the action, so every note the action writes carries its number.
    ++actions_;
    switch (pickAction()) {
    case Action::TileClick:
        tileClick();
        break;
    case Action::Time:
        timePasses();
        break;
    case Action::ButtonClick:
        buttonClick();
        break;
    case Action::Combo:
        combo();
        break;
    case Action::Spin:
        spin();
        break;
    case Action::Switch:
        toggleSwitch();
        break;
    case Action::Swipe:
        swipe();
        break;
    case Action::Drawer:
        drawer();
        break;
    case Action::Slider:
        slider();
        break;
    case Action::Key:
        keys();
        break;
    case Action::Resize:
        resize();
        break;
    case Action::About:
        about();
        break;
    case Action::NewGameMidway:
        newGameMidway();
        break;
    case Action::ShortSolve:
        solve(false);
        break;
    case Action::FullSolve:
        solve(true);
        break;
    case Action::PressAndHold:
        pressAndHold();
        break;
    case Action::OtherButtons:
        otherButtons();
        break;
    case Action::Unseen:
        unseen();
        break;
    }
    // Posted events the action caused are delivered before the invariants are checked.
    QCoreApplication::processEvents();
    check(QStringLiteral("the action"));
}

// ---- actions --------------------------------------------------------------------------------

TileButton* RandomInput::anyTile() {
    // Expects a non-empty board.
    const auto tiles = form_.BoardChildren();
    return tiles[static_cast<std::size_t>(between(0, static_cast<int>(tiles.size()) - 1))];
}

// Tags number a 4×4 board row by row from 1 to 16. Left is added unless the blank is in the first
// column, right unless in the last, up unless in the top row, and down unless in the bottom row.
// For tag 6 that gives 5, 7, 2, 10; for tag 1, only 2 and 5.
TileButton* RandomInput::neighbourOfBlank() {
    TileButton* blank = form_.BlankTile();
    // Without a blank or on a board of another size, the arithmetic would not hold, so any tile is
    // taken instead.
    if (blank == nullptr || form_.TileCount() != 16)
        return anyTile();
    const int tag = blank->Tag();
    std::vector<int> around;
    if ((tag - 1) % 4 != 0)
        around.push_back(tag - 1);
    if (tag % 4 != 0)
        around.push_back(tag + 1);
    if (tag > 4)
        around.push_back(tag - 4);
    if (tag <= 12)
        around.push_back(tag + 4);
    TileButton* tile = form_.FindTileByTag(pickFrom(around));
    return tile != nullptr ? tile : anyTile();
}

void RandomInput::tileClick() {
    // 50% a neighbour of the blank, 15% any tile, 8% the blank's spot, 12% two neighbours in quick
    // succession, 7% a double-click, 8% a press on one tile released over another.
    const int kind = between(0, 99);
    if (kind < 50) {
        TileButton* t = neighbourOfBlank();
        note(QStringLiteral("click neighbour %1 of the blank").arg(t->text()));
        click(t);
    } else if (kind < 65) {
        TileButton* t = anyTile();
        note(QStringLiteral("click tile %1").arg(t->text()));
        click(t);
    } else if (kind < 73) {
        // The blank is hidden: the click falls through to the board under it.
        TileButton* blank = form_.BlankTile();
        TileButton* t = blank != nullptr ? blank : anyTile();
        note(QStringLiteral("click where the blank %1 is").arg(t->text()));
        QWidget* top = t->window();
        // Sent to the window at the blank's position rather than to the blank itself, so whatever
        // widget is on top there receives it.
        mouseAt(QTest::MouseClick, top->windowHandle(), t->mapTo(top, pointIn(t)));
    } else if (kind < 85) {
        // A second neighbour while the first still slides, part way or not at all.
        TileButton* first = neighbourOfBlank();
        note(
            QStringLiteral("click neighbour %1, then another during its slide").arg(first->text()));
        click(first);
        // Between 0 and 120 ms of virtual time, so the second click comes anywhere from the
        // slide's start to possibly after its end.
        advance(between(0, 120), between(1, 40));
        click(neighbourOfBlank());
    } else if (kind < 92) {
        TileButton* t = neighbourOfBlank();
        note(QStringLiteral("double-click neighbour %1").arg(t->text()));
        mouse(QTest::MouseDClick, t, pointIn(t));
    } else {
        // A click that starts on one tile and ends on another.
        TileButton* from = neighbourOfBlank();
        TileButton* to = anyTile();
        note(QStringLiteral("press on %1, release on %2").arg(from->text(), to->text()));
        // The move and release go to the window at the second tile's position, so the release
        // lands wherever that tile is on screen.
        mouse(QTest::MousePress, from, pointIn(from));
        QWidget* top = to->window();
        mouseAt(QTest::MouseMove, top->windowHandle(), to->mapTo(top, pointIn(to)), Qt::NoButton,
                between(1, 200));
        mouseAt(QTest::MouseRelease, top->windowHandle(), to->mapTo(top, pointIn(to)));
    }
}

void RandomInput::timePasses() {
    const int kind = between(0, 99);
    qint64 ms = 0;
    // 15% no time at all, 25% up to one 16 ms frame, 25% up to 120 ms, 20% up to 400 ms, 15% up to
    // 1.5 s.
    if (kind < 15)
        ms = 0;
    else if (kind < 40)
        ms = between(1, 16);
    else if (kind < 65)
        ms = between(17, 120);
    else if (kind < 85)
        ms = between(121, 400);
    else
        ms = between(401, 1500);
    // 70% of the time steady 16 ms frames, otherwise an irregular frame length.
    const qint64 frame = chance(0.7) ? 16 : between(1, static_cast<int>(kLongestFrameMs));
    note(QStringLiteral("time passes %1 ms in frames of %2").arg(ms).arg(frame));
    advance(ms, frame);
}

void RandomInput::buttonClick() {
    // The new-game button is listed twice, doubling its odds; labels, the tool bar and layouts are
    // included as clicks that should do nothing harmful.
    std::vector<QWidget*> targets{
        form_.btnNewGame,
        form_.btnGotoTile,
        form_.btnGotoSetting,
        form_.btnMaster,
        form_.btnNewGame,
        form_.ListBoxGroupFooter1,
        form_.Switch1,
        form_.cbTileRect,
        form_.SpinBox1,
        form_.Label1,
        form_.Label2,
        form_.Label3,
        form_.ListBoxGroupHeader1,
        form_.tbTile,
        form_.tbSetting,
        form_.ToolBar1,
        form_.TrackBar1,
        form_.ScaledLayout1,
    };
    // The shade and the about banner join the targets only when they exist or can be seen.
    if (form_.MultiView1->Shade() != nullptr)
        targets.push_back(form_.MultiView1->Shade());
    if (about_.isVisible())
        targets.push_back(about_.Image1);
    QWidget* w = pickFrom(targets);
    note(QStringLiteral("click %1").arg(w->objectName()));
    click(w);
}

void RandomInput::combo() {
    QComboBox* box = form_.cbTileRect;
    QAbstractItemView* view = box->view();
    const int kind = between(0, 99);
    // The box is clicked when no popup is open, and in a quarter of cases even when one is, which
    // closes or reopens it.
    if (QApplication::activePopupWidget() == nullptr || kind < 25) {
        note(QStringLiteral("click the display format box"));
        click(box);
    }
    // The item view's visibility ties the open popup to this box; choices 0–2 (half) pick an item,
    // 3 uses keys, 4 clicks outside, 5 presses Escape.
    if (QApplication::activePopupWidget() != nullptr && view->isVisible()) {
        const int choice = between(0, 5);
        if (choice <= 2) {
            // Pointing at an item first, as a hand does: the press that opened the popup is
            // over, and the popup takes the item under a fresh press and release.
            const int row = between(0, box->count() - 1);
            QWidget* port = view->viewport();
            const QRect item = view->visualRect(view->model()->index(row, 0));
            QWidget* top = port->window();
            note(QStringLiteral("choose item %1 in the popup").arg(row));
            // The move to the window's corner first makes the next move enter the item from
            // elsewhere.
            mouseAt(QTest::MouseMove, top->windowHandle(), QPoint(0, 0), Qt::NoButton, 30);
            mouseAt(QTest::MouseMove, top->windowHandle(), port->mapTo(top, item.center()),
                    Qt::NoButton, 30);
            mouseAt(QTest::MouseClick, top->windowHandle(), port->mapTo(top, item.center()));
        } else if (choice == 3) {
            note(QStringLiteral("keys in the popup"));
            key(chance(0.5) ? Qt::Key_Down : Qt::Key_Up);
            key(chance(0.8) ? Qt::Key_Return : Qt::Key_Escape);
        } else if (choice == 4) {
            note(QStringLiteral("click outside the popup"));
            mouseAt(QTest::MouseClick, form_.windowHandle(), pointIn(&form_));
        } else {
            note(QStringLiteral("escape the popup"));
            key(Qt::Key_Escape);
        }
    } else if (kind >= 80) {
        note(QStringLiteral("wheel over the display format box"));
        wheel(box, pointIn(box), QPoint(0, chance(0.5) ? 120 : -120));
    }
}

void RandomInput::spin() {
    QSpinBox* spin = form_.SpinBox1;
    const int kind = between(0, 99);
    // 60% clicks on one arrow 1 to 4 times; an invalid rectangle from spinBoxButton skips the
    // clicks but still logs the action.
    if (kind < 60) {
        const bool up = chance(0.5);
        const QRect r = spinBoxButton(spin, up ? QStyle::SC_SpinBoxUp : QStyle::SC_SpinBoxDown);
        const int times = between(1, 4);
        note(QStringLiteral("click the speed's %1 button %2 times")
                 .arg(up ? QStringLiteral("up") : QStringLiteral("down"))
                 .arg(times));
        for (int i = 0; i < times && r.isValid(); ++i)
            click(spin, r.center());
    } else {
        // Whole notches and the finer steps of a touchpad.
        const int delta = chance(0.7) ? 120 * (chance(0.5) ? 1 : -1) : between(-60, 60);
        note(QStringLiteral("wheel %1 over the speed").arg(delta));
        wheel(spin, pointIn(spin), QPoint(0, delta));
    }
}

void RandomInput::toggleSwitch() {
    ToggleSwitch* sw = form_.Switch1;
    if (chance(0.6)) {
        note(QStringLiteral("click the style switch"));
        click(sw);
        return;
    }
    QWidget* top = sw->window();
    // The drag starts at the thumb's centre in window coordinates and moves up to 80 px sideways
    // and 10 px up or down.
    const QPoint thumb = sw->mapTo(top, sw->ThumbRect().center().toPoint());
    const QPoint to = thumb + QPoint(between(-80, 80), between(-10, 10));
    note(QStringLiteral("drag the style switch's thumb by %1").arg(to.x() - thumb.x()));
    drag(top->windowHandle(), thumb, to, between(1, 6), between(5, 60), false);
}

void RandomInput::swipe() {
    // Mostly the page and list areas; the tile next to the blank is added so swipes also start on
    // a tile.
    std::vector<QWidget*> areas{form_.Tile,    form_.ScaledLayout1, form_.lbSetting->viewport(),
                                form_.Setting, form_.tbTile,        form_.tbSetting};
    areas.push_back(neighbourOfBlank());
    QWidget* area = pickFrom(areas);
    QWidget* top = area->window();
    const QPoint from = area->mapTo(top, pointIn(area));
    const int dx = (chance(0.5) ? 1 : -1) * between(20, 500);
    // Vertical travel is kept within two thirds of the horizontal, so for dx = -300, dy lies in
    // [-200, 200] and every swipe leans sideways.
    const int dy = between(-std::abs(dx) * 2 / 3, std::abs(dx) * 2 / 3);
    const int moves = between(1, 8);
    // Mostly brisk; sometimes too slow, or resting first and then flicking.
    const int moveDelay = chance(0.75) ? between(5, 60) : between(60, 250);
    const bool clockToo = chance(0.4);
    note(QStringLiteral("swipe %1,%2 over %3 in %4 moves of %5 ms%6")
             .arg(dx)
             .arg(dy)
             .arg(area->objectName().isEmpty()
                      ? QString::fromLatin1(area->metaObject()->className())
                      : area->objectName())
             .arg(moves)
             .arg(moveDelay)
             .arg(clockToo ? QStringLiteral(", animations running along") : QString()));
    // One swipe in five presses, rests 700 ms after a 3 px move, then goes halfway and releases 40
    // ms later: a slow start ending in a flick.
    if (chance(0.2)) {
        // A press that cannot be delivered ends the swipe before any move.
        if (!mouseAt(QTest::MousePress, top->windowHandle(), from, Qt::LeftButton, 5))
            return;
        mouseAt(QTest::MouseMove, top->windowHandle(), from + QPoint(3, 2), Qt::NoButton, 700);
        mouseAt(QTest::MouseMove, top->windowHandle(), from + QPoint(dx / 2, dy / 2), Qt::NoButton,
                40);
        mouseAt(QTest::MouseRelease, top->windowHandle(), from + QPoint(dx, dy), Qt::LeftButton,
                40);
        return;
    }
    drag(top->windowHandle(), from, from + QPoint(dx, dy), moves, moveDelay, clockToo);
}

void RandomInput::drawer() {
    DrawerView* drawer = form_.MultiView1;
    QWidget* shade = drawer->Shade();
    const int kind = between(0, 99);
    // 35% the drawer button, 15% a click on the shade, 25% a drag from the area right of the
    // drawer, 15% Escape, 10% the button followed quickly by a second toggle.
    if (kind < 35) {
        note(QStringLiteral("click the drawer button"));
        click(form_.btnMaster);
    } else if (kind < 50 && shade != nullptr) {
        // Right of the drawer, where the shade shows.
        const int left = std::min(form_.width() - 1, drawer->x() + drawer->width());
        const QPoint at(between(std::max(0, left), std::max(0, form_.width() - 1)),
                        between(0, std::max(0, form_.height() - 1)));
        note(QStringLiteral("click the shade at %1,%2").arg(at.x()).arg(at.y()));
        mouseAt(QTest::MouseClick, form_.windowHandle(), at);
    } else if (kind < 75) {
        const int left = std::min(form_.width() - 1, drawer->x() + drawer->width());
        const QPoint from(between(std::max(0, left), std::max(0, form_.width() - 1)),
                          between(0, std::max(0, form_.height() - 1)));
        // Up to 450 px left or 300 px right, and up to 40 px vertically.
        const QPoint to = from + QPoint(between(-450, 300), between(-40, 40));
        const bool clockToo = chance(0.5);
        note(QStringLiteral("drag the shade from %1,%2 by %3%4")
                 .arg(from.x())
                 .arg(from.y())
                 .arg(to.x() - from.x())
                 .arg(clockToo ? QStringLiteral(", animations running along") : QString()));
        drag(form_.windowHandle(), from, to, between(1, 8), between(5, 80), clockToo);
    } else if (kind < 90) {
        note(QStringLiteral("escape"));
        key(form_.windowHandle(), Qt::Key_Escape);
    } else {
        // Open and close again before the slide ends, or the other way round.
        note(QStringLiteral("drawer button twice, quickly"));
        click(form_.btnMaster);
        advance(between(0, 260), between(1, 40));
        if (chance(0.5))
            click(form_.btnMaster);
        else
            key(form_.windowHandle(), Qt::Key_Escape);
    }
}

void RandomInput::slider() {
    TrackBar* bar = form_.TrackBar1;
    QWidget* top = bar->window();
    const int kind = between(0, 99);
    // 55% drags from a random point on the bar, 20% a middle-click, 25% one wheel notch either
    // way.
    if (kind < 55) {
        const QPoint from = bar->mapTo(top, pointIn(bar));
        const QPoint to = from + QPoint(between(-250, 250), between(-20, 20));
        note(QStringLiteral("drag the drawer-width slider by %1").arg(to.x() - from.x()));
        drag(top->windowHandle(), from, to, between(1, 6), between(5, 40), false);
    } else if (kind < 75) {
        note(QStringLiteral("middle-click the drawer-width slider"));
        mouse(QTest::MouseClick, bar, pointIn(bar), Qt::MiddleButton);
    } else {
        note(QStringLiteral("wheel over the drawer-width slider"));
        wheel(bar, pointIn(bar), QPoint(0, chance(0.5) ? 120 : -120));
    }
}

void RandomInput::keys() {
    // Space and Tab appear twice, doubling their odds among the twelve entries.
    static const std::vector<Qt::Key> keys{
        Qt::Key_Tab,   Qt::Key_Backtab, Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Left,
        Qt::Key_Right, Qt::Key_Up,      Qt::Key_Down,  Qt::Key_Escape, Qt::Key_Space, Qt::Key_Tab};
    const Qt::Key k = pickFrom(keys);
    const Qt::KeyboardModifiers modifiers = chance(0.1) ? Qt::ShiftModifier : Qt::NoModifier;
    QWindow* window = nullptr;
    // When the about window shows, it is the target 15% of the time; otherwise the form 20% of the
    // time. In the remaining cases no window is chosen and the key follows the focus.
    if (about_.isVisible() && chance(0.15))
        window = about_.windowHandle();
    else if (chance(0.2))
        window = form_.windowHandle();
    note(QStringLiteral("key %1%2 to %3")
             .arg(modifiers != Qt::NoModifier ? QStringLiteral("shift+") : QString())
             .arg(QKeySequence(k).toString())
             .arg(window == nullptr ? QStringLiteral("the focus") : window->title()));
    if (window != nullptr)
        key(window, k, modifiers);
    else
        key(k, modifiers);
}

void RandomInput::resize() {
    const int kind = between(0, 99);
    QSize size;
    // 10% a size of at most 5×5, 4% one side zero, 16% small, 55% ordinary, 11% wide, 4% a 4K or
    // 1440p window; sizes of zero are kept on purpose.
    if (kind < 10)
        size = QSize(between(0, 5), between(0, 5));
    else if (kind < 14)
        size = chance(0.5) ? QSize(0, between(0, 600)) : QSize(between(0, 600), 0);
    else if (kind < 30)
        size = QSize(between(5, 200), between(5, 200));
    else if (kind < 85)
        size = QSize(between(200, 1300), between(200, 1000));
    else if (kind < 96)
        size = QSize(between(1300, 2600), between(200, 1500));
    else
        size = chance(0.5) ? QSize(3840, 2160) : QSize(2560, 1440);
    QWidget* window = &form_;
    // When the about window shows, it is resized instead 15% of the time.
    if (about_.isVisible() && chance(0.15))
        window = &about_;
    note(QStringLiteral("resize %1 to %2x%3")
             .arg(window->objectName())
             .arg(size.width())
             .arg(size.height()));
    resizeWindow(window, size);
}

void RandomInput::about() {
    const int kind = between(0, 99);
    // 45% the footer, 35% the about banner, 20% closing the about window.
    if (kind < 45) {
        note(QStringLiteral("click the footer"));
        click(form_.ListBoxGroupFooter1);
    } else if (kind < 80) {
        note(QStringLiteral("click the banner"));
        click(about_.Image1);
    } else {
        // What a window manager sends when the title bar's close button is pressed.
        note(QStringLiteral("close the about window from its frame"));
        if (about_.windowHandle() != nullptr && about_.isVisible()) {
            // QWindow::close sends the close event a frame's close button would; it is skipped
            // unless the about window shows.
            about_.windowHandle()->close();
            ++events_;
        }
    }
}

// Half the time the press starts on a tile next to the blank. Between press and release, 1 to 3
// other things happen: keys, time, a resize or a pointer move.
void RandomInput::pressAndHold() {
    // Something else happens while a button is held down: keys, time, a resize.
    QWidget* top = &form_;
    QPoint at = pointIn(top);
    if (chance(0.5)) {
        TileButton* t = neighbourOfBlank();
        at = t->mapTo(top, pointIn(t));
    }
    note(QStringLiteral("press at %1,%2 and hold").arg(at.x()).arg(at.y()));
    // A press that cannot be delivered ends the action, so no release arrives without a press.
    if (!mouseAt(QTest::MousePress, top->windowHandle(), at))
        return;
    const int during = between(1, 3);
    for (int i = 0; i < during; ++i) {
        switch (between(0, 3)) {
        case 0:
            keys();
            break;
        case 1:
            timePasses();
            break;
        case 2:
            resize();
            break;
        default:
            mouseAt(QTest::MouseMove, top->windowHandle(), pointIn(top), Qt::NoButton,
                    between(1, 300));
            break;
        }
    }
    note(QStringLiteral("release"));
    // The release goes through even if a resize in between left the window empty, since mouseAt
    // never refuses a release.
    mouseAt(QTest::MouseRelease, top->windowHandle(), pointIn(top));
}

void RandomInput::otherButtons() {
    // The tile next to the blank is drawn here each call, so the target can be any tile that
    // neighbours it at that moment.
    std::vector<QWidget*> targets{form_.btnNewGame, form_.btnMaster,    form_.Switch1,
                                  form_.cbTileRect, neighbourOfBlank(), form_.btnGotoSetting};
    QWidget* w = pickFrom(targets);
    // Right-clicks go through mouseAt's menu watcher, so any context menu they open is reported as
    // a fault.
    const Qt::MouseButton button = chance(0.5) ? Qt::RightButton : Qt::MiddleButton;
    note(QStringLiteral("%1-click %2")
             .arg(button == Qt::RightButton ? QStringLiteral("right") : QStringLiteral("middle"))
             .arg(w->objectName()));
    mouse(QTest::MouseClick, w, pointIn(w), button);
}

// ---- sequences that land in the middle of something ----------------------------------------

void RandomInput::newGameMidway() {
    // Kind 0 needs a 16-tile board; otherwise it falls into the page-slide branch, which then
    // takes half the cases.
    const int kind = between(0, 3);
    if (kind == 0 && form_.TileCount() == 16) {
        note(QStringLiteral("new game during a tile slide"));
        // The tile page is shown first so the tile click can start a slide; going to the settings
        // page and then starting a new game interrupts that slide.
        showTilePage();
        click(neighbourOfBlank());
        advance(between(0, 90), between(1, 40));
        click(form_.btnGotoSetting);
        advance(between(0, 290), between(1, 40));
        clickNewGame();
    } else if (kind <= 1) {
        note(QStringLiteral("new game during a page slide"));
        // Whichever page shows, a slide is started: to the settings page, or a new game from
        // there.
        if (form_.TabControlSetting->ActivePage() == form_.Tile)
            click(form_.btnGotoSetting);
        else
            clickNewGame();
        advance(between(0, 290), between(1, 40));
        clickNewGame();
    } else if (kind == 2) {
        note(QStringLiteral("new game during the drawer's slide"));
        showSettingsPage();
        click(form_.btnMaster);
        advance(between(0, 240), between(1, 40));
        clickNewGame();
    } else {
        note(QStringLiteral("new game twice in a row"));
        clickNewGame();
        advance(between(0, 40), between(1, 40));
        clickNewGame();
    }
}

// At most three Escapes, for popups opened from popups; the loop stops as soon as none is left.
void RandomInput::closePopup() {
    for (int i = 0; i < 3 && QApplication::activePopupWidget() != nullptr; ++i)
        key(QApplication::activePopupWidget()->windowHandle(), Qt::Key_Escape);
}

// Does nothing when the drawer is already closed.
void RandomInput::closeDrawer() {
    if (!form_.MultiView1->IsShowing())
        return;
    // Escape reaches the drawer only in the active window; otherwise a click on the shade.
    if (QGuiApplication::focusWindow() == form_.windowHandle())
        key(form_.windowHandle(), Qt::Key_Escape);
    // 300 ms lets a closing slide finish before its state is checked again.
    advance(300);
    // If the drawer still shows, the rightmost column halfway down is clicked; the width check
    // makes sure that spot is outside the drawer.
    if (form_.MultiView1->IsShowing() && form_.width() > form_.MultiView1->width())
        mouseAt(QTest::MouseClick, form_.windowHandle(),
                QPoint(form_.width() - 1, form_.height() / 2));
    advance(300);
}

// Time passes even when the page already shows, so a page slide started earlier also ends.
void RandomInput::showSettingsPage() {
    if (form_.TabControlSetting->ActivePage() == form_.Tile)
        click(form_.btnGotoSetting);
    advance(between(0, 400), between(1, 40));
}

void RandomInput::showTilePage() {
    if (form_.TabControlSetting->ActivePage() == form_.Setting)
        click(form_.btnGotoTile);
    advance(between(0, 400), between(1, 40));
}

// Returns what click reports; the callers here ignore it.
bool RandomInput::clickNewGame() {
    return click(form_.btnNewGame);
}

// ---- solved games ---------------------------------------------------------------------------

std::deque<int> RandomInput::shortScramble() {
    // The runs can cancel out and leave the board solved before the first move: draw again.
    for (;;) {
        std::deque<int> draws = scrambleNearHome();
        std::vector<RecordingRandom::Draw> asDrawn;
        // Each value is wrapped as a Draw with 0 in its first field, the shape blankPath reads
        // from a recorded game.
        for (int value : draws)
            asDrawn.push_back({0, value});
        if (blankPath(asDrawn).size() > 1)
            return draws;
    }
}

std::deque<int> RandomInput::scrambleNearHome() {
    // The draws of a scramble that ends a few moves from home: the blank rocks back and forth
    // along its row for most of the runs, which the replay's path cancels out, then makes a few
    // random runs. Each run is a direction (0 up, 1 down, 2 left, 3 right) and a length draw.
    std::deque<int> draws;
    // The first draw is the blank's starting cell, 0 to 15.
    BlankWalk walk(between(0, 15));
    draws.push_back(walk.cell());
    // Between 1 and 5 of the game's ShuffleRuns are left to chance; the rest go to the rocking
    // runs.
    const int randomRuns = between(1, 5);
    const auto run = [&](int direction, int lengthDraw) {
        draws.push_back(direction);
        draws.push_back(lengthDraw);
        walk.run(direction, lengthDraw);
    };
    // Goes left whenever the blank is off the first column and right otherwise, with a length draw
    // of 0, so the blank stays in its row. The loops end only as the walk counts runs that move.
    while (walk.movingRuns() < board::ShuffleRuns - randomRuns)
        run(walk.column() > 0 ? 2 : 3, 0);
    while (walk.movingRuns() < board::ShuffleRuns)
        run(between(0, 3), between(0, 2));
    return draws;
}

bool RandomInput::replay(RecordingRandom* random) {
    // The blank's path through the cells, 0-based, from where it started to where the scramble
    // left it.
    const std::vector<int> path = blankPath(random->draws);
    // Tags are 1-based, so the blank's tag must be one more than the path's last cell; otherwise
    // the replay would click the wrong tiles.
    if (form_.BlankTile() == nullptr || form_.BlankTile()->Tag() != path.back() + 1) {
        fault_ = QStringLiteral("the blank is not where its scramble left it (action #%1)")
                     .arg(actions_);
        return false;
    }
    note(QStringLiteral("replay %1 moves backwards").arg(path.size() - 1));
    // Each step clicks the tile standing on the previous cell of the path, moving the blank back
    // one cell. For the path 5, 6, 10 it clicks tag 7, then tag 6, undoing the scramble.
    for (std::size_t i = path.size() - 1; i > 0; --i) {
        TileButton* tile = form_.FindTileByTag(path[i - 1] + 1);
        // The tag is kept so a move can be detected: a tile that slides takes the blank's place
        // and its tag changes.
        const int tag = tile->Tag();
        // Now and then something harmless happens between the moves.
        if (chance(0.02)) {
            const QSize size(between(300, 1200), between(330, 900));
            note(QStringLiteral("resize to %1x%2 during the replay")
                     .arg(size.width())
                     .arg(size.height()));
            resizeWindow(&form_, size);
        }
        // The animation state, the tile's enabled flag and the widget under the pointer are taken
        // before the click to explain a move that did not happen.
        const bool runningBefore = form_.FlButtonAnimation->Running();
        const bool enabledBefore = tile->isEnabled();
        const QPoint at = visiblePointIn(tile);
        QWidget* under = form_.childAt(tile->mapTo(&form_, at));
        click(tile, at);
        // One 16 ms frame; solve set the speed to its lowest value so a slide should have finished
        // by then.
        advance(16);
        if (tile->Tag() == tag) {
            fault_ = QStringLiteral("a click on face %1, next to the blank, did not move it "
                                    "(action #%2, event %3, %4 moves left; before the click "
                                    "the slide was %5 running, the tile %6 enabled, %7 under "
                                    "the pointer)")
                         .arg(tile->text())
                         .arg(actions_)
                         .arg(events_)
                         .arg(i - 1)
                         .arg(runningBefore ? QString() : QStringLiteral("not"))
                         .arg(enabledBefore ? QString() : QStringLiteral("not"))
                         .arg(under != nullptr ? under->objectName() : QStringLiteral("nothing"));
            return false;
        }
        if (!check(QStringLiteral("a move of the replay")))
            return false;
    }
    // After the last backwards move, the board must report itself cleared.
    if (!form_.Cleared()) {
        fault_ = QStringLiteral("the replayed game is not cleared (action #%1)").arg(actions_);
        return false;
    }
    return true;
}

void RandomInput::solve(bool fullScramble) {
    note(fullScramble ? QStringLiteral("solve a full scramble")
                      : QStringLiteral("solve a short scramble"));
    // Set the stage by hand: a window the board can be played in, no popup, no drawer, the
    // settings page with its list at the top and the quickest slides.
    closePopup();
    if (form_.width() < 300 || form_.height() < 330 || form_.width() * form_.height() > 2'000'000)
        resizeWindow(&form_, QSize(between(300, 1200), between(330, 900)));
    closeDrawer();
    showSettingsPage();
    advance(400);
    // Six notches away from the user scroll the settings list up toward its top.
    for (int i = 0; i < 6; ++i)
        wheel(form_.lbSetting->viewport(), QPoint(5, 5), QPoint(0, 120));
    // Up to 12 clicks on the down arrow, stopping once the speed reads 0.
    for (int i = 0; i < 12 && form_.SpinBox1->value() > 0; ++i)
        click(form_.SpinBox1, spinBoxButton(form_.SpinBox1, QStyle::SC_SpinBoxDown).center());
    // If the speed or the page could not be set, the solve is dropped rather than replayed on the
    // wrong stage.
    if (form_.SpinBox1->value() != 0 || form_.TabControlSetting->ActivePage() != form_.Setting) {
        note(QStringLiteral("the stage could not be set; no solve this time"));
        return;
    }

    // A full scramble only gets a seed; a short one also gets the scripted draws from
    // shortScramble.
    auto* random =
        fullScramble ? new RecordingRandom(rng_()) : new RecordingRandom(rng_(), shortScramble());
    useGameRandom(random);
    clickNewGame();
    advance(400);
    // After the click, the tile page must show with the drawer closed and draws recorded;
    // otherwise the replay's premise does not hold.
    closeDrawer(); // the new game may have been started from the drawer
    if (random->draws.empty() || form_.TabControlSetting->ActivePage() != form_.Tile ||
        form_.MultiView1->IsShowing()) {
        note(QStringLiteral("the new-game click missed; no solve this time"));
        return;
    }
    // replay latches its own fault on failure, so there is nothing to add here.
    if (!replay(random))
        return;
    ++solvedGames_;
    fullScramblesSolved_ += fullScramble ? 1 : 0;
    note(QStringLiteral("solved"));
    afterCelebration();
}

// Up to four clicks at random moments after solving, each followed by an invariant check; then,
// half the time, a new game via the settings page at any point up to 700 ms later.
void RandomInput::afterCelebration() {
    // Clicks on the solved board, during the fade-in and after it, go nowhere; a new game may
    // come at any moment of it.
    const int clicks = between(0, 4);
    for (int i = 0; i < clicks; ++i) {
        advance(between(0, 400), between(1, 40));
        TileButton* t = chance(0.5) ? neighbourOfBlank() : anyTile();
        note(QStringLiteral("click %1 on the solved board").arg(t->text()));
        click(t);
        if (!check(QStringLiteral("a click on the solved board")))
            return;
    }
    if (chance(0.5)) {
        note(QStringLiteral("new game during or after the fade-in"));
        click(form_.btnGotoSetting);
        advance(between(0, 700), between(1, 40));
        clickNewGame();
    }
}

// ---- the window unseen ----------------------------------------------------------------------

void RandomInput::unseen() {
    // Something moving first, most of the time.
    const int what = between(0, 4);
    // The tile slide needs a full, unsolved board; otherwise nothing starts.
    if (what == 0 && form_.TileCount() == 16 && !form_.Cleared()) {
        showTilePage();
        click(neighbourOfBlank());
    } else if (what == 1) {
        click(form_.TabControlSetting->ActivePage() == form_.Tile ? form_.btnGotoSetting
                                                                  : form_.btnGotoTile);
    } else if (what == 2) {
        showSettingsPage();
        click(form_.btnMaster);
    }
    advance(between(0, 120), between(1, static_cast<int>(kLongestFrameMs)));

    // 0 hides the window, 1 and 2 minimise it, so minimising happens twice as often.
    const int how = between(0, 2);
    // A window already hidden is left alone; no time passes and it is not shown again.
    if (!hideWindow(how))
        return;
    note(how == 0 ? QStringLiteral("the window hidden") : QStringLiteral("the window minimised"));
    if (!check(QStringLiteral("hiding the window")))
        return;
    // Checked right after hiding, before any time passes unseen.
    if (const QString fault = invariants_.UnheldFault(); !fault.isEmpty()) {
        fault_ = fault;
        return;
    }
    // The snapshot is taken after hiding and before time passes, so UnseenFault compares exactly
    // the stretch spent unseen.
    const GameInvariants::AnimationTimes before = invariants_.Animations();
    // Now and then long enough for every run with an end to end unseen.
    advance(chance(0.3) ? between(1000, 3000) : between(0, 600),
            between(1, static_cast<int>(kLongestFrameMs)));
    if (const QString fault = invariants_.UnseenFault(before); !fault.isEmpty()) {
        fault_ = QStringLiteral("%1 (action #%2)").arg(fault).arg(actions_);
        return;
    }
    if (!check(QStringLiteral("time passing unseen")))
        return;
    const GameInvariants::AnimationTimes hidden = invariants_.Animations();
    // A second snapshot just before showing, so the check after showing covers only the return to
    // view.
    showWindow(how);
    // Seen again, each goes on from where it would be.
    if (const QString fault = invariants_.UnseenFault(hidden); !fault.isEmpty())
        fault_ = QStringLiteral("%1, shown again (action #%2)").arg(fault).arg(actions_);
}

// Returns false for a window that is not visible, so unseen does not show it again later.
bool RandomInput::hideWindow(int how) {
    if (!form_.isVisible())
        return false;
    if (how == 0)
        form_.hide();
    else
        form_.showMinimized();
    ++events_;
    QCoreApplication::processEvents();
    return true;
}

// Shows or restores to match how it was hidden, then activates the window so key-based steps such
// as closeDrawer's Escape reach it.
void RandomInput::showWindow(int how) {
    if (how == 0)
        form_.show();
    else
        form_.showNormal();
    ++events_;
    form_.activateWindow();
    QCoreApplication::processEvents();
}
