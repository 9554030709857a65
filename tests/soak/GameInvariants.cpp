/*
 * Checks the main window between the steps of a soak run and returns the first broken rule as a
 * message, or an empty string when all hold. The constructor stamps page changes and user input on
 * the test driver's clock and watches the slide animation's finish, parking any fault found there
 * in pendingFault_ for the next Check. Check runs a fixed chain of checks, each only while the
 * earlier ones found nothing, and ends with the glow rules for the current phase. Animations,
 * UnheldFault and UnseenFault snapshot the four animations and compare them after a stretch in
 * which the window could not be seen.
 */
#include "GameInvariants.h"

#include "ManualAnimationDriver.h"

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/AnimationPacer.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/controls/TileButton.h"
#include "widgets/controls/ToolButton.h"
#include "widgets/layouts/AlignLayout.h"
#include "widgets/layouts/DrawerView.h"
#include "widgets/layouts/ScaledLayout.h"
#include "widgets/layouts/SlidingPageControl.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

namespace {

// Every tile shows kTileOpacity during a game, as do all tiles but the faded-in piece once
// cleared. kSolvedOpacity is where that piece's fade ends. Both are compared with exact float
// equality, so they must equal the values the window sets.
constexpr float kTileOpacity = 0.7f;
constexpr float kSolvedOpacity = 0.9f;

// Formats a rectangle for fault messages; for example, QRect(10, 53, 300, 200) gives "10,53
// 300x200".
QString describe(const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Only these event types count as input and restart the wait in drawerFault. Paint, resize and
// timer events leave lastInput_ alone, so the drawer is still judged while the window merely
// redraws.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

} // namespace

// Both stamps start at the clock's current reading, so the page and drawer checks also hold off
// for one slide's time right after construction.
GameInvariants::GameInvariants(TForm1& form, const ManualAnimationDriver& clock,
                               qint64 frameSlackMs)
    : form_(form)
    , clock_(clock)
    , slack_(frameSlackMs)
    , lastPageChange_(clock.elapsed())
    , lastInput_(clock.elapsed()) {
    connect(form_.TabControlSetting, &SlidingPageControl::ActiveChanged, this,
            [this] { lastPageChange_ = clock_.elapsed(); });
    // Connected after the window's own handler, so this sees the board the handler left.
    connect(form_.FlButtonAnimation, &FloatAnimation::Finish, this,
            &GameInvariants::onSlideOrFadeFinished);
    // An application-wide filter sees events sent to every object, including clicks and keys aimed
    // at child widgets; the destructor removes it again.
    QCoreApplication::instance()->installEventFilter(this);
}

GameInvariants::~GameInvariants() {
    QCoreApplication::instance()->removeEventFilter(this);
}

// Only stamps the time; the event is passed on unchanged and is never consumed.
bool GameInvariants::eventFilter(QObject* watched, QEvent* event) {
    if (isInput(event->type()))
        lastInput_ = clock_.elapsed();
    return QObject::eventFilter(watched, event);
}

// Sixteen tiles means a game is on. Only the first such fault is kept until Check reports it.
void GameInvariants::onSlideOrFadeFinished() {
    // The last slide of a game is followed by the celebration at once, not by another click.
    if (form_.TileCount() == 16 && form_.IsSolved() && !form_.Cleared() && pendingFault_.isEmpty())
        pendingFault_ = QStringLiteral("a slide solved the board but the game is not cleared");
}

// The parked fault is reported first, and std::exchange empties it so it is reported once. With no
// tiles the window is still at start-up, so the start-up rules apply in place of the board rules.
QString GameInvariants::Check() {
    if (!pendingFault_.isEmpty())
        return std::exchange(pendingFault_, QString());
    QString fault = form_.TileCount() == 0 ? startUpFault() : boardFault();
    if (fault.isEmpty())
        fault = tilePlacementFault();
    if (fault.isEmpty())
        fault = boardShapeFault();
    if (fault.isEmpty())
        fault = pageFault();
    if (fault.isEmpty())
        fault = drawerFault();
    if (fault.isEmpty())
        fault = settingsListFault();
    if (fault.isEmpty())
        fault = glow_check::glowFault(form_, glowPhase());
    return fault;
}

// Cleared is tested only once tiles exist, so start-up wins even if Cleared were set then.
GameInvariants::GlowPhase GameInvariants::glowPhase() const {
    if (form_.TileCount() == 0)
        return GlowPhase::StartUp;
    // The glows light up as the missing piece starts to fade in.
    if (form_.Cleared())
        return GlowPhase::Celebrated;
    return GlowPhase::Game;
}

// Before any game, board child i must still be as designed. It carries the text "Button<i+1>" and
// stands at column i % 4, row i / 4 on a 100-unit grid (i = 6 gives "Button7" at 200,100), shown
// and enabled.
QString GameInvariants::startUpFault() const {
    const auto tiles = form_.BoardChildren();
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        TileButton* t = tiles[i];
        if (t == nullptr)
            return QStringLiteral("a child of the board is not a tile");
        const float x = 100.0f * static_cast<float>(i % 4);
        const float y = 100.0f * static_cast<float>(i / 4);
        if (t->text() != QStringLiteral("Button%1").arg(i + 1) || t->PositionX() != x ||
            t->PositionY() != y || !t->OwnVisible() || !t->OwnEnabled())
            return QStringLiteral("before the first game %1 has changed").arg(t->objectName());
    }
    if (form_.Cleared() || form_.FlButtonAnimation->Running())
        return QStringLiteral("before the first game the board is cleared or animating");
    // Neither the tile page nor its button can be reached until a game has started.
    if (form_.Tile->isEnabled() || form_.btnGotoTile->isEnabled())
        return QStringLiteral("before the first game the tile page can be reached");
    if (form_.TabControlSetting->ActivePage() != form_.Setting)
        return QStringLiteral("before the first game the tile page is active");
    return QString();
}

