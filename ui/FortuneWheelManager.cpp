/*
 * Runs the wheel window from the button press to the paid reward. A press becomes a free, video or
 * coin spin, and all of these go through TurnWheel, which draws the sector before the wheel moves.
 * LateTick then eases the wheel to that sector's angle and fires its reward call, which feeds the
 * coin counter. Two flags guard a spin: _isStarted covers the motion, and _isReady stays false
 * until a short pause after the stop. _isReady begins false, so Init or ShowPanel must run before
 * the first spin. The free turn depends on a tick count in the preferences, from which
 * SetNextFreeTime derives the time that UpdateFreeTurnTimer counts down to.
 */
#include "ui/FortuneWheelManager.h"

#include "engine/Clock.h"
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "services/AdsManager.h"
#include "services/PlayFabManager.h"
#include "services/PlayerProfile.h"
#include "ui/DialogBox.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"
#include "ui/UIController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace
{

// Delayed calls are known by name: ShowPanel and ClosePanel cancel the refresh with the same
// string it was started under.
constexpr const char* kRefreshCall = "ShowTurnButtons";
constexpr const char* kResetSpinCall = "ResetSpin";

// The stored ticks; none when the key is missing or holds anything but a decimal integer.
std::optional<std::int64_t> StoredTicks(std::string_view key)
{
    if (!engine::Prefs::HasKey(key))
    {
        return std::nullopt;
    }
    const std::string text = engine::Prefs::GetString(key);
    std::int64_t value = 0;
    // from_chars stops at the first character that is no digit without reporting an error, so the
    // end pointer is compared as well: "123abc" parses as 123 but is rejected. A number too large
    // for 64 bits is reported through ec.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
    {
        return std::nullopt;
    }
    return value;
}

// The buttons are refreshed every frame; unchanged values are not set again, so a still window
// costs no redraw.
void SetSprite(engine::Image& image, const std::string& sprite)
{
    if (image.Sprite() != sprite)
    {
        image.SetSprite(sprite);
    }
}

void SetWhite(engine::Button& button, float alpha)
{
    if (auto* image = button.GetObject().GetComponent<engine::Image>())
    {
        const engine::Color white{1.0f, 1.0f, 1.0f, alpha};
        if (!(image->GetColor() == white))
        {
            image->SetColor(white);
        }
    }
}

void StoreTicks(std::string_view key, std::int64_t ticks)
{
    // Written as plain decimal text, the form StoredTicks reads back.
    engine::Prefs::SetString(key, std::to_string(ticks));
}

std::string Format(const char* pattern, int value)
{
    const std::string number = std::to_string(value);
    std::string out(pattern);
    // Replaces the first placeholder only, and 3 is its length: "-{0}" with 300 gives "-300". A
    // pattern without a placeholder comes back unchanged.
    const std::size_t at = out.find("{0}");
    if (at != std::string::npos)
    {
        out.replace(at, 3, number);
    }
    return out;
}

} // namespace

// ---- set-up and the panel ----

void FortuneWheelManager::Init()
{
    if (SpinCompleteAnimation)
    {
        // Frame 0 is the resting picture; StepSpin plays the clip from frame 1 when a spin ends.
        SpinCompleteAnimation->GoToFrame(0);
        SpinCompleteAnimation->Stop();
    }
    _isReady = true;
    // Both amounts start equal, so the first counter run blends from the true balance and not from
    // the fields' initial values.
    _currentCoinsAmount = _previousCoinsAmount = PlayerProfile::totalCoins();
    ShowCoins(_currentCoinsAmount);
    for (FortuneWheelSector& sector : Sectors)
    {
        if (!sector.ValueTextObject)
        {
            continue;
        }
        if (auto* label = sector.ValueTextObject->GetComponentInChildren<engine::Label>(true))
        {
            label->SetText(std::to_string(sector.RewardValue));
        }
    }
    if (IsFreeTurnEnabled)
    {
        // Without a stored time this counts from now, so a new player waits one whole interval for
        // the first free turn. The time is then stored below; otherwise each later call would
        // start the interval afresh and push the free turn further away.
        SetNextFreeTime();
        if (!engine::Prefs::HasKey(LAST_FREE_TURN_TIME_NAME))
        {
            StoreTicks(LAST_FREE_TURN_TIME_NAME, engine::Clock::NowLocalTicks());
        }
    }
    else if (NextTurnTimerWrapper)
    {
        NextTurnTimerWrapper->SetActive(false);
    }
}

