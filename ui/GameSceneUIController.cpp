/*
 * Runs the HUD from its start to the return to the menu. InitApp shows the gameplay screen, makes
 * this HUD the current one and schedules the counting of the game; the experience gained comes
 * back as an event that submits the score and checks for a level-up. Coin events, heard while the
 * HUD is enabled, drive an animated label. Back presses pass one test, WantsBackKey, before
 * HandleBack deals with the frontmost thing showing. Quitting asks first, then hides the pause
 * screen and loads the menu scene behind a loading screen.
 */
#include "ui/GameSceneUIController.h"

#include "common/LandvellConstants.h"
#include "engine/Input.h"
#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "scene/GameComponents.h"
#include "services/AchievementsHandler.h"
#include "services/AdsManager.h"
#include "services/Currency.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/DialogBox.h"
#include "ui/FrontEndSettings.h"
#include "ui/Game.h"
#include "ui/GameManagerUI.h"
#include "ui/SoundManager.h"
#include "ui/UIGameOverPanel.h"

#include <cmath>
#include <initializer_list>

namespace
{
// The HUD started last; the app object's entry is preferred where there is one.
engine::Ref<GameSceneUIController> gLastHud;

// Adds one step to each id. Without an account object or its achievements handler the steps are
// dropped, not kept for later.
void Increment(std::initializer_list<const char*> ids)
{
    PlayFabManager* account = PlayFabManager::instance.Get();
    AchievementsHandler* handler = account != nullptr ? account->achievements.Get() : nullptr;
    if (handler == nullptr)
    {
        return;
    }
    for (const char* id : ids)
    {
        handler->IncrementAchievement(id, 1);
    }
}

void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}
} // namespace

// The copied references still point into the source, so each is remapped to its counterpart for
// the clone.
void GameSceneUIController::OnCloned(const engine::CloneMap& map)
{
    for (auto& screen : screens)
    {
        screen = map.Remap(screen);
    }
    for (auto& window : windows)
    {
        window = map.Remap(window);
    }
    gamePlayScreenCoinsLabel = map.Remap(gamePlayScreenCoinsLabel);
    pingLabel = map.Remap(pingLabel);
    toggleMusicTickMark = map.Remap(toggleMusicTickMark);
    toggleSFXTickMark = map.Remap(toggleSFXTickMark);
    gameOverPanel = map.Remap(gameOverPanel);
    // These ids belong to the source; if kept, the clone could cancel the source's tween or remove
    // its listeners.
    mCoinsTween = 0;
    mCoinsListener = mOfflineCoinsListener = mXPListener = 0;
}

// An empty entry or one of another controller type fails the cast and falls through to the HUD
// started last. The result can be null, so callers must check it.
GameSceneUIController* GameSceneUIController::Current()
{
    if (GameManagerUI* app = GameManagerUI::instance.Get())
    {
        if (auto* hud = dynamic_cast<GameSceneUIController*>(app->gameSceneUIController.Get()))
        {
            return hud;
        }
    }
    return gLastHud.Get();
}

// ---- start and life ---------------------------------------------------------------------------

void GameSceneUIController::OnEnabled()
{
    UIController::OnEnabled();
    // The listeners hold a bare this, so OnDisabled has to remove all three. Online and offline
    // balances feed the same label.
    mCoinsListener = Currency::OnPlayerCoinsUpdatedEvent.AddListener([this](int prev, int cur)
                                                                     { OnPlayerCoinsUpdated(prev, cur); });
    mOfflineCoinsListener = PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent.AddListener(
        [this](int prev, int cur) { OnPlayerCoinsUpdated(prev, cur); });
    mXPListener =
        PlayerProfile::onPlayerXPModifiedEvent.AddListener([this](int xp) { OnPlayerXPModified(xp); });
}

void GameSceneUIController::OnDisabled()
{
    Currency::OnPlayerCoinsUpdatedEvent.RemoveListener(mCoinsListener);
    PlayerPreference::OnPlayerOfflineCoinsUpdatedEvent.RemoveListener(mOfflineCoinsListener);
    PlayerProfile::onPlayerXPModifiedEvent.RemoveListener(mXPListener);
    mCoinsListener = mOfflineCoinsListener = mXPListener = 0;
    UIController::OnDisabled();
}

void GameSceneUIController::OnDestroyed()
{
    // The call scheduled in InitApp also holds a bare this and must not come due after the HUD is
    // gone. A match left within kAchievementsDelay is therefore not counted.
    engine::CancelInvoke(*this);
}

