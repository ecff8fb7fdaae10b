#pragma once

// Enumerations the account services and the front end share. Their member names are stored in
// the preferences and sent as analytics names, so the spelling is part of the data.

enum class LoginType
{
    None = 0,
    Guest = 1,
};

// The languages of the localisation table; the member names are the stored codes.
enum class LangCode
{
    en = 0,
    fr = 1,
    de = 2,
    es = 3,
    it = 4,
    pt = 5,
};

// Analytics event names; each event is sent under its member name.
enum class GameEvents
{
    None = 0,
    ButtonClick = 1,
    LaunchGame = 2,
    Login = 3,
    InviteFrindsFromMainMenu = 4,
    InviteFrindsFromGame = 5,
    PlayGameMode = 6,
    WonGame = 7,
    OpenDailyReward = 8,
    GameError = 9,
    GameCompleted = 10,
    RateUs = 11,
    ChangeLanguage = 12,
    LocalNotificationFired = 13,
    LocalNotificationTapped = 14,
    ShareGame = 15,
    FBShareGame = 16,
    VisitKiwaAdLink = 17,
    ShowKiwaAdLink = 18,
    DisconnectedFromPhoton = 19,
    EnjoyingTheGame = 20,
};
