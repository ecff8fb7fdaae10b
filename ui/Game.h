#pragma once

// The static front-end facade: what screens and the match ask about the UI as a whole.

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "ui/UITypes.h"

#include <functional>
#include <string>
#include <string_view>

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
    static float GetIOSVersion() { return 0.0f; }

    static inline bool didShowRateUsDialog = false;
    static inline bool didCheckForNotification = false;
    static inline std::string roomName;
    static inline bool didInitializeNotification = false;
    static inline int curLevel = 0;
    static inline int prevLevel = 0;

    // The screen and the window shown last; the screen's banner flag decides the banner when a
    // window closes. Weak, so a screen of an unloaded scene reads as none.
    static inline engine::Ref<UIScreen> activeScreen;
    static inline engine::Ref<UIWindow> activeWindow;

    static constexpr std::string_view STATS_SCORE = "Score";
    static constexpr std::string_view GAME_REDIRECT_CONFIG = "gameredirectconfig";
    static constexpr std::string_view PHOTONGAMEVERSION = "photongameversion";
    static constexpr std::string_view CROSSPROMOTIONDATA = "crosspromotiondata";
    static constexpr std::string_view ADMOBPRIORITY = "admobpriority";
    static constexpr std::string_view ADMOBBANNERPRIORITY = "admobbannerpriority";
    static constexpr std::string_view APPSHAREURLS = "shareurl";
    static constexpr std::string_view CURRENCY_COINS = "CN";
    static constexpr std::string_view NONBUTTONCHILDTAG = "NonButtonChild";
    static constexpr std::string_view PLAYERDATA_PLAYERXP = "playerXP";
    static constexpr std::string_view PLAYERDATA_GAMESPLAYEDCOUNT = "gamesPlayed";
    static constexpr std::string_view PLAYERDATA_FACEBOOKID = "facebookID";
    static constexpr std::string_view PLAYERDATA_ACHIEVEMENTS = "achievements";
    static constexpr std::string_view WEEKLYLEADERBOARD = "WeeklyLeaderboard";
    static constexpr std::string_view HIGHSCORELEADERBOARD = "HighScoreLeaderboard";
    static constexpr std::string_view INTROSCENENAME = "IntroScene";
    static constexpr std::string_view GAMESCENENAME = "GameScene";
    static constexpr std::string_view GAMESCENEHUDNAME = "GameSceneHUD";

  private:
    static inline UIScreens _uiScreen = UIScreens::SplashScreen;
    static inline UIScreens _prevUIScreen = UIScreens::SplashScreen;
    static inline PlayModes _playMode = PlayModes::Offline;

    // ---- end of the screen framework's block ---------------------------------------------------
};
