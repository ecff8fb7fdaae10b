#pragma once
// The matchmaking screen: the search clock, its time-out, and the local and remote slots.
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Label.h"

#include <array>
#include <functional>
#include <string>

namespace QBX::Tessera::Landvell
{
class GameManager;
class ProfileController;

class Matchmaker : public engine::Component
{
  public:
    static constexpr int kRemoteSlots = 5;
    // Seconds on a clock that never goes back (the wall clock may be set while the app is away).
    using MonotonicClock = std::function<double()>;
    static inline MonotonicClock monotonicNow;

    engine::Ref<GameManager> mGame;
    bool mIsFindingMatch = false;
    float timer = 0.0f;
    std::string timerString = "00:00";
    engine::Ref<engine::Label> timerLabel;
    bool mCalledFake = false;
    float mFakePlayersThreshold = 20.0f;
    engine::Ref<ProfileController> mLocalProfileController;
    engine::Ref<engine::Label> mLocalProfileName;
    std::array<engine::Ref<ProfileController>, kRemoteSlots> mRemoteProfileControllers;
    std::array<engine::Ref<engine::Label>, kRemoteSlots> mRemoteProfileNames;
    engine::Ref<engine::Object> mRemoteObjectHolder;
    double mPauseTime = -1.0; // the monotonic moment the app went to the background; < 0: not away

    // MM:SS of whole seconds; the minutes grow past 59.
    static std::string ClockText(float seconds);
    static double Now();

    void StartFindingMatch();
    void StopFindingMatch();
    bool IsFindingMatch() const { return mIsFindingMatch; }
    void LoadFindingMatchProfiles(int count, const std::string& name, const std::string& photo);
    engine::Task SetMatchmakingProfile(int count);
    // The app went to the background (true) or came back (false): time away counts.
    void OnApplicationPause(bool paused);

  protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void Tick() override;

  private:
    void Advance(float seconds);
    std::uint64_t mPauseSubscription = 0;
};
} // namespace QBX::Tessera::Landvell
