#pragma once

// The player's name, backend id, avatar, coins, experience and games played for the whole run.
// Each value comes from the local preferences or from what the backend delivered in this run,
// by the edition's backend mode and the device's reachability; the profile events tell the
// screens about changes.

#include "common/GameData.h"
#include "engine/ui/Event.h"
#include "services/Currency.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The profile record that travels with the stores.
class PlayerProfileCC
{
  public:
    PlayerProfileCC() = default;
    PlayerProfileCC(std::string name, std::string playFabID, int avatarID, int coins)
        : _playerName(std::move(name)), _playFabID(std::move(playFabID)), _avatarID(avatarID),
          _totalCoins(coins)
    {
    }

    const std::string& playerName() const { return _playerName; }
    const std::string& playFabID() const { return _playFabID; }
    int avatarID() const { return _avatarID; }
    int totalCoins() const { return _totalCoins; }

    void UpdatePlayerName(std::string name) { _playerName = std::move(name); }
    void UpdatePlayfabID(std::string id) { _playFabID = std::move(id); }
    void UpdateGuestAvatarID(int id) { _avatarID = id; }
    void UpdateTotalCoins(int coins) { _totalCoins = coins; }

    std::string _playerName;
    std::string _playFabID;
    int _avatarID = 0;
    int _totalCoins = 0;

    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(PlayerProfileCC, _playerName, _playFabID, _avatarID,
                                                _totalCoins)
};

class PlayerProfile
{
  public:
    // A picture is a sprite name; empty means no picture.
    using PictureCallback = std::function<void(const std::string& picture)>;

    static inline engine::Event<std::string> onPlayerNameUpdatedEvent;
    static inline engine::Event<std::string> onPlayerFBImageUpdatedEvent; // nothing raises it
    static inline engine::Event<int> onPlayerXPModifiedEvent;

    static std::string playerName();
    static void playerName(const std::string& name);
    static std::string playFabID();
    static void playFabID(const std::string& id);
    static int guestAvatarIndex();
    static void guestAvatarIndex(int index);
    static int totalCoins();
    static int playerXP();
    // Clamps at 0, pushes "playerXP" when online and reachable, stores, raises the event.
    static void playerXP(int value);
    static int gamesPlayed();
    static void gamesPlayed(int value);

    // From a login payload: a new backend balance for this run, mirrored into the local coins.
    static void InitCurrency(int initialBalance);
    static void UpdatePlayerXP(int amount, bool increase);
    static void AddCoins(int amount);
    static void SubtractCoins(int amount);

    static void GetLocalPlayerProfileImage(const PictureCallback& callback);
    static void GetProfileImage(const std::string& playFabId, const std::string& avatarText,
                                const PictureCallback& callback);

    static const PlayerProfileCC& GetProfileCC();
    static std::string GetProfileCCJSON();
    static std::optional<PlayerProfileCC> ParseProfileCCJSON(std::string_view text);
    // Draws from a bag of the edition's profiles without putting back; an empty bag is refilled.
    // An edition without profiles gives ("Guest" or "AI", "", 0, 0).
    static PlayerProfileCC GetRandomAIProfile(bool forOnline);

    // The backend balance of this run; null before the first login payload.
    static Currency* currency();
    // The edition's guest avatar at the index; empty when the index is outside the list.
    static std::string GuestAvatar(int index);

    // The coin sound; the sound manager installs it. Without one, changes are silent.
    static inline std::function<void()> coinJingle;
    static void PlayCoinJingle();

    // Back to the state of a fresh run (a new process on the same data folder, as tests see it).
    static void ResetRun();

    // Experience points of one game counted by the HUD, and the ids advanced by gains.
    static constexpr const char* kXPAchievements[] = {"score2000xp", "score5000xp", "score10000xp"};

    // The edition talks to the backend and the device reaches it: backend values are read.
    static bool UseBackendValues();
};
