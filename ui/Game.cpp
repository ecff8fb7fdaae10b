/*
 * Keeps the UI-wide state behind static functions: screen and play mode, localised texts and the
 * player's level. A text request goes by key name, in the current language, to a table; the
 * language and the table are each fetched on first use and share one state. Experience becomes a
 * level, its bounds and a bar position, and the level remembered from before tells whether one was
 * gained. Language and screen changes are stored first and announced afterwards, so handlers read
 * the new values.
 */
#include "ui/Game.h"

#include "common/EnumNames.h"
#include "common/ExtensionUtils.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/Localization.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace
{

struct LocState
{
    // Null until a text is first needed or UseLocalization supplies a table.
    std::unique_ptr<LocalizationTable> table;
    // Empty until first asked for; the stored preference then fills it.
    std::optional<LangCode> language;
};

LocState& Loc()
{
    static LocState state;
    return state;
}

void HookElapsedTimeTexts()
{
    // The lookup reads table and language at each call, so a language change needs no new hook.
    ExtensionUtils::SetLocalizedTextLookup([](std::string_view keyName) { return Game::GetLocTxt(keyName); });
}

} // namespace

bool Game::isPortrait()
{
    return engine::App::Screen().Aspect() < 1.0f;
}

bool Game::isConnectedToInternet()
{
    return engine::App::GetReachability() != engine::Reachability::NotReachable;
}

const LocalizationTable& Game::Localization()
{
    LocState& state = Loc();
    if (!state.table)
    {
        LocalizationTable::LoadResult loaded = LocalizationTable::Load("loc/Localization");
        for (const std::string& error : loaded.errors)
        {
            engine::Log::Error(error);
        }
        state.table = std::make_unique<LocalizationTable>(std::move(loaded.table));
        HookElapsedTimeTexts();
    }
    return *state.table;
}

void Game::UseLocalization(LocalizationTable table)
{
    // Frees the old table, so a reference from Localization() must not be kept across this call.
    Loc().table = std::make_unique<LocalizationTable>(std::move(table));
    HookElapsedTimeTexts();
}

LangCode Game::currentLanguage()
{
    LocState& state = Loc();
    if (!state.language)
    {
        state.language = PlayerPreference::defaultSelectedLangCode();
    }
    return *state.language;
}

void Game::SetLanguage(LangCode language)
{
    Loc().language = language;
    onLanguageChangedEvent.Invoke(language);
}

std::string Game::GetLocTxt(LKeys key)
{
    return GetLocTxt(EnumNames::Name(key));
}

std::string Game::GetLocTxt(std::string_view keyName)
{
    if (const std::string* text = Localization().Find(currentLanguage(), keyName))
    {
        return *text;
    }
    return std::string(keyName) + "_key_not_found";
}

int Game::FindMyLevel(int xp, int& levelMin, int& nextLevelMax)
{
    // S(L) = 50 L + 25 L (L - 1) / 2; walk the levels rather than solve, as the costs are small.
    auto start = [](long long level) { return 50 * level + 25 * level * (level - 1) / 2; };
    // With xp 130 the walk passes S(1) = 50 and S(2) = 125 and stops before S(3) = 225: level 2,
    // bounds 125 and 225. Zero or negative xp skips the walk and gives level 0, bounds 0 and 50.
    long long level = 0;
    if (xp >= 1)
    {
        while (start(level + 1) <= xp)
        {
            ++level;
        }
    }
    levelMin = static_cast<int>(start(level));
    nextLevelMax = static_cast<int>(start(level + 1));
    return static_cast<int>(level);
}

void Game::GetPlayerLevel(const OnPlayerXPUpdated& callback)
{
    const int xp = PlayerProfile::playerXP();
    int levelMin = 0;
    int nextLevelMax = 0;
    curLevel = FindMyLevel(xp, levelMin, nextLevelMax);
    if (prevLevel == 0)
    {
        prevLevel = curLevel;
    }
    const bool didLevelup = prevLevel < curLevel;
    if (didLevelup)
    {
        prevLevel = curLevel;
    }
    // At xp 150 the bounds are 125 and 225, so progress is 25 / 100 = 0.25.
    const float span = static_cast<float>(nextLevelMax - levelMin);
    const float progress = span > 0.0f ? static_cast<float>(xp - levelMin) / span : 0.0f;
    // A negative or foreign experience value must not push the bar outside its track.
    normalizedXP = std::clamp(progress, 0.0f, 1.0f);
    if (callback)
    {
        callback(curLevel, normalizedXP, didLevelup, static_cast<float>(xp),
                 static_cast<float>(nextLevelMax));
    }
}

// The loaded table and the screen state stay as they are.
void Game::ResetRun()
{
    Loc().language.reset();
    curLevel = 0;
    prevLevel = 0;
    normalizedXP = 0.0f;
}
// ---- UI state of the screen framework -------------------------------------------------------

void Game::SetUIState(UIScreens state)
{
    _prevUIScreen = _uiScreen;
    _uiScreen = state;
    onUIStateChangedEvent.Invoke(state);
}

PlayModes Game::SetGameMode(PlayModes mode)
{
    _playMode = mode;
    return _playMode;
}

bool Game::isOnlineGame()
{
    return _playMode == PlayModes::OnlineRandom || _playMode == PlayModes::OnlinePrivate;
}

// ---- end of the screen framework's block ------------------------------------------------------
