#include "ui/FrontEndSettings.h"

#include "engine/Prefs.h"

namespace
{

bool ReadFlag(std::string_view key)
{
    return engine::Prefs::GetInt(key, 0) == 1;
}

void WriteFlag(std::string_view key, bool value)
{
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

} // namespace

namespace FrontEndSettings
{

int LaunchCount()
{
    return engine::Prefs::GetInt("launchCount", 0);
}

void SetLaunchCount(int count)
{
    engine::Prefs::SetInt("launchCount", count);
}

bool IsMusicEnabled()
{
    return ReadFlag("isMusicEnabled");
}

void SetMusicEnabled(bool on)
{
    WriteFlag("isMusicEnabled", on);
}

bool IsSFXEnabled()
{
    return ReadFlag("isSFXEnabled");
}

void SetSFXEnabled(bool on)
{
    WriteFlag("isSFXEnabled", on);
}

std::string LocText(std::string_view keyName)
{
    // Until the table is wired in, a key shows as its own name, so nothing is ever blank.
    return std::string(keyName);
}

std::string CurrentLanguage()
{
    return engine::Prefs::GetString("defaultSelectedLangCode", "en");
}

bool IsFullSizeLanguage()
{
    return CurrentLanguage() == "en";
}

namespace
{
bool gLoggedIn = false;
bool gBanner = false;
} // namespace

bool IsLoggedInThisRun()
{
    return gLoggedIn;
}

void SetLoggedInThisRun(bool loggedIn)
{
    gLoggedIn = loggedIn;
}

void SetBannerVisible(bool visible)
{
    gBanner = visible;
}

bool BannerVisible()
{
    return gBanner;
}

} // namespace FrontEndSettings
