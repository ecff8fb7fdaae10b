#pragma once

// The game scene's backend companion. For now it holds the pool of made-up opponent profiles
// that computer-run seats take their names and pictures from; the backend side comes later.

#include "engine/Object.h"
#include "engine/Random.h"

#include <functional>
#include <string>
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

    // Empty until the first rebuild; each rebuild replaces all six entries.
    std::vector<FakePlayerData> mFakePlayersData;
    // Seeded by the scene that makes the companion (from the match's seed), so a seeded match
    // draws the same opponents.
    engine::RandomStream r{0};
    // The game scene's guest picture for an id (0-19); the screens plug theirs in.
    std::function<std::string(int id)> mGuestPicture;

    // Entry 0 is never given to a seat: computer seats use entries 1 to 5.
    void InitFakePlayers();
    std::string GetGirlsName();
    std::string GetBoysName();
};