void GameSceneUIController::InitApp()
{
    UIController::InitApp();
    ShowScreen(UIScreens::GameplayScreen, {}, false);
    // Entered in both places, so Current() finds this HUD with or without an app object.
    gLastHud = engine::Ref<GameSceneUIController>(this);
    if (GameManagerUI* app = GameManagerUI::instance.Get())
    {
        app->gameSceneUIController = engine::Ref<UIController>(this);
    }
    SetCoinsText(PlayerProfile::totalCoins());
    engine::Invoke(*this, "TriggerPlayGameAchievements", kAchievementsDelay,
                   [this] { TriggerPlayGameAchievements(); });
    // The leaderboards rank the player's experience, the score they have now.
    SubmitScore(PlayerProfile::playerXP());
    Game::SetUIState(UIScreens::GameplayScreen);
    // The flag is static and outlives a scene. Left true, it would make WantsBackKey claim back
    // presses and keep TogglePauseScreen from flipping the pause.
    Game::tweeningUI = false;
}

void GameSceneUIController::TriggerPlayGameAchievements()
{
    PlayerProfile::gamesPlayed(PlayerProfile::gamesPlayed() + 1);
    // Storing the experience raises the event OnPlayerXPModified hears, which also sends the new
    // score to the leaderboards.
    PlayerProfile::UpdatePlayerXP(kXPPerGame, true);
    Increment({"play1game", "play25games", "play50games"});
}

// Both boards get the experience total, not the points just gained. Without an account object
// nothing is sent.
void GameSceneUIController::SubmitScore(int xp)
{
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->SubmitStatistic(Game::WEEKLYLEADERBOARD, xp);
        account->SubmitStatistic(Game::HIGHSCORELEADERBOARD, xp);
    }
}

void GameSceneUIController::OnPlayerXPModified(int xp)
{
    SubmitScore(xp);
    // GetPlayerLevel moves its remembered level up before it calls back, so a gain is reported
    // once. With level 1 remembered, a rise from 60 to 230 xp reaches level 3 but still adds only
    // one step to each id.
    Game::GetPlayerLevel(
        [](int, float, bool didLevelup, float, float)
        {
            if (didLevelup)
            {
                Increment({"completelevel2", "completelevel5", "completelevel10"});
            }
        });
}

// ---- labels -----------------------------------------------------------------------------------

void GameSceneUIController::SetCoinsText(int coins)
{
    if (gamePlayScreenCoinsLabel)
    {
        gamePlayScreenCoinsLabel->SetText(std::to_string(coins));
    }
}

void GameSceneUIController::OnPlayerCoinsUpdated(int prevBalance, int curBalance)
{
    // A newer change counts from where the balance was; the older count-up would fight it.
    if (mCoinsTween != 0)
    {
        engine::Tween::Cancel(mCoinsTween);
    }
    // Going from 500 to 520, the label starts to move after 0.1 seconds and then counts for one
    // second. Fractions are cut off, so 509.9 shows as 509.
    mCoinsTween = engine::Tween::Value(&GetObject(), static_cast<float>(prevBalance),
                                       static_cast<float>(curBalance), 1.0f)
                      .SetEase(engine::Ease::OutCubic)
                      .SetDelay(0.1f)
                      .OnUpdate([this](float v) { SetCoinsText(static_cast<int>(std::trunc(v))); })
                      .Id();
}

void GameSceneUIController::OnPhotonPingBroadcast(int ping)
{
    if (pingLabel)
    {
        pingLabel->SetText(Game::GetLocTxt(LKeys::PING) + ": " + std::to_string(ping) + "ms");
    }
}

// ---- back key and pause -----------------------------------------------------------------------

bool GameSceneUIController::WantsBackKey() const
{
    // Keep these conditions in step with HandleBack: a state named only here would use up the
    // press without effect, and one handled only there would not be reached from LateTick.
    return DialogBox::showingLoadingScreen() || DialogBox::showingDialog() || IsAnyWindowOpen() ||
           Game::uiScreen() > UIScreens::GameplayScreen || mGamePaused || Game::tweeningUI;
}

bool GameSceneUIController::HudWantsBackKey()
{
    // An inactive or disabled HUD claims nothing, even while shared state such as Game::tweeningUI
    // is set, so the press stays with the game scene.
    const GameSceneUIController* hud = Current();
    return hud != nullptr && hud->GetObject().ActiveInHierarchy() && hud->Enabled() && hud->WantsBackKey();
}

void GameSceneUIController::LateTick()
{
    // A press the HUD has no use for stays with the game scene's own back handler.
    engine::Input& input = engine::Runtime::Current().Input();
    if (input.BackKeyDown() && WantsBackKey())
    {
        input.UseBackKey();
        HandleBack();
    }
}

// The first matching case takes the press and returns, so one press does one thing. With a dialog
// over an open window, the first press cancels the dialog and the next one hides the window.
void GameSceneUIController::HandleBack()
{
    // The press is swallowed here, so nothing beneath the loading screen reacts to it.
    if (DialogBox::showingLoadingScreen())
    {
        return;
    }
    if (DialogBox::showingDialog())
    {
        DialogBox::CloseDialogWithCancelCallback();
        return;
    }
    if (IsAnyWindowOpen())
    {
        HideAllWindows(false);
        return;
    }
    // Compares by enumeration order, so moving or inserting a UIScreens member can change which
    // states lead to the quit dialog.
    if (Game::uiScreen() > UIScreens::GameplayScreen)
    {
        QuitGame();
        return;
    }
    if (mGamePaused || Game::tweeningUI)
    {
        TogglePauseScreen();
    }
}

