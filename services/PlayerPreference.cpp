/*
 * Keeps the player's profile, progress and settings as key-value pairs in engine::Prefs. Nothing
 * is cached here: a getter reads the store on each call and supplies a default for an absent key,
 * and the setters write without calling Save. Saving happens at the end of the first-launch setup
 * and whenever the app pauses or quits, through the handlers OnCreated installs. The coin setter
 * is the one that also raises an event.
 */
#include "services/PlayerPreference.h"

#include "common/EnumNames.h"
#include "common/GameSkins.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "services/PlayFabManager.h"

namespace
{

// An absent key reads as false, so a setting that should start switched on has to be written
// during the first-launch setup.
bool ReadFlag(std::string_view key)
{
    // Only exactly 1 is true; a foreign 2 or a text is false.
    return engine::Prefs::GetInt(key, 0) == 1;
}

void WriteFlag(std::string_view key, bool value)
{
    engine::Prefs::SetInt(key, value ? 1 : 0);
}

} // namespace

// Getter and setter must use the same key text; changing it in either one cuts the player off from
// the stored value.
std::string PlayerPreference::playerName()
{
    return engine::Prefs::GetString("playerName", "Player");
}

void PlayerPreference::playerName(std::string_view value)
{
    engine::Prefs::SetString("playerName", value);
}

std::string PlayerPreference::playfabID()
{
    return engine::Prefs::GetString("playfabID", "");
}

void PlayerPreference::playfabID(std::string_view value)
{
    engine::Prefs::SetString("playfabID", value);
}

int PlayerPreference::avatarIndex()
{
    return engine::Prefs::GetInt("avatarIndex", 0);
}

void PlayerPreference::avatarIndex(int value)
{
    engine::Prefs::SetInt("avatarIndex", value);
}

int PlayerPreference::coins()
{
    return engine::Prefs::GetInt("coins", 0);
}

// The balance is stored as given, with no lower limit. The event is held back only in an online
// edition with a login in this run. Otherwise going from 1000 to 1200 reports (1000, 1200), and
// writing 1000 over 1000 still reports (1000, 1000).
void PlayerPreference::coins(int value)
{
    // Read before the write, since afterwards the store holds only the new balance.
    const int old = coins();
    engine::Prefs::SetInt("coins", value);
    if (!IsOnlineEdition() || !IsLoggedInThisRun())
    {
        OnPlayerOfflineCoinsUpdatedEvent.Invoke(old, value);
    }
}

int PlayerPreference::playerXP()
{
    return engine::Prefs::GetInt("playerXP", 0);
}

void PlayerPreference::playerXP(int value)
{
    engine::Prefs::SetInt("playerXP", value);
}

int PlayerPreference::gamesPlayed()
{
    return engine::Prefs::GetInt("gamesPlayed", 0);
}

void PlayerPreference::gamesPlayed(int value)
{
    engine::Prefs::SetInt("gamesPlayed", value);
}

int PlayerPreference::launchCount()
{
    return engine::Prefs::GetInt("launchCount", 0);
}

void PlayerPreference::launchCount(int value)
{
    engine::Prefs::SetInt("launchCount", value);
}

bool PlayerPreference::enjoyingTheGame()
{
    return ReadFlag("enjoyingTheGame");
}

void PlayerPreference::enjoyingTheGame(bool value)
{
    WriteFlag("enjoyingTheGame", value);
}

bool PlayerPreference::askedOnceIfEnjoyingTheGame()
{
    return ReadFlag("askedOnceIfEnjoyingTheGame");
}

void PlayerPreference::askedOnceIfEnjoyingTheGame(bool value)
{
    WriteFlag("askedOnceIfEnjoyingTheGame", value);
}

bool PlayerPreference::didRate()
{
    return ReadFlag("didRate");
}

void PlayerPreference::didRate(bool value)
{
    WriteFlag("didRate", value);
}

