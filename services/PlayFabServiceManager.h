#pragma once

// The game scene's backend companion. For now it holds the pool of made-up opponent profiles
// that computer-run seats take their names and pictures from; the backend side comes later.

#include "engine/Object.h"
#include "engine/Random.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class PlayFabServiceManager : public engine::Component
{
  public:
    struct FakePlayerData
    {
        std::string name;
        std::string mode;  // the login mode; "Guest" for every generated entry
        std::string id;    // a decimal number
        std::string photo; // picture resource name
    };

    static constexpr int kFakePlayerCount = 6;

    // The backend's realtime-protocol version, for the whole run: 0 until it is read, and never
    // read for an edition that publishes none (only edition 2 does).
    static inline int photonVersion = 0;
    static constexpr const char* kPhotonVersionKey = "Ravenor_HWK_PhotonVersion";
    // Takes the edition's "_PhotonVersion" from the game scene's title data. An edition without
    // one, an absent key or a value that is not a decimal integer leaves photonVersion as it was;
    // true when a value was taken.
    static bool ReadPhotonVersion(int skin, const std::map<std::string, std::string>& titleData);
    // Whether the backend's version shuts this build out of online play. Only a version that was
    // read counts: before the read, on a failed login or in an edition that publishes none it
    // stays 0, and that must not keep every player out of online play for good.
    static bool IsPhotonVersionOutdated(int buildVersion);

    // Empty until the first rebuild; each rebuild replaces all six entries. Entry 0 is never
    // given to a seat: computer seats use entries 1 to 5.
    std::vector<FakePlayerData> mFakePlayersData;
    // Seeded by the scene that makes the companion (from the match's seed), so a seeded match
    // draws the same opponents.
    engine::RandomStream r{0};
    // The game scene's guest picture for an id (0-19); the screens plug theirs in.
    std::function<std::string(int id)> mGuestPicture;

    // The game-scene login, run whenever the local profile is set up or loaded. Its first step
    // rebuilds the pool, so a later login gives the computer seats new names and pictures; the
    // backend's own steps come with the backend.
    void Login(const std::string& name, const std::string& mode, const std::string& id);

    // Even entries: a female name and an id 0-9; odd entries: a male name and an id 10-19; all
    // "Guest", each with the guest picture of its id.
    void InitFakePlayers();
    // One name drawn uniformly from a fixed list (147 female names, 150 male names).
    std::string GetGirlsName();
    std::string GetBoysName();

    // The fixed lists the draws take from (tests read them).
    static std::size_t GirlsNameCount();
    static std::size_t BoysNameCount();
    static std::string_view GirlsNameAt(std::size_t i);
    static std::string_view BoysNameAt(std::size_t i);
};