void FortuneWheelManager::OnPlayfabSetupComplete(bool /*success*/)
{
    Init();
}

void FortuneWheelManager::ShowPanel()
{
    // Lifts the pause after a spin, and lets the wheel turn even if Init has not run. A wheel
    // still in motion stays blocked by _isStarted.
    _isReady = true;
    if (uiController)
    {
        uiController->ShowWindow(UIWindows::DailyRewardWindow, {}, false);
    }
    // Cancelled first so that showing the panel twice does not leave two repeating refreshes
    // running.
    engine::CancelInvoke(*this, kRefreshCall);
    engine::InvokeRepeating(*this, kRefreshCall, kFirstRefreshSeconds, kRefreshPeriodSeconds,
                            [this] { ShowTurnButtons(); });
}

void FortuneWheelManager::ClosePanel()
{
    if (uiController)
    {
        uiController->HideWindow(UIWindows::DailyRewardWindow, {});
    }
    engine::CancelInvoke(*this, kRefreshCall);
}

// ---- spins ----

void FortuneWheelManager::TurnWheelButtonClick()
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->PlayOneShot(AudioClips::ButtonTap, 1.0f);
    }
    // The order of the checks decides what a press costs: a free turn first, then a ready video,
    // then coins, and last the dialog for a player who has too few.
    if (_isFreeTurnAvailable)
    {
        TurnWheel(true);
        return;
    }
    if (!IsPaidTurnEnabled)
    {
        return;
    }
    AdsManager* ads = AdsManager::instance.Get();
    engine::Ref<FortuneWheelManager> self(this);
    // A finished video earns a spin; the wheel may be gone by the time the video ends.
    auto spinOnCompletedVideo = [self](bool completed, int /*amount*/)
    {
        if (FortuneWheelManager* wheel = self.Get(); wheel != nullptr && completed)
        {
            // Runs as a free turn, so no coins are taken. It also stores a new last-turn time,
            // which restarts the free interval.
            wheel->TurnWheel(true);
        }
    };
    // A ready video goes before coins even when the player could pay; ShowTurnButtons uses the
    // same test to choose the button's label and picture.
    if (ads != nullptr && ads->rewardVideoReady())
    {
        ads->ShowRewardVideo(spinOnCompletedVideo);
        return;
    }
    if (_currentCoinsAmount >= TurnCost)
    {
        TurnWheel(false);
        return;
    }
    DialogBox::Show(
        Game::GetLocTxt(LKeys::ALERT), Game::GetLocTxt(LKeys::NOTENOUGHCOINS), Game::GetLocTxt(LKeys::OK),
        [spinOnCompletedVideo](bool response, bool /*didCancel*/)
        {
            // Looked up again because the answer arrives after this method has returned: the
            // manager may be gone by then, or a video may have become ready in the meantime. The
            // second dialog repeats the lookup for the same reason.
            AdsManager* later = AdsManager::instance.Get();
            if (!response || later == nullptr || !later->rewardVideoReady())
            {
                return;
            }
            DialogBox::Show(
                Game::GetLocTxt(LKeys::FREECOINS), Game::GetLocTxt(LKeys::CHANCETOEARNCOINS),
                Game::GetLocTxt(LKeys::GET), Game::GetLocTxt(LKeys::LATER),
                [spinOnCompletedVideo](bool yes, bool /*cancelled*/)
                {
                    AdsManager* now = AdsManager::instance.Get();
                    if (yes && now != nullptr)
                    {
                        // The video offered for want of coins earns the spin.
                        now->ShowRewardVideo(spinOnCompletedVideo);
                    }
                },
                false, false, false, false);
        },
        false, false);
}

int FortuneWheelManager::SectorAngle(int index, int count)
{
    // The division drops the remainder before multiplying. Eight sectors are 45 degrees apart, so
    // index 2 stands at 135 and index 7 at 360; seven sectors are 51 apart and the last stands at
    // 357.
    return count > 0 ? (360 / count) * (index + 1) : 0;
}

int FortuneWheelManager::SectorForDraw(const std::vector<FortuneWheelSector>& sectors, int r)
{
    int running = 0;
    for (std::size_t i = 0; i < sectors.size(); ++i)
    {
        // With weights 10, 20 and 30, a draw of 10 gives sector 0, 11 to 30 give sector 1, and 31
        // gives sector 2. A sector of weight 0 does not raise the sum, so it is passed over.
        running += sectors[i].Probability;
        if (r <= running)
        {
            return static_cast<int>(i);
        }
    }
    return 0;
}

