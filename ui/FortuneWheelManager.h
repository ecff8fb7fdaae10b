#pragma once

// The daily-reward wheel: one free spin per interval, further spins for coins or for a rewarded
// video. The wheel stops on a sector drawn by weight and pays that sector's coins through the
// sector's scene-bound reward call; the window's coin counter follows every change.
//
// The free spin's interval is counted on the engine clock (engine::Clock), from the last free
// spin's local time kept in the preferences.

#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <cstdint>
#include <string>
#include <vector>

class UIController;

// One sector of the wheel, in wheel order.
struct FortuneWheelSector
{
    // The object whose label shows the value; may be absent.
    engine::Ref<engine::Object> ValueTextObject;
    int RewardValue = 100;
    // Weight in the draw.
    int Probability = 100;
    // Fired when the wheel stops on the sector; the scene binds it to RewardCoins with an amount.
    engine::Event<> RewardCallback;
};

class FortuneWheelManager : public engine::Cloneable<FortuneWheelManager>
{
  public:
    static constexpr const char* LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";
    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kReadyAfterStopSeconds = 2.0f;
    static constexpr float kCounterSeconds = 0.5f;
    static constexpr float kDeltaHideSeconds = 1.5f;
    static constexpr float kFirstRefreshSeconds = 1.0f;
    static constexpr float kRefreshPeriodSeconds = 2.0f;
    static constexpr int kExtraTurnsDegrees = 1800;

    engine::Ref<engine::Button> PaidTurnButton;
    std::string PaidTurnButtonDisabled;
    std::string PaidTurnButtonEnabled;
    engine::Ref<engine::Button> FreeTurnButton;
    std::string FreeTurnButtonDisabled;
    std::string FreeTurnButtonEnabled;
    // The wheel, turned about its z axis.
    engine::Ref<engine::Object> Circle;
    engine::Ref<engine::Label> DeltaCoinsText;
    engine::Ref<engine::Label> paidTurnText;
    std::string paidTurnVideoSprite;
    std::string paidTurnCoinSprite;
    engine::Ref<engine::Image> paidTurnButtonChildImage;
    engine::Ref<engine::Label> CurrentCoinsText;
    engine::Ref<engine::Object> NextTurnTimerWrapper;
    engine::Ref<engine::Label> NextFreeTurnTimerText;
    engine::Ref<UIController> uiController;
    engine::Ref<engine::Object> fortuneWheelWindow;
    int TurnCost = 300;
    std::vector<FortuneWheelSector> Sectors;
    int TimerMaxHours = 0;
    int TimerMaxMinutes = 0;
    int TimerMaxSeconds = 10;
    bool IsPaidTurnEnabled = true;
    bool IsFreeTurnEnabled = true;
    engine::Ref<engine::Image> freeTurnButtonImage;
    engine::Ref<engine::Image> paidTurnButtonImage;
    engine::Ref<engine::ClipPlayer> SpinCompleteAnimation;

    // Prepares the wheel: counter from the profile's coins, sector labels, the free-spin time.
    void Init();
    // The account service's set-up notice, whatever its outcome.
    void OnPlayfabSetupComplete(bool success);
    void ShowPanel();
    void ClosePanel();

    // The one spin button.
    void TurnWheelButtonClick();
    void TurnWheelForFree() { TurnWheel(true); }
    void TurnWheelForCoins() { TurnWheel(false); }
    void TurnWheel(bool free);
    void RewardCoins(int awardCoins);

    // Recomputes the next free time and answers whether the whole interval is over.
    bool freeSpinIsReady();
    void SetNextFreeTime();
    void ShowTurnButtons();
    void ShowFreeTurnButton();
    void ShowPaidTurnButton();
    void EnableFreeTurnButton();
    void DisableFreeTurnButton();
    void EnablePaidTurnButton();
    void DisablePaidTurnButton();
    void UpdateFreeTurnTimer();
    void ResetSpin();
    void EnableButton(engine::Button* button);
    void DisableButton(engine::Button* button);
    // Forgets the last free spin and shows the panel again.
    void ResetTimer();

    // The sector angle of sector i of n: (360 div n) (i + 1).
    static int SectorAngle(int index, int count);
    // The sector a draw of r in 1..total - 1 lands on: the first whose running weight reaches r;
    // the first sector when none does.
    static int SectorForDraw(const std::vector<FortuneWheelSector>& sectors, int r);
    // Draws a sector by weight; -1 without sectors.
    static int DrawSector(const std::vector<FortuneWheelSector>& sectors);

    bool isStarted() const { return _isStarted; }
    bool isReady() const { return _isReady; }
    bool isFreeTurnAvailable() const { return _isFreeTurnAvailable; }
    int currentCoinsAmount() const { return _currentCoinsAmount; }
    int previousCoinsAmount() const { return _previousCoinsAmount; }
    // The sector of the running or last spin; -1 before the first.
    int finalSectorIndex() const { return _finalSector; }
    float finalAngle() const { return _finalAngle; }
    float startAngle() const { return _startAngle; }
    // Local ticks of the next free spin.
    std::int64_t nextFreeTurnTicks() const { return _nextFreeTurnTime; }

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateTick() override;

  private:
    std::int64_t IntervalTicks() const;
    void StepSpin();
    void SetButton(engine::Button* button, const engine::Ref<engine::Image>& image, bool tappable,
                   const std::string& sprite);
    void ShowCoins(int amount);
    void ShowDelta(const std::string& text);
    void StartCounter();
    void StartDeltaHide();
    engine::Task CounterTask();
    engine::Task DeltaHideTask();

    bool _isStarted = false;
    bool _isReady = false;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    int _currentCoinsAmount = 1000;
    int _previousCoinsAmount = 0;
    int _timerRemainingHours = 0;
    int _timerRemainingMinutes = 0;
    int _timerRemainingSeconds = 0;
    std::int64_t _nextFreeTurnTime = 0;
    bool _isFreeTurnAvailable = false;
    int _finalSector = -1;
    engine::TaskHandle mCounterTask;
    engine::TaskHandle mDeltaHideTask;
    engine::ListenerId mSetupListener = 0;
};