// During or after a game, the checks run in this order: counts, the animation's target, tags and
// faces, positions, then the cleared or playing rules.
QString GameInvariants::boardFault() const {
    const auto tiles = form_.BoardChildren();
    if (tiles.size() != 16 || form_.TileCount() != 16)
        return QStringLiteral("%1 children, tile count %2")
            .arg(tiles.size())
            .arg(form_.TileCount());

    FloatAnimation* animation = form_.FlButtonAnimation;
    const bool running = animation->Running();
    // A running animation on a "Position." property is a slide. Any other running animation on
    // this object, such as the fade-in on Opacity, leaves moving null, so every tile must then be
    // at rest.
    const bool sliding =
        running && animation->PropertyName().startsWith(QStringLiteral("Position."));
    TileButton* moving = sliding ? qobject_cast<TileButton*>(animation->Parent()) : nullptr;
    TileButton* blank = form_.BlankTile();
    if (blank == nullptr)
        return QStringLiteral("a game without a blank");
    if (sliding && (moving == nullptr || moving != form_.MovingTile()))
        return QStringLiteral("the slide animates something other than the moving tile");
    if (sliding && form_.Cleared())
        return QStringLiteral("a tile slides after the game was cleared");

    // Sorted, both tags and faces must read exactly 1..16, which rules out duplicates and gaps. A
    // face that does not parse as a number gives 0 and fails.
    std::vector<int> tags;
    std::vector<int> faces;
    for (TileButton* t : tiles) {
        if (t == nullptr)
            return QStringLiteral("a child of the board is not a tile");
        tags.push_back(t->Tag());
        faces.push_back(t->text().toInt());
    }
    std::sort(tags.begin(), tags.end());
    std::sort(faces.begin(), faces.end());
    for (int i = 0; i < 16; ++i) {
        if (tags[static_cast<std::size_t>(i)] != i + 1)
            return QStringLiteral("the tags are not a permutation of 1..16");
        if (faces[static_cast<std::size_t>(i)] != i + 1)
            return QStringLiteral("the faces are not a permutation of 1..16");
    }

    // Each resting tile stands exactly on its tag's cell, 100 design units per cell; column 2, row
    // 3 means 200,300.
    for (TileButton* t : tiles) {
        const board::CellPos cell = form_.GetCellOfTag(t->Tag());
        const float cellX = 100.0f * cell.column;
        const float cellY = 100.0f * cell.row;
        if (t != moving) {
            if (t->PositionX() != cellX || t->PositionY() != cellY)
                return QStringLiteral("face %1 stands at %2,%3, off its cell %4")
                    .arg(t->text())
                    .arg(t->PositionX())
                    .arg(t->PositionY())
                    .arg(t->Tag());
            continue;
        }
        // The sliding tile is on its way from its own cell to the blank's, along one axis.
        const board::SlideAxis axis = board::SlideAxisFor(16, t->Tag(), blank->Tag());
        const bool alongX = animation->PropertyName() == QStringLiteral("Position.X");
        if (axis != (alongX ? board::SlideAxis::X : board::SlideAxis::Y))
            return QStringLiteral("face %1 slides but is no neighbour of the blank on that axis")
                .arg(t->text());
        // On the moving axis the tile lies between its cell and the blank's position, and on the
        // other axis it keeps its cell's value. A tile leaving x 200 for a blank at 300 may be at
        // 250, but never at 310.
        const float along = alongX ? t->PositionX() : t->PositionY();
        const float from = alongX ? cellX : cellY;
        const float to = alongX ? blank->PositionX() : blank->PositionY();
        const float across = alongX ? t->PositionY() : t->PositionX();
        if (along < std::min(from, to) || along > std::max(from, to) ||
            across != (alongX ? cellY : cellX))
            return QStringLiteral("face %1 slides off its track (%2,%3)")
                .arg(t->text())
                .arg(t->PositionX())
                .arg(t->PositionY());
    }

    // Once cleared, the blank is the faded-in piece. It stays disabled, its opacity lies in
    // 0..kSolvedOpacity, it is exactly kSolvedOpacity when nothing runs, and while something runs
    // it must be this piece's Opacity fade.
    if (form_.Cleared()) {
        if (!form_.IsSolved())
            return QStringLiteral("cleared but not solved");
        for (TileButton* t : tiles) {
            if (!t->OwnVisible())
                return QStringLiteral("cleared but face %1 is hidden").arg(t->text());
            if (t == blank) {
                if (t->OwnEnabled())
                    return QStringLiteral("the faded-in piece can be clicked");
                if (t->Opacity() < 0.0f || t->Opacity() > kSolvedOpacity)
                    return QStringLiteral("the faded-in piece has opacity %1").arg(t->Opacity());
                if (!running && t->Opacity() != kSolvedOpacity)
                    return QStringLiteral("the fade-in stopped at %1").arg(t->Opacity());
                if (running && (animation->Parent() != blank ||
                                animation->PropertyName() != QStringLiteral("Opacity")))
                    return QStringLiteral("cleared, but the animation runs on something else");
            } else if (!t->OwnEnabled() || t->Opacity() != kTileOpacity) {
                return QStringLiteral("cleared, face %1 is disabled or faded").arg(t->text());
            }
        }
        return QString();
    }

    // During play, counts hidden tiles: exactly one, the blank, may be hidden, and it must be
    // disabled.
    int hidden = 0;
    for (TileButton* t : tiles) {
        if (t->Opacity() != kTileOpacity)
            return QStringLiteral("face %1 has opacity %2 during a game")
                .arg(t->text())
                .arg(t->Opacity());
        if (!t->OwnVisible()) {
            ++hidden;
            if (t != blank)
                return QStringLiteral("face %1 is hidden but is not the blank").arg(t->text());
            if (t->OwnEnabled())
                return QStringLiteral("the hidden blank is enabled");
            continue;
        }
        if (t == blank)
            return QStringLiteral("the blank is shown during a game");
        // A sliding tile must be disabled and a resting shown tile enabled. Equal booleans flag
        // either mismatch.
        if (t->OwnEnabled() == (t == moving))
            return QStringLiteral("face %1 is %2 while %3")
                .arg(t->text(),
                     t->OwnEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                     t == moving ? QStringLiteral("sliding") : QStringLiteral("at rest"));
    }
    if (hidden != 1)
        return QStringLiteral("%1 hidden tiles during a game").arg(hidden);
    return QString();
}

