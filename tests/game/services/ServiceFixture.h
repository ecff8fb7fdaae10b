/*
 * Gives each test an empty data folder, an online edition and a running engine, then takes them
 * down again. SetUp() points LANDVELL_DATA at the folder before StartProcess() builds the runtime;
 * tests then make an account, call it and advance frames with Step() so that answers can arrive.
 * Much of the state lives in statics of the game classes, so StartProcess() and StopProcess()
 * reset it by hand, while what is saved in the folder carries over a Restart().
 */
#pragma once

// A run of the account services on a data folder of its own, with an edition made for the
// test; Restart() drops everything a process keeps in memory and starts again on the same
// folder, as the next launch of the app would.

#include "common/GameSkins.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "platform/EmbeddedBackend.h"
#include "services/AchievementsHandler.h"
#include "services/PlayFabManager.h"
#include "services/PlayerPreference.h"
#include "services/PlayerProfile.h"
#include "ui/Game.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class ServiceTest : public ::testing::Test
{
  public:
    static constexpr const char* kTitle = "TESTTITLE";

  protected:
    void SetUp() override
    {
        const char* base = std::getenv("LANDVELL_DATA");
        // Copied into a string because the setenv() below may invalidate the pointer that getenv()
        // returned.
        mSavedData = base != nullptr ? base : "";
        static int serial = 0;
        mFolder = std::filesystem::path(mSavedData.empty() ? std::filesystem::temp_directory_path().string()
                                                           : mSavedData) /
                  ("services-case-" + std::to_string(++serial));
        // The counter starts again at 1 in each run of the program, so services-case-1 may still
        // hold files from an earlier run.
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        setenv("LANDVELL_DATA", mFolder.c_str(), 1);
        UseEdition(GameMode::Online);
        StartProcess();
    }

    void TearDown() override
    {
        StopProcess();
        QbxUiFramework::GameSkinData::Clear();
        // Tests hang lambdas here that capture their locals by reference, so none may stay behind
        // for the next test.
        PlayFabManager::frontEnd = {};
        if (!mSavedData.empty())
        {
            setenv("LANDVELL_DATA", mSavedData.c_str(), 1);
        }
    }

    static void UseEdition(GameMode mode)
    {
        QbxUiFramework::GameSkins registry;
        QbxUiFramework::GameSkins::GameSkin skin;
        skin.gameData.gameMode = mode;
        skin.gameData.playfabID = kTitle;
        skin.gameData.rewardAdCoins = 150;
        skin.gameData.gameTitle = "Landvell Test";
        skin.gameData.guestAvatars = {"avatar0", "avatar1", "avatar2"};
        skin.gameData.aiPlayerProfiles = {{"P1", 1}, {"P2", 2}, {"P3", 3}};
        registry.skins.push_back(skin);
        QbxUiFramework::GameSkinData::Use(registry);
    }

    void StartProcess()
    {
        engine::App::Reset();
        engine::App::SetReachability(engine::Reachability::ViaLocalArea);
        engine::Prefs::Close();
        PlayerProfile::ResetRun();
        Game::admobPriority = -1;
        Game::admobBannerPriority = -1;
        Game::photonRemoteGameVersion = -1;
        Game::ResetRun();
        mRuntime = std::make_unique<engine::Runtime>();
    }

    void StopProcess()
    {
        mRuntime.reset();
        engine::Prefs::Close();
        PlayerProfile::ResetRun();
    }

    // The next launch on the same data folder.
    void Restart()
    {
        StopProcess();
        StartProcess();
    }

    PlayFabManager* MakeAccount()
    {
        engine::Object* object = engine::Object::Create("PlayFabManager");
        return object->AddComponent<PlayFabManager>();
    }

    // Logs in as a guest and lets the answer and the payload's follow-ups arrive.
    PlayFabManager* LoggedInAccount()
    {
        PlayFabManager* account = MakeAccount();
        account->Login(LoginType::Guest);
        Step(3);
        return account;
    }

    platform::EmbeddedBackend& Backend(PlayFabManager& account)
    {
        // The reference form throws std::bad_cast if the client is another backend, so the test
        // fails there instead of using a null pointer.
        return dynamic_cast<platform::EmbeddedBackend&>(account.Client());
    }

    void Step(int frames = 1) { mRuntime->Step(frames); }
    void StepSeconds(double seconds) { mRuntime->StepSeconds(seconds); }

    const std::filesystem::path& Folder() const { return mFolder; }

  private:
    std::string mSavedData;
    std::filesystem::path mFolder;
    // Null after StopProcess(), so Step() and StepSeconds() need a StartProcess() before them.
    std::unique_ptr<engine::Runtime> mRuntime;
};
