/*
 * Routes the player's values between the device preferences and one RunState per process, which
 * holds the backend balance, the counts, the profile record and the two bags of AI profiles.
 * State() seeds that struct on first use, and ResetRun() returns it to unseeded. The XP and games
 * setters update the run, push to the account when UseBackendValues() holds, then write the
 * preferences. Coins go through a Currency only once InitCurrency() has made one; until then the
 * stored count serves, even online.
 */
#include "services/PlayerProfile.h"

#include "common/GameSkins.h"
#include "common/JSONHelper.h"
#include "engine/Random.h"
#include "services/AchievementsHandler.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "ui/Game.h"

#include <string>
#include <vector>

namespace
{

struct RunState
{
    bool ready = false;
    std::unique_ptr<Currency> currency;
    std::string playFabID;
    int xp = 0;
    int gamesPlayed = 0;
    // Seeding leaves the record alone; its fields keep their defaults until a setter or a coin
    // change writes them.
    PlayerProfileCC record;
    std::vector<QbxUiFramework::AIPlayerProfile> aiBag;
    std::vector<QbxUiFramework::AIPlayerProfile> onlineBag;
};

RunState& State()
{
    static RunState state;
    if (!state.ready)
    {
        // Set before the seeding, so a nested call to State() would return at once instead of
        // seeding again.
        state.ready = true;
        const QbxUiFramework::GameData& data = QbxUiFramework::GameSkinData::CurrentGameData();
        state.aiBag = data.aiPlayerProfiles;
        state.onlineBag = data.onlineAIPlayerProfiles;
        // Until the backend delivers, the run works on the last values mirrored on this device,
        // so a change made before the login can never overwrite them with a count from 0.
        state.xp = PlayerPreference::playerXP();
        state.gamesPlayed = PlayerPreference::gamesPlayed();
    }
    return state;
}

bool Reachable()
{
    return Game::isConnectedToInternet();
}

} // namespace

// Asked afresh on each call, so reads can switch between backend and stored values in mid-run as
// the connection comes and goes.
bool PlayerProfile::UseBackendValues()
{
    return PlayerPreference::IsOnlineEdition() && Reachable();
}

void PlayerProfile::ResetRun()
{
    // The assignment frees the Currency and clears the ready flag, so the next State() seeds again
    // from the preferences. Event listeners, the jingle and the preferences themselves are
    // untouched.
    State() = RunState{};
}

// The pointer is borrowed: the next InitCurrency() or ResetRun() destroys the object behind it.
Currency* PlayerProfile::currency()
{
    return State().currency.get();
}

void PlayerProfile::PlayCoinJingle()
{
    if (coinJingle)
    {
        coinJingle();
    }
}

std::string PlayerProfile::GuestAvatar(int index)
{
    const std::vector<std::string>& avatars = QbxUiFramework::GameSkinData::CurrentGameData().guestAvatars;
    if (index < 0 || static_cast<std::size_t>(index) >= avatars.size())
    {
        return {};
    }
    return avatars[static_cast<std::size_t>(index)];
}

std::string PlayerProfile::playerName()
{
    return PlayerPreference::playerName();
}

void PlayerProfile::playerName(const std::string& name)
{
    PlayerPreference::playerName(name);
    State().record.UpdatePlayerName(name);
    // Raised last, so a listener that calls playerName() already reads the new name.
    onPlayerNameUpdatedEvent.Invoke(name);
}

std::string PlayerProfile::playFabID()
{
    const RunState& state = State();
    // An id set in this run wins; the stored one bridges the time before that.
    return !state.playFabID.empty() ? state.playFabID : PlayerPreference::playfabID();
}

void PlayerProfile::playFabID(const std::string& id)
{
    RunState& state = State();
    state.playFabID = id;
    PlayerPreference::playfabID(id);
    state.record.UpdatePlayfabID(id);
}

int PlayerProfile::guestAvatarIndex()
{
    return PlayerPreference::avatarIndex();
}

void PlayerProfile::guestAvatarIndex(int index)
{
    State().record.UpdateGuestAvatarID(index);
    PlayerPreference::avatarIndex(index);
}

int PlayerProfile::totalCoins()
{
    const RunState& state = State();
    // Online but without a login payload there is no Currency yet, so the stored coins are the
    // answer.
    if (UseBackendValues() && state.currency)
    {
        return state.currency->totalCoins();
    }
    return PlayerPreference::coins();
}

int PlayerProfile::playerXP()
{
    return UseBackendValues() ? State().xp : PlayerPreference::playerXP();
}

void PlayerProfile::playerXP(int value)
{
    RunState& state = State();
    // Kept even when the backend is out of reach, so playerXP() gives the same number once the
    // connection returns.
    state.xp = value < 0 ? 0 : value;
    if (UseBackendValues())
    {
        if (PlayFabManager* account = PlayFabManager::instance.Get())
        {
            account->UpdateUserData(Game::PLAYERDATA_PLAYERXP, std::to_string(state.xp), true);
        }
    }
    PlayerPreference::playerXP(state.xp);
    onPlayerXPModifiedEvent.Invoke(state.xp);
}

int PlayerProfile::gamesPlayed()
{
    // Unlike playerXP(), this asks only for the edition, so an online edition reads the run's
    // count without a connection too. The setter writes both places.
    return PlayerPreference::IsOnlineEdition() ? State().gamesPlayed : PlayerPreference::gamesPlayed();
}

