#pragma once

// The game scene's backend companion. For now it holds the pool of made-up opponent profiles
// that computer-run seats take their names and pictures from; the backend side comes later.

#include "engine/Object.h"
#include "engine/Random.h"

#include <cstddef>
#include <functional>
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
