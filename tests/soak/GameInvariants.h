#pragma once

#include "ui/Num_lineup16_Unit1.h"
#include "widgets/FloatAnimation.h"
#include "widgets/GlowEffect.h"

#include <QAbstractAnimation>
#include <QObject>
#include <QString>
#include <QtGlobal>

class ManualAnimationDriver;
class TForm1;

// Every check also holds the glows and their animations to the phase of the game.
inline constexpr bool kCheckGlowPhases = true;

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

    TForm1& form_;
    const ManualAnimationDriver& clock_;
    qint64 slack_;
    qint64 lastPageChange_ = 0;
    qint64 lastInput_ = 0;
    // A fault seen inside a signal handler, reported by the next Check.
    QString pendingFault_;
};

namespace glow_check {

template <class Effect> bool effectOn(const Effect* effect) {
    if constexpr (requires { effect->Enabled(); })
        return effect->Enabled();
    else
        return effect->isEnabled();
}

template <class Animation> bool animationRunning(const Animation* animation) {
    return animation->state() == QAbstractAnimation::Running;
}

// The glows of each phase: at start-up only the new-game button glows, and its animation runs;
// during a game nothing glows and the page-button and tile animations are stopped; once the
// game is celebrated all three glow and the new-game and page-button animations run.
template <class Form> QString glowFault(const Form& form, GameInvariants::GlowPhase phase) {
    if constexpr (kCheckGlowPhases) {
        static_assert(
            requires {
                form.GlowEffectNewGame;
                form.GlowEffectGotoSetting;
                form.GlowEffectTile;
                form.FloatAnimationNewGame;
                form.FloatAnimationGotoSetting;
                form.FloatAnimationTileGrow;
            },
            "TForm1 has no glow members yet: leave kCheckGlowPhases off");
        const bool newGame = effectOn(form.GlowEffectNewGame);
        const bool gotoSetting = effectOn(form.GlowEffectGotoSetting);
        const bool tile = effectOn(form.GlowEffectTile);
        const bool newGameRuns = animationRunning(form.FloatAnimationNewGame);
        const bool gotoSettingRuns = animationRunning(form.FloatAnimationGotoSetting);
        const bool tileGrowRuns = animationRunning(form.FloatAnimationTileGrow);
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
    } else {
        (void)form;
        (void)phase;
    }
    return QString();
}

} // namespace glow_check