void GameSceneUIController::ShowTickMarks()
{
    SetShown(toggleMusicTickMark, FrontEndSettings::IsMusicEnabled());
    SetShown(toggleSFXTickMark, FrontEndSettings::IsSFXEnabled());
}

void GameSceneUIController::TogglePauseScreen()
{
    // During a tween the flag keeps its value and the screen matching it is requested again.
    // Otherwise it flips first, because the branch below chooses the screen by the new value.
    if (!Game::tweeningUI)
    {
        mGamePaused = !mGamePaused;
    }
    if (mGamePaused)
    {
        ShowTickMarks();
        ShowScreen(UIScreens::PauseScreen, {}, false);
    }
    else
    {
        ShowScreen(UIScreens::GameplayScreen, {}, false);
    }
}

void GameSceneUIController::ToggleMusic()
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->ToggleMusic();
    }
    // Reads the setting back instead of flipping the mark, so without a sound manager the mark
    // still shows the stored value.
    SetShown(toggleMusicTickMark, FrontEndSettings::IsMusicEnabled());
}

void GameSceneUIController::ToggleSFX()
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->ToggleFX();
    }
    SetShown(toggleSFXTickMark, FrontEndSettings::IsSFXEnabled());
}

// ---- windows ----------------------------------------------------------------------------------

void GameSceneUIController::ShowGameRulesWindow()
{
    ShowWindow(UIWindows::GameRulesWindow, {}, false);
}

void GameSceneUIController::ShowHowToPlayWindow()
{
    ShowWindow(UIWindows::HowToPlayWindow, {}, false);
}

void GameSceneUIController::ShowChatWindow()
{
    ShowWindow(UIWindows::ChatWindow, {}, false);
}

void GameSceneUIController::CloseChatWindow()
{
    HideWindow(UIWindows::ChatWindow, {});
}

// ---- game over and leaving --------------------------------------------------------------------

void GameSceneUIController::ShowGameOverScreen(bool won)
{
    ShowScreen(UIScreens::GameOverScreen, {}, false);
    if (UIGameOverPanel* panel = gameOverPanel.Get())
    {
        panel->Init(won);
    }
}

// Leaves at once, without the confirmation and the ad request that QuitGame makes.
void GameSceneUIController::ContinueToMenu()
{
    engine::Runtime::Current().Scenes().LoadScene(Game::INTROSCENENAME);
}

void GameSceneUIController::QuitGame()
{
    // The answer may arrive after the HUD is gone; the reference then reads as null and the
    // callback does nothing.
    engine::Ref<GameSceneUIController> self(this);
    DialogBox::Show(
        Game::GetLocTxt(LKeys::QUIT), Game::GetLocTxt(LKeys::QUITCONFIRMATION), Game::GetLocTxt(LKeys::QUIT),
        Game::GetLocTxt(LKeys::CANCEL),
        [self](bool yes, bool)
        {
            GameSceneUIController* hud = self.Get();
            if (!yes || hud == nullptr)
            {
                return;
            }
            // The ads service outlives this scene, which goes at the end of this frame; a call
            // owned by the HUD would die with it before it came due.
            if (AdsManager* ads = AdsManager::instance.Get())
            {
                engine::Ref<AdsManager> adsRef(ads);
                engine::Invoke(*ads, "ShowInterstitialAfterMatch", kInterstitialDelay,
                               [adsRef]
                               {
                                   if (AdsManager* a = adsRef.Get())
                                   {
                                       a->ShowInterstitial(false);
                                   }
                               });
            }
            // The loading screen and the scene change sit in the callback, which captures nothing
            // of the HUD and so does not depend on it being alive.
            hud->HideScreen(UIScreens::PauseScreen, false,
                            []
                            {
                                DialogBox::ShowLoadingScreen(Game::GetLocTxt(LKeys::PLEASEWAIT), false, {},
                                                             false, false);
                                engine::Runtime::Current().Scenes().LoadScene(Game::INTROSCENENAME);
                            });
        },
        false, false, false, false);
}

// ---- the scene --------------------------------------------------------------------------------

void RegisterGameSceneHUD()
{
    // Hands over a builder that runs when the scene is loaded, not at registration.
    engine::Runtime::Current().Scenes().Register(
        GameSceneUIController::kSceneName, GameSceneUIController::kBuildIndex,
        [](engine::Scene&)
        {
            // The component types have to be registered before the scene file that uses them is
            // read.
            QBX::Tessera::Landvell::RegisterGameComponents();
            engine::SceneLoadOptions options;
            options.edition = static_cast<int>(LandvellConstants::Skin);
            const engine::SceneLoadResult loaded =
                engine::SceneLoader(options).Load(GameSceneUIController::kSceneFile);
            if (!loaded)
            {
                engine::Log::Error("HUD scene not loaded:\n" + loaded.Describe());
            }
        });
}
