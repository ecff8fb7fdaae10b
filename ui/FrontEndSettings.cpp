#include "ui/FrontEndSettings.h"

#include "common/EnumNames.h"
#include "services/PlayerPreference.h"
#include "ui/Game.h"

// The framework's view of the settings store and the localisation table: thin forwards, so the
// keys and encodings stay the store's own.
namespace FrontEndSettings
{

int LaunchCount()
{
    return PlayerPreference::launchCount();
}

void SetLaunchCount(int count)
{
    PlayerPreference::launchCount(count);
}

bool IsMusicEnabled()
{
    return PlayerPreference::isMusicEnabled();
}

void SetMusicEnabled(bool on)
{
    PlayerPreference::isMusicEnabled(on);
}

bool IsSFXEnabled()
{
    return PlayerPreference::isSFXEnabled();
}

void SetSFXEnabled(bool on)
{
    PlayerPreference::isSFXEnabled(on);
}

std::string LocText(std::string_view keyName)
{
    return Game::GetLocTxt(keyName);
}

std::string CurrentLanguage()
{
    return std::string(EnumNames::Name(Game::currentLanguage()));
}

bool IsFullSizeLanguage()
{
    return Game::currentLanguage() == LangCode::en;
}

namespace
{
bool gLoggedIn = false;
bool gBanner = false;
} // namespace

bool IsLoggedInThisRun()
{
    return gLoggedIn || PlayerPreference::IsLoggedInThisRun();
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
