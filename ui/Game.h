#pragma once

// The static front-end facade: what screens and the match ask about the UI as a whole, the
// localised texts and the player's level.

#include "services/Event.h"
#include "services/ServiceTypes.h"
#include "ui/LKeys.h"

#include <functional>
#include <string>
#include <string_view>

class LocalizationTable;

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
    static inline Event<LangCode> onLanguageChangedEvent;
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
};