// The width comes from the rounded right edge minus the rounded left, so neighbouring tiles share
// edges without gaps. With sx 1.5, PositionX 100 and DesignWidth 100, left is 150, right 300 and
// width 150.
QString GameInvariants::tilePlacementFault() const {
    // Every tile's rectangle is its design place scaled to the board, once placing has run. A
    // hidden board is not resized until it shows (Qt holds its resize event back till then).
    const ScaledLayout* layout = form_.ScaledLayout1;
    if (!layout->isVisible())
        return QString();
    const qreal sx = layout->ScaleX();
    const qreal sy = layout->ScaleY();
    for (TileButton* t : form_.BoardChildren()) {
        const int left = static_cast<int>(std::lround(static_cast<qreal>(t->PositionX()) * sx));
        const int top = static_cast<int>(std::lround(static_cast<qreal>(t->PositionY()) * sy));
        const int right = static_cast<int>(
            std::lround(static_cast<qreal>(t->PositionX() + t->DesignWidth()) * sx));
        const int bottom = static_cast<int>(
            std::lround(static_cast<qreal>(t->PositionY() + t->DesignHeight()) * sy));
        const QRect expected(left, top, std::max(0, right - left), std::max(0, bottom - top));
        if (t->geometry() != expected)
            return QStringLiteral("%1 is placed at %2, expected %3")
                .arg(t->objectName(), describe(t->geometry()), describe(expected));
    }
    return QString();
}

