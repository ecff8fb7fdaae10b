#pragma once

// The menu scene's controller: the splash and the road to the main menu, the first-launch
// language and guest name, the main menu with its live name, coins, level and picture, the
// settings screen, the profile windows, the prompts and rewards of the main menu, the back key
// and the way into a match.

#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "services/ServiceTypes.h"
#include "ui/FortuneWheelManager.h"
#include "ui/LKeys.h"
#include "ui/LocalNotificationHandler.h"
#include "ui/UIController.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class IntroScreenUIController : public engine::Cloneable<IntroScreenUIController, UIController>
{
  public:
    static constexpr const char* REWARDADENABLEDKEY = "FreeChips";
    static constexpr const char* REWARDADDISABLEDKEY = "Disable_FreeChips";
    // The named delayed calls of this controller.
    static constexpr const char* kCloseSplashCall = "CloseSplashScreen";
    static constexpr const char* kGuestWindowCall = "ShowGuestLoginWindow";
    static constexpr const char* kRateCall = "Rate";
    static constexpr const char* kKiwaAdsCall = "CheckForKiwaAds";
    static constexpr const char* kExitInterstitialCall = "ShowAndroidExitInterstitial";
    static constexpr const char* kRateRequestCall = "ShowRateUsRequestDialog";
    static constexpr float kGuestWindowDelay = 4.0f;
    static constexpr float kToastSeconds = 3.0f;
    static constexpr int kMainMenuNameLength = 6;
    static constexpr int kMinNameLength = 3;
    // A downloaded promotion picture larger than this is refused unread.
    static constexpr std::size_t kMaxPictureBytes = 2u * 1024u * 1024u;
    // The coin cheat exists only in builds with developer tools (not in release builds).
#ifdef NDEBUG
    static constexpr bool kDeveloperTools = false;
#else
    static constexpr bool kDeveloperTools = true;
#endif

    float splashScreenDisplayDuration = 2.0f;
    engine::Ref<engine::Label> splashScreenStatusLabel;
    engine::Ref<engine::Object> splashscreenLangButtonEnglish;
    engine::Ref<engine::Object> splashscreenLangButtonFrench;
    engine::Ref<engine::Object> splashscreenLangButtonItalian;
    engine::Ref<engine::Object> splashscreenLangButtondeutsch;
    engine::Ref<engine::Object> splashscreenLangButtonPortugues;
    engine::Ref<engine::Object> splashscreenLangButtonSpanish;
    engine::Ref<engine::Object> selectLangButtons;
    engine::Ref<engine::Label> mainMenuProfileNameLabel;
    engine::Ref<engine::Label> versionLabel;
    engine::Ref<engine::Label> mainMenuCoinsLabel;
    engine::Ref<engine::Image> mainMenuProfileImage;
    engine::Ref<engine::Slider> mainMenuProfileLevelSlider;
    engine::Ref<engine::Object> shareButton;
    engine::Ref<engine::Object> achievementsButton;
    engine::Ref<engine::Object> friendsButton;
    engine::Ref<engine::Object> playerProfileButton;
    engine::Ref<engine::Object> leaderboardButton;
    engine::Ref<engine::Object> freeCoinsButton;
    engine::Ref<engine::Object> coinCheatButton;
    engine::Ref<engine::ClipPlayer> freeChipsAnimation;
    engine::Ref<engine::ClipPlayer> chipsAnimation;
    engine::Ref<FortuneWheelManager> freeRewardManager;
    engine::Ref<LocalNotificationHandler> localNotificationHandler;
    engine::Ref<engine::Object> guestAvatarPrefab;
    engine::Ref<engine::Object> guestAvatarParent;
    std::vector<engine::Ref<UIGuestAvatar>> guestAvatars;
    engine::Color guestAvatarSelectedColor = engine::Color::White();
    engine::Color guestAvatarDeselectedColor = engine::Color::White();
    engine::Ref<engine::InputField> guestNameInputField;
    engine::Ref<engine::ScrollRect> avatarScrollView;
    engine::Ref<engine::Object> updateGuestAvatarParent;
    engine::Ref<engine::InputField> updateGuestNameInputField;
    std::vector<engine::Ref<UIGuestAvatar>> updateGuestAvatars;
    engine::Ref<engine::ScrollRect> updateAvatarScrollView;
    engine::Ref<engine::Image> profileWindowPlayerProfileSprite;
    engine::Ref<engine::Label> profileWindowPlayerNameLabel;
    engine::Ref<engine::Label> profileWindowPlayerLevelLabel;
    engine::Ref<engine::Label> profileWindowPlayerCoinsLabel;
    engine::Ref<engine::Object> updateProfileButton;
    engine::Ref<engine::Object> profileLoader;
    engine::Ref<engine::Object> profileWindowEditNameButton;
    engine::Ref<engine::Slider> profileWindowProfileLevelSlider;
    engine::Ref<engine::Label> profileWindowGamePlayedStatsLabel;
    engine::Ref<engine::Label> accountIDLabel;
    engine::Ref<engine::Label> accountIDCopiedHintText;
    engine::Ref<engine::Object> toggleMusicTickMark;
    engine::Ref<engine::Object> toggleSFXTickMark;
    engine::Ref<engine::Object> langButtonEnglish;
    engine::Ref<engine::Object> langButtonFrench;
    engine::Ref<engine::Object> langButtonItalian;
    engine::Ref<engine::Object> langButtondeutsch;
    engine::Ref<engine::Object> langButtonPortugues;
    engine::Ref<engine::Object> langButtonSpanish;
    engine::Color langSelectedColor = engine::Color::White();
    engine::Color langDeselectedColor = engine::Color::White();
    engine::Ref<engine::Label> titleNewsTitleText;
    engine::Ref<engine::Label> titleNewsBodyText;
    engine::Ref<engine::Image> adBannerImage;
    engine::Ref<engine::Button> checkOutButton;
    std::string downloadURL;
    std::string iosDeveloperUrl;
    int tmpGuestAvatarIndex = 0;
    int selectedUpdatePlayerProfileIndex = -1;

    // The web GET behind the promotion and store lookups: (url, done(ok, status, body)). None in
    // this build, which reads as a network error; tests and a networked build plug one in.
    using WebGet = std::function<void(
        const std::string& url, std::function<void(bool ok, int status, const std::string& body)> done)>;
    static inline WebGet webGet;
    // Turns downloaded picture bytes into a sprite name; empty when the bytes are no picture.
    using PictureDecoder = std::function<std::string(const std::string& bytes)>;
    static inline PictureDecoder pictureDecoder;

    // ---- base operations ----
    void InitApp() override;
    void HandleBack() override;

    // ---- bound to buttons ----
    void SubmitUserName();
    void ShowGuestLoginWindow();
    void ShowPlayerProfileWindow();
    void CopyUserID();
    void ShowUpdateProfileWindow();
    void CloseUpdateProfileWindow();
    void SubmitUpdateUserName();
    void LogOutFromPlayfab();
    void ShowSettingsScreen();
    void ToggleMusic();
    void ToggleSFX();
    void ChangeLanguage(LangCode code);
    void ShowGameRulesWindow();
    void ShowHowToPlayWindow();
    void ShowTermsOfUse();
    void ShowFacebookPage();
    void ShowFriendsWindow();
    void ShowLeaderboardWindow();
    void ShowAchievementsWindow();
    void LoadGameScene();
    void AddCoinsForTesting(int amount);
    void CloseAllWindows()
    {
        HideAllWindows(false);
    }
    void CloseWindowsAndGoBack()
    {
        HandleBack();
    }

    // ---- prompts, rewards, promotions ----
    void Rate();
    void ShowRateUsRequestDialog();
    void RateNow();
    void ShowRewardAd();
    void OnRewardAdLoaded(bool loaded);
    void ToggleRewardAdReadyFlash(const std::string& sequence, engine::ClipLoop loop, bool rewind);
    void ShowFreeRewardWindow();
    void ShowTitleNewsWindow();
    void CheckForKiwaAds();
    void FetchKiwaAdData();
    void OnVisitKiwaAdsButtonTap();
    void ShowMoreGamesWindow();
    void GetIosMoreGamesURL(bool openLink);
    void ShareTheGame();
    void SharePrivateRoomCode();

    // ---- the road and live values ----
    void CloseSplashScreen();
    void ShowLoginScreenButtons(bool addDelayToShowToast);
    void UpdateSelectedLangColor();
    void SelectAvatar(const engine::Ref<engine::Image>& background, int index);
    void SelectUpdateAvatar(const engine::Ref<engine::Image>& background, int index);
    void ContinueToMainMenu();
    void OnLogin(bool success);
    void OnPlayfabSetupComplete(bool success);
    void SetupGameSpecificStats();
    void OnPlayerXPModified(int xp);
    void OnPlayerNameUpdated(const std::string& name);
    void OnPlayerFBImageUpdated(const std::string& picture);
    void OnPlayerCoinsUpdated(int previous, int current);

    // Trim, single blanks, then only ASCII letters, digits and blanks.
    static std::string CleanName(std::string_view name);
    // The level label of the profile window.
    static std::string LevelText(int level, float xp, float xpForNextLevel);
    // What the coin cheat button does in this build: nothing when developer tools are off.
    static bool CoinCheatAvailable()
    {
        return kDeveloperTools;
    }
    // The guest-login road after a language pick is waiting (one named call).
    bool GuestWindowPending() const;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void SubmitUserName(const std::string& name);
    void UpdateProfile(const std::string& name);
    void SetupGuestAvatars();
    void SetupUpdateGuestAvatars();
    void MakeAvatarCells(const engine::Ref<engine::Object>& parent,
                         std::vector<engine::Ref<UIGuestAvatar>>& cells, bool update);
    void PaintCells(std::vector<engine::Ref<UIGuestAvatar>>& cells, int selected);
    void ScrollStrip(const engine::Ref<engine::ScrollRect>& strip);
    void RefreshLevelBar(const engine::Ref<engine::Slider>& slider, bool advanceAchievements);
    void SubscribeSetupComplete();
    void UnsubscribeSetupComplete();
    void Alert(LKeys title, LKeys body, LKeys button, std::function<void()> onClose = {});
    void PlayTap();
    std::vector<engine::Ref<engine::Object>> LanguageButtons(LangCode code) const;
    static void SetLabelText(const engine::Ref<engine::Label>& label, const std::string& text);
    static void PaintLanguageButton(const engine::Ref<engine::Object>& button, engine::Color color);
    void WireLanguageButtons();

    std::vector<engine::ListenerId> mListeners;
    engine::ListenerId mXPListener = 0;
    engine::ListenerId mNameListener = 0;
    engine::ListenerId mImageListener = 0;
    engine::ListenerId mCoinsListener = 0;
    engine::ListenerId mOfflineCoinsListener = 0;
    engine::ListenerId mAdLoadedListener = 0;
    engine::ListenerId mLoginListener = 0;
    engine::ListenerId mSetupListener = 0;
    engine::ListenerId mVisitListener = 0;
    bool mAvatarsBuilt = false;
    // A promotion check passed and its visit has not been used yet.
    bool mKiwaArmed = false;
    bool mLanguageButtonsWired = false;
    engine::TweenId mCoinTween = 0;
    // Bumped by every opening of the news window, so a late answer of an earlier one is dropped.
    int mNewsSerial = 0;
};