void PlayerProfile::gamesPlayed(int value)
{
    State().gamesPlayed = value;
    if (UseBackendValues())
    {
        if (PlayFabManager* account = PlayFabManager::instance.Get())
        {
            account->UpdateUserData(Game::PLAYERDATA_GAMESPLAYEDCOUNT, std::to_string(value), true);
        }
    }
    PlayerPreference::gamesPlayed(value);
}

void PlayerProfile::InitCurrency(int initialBalance)
{
    // The new balance is in place before the mirror write, whose coin event may lead a listener to
    // read totalCoins().
    State().currency = std::make_unique<Currency>(initialBalance);
    PlayerPreference::coins(initialBalance);
}

void PlayerProfile::UpdatePlayerXP(int amount, bool increase)
{
    // Computed in 64 bits, then clamped: 2147483000 plus 1000 would overflow an int and becomes
    // 2147483647. A loss below zero, such as 50 minus 80, reaches the setter as -30 and is raised
    // to 0 there.
    const long long next =
        static_cast<long long>(playerXP()) + (increase ? amount : -static_cast<long long>(amount));
    playerXP(next > INT32_MAX ? INT32_MAX : static_cast<int>(next < INT32_MIN ? INT32_MIN : next));
    if (!increase)
    {
        return;
    }
    // Achievements need only an account with a handler, not UseBackendValues(), and they advance
    // by the full amount even if the XP was clamped.
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        if (AchievementsHandler* handler = account->achievements.Get())
        {
            for (const char* id : kXPAchievements)
            {
                handler->IncrementAchievement(id, amount);
            }
        }
    }
}

namespace
{

// Shared by AddCoins() and SubtractCoins(). A Currency takes the change itself; otherwise the
// stored count is changed in 64 bits and clamped to the int range before it is written.
void ChangeCoins(int amount, bool add)
{
    RunState& state = State();
    if (PlayerProfile::UseBackendValues() && state.currency)
    {
        add ? state.currency->AddCoins(amount) : state.currency->SubtractCoins(amount);
    }
    else
    {
        const long long next = static_cast<long long>(PlayerPreference::coins()) +
                               (add ? amount : -static_cast<long long>(amount));
        PlayerPreference::coins(next > INT32_MAX ? INT32_MAX
                                                 : static_cast<int>(next < INT32_MIN ? INT32_MIN : next));
        PlayerProfile::PlayCoinJingle();
    }
    if (state.currency)
    {
        state.record.UpdateTotalCoins(state.currency->totalCoins());
    }
}

} // namespace

void PlayerProfile::AddCoins(int amount)
{
    ChangeCoins(amount, true);
}

void PlayerProfile::SubtractCoins(int amount)
{
    ChangeCoins(amount, false);
}

// An offline edition runs the callback before this returns. An online one hands it to the account,
// and without an account it is not called.
void PlayerProfile::GetLocalPlayerProfileImage(const PictureCallback& callback)
{
    if (PlayerPreference::IsOnlineEdition())
    {
        if (PlayFabManager* account = PlayFabManager::instance.Get())
        {
            account->GetLocalPlayerProfileImage(callback);
        }
        return;
    }
    if (callback)
    {
        callback(GuestAvatar(PlayerPreference::avatarIndex()));
    }
}

void PlayerProfile::GetProfileImage(const std::string& playFabId, const std::string& avatarText,
                                    const PictureCallback& callback)
{
    if (PlayFabManager* account = PlayFabManager::instance.Get())
    {
        account->GetProfileImage(playFabId, avatarText, callback);
    }
}

const PlayerProfileCC& PlayerProfile::GetProfileCC()
{
    return State().record;
}

std::string PlayerProfile::GetProfileCCJSON()
{
    return JSONHelper::SerializeJSON(GetProfileCC());
}

std::optional<PlayerProfileCC> PlayerProfile::ParseProfileCCJSON(std::string_view text)
{
    // Empty text counts as no profile and does not reach the parser.
    if (text.empty())
    {
        return std::nullopt;
    }
    return JSONHelper::DeSerializeJSON<PlayerProfileCC>(text);
}

PlayerProfileCC PlayerProfile::GetRandomAIProfile(bool forOnline)
{
    RunState& state = State();
    // A reference, so the erase below lasts into later calls.
    std::vector<QbxUiFramework::AIPlayerProfile>& bag = forOnline ? state.onlineBag : state.aiBag;
    if (bag.empty())
    {
        const QbxUiFramework::GameData& data = QbxUiFramework::GameSkinData::CurrentGameData();
        bag = forOnline ? data.onlineAIPlayerProfiles : data.aiPlayerProfiles;
    }
    // Still empty after the refill means that the edition lists no profiles.
    if (bag.empty())
    {
        return PlayerProfileCC(forOnline ? "Guest" : "AI", "", 0, 0);
    }
    // The draw's upper end leaves the last entry out while others remain, as the pool always did.
    const int count = static_cast<int>(bag.size());
    // With three entries the draw is Range(0, 2), index 0 or 1; with two it is index 0; the single
    // one left is taken without a draw. The last entry of a full bag thus comes out last.
    const int index = count > 1 ? engine::Random::Range(0, count - 1) : 0;
    // Copied, because the erase would invalidate a reference into the bag.
    const QbxUiFramework::AIPlayerProfile entry = bag[static_cast<std::size_t>(index)];
    bag.erase(bag.begin() + index);
    return PlayerProfileCC(entry.playerName, "", entry.avatarID, 0);
}
