#pragma once

// The static front-end facade: what screens and the match ask about the UI as a whole, the
// localised texts and the player's level.

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "services/ServiceTypes.h"
#include "ui/LKeys.h"
#include "ui/UITypes.h"

#include <functional>
#include <string>
#include <string_view>

class LocalizationTable;
class UIScreen;
class UIWindow;

class Game
{
  public:
    // A screen or window tween is running; front-end requests made meanwhile are dropped.
    static inline bool tweeningUI = false;
    static inline int admobPriority = -1;
    static inline int admobBannerPriority = -1;
    static inline int photonRemoteGameVersion = -1;
    static inline bool showedKiwaAds = false;
    static inline bool didShowRateUsDialog = false;
    static inline bool didCheckForNotification = false;
    static inline bool didInitializeNotification = false;
    static inline std::string roomName;

    // The screen is taller than wide.
    static bool isPortrait();
    static bool isConnectedToInternet();

    // ---- UI state, events, shared flags and constants of the screen framework ----------------

    using OnUIStateChanged = std::function<void(UIScreens screen)>;
    using OnGameNotification = std::function<void(const std::string& message)>;
    using OnMessageRecieved = std::function<void(const std::string& sender, const std::string& message)>;
    using OnRequest = std::function<void(const std::string& message)>;

    // Each raise walks a copy of the handler list, so a handler may remove itself meanwhile.
    static inline engine::Event<UIScreens> onUIStateChangedEvent;
    static inline engine::Event<const std::string&> onGameNotificationEvent;
    static inline engine::Event<const std::string&, const std::string&> onMessageRecievedEvent;
    static inline engine::Event<const std::string&> onFriendRequestEvent;
    static inline engine::Event<const std::string&> onGameRequestEvent;

    static UIScreens uiScreen() { return _uiScreen; }
    static UIScreens prevUIScreen() { return _prevUIScreen; }
    static PlayModes playMode() { return _playMode; }

    // The old state becomes the previous one; the event goes out even for a repeated state.
    static void SetUIState(UIScreens state);
    static PlayModes SetGameMode(PlayModes mode);
    static bool isOnlineGame();

    // The screen and the window shown last; the screen's banner flag decides the banner when a
    // window closes. Weak, so a screen of an unloaded scene reads as none.
    static inline engine::Ref<UIScreen> activeScreen;
    static inline engine::Ref<UIWindow> activeWindow;

    // Backend keys and scene names the front end and the services share.
    static constexpr const char* STATS_SCORE = "Score";
    static constexpr const char* GAME_REDIRECT_CONFIG = "gameredirectconfig";
    static constexpr const char* PHOTONGAMEVERSION = "photongameversion";
    static constexpr const char* CROSSPROMOTIONDATA = "crosspromotiondata";
    static constexpr const char* ADMOBPRIORITY = "admobpriority";
    static constexpr const char* ADMOBBANNERPRIORITY = "admobbannerpriority";
    static constexpr const char* APPSHAREURLS = "shareurl";
    static constexpr const char* CURRENCY_COINS = "CN";
    static constexpr const char* NONBUTTONCHILDTAG = "NonButtonChild";
    static constexpr const char* PLAYERDATA_PLAYERXP = "playerXP";
    static constexpr const char* PLAYERDATA_GAMESPLAYEDCOUNT = "gamesPlayed";
    static constexpr const char* PLAYERDATA_FACEBOOKID = "facebookID";
    static constexpr const char* PLAYERDATA_ACHIEVEMENTS = "achievements";
    static constexpr const char* WEEKLYLEADERBOARD = "WeeklyLeaderboard";
    static constexpr const char* HIGHSCORELEADERBOARD = "HighScoreLeaderboard";
    static constexpr const char* INTROSCENENAME = "IntroScene";
    static constexpr const char* GAMESCENENAME = "GameScene";
    static constexpr const char* GAMESCENEHUDNAME = "GameSceneHUD";

    // ---- localised texts ----

    // The key's text in the current language; the key's name followed by "_key_not_found" when
    // the table has none (the table's check at load has already named the gap in the log).
    static std::string GetLocTxt(LKeys key);
    static std::string GetLocTxt(std::string_view keyName);
    static LangCode currentLanguage();
    // Raises onLanguageChangedEvent, also when the language stays the same.
    static void SetLanguage(LangCode language);
    static inline engine::Event<LangCode> onLanguageChangedEvent;
    // The table the texts come from; loaded from "loc/Localization" on first use, its errors
    // logged. UseLocalization puts another in its place (tests).
    static const LocalizationTable& Localization();
    static void UseLocalization(LocalizationTable table);

    // ---- player level ----

    // (curLevel, normalizedXP, didLevelup, curXp, xpForNextlevel)
    using OnPlayerXPUpdated = std::function<void(int, float, bool, float, float)>;
    static inline int curLevel = 0;
    static inline int prevLevel = 0; // 0: not yet known
    static inline float normalizedXP = 0.0f;

    // Level i costs 50 + 25 i points; the level is the largest L whose start S(L) <= xp.
    static int FindMyLevel(int xp, int& levelMin, int& nextLevelMax);
    // Updates the level fields from the player's experience and reports them to the callback.
    static void GetPlayerLevel(const OnPlayerXPUpdated& callback);
    static float GetIOSVersion() { return 0.0f; }

    // The start-of-run state of the language and level fields (a new process, as tests see it).
    static void ResetRun();

  private:
    static inline UIScreens _uiScreen = UIScreens::SplashScreen;
    static inline UIScreens _prevUIScreen = UIScreens::SplashScreen;
    static inline PlayModes _playMode = PlayModes::Offline;

    // ---- end of the screen framework's block ---------------------------------------------------
};
