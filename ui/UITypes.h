#pragma once

// The front end's enumerations: menu screens (also the Game facade's screen state), windows,
// play modes and the menu side's effect clips.

enum class UIScreens
{
    SplashScreen = 0,
    LoginScreen = 1,
    MainMenuScreen = 2,
    SettingsScreen = 3,
    PauseScreen = 4,
    GameplayScreen = 5,
    GameOverScreen = 6,
};

enum class UIWindows
{
    GuestLoginWindow = 0,
    StoreWindow = 1,
    ProfileWindow = 2,
    AchievementsWindow = 3,
    LeaderboardWindow = 4,
    UpdateProfileWindow = 5,
    InviteFacebookFriendsWindow = 6,
    FriendsWindow = 7,
    HowToPlayWindow = 8,
    DailyRewardWindow = 9,
    GameRulesWindow = 10,
    ChatWindow = 11,
    TitleNewsWindow = 12,
    KiwaAdsWindow = 13,
};

enum class PlayModes
{
    Offline = 0,
    OnlineRandom = 1,
    OnlinePrivate = 2,
};

// A clip's resource is "FX/" followed by the member's name.
enum class AudioClips
{
    ButtonTap = 0,
    CoinJingle = 1,
    CoinSlide = 2,
    CoinTick = 3,
    LevelLose = 4,
    LevelWin = 5,
    MessagePing = 6,
    Slide = 7,
};