bool PlayerPreference::defaultLangSelected()
{
    return ReadFlag("defaultLangSelected");
}

void PlayerPreference::defaultLangSelected(bool value)
{
    WriteFlag("defaultLangSelected", value);
}

// The language is stored by its name, not its number, so reordering the enum does no harm.
// Renaming an entry does: the old text no longer parses and the player falls back to en.
LangCode PlayerPreference::defaultSelectedLangCode()
{
    const std::string stored = engine::Prefs::GetString("defaultSelectedLangCode", "en");
    return EnumNames::Parse<LangCode>(stored).value_or(LangCode::en);
}

void PlayerPreference::defaultSelectedLangCode(LangCode value)
{
    engine::Prefs::SetString("defaultSelectedLangCode", EnumNames::Name(value));
}

bool PlayerPreference::isSFXEnabled()
{
    return ReadFlag("isSFXEnabled");
}

void PlayerPreference::isSFXEnabled(bool value)
{
    WriteFlag("isSFXEnabled", value);
}

bool PlayerPreference::isMusicEnabled()
{
    return ReadFlag("isMusicEnabled");
}

void PlayerPreference::isMusicEnabled(bool value)
{
    WriteFlag("isMusicEnabled", value);
}

bool PlayerPreference::isLoggedIn()
{
    return ReadFlag("isLoggedIn");
}

void PlayerPreference::isLoggedIn(bool value)
{
    WriteFlag("isLoggedIn", value);
}

LoginType PlayerPreference::loginType()
{
    const std::string stored = engine::Prefs::GetString("loginType", "None");
    // A stored name that matches no login type counts as None.
    return EnumNames::Parse<LoginType>(stored).value_or(LoginType::None);
}

void PlayerPreference::loginType(LoginType value)
{
    engine::Prefs::SetString("loginType", EnumNames::Name(value));
}

bool PlayerPreference::IsOnlineEdition()
{
    return QbxUiFramework::GameSkinData::CurrentGameData().gameMode == GameMode::Online;
}

// Differs from isLoggedIn, which is a stored flag and survives a restart. This asks the live
// account object, and without one the answer is false.
bool PlayerPreference::IsLoggedInThisRun()
{
    const PlayFabManager* account = PlayFabManager::instance.Get();
    return account != nullptr && account->loggedInToCurrentSession();
}

// Does its work once per device: the marker key turns later calls into a plain return.
void PlayerPreference::SetupGamePreferenceOnFirstLaunch()
{
    if (engine::Prefs::HasKey(kFirstLaunchKey))
    {
        return;
    }
    // A device without the marker may hold anything from an older install; start clean.
    engine::Prefs::DeleteAll();
    engine::Prefs::Save();
    // Must come after DeleteAll, which would remove the marker again and make the next launch wipe
    // the player's progress.
    engine::Prefs::SetInt(kFirstLaunchKey, 1);
    // Both sounds need an explicit 1, because a missing flag reads as off.
    isSFXEnabled(true);
    isMusicEnabled(true);
    // The store was just emptied, so the coin setter sees 0 as the old balance.
    coins(kFirstLaunchCoins);
    avatarIndex(0);
    engine::Prefs::Save();
}

void PlayerPreference::OnCreated()
{
    // Runs before the handlers are installed, so the defaults are in place before a pause or quit
    // can trigger a save.
    SetupGamePreferenceOnFirstLaunch();
    mPauseId = engine::App::OnPause(
        [](bool paused)
        {
            // The handler is also told about resuming, with false, and there is nothing to save
            // then.
            if (paused)
            {
                engine::Prefs::Save();
            }
        });
    mQuitId = engine::App::OnQuit([] { engine::Prefs::Save(); });
}

// Uses the ids kept by OnCreated; from here on a pause or quit no longer saves through this
// object.
void PlayerPreference::OnDestroyed()
{
    engine::App::Unsubscribe(mPauseId);
    engine::App::Unsubscribe(mQuitId);
}
