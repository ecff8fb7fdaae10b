#pragma once

// A match on the headless game scene, set up as a launch does but without the board intro, so a
// test starts at the first turn. Dice are set through the roll's apply step, as a replayed roll.

#include "common/ExtensionUtils.h"
#include "common/LandvellConstants.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "match/Tile.h"
#include "match/TimeController.h"
#include "scene/Board.h"
#include "scene/EventLog.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Options.h"
#include "scene/Piece.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace game_test
{

using namespace QBX::Tessera::Landvell;
using GameProvix::CurrentState;
using MatchMode = GameProvix::GameMode;
using GameProvix::LogType;
using GameProvix::Owner;
using GameProvix::TileTypes;

struct Match
{
    explicit Match(int seats, MatchMode mode = MatchMode::LocalMultiplayer, int edition = 1,
                   int tilesPerSide = 9, std::uint64_t seed = 7)
    {
        GameManager::mJailSkipDouble = false;
        GameManager::mTimedOut = false;
        engine::Random::Seed(seed);
        ExtensionUtils::SeedRng(seed); // the deck shuffle's stream
        GameSceneOptions options;
        options.edition = edition;
        options.tilesPerSide = tilesPerSide;
        options.seed = seed;
        scene = GameSceneBuilder::Build(options);
        game = scene.game;
        game->mMode = mode;
        game->InitPlayers(seats);
        ok = scene.board->InitBoard(seats) && scene.cards->InitCards();
        EXPECT_TRUE(ok) << scene.cards->mLoadError;
        game->OnGameStarted();
    }
    ~Match()
    {
        LandvellConstants::ResetDefaults();
        GameManager::mJailSkipDouble = false;
        GameManager::mTimedOut = false;
    }

    void Start() { game->OnCurrentTurn(); }
    void Run(double seconds) { runtime.StepSeconds(seconds); }

    // The roll as the device that rolled applies it, with chosen dice, through the dice animation.
    void Roll(int die1, int die2)
    {
        game->OnRolledDice();
        game->OnRollDisplay(die1, die2, false, nullptr);
        Run(kDiceSeconds);
    }
    static constexpr double kDiceSeconds = 0.27;

    Player& Seat(int id) { return game->mPlayers[static_cast<std::size_t>(id)]; }
    Piece* PieceOf(int id) { return Seat(id).mPiece; }
    Tile* TileAt(int id) { return AsTile(scene.board->mTiles[static_cast<std::size_t>(id)]); }
    int Money(int id) { return Seat(id).mMoney; }
    const std::deque<std::string>& Log() const { return game->mLogLines; }
    int Count(const std::string& part) const
    {
        return static_cast<int>(std::count_if(Log().begin(), Log().end(),
                                              [&](const std::string& line)
                                              { return line.find(part) != std::string::npos; }));
    }

    void PlaceAt(int seat, int tileID) { PieceOf(seat)->mTileID = tileID; }

    // Hands a tile to a seat as a purchase would, without the purchase's turn effects.
    void Give(int seat, int tileID)
    {
        Tile* tile = TileAt(tileID);
        tile->mTileOwner = static_cast<Owner>(seat);
        tile->mCard->mOwner = static_cast<Owner>(seat);
        Seat(seat).BoughtTile(tile);
    }
    void Mortgage(int tileID) { TileAt(tileID)->mCard->mCardState = GameProvix::CardState::InMortgage; }

    // Puts the card with that id on top of its deck (from the deck or its used pile).
    static void PutOnTop(std::vector<Card*>& deck, std::vector<Card*>& used, int id)
    {
        auto find = [id](Card* c) { return c != nullptr && c->mCardID == id; };
        auto it = std::find_if(deck.begin(), deck.end(), find);
        Card* card = nullptr;
        if (it != deck.end())
        {
            card = *it;
            deck.erase(it);
        }
        else
        {
            auto u = std::find_if(used.begin(), used.end(), find);
            ASSERT_NE(u, used.end());
            card = *u;
            used.erase(u);
        }
        deck.insert(deck.begin(), card);
    }
    void ChanceOnTop(int id) { PutOnTop(scene.cards->mChanceCards, scene.cards->mUsedChanceCards, id); }
    void ChestOnTop(int id)
    {
        PutOnTop(scene.cards->mCommunityChestCards, scene.cards->mUsedCommunityChestCards, id);
    }

    engine::Runtime runtime;
    GameScene scene;
    GameManager* game = nullptr;
    bool ok = false;
};

// Counts the invocations of a completion.
struct Completion
{
    int calls = 0;
    JobQueueComplete Make()
    {
        return [this] { ++calls; };
    }
};

} // namespace game_test
