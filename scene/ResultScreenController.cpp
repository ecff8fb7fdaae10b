/*
 * Runs the rematch countdown of a result panel and applies its seat layout and place colours.
 * StartRematchTimer decides by game mode whether to count; OnRematchTimer arms rematchFlag and
 * onlineTimer, and Tick spends that time, refreshes the label and calls the game's OnRematch once
 * it falls below zero. OnAppPause takes time spent in the background off the same onlineTimer,
 * through a subscription that lasts from OnCreated to OnDestroyed. The layout does not depend on
 * the timer: LayoutForSeats picks four vectors from a table by seat count and skin.
 */
#include "scene/ResultScreenController.h"

#include "common/LandvellConstants.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "scene/IdleVeto.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace QBX::Tessera::Landvell
{
std::int64_t ResultScreenController::SteadyMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void ResultScreenController::OnCreated()
{
    // The callback keeps a Ref and tests it on each call instead of capturing a bare this.
    engine::Ref<ResultScreenController> self(this);
    mPauseSubscription = engine::App::OnPause(
        [self](bool paused)
        {
            if (ResultScreenController* c = self.Get())
            {
                c->OnAppPause(paused);
            }
        });
    // The label must read every second on its way down, so a headless clock never jumps it.
    VetoIdleSkipWhile(*this, [](ResultScreenController& c) { return c.rematchFlag; });
}

void ResultScreenController::OnDestroyed()
{
    if (mPauseSubscription != 0)
    {
        engine::App::Unsubscribe(mPauseSubscription);
        // Zero means not subscribed, so a repeated call does not unsubscribe twice.
        mPauseSubscription = 0;
    }
}

void ResultScreenController::StartRematchTimer()
{
    // False until a mode allows it, so a missing game also ends with the blanked label.
    bool allowed = false;
    if (mGame != nullptr)
    {
        switch (mGame->mMode)
        {
        case GameProvix::GameMode::OnlineMultiplayer:
        {
            // Still in the room: the room client is connected and playing online.
            const PhotonManager* photon = mGame->mPhoton.Get();
            allowed = photon != nullptr && photon->mPhotonView && photon->mPhotonView->IsConnected() &&
                      !photon->mPhotonView->OfflineMode();
            break;
        }
        case GameProvix::GameMode::Singleplayer:
        case GameProvix::GameMode::LocalMultiplayer:
            allowed = true;
            break;
        // A private match gets no countdown from here: allowed stays false.
        case GameProvix::GameMode::PrivateMultiplayer:
            break;
        }
    }
    if (!allowed)
    {
        rematchFlag = false;
        if (mRematchTimerLabel)
        {
            mRematchTimerLabel->SetText("");
        }
        return;
    }
    OnRematchTimer();
}

void ResultScreenController::OnRematchTimer()
{
    rematchFlag = true;
    onlineTimer = kRematchSeconds;
}

void ResultScreenController::StopRematch()
{
    rematchFlag = false;
}

std::string ResultScreenController::RematchText(float secondsLeft)
{
    // Truncates towards zero: 14.98 reads 14, and a last frame at -0.01 reads 0 instead of -1.
    const long long whole = static_cast<long long>(std::trunc(secondsLeft));
    return "Rematch starts in\n<size=50>" + std::to_string(whole) + "</size>";
}

void ResultScreenController::ShowCountdown()
{
    if (mRematchTimerLabel)
    {
        mRematchTimerLabel->SetText(RematchText(onlineTimer));
    }
}

void ResultScreenController::Tick()
{
    if (!rematchFlag)
    {
        return;
    }
    // The engine's frame time: a stopped engine clock holds the countdown where it is.
    onlineTimer -= engine::Time::deltaTime;
    ShowCountdown();
    if (onlineTimer < 0.0f)
    {
        // Cleared before the call, so a countdown started again inside OnRematch is not cancelled
        // afterwards, and without one the next Tick does nothing.
        rematchFlag = false;
        if (mGame != nullptr)
        {
            mGame->OnRematch();
        }
    }
}

void ResultScreenController::OnAppPause(bool paused)
{
    if (paused)
    {
        mPaused = true;
        mPauseTime = sMonotonicNow();
        mPauseEngineTime = engine::Time::unscaledTime;
        return;
    }
    // A resume without a recorded pause is ignored; mPauseTime would be zero or stale and could
    // use up the whole countdown.
    if (!mPaused)
    {
        return;
    }
    mPaused = false;
    // Time away counts against the countdown, measured on a clock that neither jumps with the
    // wall clock nor runs backwards. Frames the engine kept running meanwhile (a minimised
    // desktop window) have counted already, so only the time they did not cover is taken off.
    const double away = static_cast<double>(sMonotonicNow() - mPauseTime) / 1e6;
    const double stepped = engine::Time::unscaledTime - mPauseEngineTime;
    // With 10 s away and 4 s of engine time stepped, 6 s are taken off. If the engine stepped
    // slightly more than the time away, the result is 0, so a resume cannot add time.
    const double uncounted = std::max(0.0, away - std::max(0.0, stepped));
    // This only lowers the timer; a value below zero starts the rematch at the next Tick.
    onlineTimer -= static_cast<float>(uncounted);
}

void ResultScreenController::ShowVFX()
{
    if (mVFXParent)
    {
        mVFXParent->SetActive(true);
    }
}

void ResultScreenController::HideVFX()
{
    if (mVFXParent)
    {
        mVFXParent->SetActive(false);
    }
}

void ResultScreenController::Layout(engine::Vector3 vfx, engine::Vector3 buttons, engine::Vector3 standings,
                                    engine::Vector3 background)
{
    if (mVFXParent)
    {
        mVFXParent->SetLocalPosition(vfx);
    }
    if (mButtonParent)
    {
        mButtonParent->SetLocalPosition(buttons);
    }
    if (mStandingsParent)
    {
        mStandingsParent->SetLocalPosition(standings);
    }
    // The background is resized, not moved, and the vector's z is unused.
    if (mBackgroundRect && mBackgroundRect->Rect() != nullptr)
    {
        mBackgroundRect->Rect()->sizeDelta = {background.x, background.y};
    }
}

namespace
{
using R = ResultScreenController;
using SeatVector = engine::Vector3 R::*;

// The four vectors of one seat count in one edition family.
struct SeatLayout
{
    // Pointers to members, not values: one constant table serves both panels, and the vectors are
    // read from the panel doing the layout.
    SeatVector vfx;
    SeatVector buttons;
    SeatVector standings;
    SeatVector background;
};

// For two to six seats: edition 0's family, then every other edition's.
constexpr SeatLayout kSeatLayouts[5][2] = {
    {{&R::m2PlayerVFXParentVect, &R::m2PlayerButtonParent, &R::m2PlayerStandingsParent,
      &R::m2PlayerBackgroundRect},
     {&R::m2PlayerVFXParentVect_Halvane, &R::m2PlayerButtonParent_Halvane,
      &R::m2PlayerStandingsParent_Halvane, &R::m2PlayerBackgroundRect_Halvane}},
    {{&R::m3PlayerVFXParentVect, &R::m3PlayerButtonParent, &R::m3PlayerStandingsParent,
      &R::m3PlayerBackgroundRect},
     {&R::m3PlayerVFXParentVect_Halvane, &R::m3PlayerButtonParent_Halvane,
      &R::m3PlayerStandingsParent_Halvane, &R::m3PlayerBackgroundRect_Halvane}},
    {{&R::m4PlayerVFXParentVect, &R::m4PlayerButtonParent, &R::m4PlayerStandingsParent,
      &R::m4PlayerBackgroundRect},
     {&R::m4PlayerVFXParentVect_Halvane, &R::m4PlayerButtonParent_Halvane,
      &R::m4PlayerStandingsParent_Halvane, &R::m4PlayerBackgroundRect_Halvane}},
    {{&R::m5PlayerVFXParentVect, &R::m5PlayerButtonParent, &R::m5PlayerStandingsParent,
      &R::m5PlayerBackgroundRect},
     {&R::m5PlayerVFXParentVect_Halvane, &R::m5PlayerButtonParent_Halvane,
      &R::m5PlayerStandingsParent_Halvane, &R::m5PlayerBackgroundRect_Halvane}},
    {{&R::m6PlayerVFXParentVect, &R::m6PlayerButtonParent, &R::m6PlayerStandingsParent,
      &R::m6PlayerBackgroundRect},
     {&R::m6PlayerVFXParentVect_Halvane, &R::m6PlayerButtonParent_Halvane,
      &R::m6PlayerStandingsParent_Halvane, &R::m6PlayerBackgroundRect_Halvane}},
};
} // namespace

void ResultScreenController::Is2PlayerResult()
{
    LayoutForSeats(2);
}
void ResultScreenController::Is3PlayerResult()
{
    LayoutForSeats(3);
}
void ResultScreenController::Is4PlayerResult()
{
    LayoutForSeats(4);
}
void ResultScreenController::Is5PlayerResult()
{
    LayoutForSeats(5);
}
void ResultScreenController::Is6PlayerResult()
{
    LayoutForSeats(6);
}

void ResultScreenController::LayoutForSeats(int count)
{
    // Keeps the table index below within 0 to 4.
    if (count < 2 || count > 6)
    {
        return;
    }
    const bool halvane = LandvellConstants::Skin != LandvellConstants::Skins::Provix;
    // Four seats in a skin other than Provix give [2][1], the m4Player vectors ending in _Halvane.
    const SeatLayout& l = kSeatLayouts[count - 2][halvane ? 1 : 0];
    Layout(this->*l.vfx, this->*l.buttons, this->*l.standings, this->*l.background);
}

engine::Color ResultScreenController::CircleColor(int placing) const
{
    // The default covers fourth place and below, and also zero or a negative placing.
    switch (placing)
    {
    case 1:
        return m1stPlaceCircleColor;
    case 2:
        return m2ndPlaceCircleColor;
    case 3:
        return m3rdPlaceCircleColor;
    default:
        return mOtherPlaceCircleColor;
    }
}

engine::Color ResultScreenController::StandingColor(int placing) const
{
    switch (placing)
    {
    case 1:
        return m1stPlaceStandingColor;
    case 2:
        return m2ndPlaceStandingColor;
    case 3:
        return m3rdPlaceStandingColor;
    default:
        return mOtherPlaceStandingColor;
    }
}
} // namespace QBX::Tessera::Landvell