QString GameInvariants::boardShapeFault() const {
    // Judged on the board in view, at rest; its shape is set when a game starts.
    QWidget* page = form_.Tile;
    // While the page slides, its size may be in flux, so the check waits for rest.
    if (form_.TileCount() == 0 || !page->isVisible() || form_.TabControlSetting->IsSliding())
        return QString();
    const ScaledLayout* board = form_.ScaledLayout1;
    const QRect before = board->DesignGeometry();
    // Laying out again without a change of size changes nothing.
    form_.TilePageLayout()->applyNow();
    if (board->DesignGeometry() != before)
        return QStringLiteral("laying the tile page out again moves the board from %1 to %2")
            .arg(describe(before), describe(board->DesignGeometry()));
    // The toolbar takes the top 48 pixels of the page.
    const QRect below = page->rect().adjusted(0, 48, 0, 0); // under the toolbar
    // Any index but 1 is the stretched shape. On a 400x600 page the board must stand at 10,53
    // 380x537, which is checked only when there is room for it.
    if (form_.cbTileRect->currentIndex() != 1) {
        // Stretched: the page under the toolbar, less 5 at the top and 10 on the other sides.
        const QRect expected(10, 48 + 5, std::max(0, page->width() - 20),
                             std::max(0, page->height() - 48 - 15));
        if (below.height() > 15 && page->width() > 20 && before != expected)
            return QStringLiteral("the stretched board stands at %1, expected %2")
                .arg(describe(before), describe(expected));
        return QString();
    }
    // Square: as large as fits under the toolbar less its margins (53 at the top, 10 on the
    // other sides), centred there; edges may round either way.
    const QRectF area(10, 48 + 53, std::max(0, page->width() - 20),
                      std::max(0, page->height() - 48 - 63));
    const qreal side = std::min(area.width(), area.height());
    // With no room at all, the only shape allowed is an empty board.
    if (side <= 0)
        return before.isEmpty() ? QString()
                                : QStringLiteral("the square board is %1 in a page with no room")
                                      .arg(describe(before));
    const QRectF expected(area.x() + (area.width() - side) / 2,
                          area.y() + (area.height() - side) / 2, side, side);
    // Right and bottom edges are taken as x + width and y + height, because QRect::right() and
    // bottom() are one pixel less.
    if (std::abs(before.left() - expected.left()) > 1 ||
        std::abs(before.top() - expected.top()) > 1 ||
        std::abs(before.x() + before.width() - expected.right()) > 1 ||
        std::abs(before.y() + before.height() - expected.bottom()) > 1)
        return QStringLiteral("the square board stands at %1, expected %2")
            .arg(describe(before), describe(expected.toRect()));
    return QString();
}