int FortuneWheelManager::DrawSector(const std::vector<FortuneWheelSector>& sectors)
{
    if (sectors.empty())
    {
        return -1;
    }
    // Summed in a type wider than int, so that a large total is cut to the int limit below instead
    // of overflowing here.
    long long total = 0;
    for (const FortuneWheelSector& sector : sectors)
    {
        total += sector.Probability;
    }
    if (total <= 1)
    {
        // No range 1..total - 1 to draw from: the one sector that has weight, else the first.
        for (std::size_t i = 0; i < sectors.size(); ++i)
        {
            if (sectors[i].Probability > 0)
            {
                return static_cast<int>(i);
            }
        }
        return 0;
    }
    const int top = static_cast<int>(std::min<long long>(total, 0x7fffffff));
    return SectorForDraw(sectors, engine::Random::Range(1, top));
}

void FortuneWheelManager::TurnWheel(bool free)
{
    // Every kind of spin passes this gate, so a second press during a spin or in the pause after
    // it does nothing.
    if (!_isReady || _isStarted || Sectors.empty())
    {
        return;
    }
    // Checked here as well as in the button handler, because TurnWheelForCoins comes straight to
    // this method.
    if (!free && _currentCoinsAmount < TurnCost)
    {
        return;
    }
    _currentLerpRotationTime = 0.0f;
    const int chosen = DrawSector(Sectors);
    // Five full turns plus the sector's angle: index 2 of 8 gives 1800 + 135 = 1935.
    _finalAngle =
        static_cast<float>(kExtraTurnsDegrees + SectorAngle(chosen, static_cast<int>(Sectors.size())));
    _finalSector = chosen;
    _isStarted = true;
    _isReady = false;
    // Taken before the cost comes off, so that the counter runs down from the old amount, for
    // example from 1000 to 700.
    _previousCoinsAmount = _currentCoinsAmount;
    if (free)
    {
        // The time must be stored first, because SetNextFreeTime reads it back to work out the
        // next free turn.
        StoreTicks(LAST_FREE_TURN_TIME_NAME, engine::Clock::NowLocalTicks());
        SetNextFreeTime();
    }
    else
    {
        // The window keeps its own copy of the balance, read from the profile only in Init, so
        // each change is made to both here and in RewardCoins.
        _currentCoinsAmount -= TurnCost;
        PlayerProfile::SubtractCoins(TurnCost);
        ShowDelta(Format("-{0}", TurnCost));
        StartDeltaHide();
        StartCounter();
    }
}

void FortuneWheelManager::RewardCoins(int awardCoins)
{
    // _previousCoinsAmount is left alone: the counter needs it as its starting point and moves it
    // up itself when it finishes. Hiding the delta label is left to StepSpin, which does it after
    // the reward call.
    _currentCoinsAmount += awardCoins;
    ShowDelta(Format("+{0}", awardCoins));
    StartCounter();
    PlayerProfile::AddCoins(awardCoins);
}

void FortuneWheelManager::StepSpin()
{
    if (!_isStarted)
    {
        return;
    }
    _currentLerpRotationTime += engine::Time::deltaTime;
    engine::Object* circle = Circle.Get();
    if (_currentLerpRotationTime <= kSpinSeconds)
    {
        const float t = _currentLerpRotationTime / kSpinSeconds;
        // The curve 6t^5 - 15t^4 + 10t^3 has no slope at either end, so the wheel starts and stops
        // softly; t = 0.5 gives exactly 0.5. The clamp keeps rounding from carrying it past the
        // target.
        const float eased = std::clamp(t * t * t * (t * (6.0f * t - 15.0f) + 10.0f), 0.0f, 1.0f);
        if (circle != nullptr)
        {
            circle->SetLocalEulerAngles({0.0f, 0.0f, _startAngle + (_finalAngle - _startAngle) * eased});
        }
    }
    // Ends the spin early when the angle read back already equals the target. Without a Circle
    // only the time limit ends it, so the reward is still paid.
    const bool atEnd = circle != nullptr && circle->LocalEulerAngles().z == _finalAngle;
    if (_currentLerpRotationTime <= kSpinSeconds && !atEnd)
    {
        return;
    }
    _currentLerpRotationTime = kSpinSeconds;
    if (circle != nullptr)
    {
        // The frame that passes the time limit skips the easing above, so the exact target is set
        // here.
        circle->SetLocalEulerAngles({0.0f, 0.0f, _finalAngle});
    }
    if (SpinCompleteAnimation)
    {
        SpinCompleteAnimation->GoToFrame(1);
        SpinCompleteAnimation->Play(engine::ClipLoop::Once, false);
    }
    engine::Invoke(*this, kResetSpinCall, kReadyAfterStopSeconds, [this] { ResetSpin(); });
    // The spin's state is settled before the reward call, so whatever that call runs sees a
    // stopped wheel. _isReady is still false, which keeps it from starting another spin.
    _isStarted = false;
    // Keeps the same pose without the full turns: 1935 becomes 135. The next spin starts from
    // there, and its target of at least 1800 still lies well ahead.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    // Sectors is public and may have shrunk while the wheel turned, so the index is checked again.
    if (_finalSector >= 0 && _finalSector < static_cast<int>(Sectors.size()))
    {
        // A copy: a reward call may change the sectors.
        const engine::Event<> reward = Sectors[static_cast<std::size_t>(_finalSector)].RewardCallback;
        reward.Invoke();
    }
    // Comes after the reward call, so the full display time counts from the moment the reward text
    // appears.
    StartDeltaHide();
}

