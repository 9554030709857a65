#pragma once

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/animation/FloatAnimation.h"
#include "widgets/effects/GlowEffect.h"

#include <QAbstractAnimation>
#include <QObject>
#include <QString>
#include <QtGlobal>
#include <array>

class ManualAnimationDriver;
class TForm1;

// What must hold of the main window after any input at all, checked between the steps of a
// random stream of events. Time is the animation driver's: the checks that depend on it know
// when the pages last changed and when the last input arrived.
class GameInvariants : public QObject {
    Q_OBJECT
public:
    // An animation ends at the first frame past its time; `frameSlackMs` is the longest frame.
    GameInvariants(TForm1& form, const ManualAnimationDriver& clock, qint64 frameSlackMs);
    ~GameInvariants() override;

    // Empty when everything holds, else the first fault found.
    QString Check();

    enum class GlowPhase { StartUp, Game, Celebrated };

    // The window's animations at one moment: whether each runs, as the game sees it, and its
    // time over all loops. In order: the tile slide and fade-in, the three glow animations.
    struct AnimationTimes {
        static constexpr int kCount = 4;
        qint64 at = 0;
        bool cleared = false;
        bool running[kCount] = {};
        int time[kCount] = {};
    };
    AnimationTimes Animations() const;
    // While nobody can see the window: empty when every running animation is held, not ticking.
    QString UnheldFault() const;
    // After only time has passed since `before`, the window unseen meanwhile: empty when every
    // animation is where it would be had it ticked throughout, each run with an end ended on
    // time, each pulse in phase.
    QString UnseenFault(const AnimationTimes& before) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onSlideOrFadeFinished();
    QString startUpFault() const;
    QString boardFault() const;
    QString pageFault() const;
    QString drawerFault() const;
    QString settingsListFault() const;
    QString tilePlacementFault() const;
    QString boardShapeFault() const;
    GlowPhase glowPhase() const;
    std::array<const FloatAnimation*, AnimationTimes::kCount> animations() const;

    TForm1& form_;
    const ManualAnimationDriver& clock_;
    qint64 slack_;
    qint64 lastPageChange_ = 0;
    qint64 lastInput_ = 0;
    // A fault seen inside a signal handler, reported by the next Check.
    QString pendingFault_;
};

namespace glow_check {

// The glows of each phase: at start-up only the new-game button glows, and its animation runs;
// during a game nothing glows and the page-button and tile animations are stopped; once the
// game is celebrated all three glow and the new-game and page-button animations run. Running is
// as the game sees it: ticking, or held while it cannot be seen.
inline QString glowFault(const TForm1& form, GameInvariants::GlowPhase phase) {
    const bool newGame = form.GlowEffectNewGame->Enabled();
    const bool gotoSetting = form.GlowEffectGotoSetting->Enabled();
    const bool tile = form.GlowEffectTile->Enabled();
    const bool newGameRuns = form.FloatAnimationNewGame->Running();
    const bool gotoSettingRuns = form.FloatAnimationGotoSetting->Running();
    const bool tileGrowRuns = form.FloatAnimationTileGrow->Running();
    switch (phase) {
    case GameInvariants::GlowPhase::StartUp:
        if (!newGame || !newGameRuns)
            return QStringLiteral("before the first game the new-game button does not glow");
        break;
    case GameInvariants::GlowPhase::Game:
        if (newGame || gotoSetting || tile)
            return QStringLiteral("a glow is on during a game (new game %1, page button %2, "
                                  "tile page %3)")
                .arg(newGame)
                .arg(gotoSetting)
                .arg(tile);
        if (gotoSettingRuns || tileGrowRuns)
            return QStringLiteral("a glow animation runs during a game");
        break;
    case GameInvariants::GlowPhase::Celebrated:
        if (!newGame || !gotoSetting || !tile)
            return QStringLiteral("a glow is off after the celebration");
        if (!newGameRuns || !gotoSettingRuns)
            return QStringLiteral("a glow animation is stopped after the celebration");
        break;
    }
    return QString();
}

} // namespace glow_check