// Either of the two pages must be active. One or two pages may be shown, two only while one slides
// in over the other.
QString GameInvariants::pageFault() const {
    const SlidingPageControl* pages = form_.TabControlSetting;
    QWidget* active = pages->ActivePage();
    if (active != form_.Setting && active != form_.Tile)
        return QStringLiteral("no page is active");
    int shown = 0;
    for (int i = 0; i < pages->PageCount(); ++i)
        shown += pages->Page(i)->isHidden() ? 0 : 1;
    if (shown == 0 || shown > 2)
        return QStringLiteral("%1 pages are shown").arg(shown);
    // Within one slide time plus one frame of the last change, a slide may still be under way, so
    // the stricter checks are skipped.
    if (clock_.elapsed() - lastPageChange_ < SlidingPageControl::SlideMilliseconds + slack_)
        return QString();
    if (pages->IsSliding())
        return QStringLiteral("the pages still slide %1 ms after the change")
            .arg(clock_.elapsed() - lastPageChange_);
    if (active->geometry() != pages->rect())
        return QStringLiteral("the active page %1 stands at %2 after its slide")
            .arg(active->objectName(), describe(active->geometry()));
    if (shown != 1 || active->isHidden())
        return QStringLiteral("a page other than the active one is shown after the slide");
    return QString();
}

// Openness must stay in 0..1 at all times. Between states it is only judged once no button is held
// and one slide time plus one frame has passed since the last input.
QString GameInvariants::drawerFault() const {
    const DrawerView* drawer = form_.MultiView1;
    if (drawer->Openness() < 0.0 || drawer->Openness() > 1.0)
        return QStringLiteral("the drawer is %1 open").arg(drawer->Openness());
    // A drag on the shade holds the drawer where the pointer is, for as long as it likes.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return QString();
    if (clock_.elapsed() - lastInput_ < DrawerView::kSlideMs + slack_)
        return QString();
    // At rest, the drawer must be wholly closed (hidden, not showing, openness 0, shade absent or
    // hidden) or wholly open at x 0 with its shade shown.
    const bool closed = !drawer->IsShowing() && drawer->Openness() == 0.0 && drawer->isHidden() &&
                        (drawer->Shade() == nullptr || drawer->Shade()->isHidden());
    const bool open = drawer->IsOpen() && !drawer->IsAnimating() && drawer->Openness() == 1.0 &&
                      !drawer->isHidden() && drawer->x() == 0 && drawer->Shade() != nullptr &&
                      !drawer->Shade()->isHidden();
    if (!closed && !open)
        return QStringLiteral("the drawer is %1 open (showing %2, animating %3) %4 ms after input")
            .arg(drawer->Openness())
            .arg(drawer->IsShowing())
            .arg(drawer->IsAnimating())
            .arg(clock_.elapsed() - lastInput_);
    return QString();
}

// The settings list must be in exactly one layout, on its page or in the drawer, with its parent
// to match.
QString GameInvariants::settingsListFault() const {
    const QScrollArea* list = form_.lbSetting;
    const bool inPage = form_.SettingPageLayout()->indexOf(list) >= 0;
    const bool inDrawer = form_.DrawerListLayout()->indexOf(list) >= 0;
    QWidget* parent = list->parentWidget();
    if (parent == form_.Setting) {
        if (!inPage || inDrawer)
            return QStringLiteral("the settings list is on its page but not in its layout");
    } else if (parent == form_.Layout1) {
        if (!inDrawer || inPage)
            return QStringLiteral("the settings list is in the drawer but not in its layout");
    } else {
        return QStringLiteral("the settings list is in %1")
            .arg(parent != nullptr ? parent->objectName() : QStringLiteral("no parent"));
    }
    // The list is in the drawer exactly while the drawer is showing, and out of it otherwise.
    if ((parent == form_.Layout1) != form_.MultiView1->IsShowing())
        return QStringLiteral("the settings list is %1 the drawer while the drawer is %2")
            .arg(parent == form_.Layout1 ? QStringLiteral("in") : QStringLiteral("out of"),
                 form_.MultiView1->IsShowing() ? QStringLiteral("showing")
                                               : QStringLiteral("hidden"));
    if (list->isHidden())
        return QStringLiteral("the settings list is hidden");
    return QString();
}