void FortuneWheelManager::ResetSpin()
{
    _isReady = true;
}

// ---- the free spin's time ----

std::int64_t FortuneWheelManager::IntervalTicks() const
{
    // Widened to 64 bits before multiplying, so a large hour count does not overflow. One hour and
    // 30 minutes make 5400 seconds.
    const std::int64_t seconds = static_cast<std::int64_t>(TimerMaxHours) * 3600 +
                                 static_cast<std::int64_t>(TimerMaxMinutes) * 60 + TimerMaxSeconds;
    return seconds * engine::Clock::kTicksPerSecond;
}

void FortuneWheelManager::SetNextFreeTime()
{
    _timerRemainingHours = TimerMaxHours;
    _timerRemainingMinutes = TimerMaxMinutes;
    _timerRemainingSeconds = TimerMaxSeconds;
    const std::int64_t now = engine::Clock::NowLocalTicks();
    // Negative timer settings count as no wait at all.
    const std::int64_t interval = std::max<std::int64_t>(0, IntervalTicks());
    std::int64_t last = now;
    if (const std::optional<std::int64_t> stored = StoredTicks(LAST_FREE_TURN_TIME_NAME))
    {
        last = *stored;
        // A time further ahead than one interval is no spin of this clock's (the clock was set
        // back, or the value is foreign): start the interval from now instead of waiting it out.
        if (last - now > interval)
        {
            last = now;
            StoreTicks(LAST_FREE_TURN_TIME_NAME, now);
        }
    }
    else if (engine::Prefs::HasKey(LAST_FREE_TURN_TIME_NAME))
    {
        StoreTicks(LAST_FREE_TURN_TIME_NAME, now);
    }
    _nextFreeTurnTime = last + interval;
    // Cleared even when the time has already passed; UpdateFreeTurnTimer raises it again. A call
    // to freeSpinIsReady therefore drops the flag too, whatever it returns.
    _isFreeTurnAvailable = false;
}

bool FortuneWheelManager::freeSpinIsReady()
{
    SetNextFreeTime();
    return engine::Clock::NowLocalTicks() >= _nextFreeTurnTime;
}

void FortuneWheelManager::UpdateFreeTurnTimer()
{
    const std::int64_t remaining = _nextFreeTurnTime - engine::Clock::NowLocalTicks();
    if (remaining > 0)
    {
        // Whole seconds left, rounded up: the label reaches zero only when the span is over, and
        // days count into the hours.
        const std::int64_t seconds =
            (remaining + engine::Clock::kTicksPerSecond - 1) / engine::Clock::kTicksPerSecond;
        // With 3661.2 seconds left, rounding up gives 3662, shown as 01:01:02. The cap keeps the
        // hour count within an int.
        _timerRemainingHours = static_cast<int>(std::min<std::int64_t>(seconds / 3600, 0x7fffffff));
        _timerRemainingMinutes = static_cast<int>(seconds / 60 % 60);
        _timerRemainingSeconds = static_cast<int>(seconds % 60);
        char text[48];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", _timerRemainingHours, _timerRemainingMinutes,
                      _timerRemainingSeconds);
        if (NextFreeTurnTimerText)
        {
            NextFreeTurnTimerText->SetText(text);
        }
        return;
    }
    _timerRemainingHours = _timerRemainingMinutes = _timerRemainingSeconds = 0;
    if (NextFreeTurnTimerText)
    {
        NextFreeTurnTimerText->SetText(Game::GetLocTxt(LKeys::READY));
    }
    // LateTick refreshes the buttons before the timer, so the free button normally follows one
    // frame later.
    _isFreeTurnAvailable = true;
}

