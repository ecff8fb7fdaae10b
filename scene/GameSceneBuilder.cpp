#include "scene/GameSceneBuilder.h"

#include "common/ExtensionUtils.h"
#include "common/LandvellConstants.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "match/AI.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "match/TimeController.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"
#include "scene/AuctionHouse.h"
#include "scene/BankruptcyController.h"
#include "scene/Board.h"
#include "scene/Dice.h"
#include "scene/GameComponents.h"
#include "scene/PlayerCardsController.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"

#include <memory>

namespace QBX::Tessera::Landvell
{
namespace
{
using engine::Object;

GameScene gLast;

template <class T> T* At(Object* root, std::string_view path)
{
    Object* o = root != nullptr ? root->FindChild(path) : nullptr;
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}
} // namespace

GameScene GameSceneBuilder::Build(const GameSceneOptions& options)
{
    GameScene scene;
    // Every generator of the match follows the seed, so one seed always plays the same match.
    engine::Random::Seed(options.seed);
    ExtensionUtils::SeedRng(options.seed ^ 0x5eedDec4ULL);
    // The constants and the editions registry both follow the edition played.
    LandvellConstants::UseEdition(options.edition);

    // The tree, its widgets, windows, pop-ups and templates are data (resources/scenes).
    RegisterGameComponents();
    engine::SceneLoadOptions load;
    load.edition = options.edition;
    const engine::SceneLoadResult loaded = engine::SceneLoader(load).Load(kSceneFile);
    if (!loaded)
    {
        engine::Log::Error("game scene not loaded:\n" + loaded.Describe());
        gLast = scene;
        return scene;
    }
    Object* root = loaded.Root();
    scene.root = root;
    scene.canvas = root->FindChild("GameCanvas");
    scene.game = At<GameManager>(root, "Managers/GameManager");
    scene.movement = At<MovementManager>(root, "Managers/MovementManager");
    scene.time = At<TimeController>(root, "Managers/TimeController");
    scene.cards = At<CardManager>(root, "Managers/CardManager");
    scene.photon = At<PhotonManager>(root, "Managers/PhotonManager");
    scene.board = At<Board>(root, "GameCanvas/Board");
    scene.ui = At<UIManager>(root, "UIManager");
    scene.dice = At<Dice>(root, "GameCanvas/HUD/Dice");
    scene.bankruptcy = At<BankruptcyController>(root, "GameCanvas/Windows/BankruptcyOrRepayWindow");
    scene.playerCards = At<PlayerCardsController>(root, "GameCanvas/Windows/PlayerCardsWindow");
    scene.auction = At<AuctionHouse>(root, "GameCanvas/Windows/AuctionHouseWindow");
    if (!scene.Ok() || scene.time == nullptr || scene.photon == nullptr || scene.auction == nullptr ||
        scene.ui == nullptr)
    {
        engine::Log::Error("game scene file lacks the game's managers");
        scene = GameScene{};
        gLast = scene;
        return scene;
    }

    // What follows comes from the options and the seat set-up, not from the scene file.
    scene.time->mTimeEachRound = options.turnLength;
    scene.time->mTimeEachBidSession = options.bidSessionLength;
    scene.board->mNumberOfTilesInEachRow = options.tilesPerSide;
    // The computer bidder's draws follow the scene's seed, so a seeded match replays.
    scene.auction->r.Seed(engine::Random::Global().NextBits());
    // The computer opponent and the made-up profiles draw from streams of their own, so adding
    // them leaves the dice of a seeded match as they were.
    Object* managers = root->FindChild("Managers");
    if (auto* ai = managers->GetComponent<AI>())
    {
        ai->r.Seed(options.seed ^ 0xA1C0'FFEEULL);
    }
    if (auto* pool = managers->GetComponent<PlayFabServiceManager>())
    {
        pool->r.Seed(options.seed ^ 0xF00D'5EA7ULL);
        const std::vector<std::string> guests = scene.ui->mGuestPictures;
        pool->mGuestPicture = [guests](int id)
        {
            return id >= 0 && static_cast<std::size_t>(id) < guests.size()
                       ? guests[static_cast<std::size_t>(id)]
                       : std::string();
        };
        pool->InitFakePlayers();
    }
    // The room layer: the single device until an online match sets a networked client.
    scene.photon->SetRoomClient(std::make_shared<platform::OfflineRoomClient>());

    gLast = scene;
    return scene;
}

void GameSceneBuilder::Register(const GameSceneOptions& options)
{
    engine::Runtime::Current().Scenes().Register(kSceneName, kBuildIndex,
                                                 [options](engine::Scene&) { Build(options); });
}

const GameScene& GameSceneBuilder::Last()
{
    return gLast;
}

GameScene GameSceneBuilder::Load(const GameSceneOptions& options)
{
    auto& scenes = engine::Runtime::Current().Scenes();
    if (!scenes.IsRegistered(kSceneName))
    {
        Register(options);
    }
    scenes.LoadScene(kSceneName);
    engine::Runtime::Current().Step(1);
    return gLast;
}
} // namespace QBX::Tessera::Landvell
