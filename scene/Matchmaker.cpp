// The matchmaking clock counts the search; the first frame past the threshold hands the empty
// seats to the computer, once per search. Time spent in the background counts too, measured on
// the monotonic clock so a wall clock set back or forward while away changes nothing.
#include "scene/Matchmaker.h"

#include "engine/App.h"
#include "engine/Time.h"
#include "match/GameManager.h"
#include "scene/ProfileHandler.h"

#include <chrono>
#include <cstdio>

namespace QBX::Tessera::Landvell
{

// The cast drops the fraction, and zero or negative time reads "00:00". So 59.9 gives "00:59" and
// 3725 gives "62:05".
std::string Matchmaker::ClockText(float seconds)
{
    const long whole = seconds > 0.0f ? static_cast<long>(seconds) : 0L;
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

double Matchmaker::Now()
{
    // An installed clock wins over steady_clock. Only differences between two readings are used,
    // so its starting point does not matter, but it must not be swapped between a pause and the
    // return.
    if (monotonicNow)
    {
        return monotonicNow();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Matchmaker::OnCreated()
{
    // The handler holds a Ref and checks it at each call, so it does not depend on a bare this
    // pointer.
    engine::Ref<Matchmaker> self(this);
    mPauseSubscription = engine::App::OnPause(
        [self](bool paused)
        {
            if (Matchmaker* m = self.Get())
            {
                m->OnApplicationPause(paused);
            }
        });
}

void Matchmaker::OnDestroyed()
{
    engine::App::Unsubscribe(mPauseSubscription);
}

void Matchmaker::StartFindingMatch()
{
    mIsFindingMatch = true;
    mCalledFake = false;
    timer = 0.0f;
    // Forgets a pause recorded before this search, so that earlier time is not added to the new
    // clock.
    mPauseTime = -1.0;
    timerString = ClockText(timer);
    if (timerLabel)
    {
        timerLabel->SetText(timerString);
    }
}

void Matchmaker::StopFindingMatch()
{
    mIsFindingMatch = false;
    mCalledFake = false;
}

void Matchmaker::Tick()
{
    if (mIsFindingMatch)
    {
        Advance(engine::Time::deltaTime);
    }
}

void Matchmaker::Advance(float seconds)
{
    timer += seconds;
    const std::string text = ClockText(timer);
    // The label is rewritten only when the shown second changes, or when its text differs from the
    // clock, as with a newly assigned label.
    if (text != timerString || (timerLabel && timerLabel->Text() != text))
    {
        timerString = text;
        if (timerLabel)
        {
            timerLabel->SetText(timerString);
        }
    }
    if (timer > mFakePlayersThreshold && !mCalledFake)
    {
        // Raised before the call, so a search restarted from inside OnExceededTimeToFindPlayers
        // keeps its own cleared flag.
        mCalledFake = true;
        if (mGame)
        {
            mGame->OnExceededTimeToFindPlayers();
        }
    }
}

void Matchmaker::OnApplicationPause(bool paused)
{
    if (paused)
    {
        mPauseTime = Now();
        return;
    }
    // A return with no recorded pause adds nothing.
    if (mPauseTime < 0.0)
    {
        return;
    }
    const double away = Now() - mPauseTime;
    // Spent here, so a second return notice cannot count the same absence twice.
    mPauseTime = -1.0;
    if (mIsFindingMatch && away > 0.0)
    {
        // With the clock at 15 s and 10 s away, the timer reaches 25 and passes the default
        // threshold of 20 at once, without waiting for a frame.
        Advance(static_cast<float>(away));
    }
}

void Matchmaker::LoadFindingMatchProfiles(int count, const std::string& name, const std::string& photo)
{
    if (mLocalProfileController)
    {
        mLocalProfileController->SetProfilePicture(photo);
    }
    if (mLocalProfileName)
    {
        mLocalProfileName->SetText(name);
    }
    // Visits all five slots, so those left from a larger search are hidden: a count of 3 shows
    // slots 0 to 2 and hides 3 and 4.
    for (int i = 0; i < kRemoteSlots; ++i)
    {
        const auto& slot = mRemoteProfileControllers[static_cast<std::size_t>(i)];
        const bool shown = i < count;
        if (slot)
        {
            slot->mFoundPlayer = false;
            slot->GetObject().SetActive(shown);
        }
        const auto& label = mRemoteProfileNames[static_cast<std::size_t>(i)];
        if (shown && label)
        {
            label->SetText("?");
        }
    }
    StartTask(SetMatchmakingProfile(count));
}

engine::Task Matchmaker::SetMatchmakingProfile(int count)
{
    if (mRemoteObjectHolder)
    {
        mRemoteObjectHolder->SetActive(true);
    }
    co_await engine::NextFrame();
    // The second bound keeps a count above kRemoteSlots inside the array.
    for (int i = 0; i < count && i < kRemoteSlots; ++i)
    {
        // A seat whose profile came in during the wait keeps its picture.
        ProfileController* slot = mRemoteProfileControllers[static_cast<std::size_t>(i)].Get();
        if (slot != nullptr && !slot->mFoundPlayer)
        {
            slot->StartFindingPlayer();
        }
    }
}

} // namespace QBX::Tessera::Landvell
