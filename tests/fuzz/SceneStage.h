#pragma once

// A headless game scene for the harnesses that feed a running match: built once with the match
// set up as a launch sets it up (without the board intro), and built again only when an input
// has changed it. Every build is seeded the same, so an input plays the same on every run.

#include "FuzzSupport.h"

#include "common/ExtensionUtils.h"
#include "common/LandvellConstants.h"
#include "engine/Json.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Label.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "scene/Board.h"
#include "scene/GameSceneBuilder.h"
#include "scene/UIManager.h"

#include <memory>

namespace fuzz
{

using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::GameScene;
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;

struct SceneSetup
{
    int seats = 4;
    int tilesPerSide = 9;
    GameProvix::GameMode mode = GameProvix::GameMode::Singleplayer;
    bool firstTurn = false; // the first turn already started, as after the board intro
    bool operator==(const SceneSetup&) const = default;
};

class SceneStage
{
  public:
    static constexpr std::uint64_t kSeed = 7;

    // The scene for this set-up: the one kept when it is still as built, else a new one.
    GameManager& Fresh(const SceneSetup& setup)
    {
        if (mRuntime == nullptr || mDirty || !(setup == mSetup))
        {
            Build(setup);
        }
        return *mScene.game;
    }
    // The input changed the scene: the next input gets a new one.
    void MarkChanged() { mDirty = true; }
    // How many times a scene was built; a new count means a new scene.
    int Builds() const { return mBuilds; }

    const GameScene& Scene() const { return mScene; }
    engine::Runtime& Runtime() { return *mRuntime; }
    engine::headless::Driver& Driver() { return *mDriver; }

    // Lays out every shown label of the scene and builds the frame's draw list, as a drawn frame
    // does.
    void Draw()
    {
        for (engine::Label* label : mScene.root->GetComponentsInChildren<engine::Label>())
        {
            (void)label->Layout();
            (void)label->PreferredWidth();
        }
        (void)engine::DrawList::Build();
    }

    // Taps the roll button when the person may roll, as a player would after looking.
    void RollIfOffered()
    {
        const auto& roll = mScene.ui->mRollButton;
        if (roll && roll->GetObject().ActiveInHierarchy() && roll->IsInteractable())
        {
            mDriver->Tap(roll->GetObject());
        }
    }

  private:
    void Build(const SceneSetup& setup)
    {
        mDriver.reset();
        mScene = {};
        mRuntime.reset();
        LandvellConstants::ResetDefaults();
        GameManager::mJailSkipDouble = false;
        GameManager::mTimedOut = false;
        // Frames of a tenth of a second: the same frame order in a third of the frames, so an
        // input's animations end sooner. Waits nobody watches are skipped, as the simulator does.
        engine::RuntimeOptions clock;
        clock.fixedStep = 0.1;
        mRuntime = std::make_unique<engine::Runtime>(clock);
        mRuntime->SetIdleSkipping(true);
        mDriver = std::make_unique<engine::headless::Driver>(*mRuntime);
        engine::Random::Seed(kSeed);
        ExtensionUtils::SeedRng(kSeed);
        GameSceneOptions options;
        options.edition = 0;
        options.tilesPerSide = setup.tilesPerSide;
        options.seed = kSeed;
        mScene = GameSceneBuilder::Build(options);
        Check(mScene.Ok(), "the game scene could not be built");
        GameManager& game = *mScene.game;
        game.mPlayerProfile.mName = "Ann";
        game.mMode = setup.mode;
        game.InitPlayers(setup.seats);
        Check(mScene.board->InitBoard(setup.seats) && mScene.cards->InitCards(),
              "the match could not be set up");
        game.OnGameStarted();
        if (setup.firstTurn)
        {
            game.OnCurrentTurn();
        }
        mSetup = setup;
        mDirty = false;
        ++mBuilds;
    }

    std::unique_ptr<engine::Runtime> mRuntime;
    std::unique_ptr<engine::headless::Driver> mDriver;
    GameScene mScene;
    SceneSetup mSetup;
    bool mDirty = true;
    int mBuilds = 0;
};

} // namespace fuzz
