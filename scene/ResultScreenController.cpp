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
        mPauseSubscription = 0;
    }
}

void ResultScreenController::StartRematchTimer()
{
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
    const double uncounted = std::max(0.0, away - std::max(0.0, stepped));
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
    if (mBackgroundRect && mBackgroundRect->Rect() != nullptr)
    {
        mBackgroundRect->Rect()->sizeDelta = {background.x, background.y};
    }
}

void ResultScreenController::Layout(int count, bool halvane)
{
    switch (count)
    {
    case 2:
        halvane ? Layout(m2PlayerVFXParentVect_Halvane, m2PlayerButtonParent_Halvane,
                         m2PlayerStandingsParent_Halvane, m2PlayerBackgroundRect_Halvane)
                : Layout(m2PlayerVFXParentVect, m2PlayerButtonParent, m2PlayerStandingsParent,
                         m2PlayerBackgroundRect);
        break;
    case 3:
        halvane ? Layout(m3PlayerVFXParentVect_Halvane, m3PlayerButtonParent_Halvane,
                         m3PlayerStandingsParent_Halvane, m3PlayerBackgroundRect_Halvane)
                : Layout(m3PlayerVFXParentVect, m3PlayerButtonParent, m3PlayerStandingsParent,
                         m3PlayerBackgroundRect);
        break;
    case 4:
        halvane ? Layout(m4PlayerVFXParentVect_Halvane, m4PlayerButtonParent_Halvane,
                         m4PlayerStandingsParent_Halvane, m4PlayerBackgroundRect_Halvane)
                : Layout(m4PlayerVFXParentVect, m4PlayerButtonParent, m4PlayerStandingsParent,
                         m4PlayerBackgroundRect);
        break;
    case 5:
        halvane ? Layout(m5PlayerVFXParentVect_Halvane, m5PlayerButtonParent_Halvane,
                         m5PlayerStandingsParent_Halvane, m5PlayerBackgroundRect_Halvane)
                : Layout(m5PlayerVFXParentVect, m5PlayerButtonParent, m5PlayerStandingsParent,
                         m5PlayerBackgroundRect);
        break;
    case 6:
        halvane ? Layout(m6PlayerVFXParentVect_Halvane, m6PlayerButtonParent_Halvane,
                         m6PlayerStandingsParent_Halvane, m6PlayerBackgroundRect_Halvane)
                : Layout(m6PlayerVFXParentVect, m6PlayerButtonParent, m6PlayerStandingsParent,
                         m6PlayerBackgroundRect);
        break;
    default:
        break;
    }
}

void ResultScreenController::Is2PlayerResult()
{
    Layout(2, LandvellConstants::Skin != LandvellConstants::Skins::Provix);
}
void ResultScreenController::Is3PlayerResult()
{
    Layout(3, LandvellConstants::Skin != LandvellConstants::Skins::Provix);
}
void ResultScreenController::Is4PlayerResult()
{
    Layout(4, LandvellConstants::Skin != LandvellConstants::Skins::Provix);
}
void ResultScreenController::Is5PlayerResult()
{
    Layout(5, LandvellConstants::Skin != LandvellConstants::Skins::Provix);
}
void ResultScreenController::Is6PlayerResult()
{
    Layout(6, LandvellConstants::Skin != LandvellConstants::Skins::Provix);
}

void ResultScreenController::LayoutForSeats(int count)
{
    switch (count)
    {
    case 2:
        Is2PlayerResult();
        break;
    case 3:
        Is3PlayerResult();
        break;
    case 4:
        Is4PlayerResult();
        break;
    case 5:
        Is5PlayerResult();
        break;
    case 6:
        Is6PlayerResult();
        break;
    default:
        break;
    }
}

engine::Color ResultScreenController::CircleColor(int placing) const
{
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
