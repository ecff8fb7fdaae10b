#pragma once
// What the won and the lost panel share: the standings' place colours, the layout for two to six
// seats in the two edition families, the effects group and the 15 s countdown to a rematch.
#include "engine/App.h"
#include "engine/ClipPlayer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>

namespace QBX::Tessera::Landvell
{
class GameManager;

class ResultScreenController : public engine::Component
{
  public:
    static constexpr float kRematchSeconds = 15.0f;

    engine::Ref<engine::ClipPlayer> mBackgroundVFX;
    engine::Ref<engine::Label> mDescription;

    engine::Color m1stPlaceCircleColor = engine::Color::White();
    engine::Color m1stPlaceStandingColor = engine::Color::White();
    engine::Color m2ndPlaceCircleColor = engine::Color::White();
    engine::Color m2ndPlaceStandingColor = engine::Color::White();
    engine::Color m3rdPlaceCircleColor = engine::Color::White();
    engine::Color m3rdPlaceStandingColor = engine::Color::White();
    engine::Color mOtherPlaceCircleColor = engine::Color::White();
    engine::Color mOtherPlaceStandingColor = engine::Color::White();

    GameManager* mGame = nullptr;
    engine::Ref<engine::Label> mRematchTimerLabel;
    float onlineTimer = 0.0f;
    bool rematchFlag = false;
    // When the app last went to the background, on the monotonic clock (microseconds), and the
    // engine's own unscaled time then.
    std::int64_t mPauseTime = 0;
    double mPauseEngineTime = 0.0;

    engine::Ref<engine::Object> mVFXParent;
    engine::Ref<engine::Object> mButtonParent;
    engine::Ref<engine::Object> mStandingsParent;
    engine::Ref<engine::Object> mBackgroundRect;

    // Edition 0.
    engine::Vector3 m2PlayerVFXParentVect{}, m3PlayerVFXParentVect{}, m4PlayerVFXParentVect{},
        m5PlayerVFXParentVect{}, m6PlayerVFXParentVect{};
    engine::Vector3 m2PlayerButtonParent{}, m3PlayerButtonParent{}, m4PlayerButtonParent{},
        m5PlayerButtonParent{}, m6PlayerButtonParent{};
    engine::Vector3 m2PlayerStandingsParent{}, m3PlayerStandingsParent{}, m4PlayerStandingsParent{},
        m5PlayerStandingsParent{}, m6PlayerStandingsParent{};
    engine::Vector3 m2PlayerBackgroundRect{}, m3PlayerBackgroundRect{}, m4PlayerBackgroundRect{},
        m5PlayerBackgroundRect{}, m6PlayerBackgroundRect{};
    // Every other edition.
    engine::Vector3 m2PlayerVFXParentVect_Halvane{}, m3PlayerVFXParentVect_Halvane{},
        m4PlayerVFXParentVect_Halvane{}, m5PlayerVFXParentVect_Halvane{}, m6PlayerVFXParentVect_Halvane{};
    engine::Vector3 m2PlayerButtonParent_Halvane{}, m3PlayerButtonParent_Halvane{},
        m4PlayerButtonParent_Halvane{}, m5PlayerButtonParent_Halvane{}, m6PlayerButtonParent_Halvane{};
    engine::Vector3 m2PlayerStandingsParent_Halvane{}, m3PlayerStandingsParent_Halvane{},
        m4PlayerStandingsParent_Halvane{}, m5PlayerStandingsParent_Halvane{},
        m6PlayerStandingsParent_Halvane{};
    engine::Vector3 m2PlayerBackgroundRect_Halvane{}, m3PlayerBackgroundRect_Halvane{},
        m4PlayerBackgroundRect_Halvane{}, m5PlayerBackgroundRect_Halvane{}, m6PlayerBackgroundRect_Halvane{};

    // The countdown runs offline and, online, while this seat is still in the room; otherwise the
    // label is blanked and no rematch follows.
    void StartRematchTimer();
    // Counts again from 15 s, whatever the mode.
    void OnRematchTimer();
    void StopRematch();
    void ShowVFX();
    void HideVFX();

    void Is2PlayerResult();
    void Is3PlayerResult();
    void Is4PlayerResult();
    void Is5PlayerResult();
    void Is6PlayerResult();
    // The layout step for the match's seat count; any other count leaves the layout alone.
    void LayoutForSeats(int count);

    // The circle and placing-text colours of a standings row for a placing (1 is the winner).
    engine::Color CircleColor(int placing) const;
    engine::Color StandingColor(int placing) const;

    static std::string RematchText(float secondsLeft);

    // The monotonic clock the pause is measured on; tests move it by hand.
    using MonotonicClock = std::int64_t (*)();
    static std::int64_t SteadyMicros();
    static inline MonotonicClock sMonotonicNow = &SteadyMicros;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Tick() override;
    void OnAppPause(bool paused);

  private:
    void Layout(engine::Vector3 vfx, engine::Vector3 buttons, engine::Vector3 standings,
                engine::Vector3 background);
    void ShowCountdown();
    engine::App::SubscriptionId mPauseSubscription = 0;
    bool mPaused = false;
};
} // namespace QBX::Tessera::Landvell