// ---- buttons ----

void FortuneWheelManager::ShowTurnButtons()
{
    if (_isFreeTurnAvailable)
    {
        ShowFreeTurnButton();
        EnableFreeTurnButton();
        return;
    }
    if (IsPaidTurnEnabled)
    {
        ShowPaidTurnButton();
        const AdsManager* ads = AdsManager::instance.Get();
        const bool video = ads != nullptr && ads->rewardVideoReady();
        if (paidTurnText)
        {
            paidTurnText->SetText(video ? Game::GetLocTxt(LKeys::VIDEO) : std::to_string(TurnCost));
        }
        if (paidTurnButtonChildImage)
        {
            SetSprite(*paidTurnButtonChildImage, video ? paidTurnVideoSprite : paidTurnCoinSprite);
        }
        if (!_isStarted && _currentCoinsAmount >= TurnCost)
        {
            EnablePaidTurnButton();
        }
        else
        {
            DisablePaidTurnButton();
        }
        return;
    }
    // No free turn yet and paid turns switched off: the free button stays visible but cannot be
    // pressed while the time runs.
    ShowFreeTurnButton();
    DisableFreeTurnButton();
}

void FortuneWheelManager::ShowFreeTurnButton()
{
    if (FreeTurnButton)
    {
        FreeTurnButton->GetObject().SetActive(true);
    }
    if (PaidTurnButton)
    {
        PaidTurnButton->GetObject().SetActive(false);
    }
}

void FortuneWheelManager::ShowPaidTurnButton()
{
    if (PaidTurnButton)
    {
        PaidTurnButton->GetObject().SetActive(true);
    }
    if (FreeTurnButton)
    {
        FreeTurnButton->GetObject().SetActive(false);
    }
}

void FortuneWheelManager::EnableFreeTurnButton()
{
    SetButton(FreeTurnButton.Get(), freeTurnButtonImage, true, FreeTurnButtonEnabled);
}

void FortuneWheelManager::DisableFreeTurnButton()
{
    SetButton(FreeTurnButton.Get(), freeTurnButtonImage, false, FreeTurnButtonDisabled);
}

void FortuneWheelManager::EnablePaidTurnButton()
{
    SetButton(PaidTurnButton.Get(), paidTurnButtonImage, true, PaidTurnButtonEnabled);
}

void FortuneWheelManager::DisablePaidTurnButton()
{
    SetButton(PaidTurnButton.Get(), paidTurnButtonImage, false, PaidTurnButtonDisabled);
}

void FortuneWheelManager::SetButton(engine::Button* button, const engine::Ref<engine::Image>& image,
                                    bool tappable, const std::string& sprite)
{
    if (tappable)
    {
        EnableButton(button);
    }
    else
    {
        DisableButton(button);
    }
    // An empty sprite name leaves the present picture in place, so a button can go without
    // separate pictures for its two states.
    if (image && !sprite.empty())
    {
        SetSprite(*image, sprite);
    }
}

void FortuneWheelManager::EnableButton(engine::Button* button)
{
    if (button == nullptr)
    {
        return;
    }
    button->SetInteractable(true);
    SetWhite(*button, 1.0f);
}

void FortuneWheelManager::DisableButton(engine::Button* button)
{
    if (button == nullptr)
    {
        return;
    }
    button->SetInteractable(false);
    SetWhite(*button, 0.5f);
}

void FortuneWheelManager::ResetTimer()
{
    engine::Prefs::DeleteKey(LAST_FREE_TURN_TIME_NAME);
    ShowPanel();
}

// ---- the counter and the delta label ----

void FortuneWheelManager::ShowCoins(int amount)
{
    if (CurrentCoinsText)
    {
        CurrentCoinsText->SetText(std::to_string(amount));
    }
}

void FortuneWheelManager::ShowDelta(const std::string& text)
{
    if (DeltaCoinsText)
    {
        DeltaCoinsText->SetText(text);
        DeltaCoinsText->GetObject().SetActive(true);
    }
}

