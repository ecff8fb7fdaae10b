#pragma once

// The controller of the HUD scene, loaded over the game scene: its gameplay, pause and game-over
// screens, the rules, how-to-play and chat windows, the coins and ping labels, the menu side's
// sound switches, the back key and the way back to the menu. At its start it counts the game
// for the player's statistics, experience and achievements.

#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Event.h"
#include "engine/ui/Label.h"
#include "ui/UIController.h"

class UIGameOverPanel;

class GameSceneUIController : public engine::Cloneable<GameSceneUIController, UIController>
{
  public:
    // The scene as the menu loads it over the game scene, and its build index.
    static constexpr const char* kSceneName = "GameSceneHUD";
    static constexpr const char* kSceneFile = "gamehud/GameSceneHUD";
    static constexpr int kBuildIndex = 3;
    // The menu scene, where leaving a match goes.
    static constexpr int kMenuBuildIndex = 1;
    static constexpr float kAchievementsDelay = 2.0f;
    static constexpr float kInterstitialDelay = 0.01f;
    static constexpr int kXPPerGame = 100;

    engine::Ref<engine::Label> gamePlayScreenCoinsLabel;
    engine::Ref<engine::Label> pingLabel;
    engine::Ref<engine::Object> toggleMusicTickMark;
    engine::Ref<engine::Object> toggleSFXTickMark;
    // The game-over screen's win or lose animation.
    engine::Ref<UIGameOverPanel> gameOverPanel;

    bool gamePaused() const { return mGamePaused; }

    void HandleBack() override;
    void InitApp() override;

    // Whether a back press now belongs to the HUD: its loading screen, dialog, a window of its
    // own, its pause screen or the game-over state shows, or one of its tweens runs. The game
    // scene's own back handler asks this first and leaves such a press to the HUD, so that one
    // press does one thing.
    bool WantsBackKey() const;
    // The live HUD's answer; false without a HUD.
    static bool HudWantsBackKey();

    void TogglePauseScreen();
    void QuitGame();
    void ToggleMusic();
    void ToggleSFX();
    void ShowGameRulesWindow();
    void ShowHowToPlayWindow();
    void ShowChatWindow();
    void CloseChatWindow();
    void CloseAllWindows() { HideAllWindows(false); }
    void ContinueToMenu();
    // The end of the match as the HUD shows it: the game-over screen and its animation.
    void ShowGameOverScreen(bool won);

    void OnPlayerCoinsUpdated(int prevBalance, int curBalance);
    void OnPlayerXPModified(int xp);
    void OnPhotonPingBroadcast(int ping);
    void TriggerPlayGameAchievements();

    // The live HUD controller (the one entered in the app object, else the last one started).
    static GameSceneUIController* Current();

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void LateTick() override;

  private:
    void SubmitScore(int xp);
    void ShowTickMarks();
    void SetCoinsText(int coins);

    bool mGamePaused = false;
    engine::TweenId mCoinsTween = 0;
    engine::ListenerId mCoinsListener = 0;
    engine::ListenerId mOfflineCoinsListener = 0;
    engine::ListenerId mXPListener = 0;
};

// Registers the HUD scene with the current runtime's scene manager ("GameSceneHUD", build index
// 3): loaded additively over the game scene, it is built from its scene file.
void RegisterGameSceneHUD();
