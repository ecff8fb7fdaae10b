#pragma once
// Makes the game scene headless: its objects, widgets and references, wired as the game scene
// does, and registers it with the scene manager as "GameScene".
#include "engine/Object.h"
#include "engine/Scene.h"

#include <cstdint>
#include <string>

class AuctionHouse;
class NotificationController;
class PlayerProfileHandler;
class PlayerCardsController;
class TimeController;

namespace QBX::Tessera::Landvell
{
class GameManager;
class PhotonManager;
class Board;
class CardManager;
class MovementManager;
class UIManager;
class Dice;
class BankruptcyController;

struct GameSceneOptions
{
    int edition = 0;          // 0-5, as LandvellConstants::Skin
    std::uint64_t seed = 1;   // engine::Random seed of the match
    int tilesPerSide = 9;     // 9 (40 tiles) or 8 (36 tiles)
    float turnLength = 30.0f; // seconds of one turn
    float bidSessionLength = 10.0f;
};

struct GameScene
{
    engine::Object* root = nullptr;
    engine::Object* canvas = nullptr;
    GameManager* game = nullptr;
    Board* board = nullptr;
    CardManager* cards = nullptr;
    MovementManager* movement = nullptr;
    TimeController* time = nullptr;
    UIManager* ui = nullptr;
    PhotonManager* photon = nullptr;
    Dice* dice = nullptr;
    BankruptcyController* bankruptcy = nullptr;
    PlayerCardsController* playerCards = nullptr;
    AuctionHouse* auction = nullptr;
    bool Ok() const { return game != nullptr && board != nullptr; }
};

class GameSceneBuilder
{
  public:
    static constexpr const char* kSceneName = "GameScene";
    // The scene file under resources/scenes.
    static constexpr const char* kSceneFile = "GameScene";
    static constexpr int kBuildIndex = 2;

    // Builds the scene's objects under the scene being built (or the active scene).
    static GameScene Build(const GameSceneOptions& options);
    // Registers "GameScene" with the current runtime's scene manager; the last built scene is
    // then available through Last().
    static void Register(const GameSceneOptions& options);
    static const GameScene& Last();
    // Registers, loads and steps one frame, so the scene's start hooks have run.
    static GameScene Load(const GameSceneOptions& options);
};
} // namespace QBX::Tessera::Landvell