// ---- the window unseen ----------------------------------------------------------------------

std::array<const FloatAnimation*, GameInvariants::AnimationTimes::kCount>
GameInvariants::animations() const {
    // Index 0 is the tile slide and fade-in animation, followed by the three glow animations.
    // These indexes line up with the arrays in AnimationTimes.
    return {form_.FlButtonAnimation, form_.FloatAnimationNewGame, form_.FloatAnimationGotoSetting,
            form_.FloatAnimationTileGrow};
}

// Stamps the clock, the cleared flag, and each animation's running state and pacer time, for
// UnseenFault to compare against later.
GameInvariants::AnimationTimes GameInvariants::Animations() const {
    AnimationTimes times;
    times.at = clock_.elapsed();
    times.cleared = form_.Cleared();
    const auto all = animations();
    for (int i = 0; i < AnimationTimes::kCount; ++i) {
        times.running[i] = all[static_cast<std::size_t>(i)]->Running();
        times.time[i] = all[static_cast<std::size_t>(i)]->Pacer()->CurrentTime();
    }
    return times;
}

// Each running animation's pacer must be held while the window is unseen, so none ticks.
QString GameInvariants::UnheldFault() const {
    for (const FloatAnimation* animation : animations()) {
        if (animation->Running() && !animation->Pacer()->Held())
            return QStringLiteral("%1 ticks while nobody can see the window")
                .arg(animation->objectName());
    }
    return QString();
}

// Each animation that was running in the snapshot should now read its snapshot time plus the clock
// time that has since passed.
QString GameInvariants::UnseenFault(const AnimationTimes& before) const {
    const qint64 elapsed = clock_.elapsed() - before.at;
    const auto all = animations();
    for (int i = 0; i < AnimationTimes::kCount; ++i) {
        // A last slide that ended unseen has started the celebration's glows afresh.
        if (!before.running[i] || (i > 0 && form_.Cleared() != before.cleared))
            continue;
        const FloatAnimation* animation = all[static_cast<std::size_t>(i)];
        const QString name = animation->objectName();
        const qint64 expected = before.time[i] + elapsed;
        const int time = animation->Pacer()->CurrentTime();
        const int total = animation->totalDuration();
        // A negative total duration means endless looping, so only the phase within one loop is
        // compared. With a loop of 1000, a time of 20 and an expected 1990: -1970 % 1000 is -970,
        // normalised to 30, and min(30, 970) gives 30 ms out.
        if (total < 0) {
            // A pulse: in phase, within a frame.
            const int loop = animation->duration();
            const qint64 off = ((time - expected) % loop + loop) % loop;
            if (!animation->Running() || std::min<qint64>(off, loop - off) > slack_)
                return QStringLiteral("%1 is %2 ms out of phase after %3 ms unseen")
                    .arg(name)
                    .arg(std::min<qint64>(off, loop - off))
                    .arg(elapsed);
        } else if (expected + slack_ < total) {
            if (!animation->Running() || std::abs(time - expected) > slack_)
                return QStringLiteral("%1 is at %2 ms, not %3, after %4 ms unseen")
                    .arg(name)
                    .arg(animation->Running() ? time : -1)
                    .arg(expected)
                    .arg(elapsed);
        } else if (expected > total + slack_) {
            // Ended on time; the fade-in may have followed the last slide at once.
            if (animation->Running() && time > expected - total + slack_)
                return QStringLiteral("%1 did not end on time while unseen").arg(name);
        }
    }
    return QString();
}