void FortuneWheelManager::StartCounter()
{
    // The earlier run is stopped first, so that two tasks never write different amounts to the
    // label.
    StopTask(mCounterTask);
    mCounterTask = StartTask(CounterTask());
}

void FortuneWheelManager::StartDeltaHide()
{
    // A hide still pending from an earlier delta would take the newer text away too soon, so the
    // wait starts over.
    StopTask(mDeltaHideTask);
    mDeltaHideTask = StartTask(DeltaHideTask());
}

engine::Task FortuneWheelManager::CounterTask()
{
    float elapsed = 0.0f;
    while (elapsed < kCounterSeconds)
    {
        // Going from 1000 to 700, the label reads 850 after 0.25 seconds. The amounts are read
        // anew each frame, so a change to the balance during a run shifts the blend at once.
        const float blend =
            static_cast<float>(_previousCoinsAmount) +
            static_cast<float>(_currentCoinsAmount - _previousCoinsAmount) * (elapsed / kCounterSeconds);
        ShowCoins(static_cast<int>(std::floor(blend)));
        elapsed += engine::Time::deltaTime;
        co_await engine::EndOfFrame{};
    }
    // Moved up only when the run completes, so a run cut short by StartCounter begins again from
    // the older amount. The last write uses the integer itself, free of float rounding.
    _previousCoinsAmount = _currentCoinsAmount;
    ShowCoins(_currentCoinsAmount);
}

engine::Task FortuneWheelManager::DeltaHideTask()
{
    co_await engine::Wait(kDeltaHideSeconds);
    // Tested after the wait, since the label may have gone in the meantime.
    if (DeltaCoinsText)
    {
        DeltaCoinsText->GetObject().SetActive(false);
    }
}

// ---- the frame ----

void FortuneWheelManager::OnEnabled()
{
    // The listener holds a Ref instead of a bare this, so a notice that arrives after the wheel
    // has gone is ignored.
    engine::Ref<FortuneWheelManager> self(this);
    mSetupListener = PlayFabManager::onPlayfabSetupCompleteEvent.AddListener(
        [self](bool success)
        {
            if (FortuneWheelManager* wheel = self.Get())
            {
                wheel->OnPlayfabSetupComplete(success);
            }
        });
}

void FortuneWheelManager::OnDisabled()
{
    PlayFabManager::onPlayfabSetupCompleteEvent.RemoveListener(mSetupListener);
    mSetupListener = 0;
}

void FortuneWheelManager::LateTick()
{
    // The spin is stepped first, so the buttons drawn in the same frame already reflect a stop.
    StepSpin();
    ShowTurnButtons();
    // With no window set, the wheel counts as shown. While the window is hidden the countdown is
    // not updated, but no time is lost, because the remainder is worked out from the clock when it
    // shows again.
    const bool windowShown = !fortuneWheelWindow || fortuneWheelWindow->ActiveInHierarchy();
    if (IsFreeTurnEnabled && windowShown && !_isFreeTurnAvailable)
    {
        UpdateFreeTurnTimer();
    }
}

void FortuneWheelManager::OnCloned(const engine::CloneMap& map)
{
    // Points the copied references at the clone's own objects instead of the template's. A new Ref
    // field to an object inside the cloned tree needs a line here as well.
    PaidTurnButton = map.Remap(PaidTurnButton);
    FreeTurnButton = map.Remap(FreeTurnButton);
    Circle = map.Remap(Circle);
    DeltaCoinsText = map.Remap(DeltaCoinsText);
    paidTurnText = map.Remap(paidTurnText);
    paidTurnButtonChildImage = map.Remap(paidTurnButtonChildImage);
    CurrentCoinsText = map.Remap(CurrentCoinsText);
    NextTurnTimerWrapper = map.Remap(NextTurnTimerWrapper);
    NextFreeTurnTimerText = map.Remap(NextFreeTurnTimerText);
    uiController = map.Remap(uiController);
    fortuneWheelWindow = map.Remap(fortuneWheelWindow);
    freeTurnButtonImage = map.Remap(freeTurnButtonImage);
    paidTurnButtonImage = map.Remap(paidTurnButtonImage);
    SpinCompleteAnimation = map.Remap(SpinCompleteAnimation);
    for (FortuneWheelSector& sector : Sectors)
    {
        sector.ValueTextObject = map.Remap(sector.ValueTextObject);
    }
}
