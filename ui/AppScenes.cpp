#include "ui/AppScenes.h"

#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "match/GameManager.h"
#include "scene/GameComponents.h"
#include "scene/GameSceneBuilder.h"
#include "ui/AudioManager.h"

#include <string>

namespace AppScenes
{
namespace
{
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;

Options gOptions;
bool gLoadError = false;
bool gLaunchOnLoad = false;

void LoadFile(const char* file)
{
    engine::SceneLoadOptions load;
    load.edition = gOptions.edition;
    const engine::SceneLoadResult loaded = engine::SceneLoader(load).Load(file);
    if (!loaded)
    {
        gLoadError = true;
        engine::Log::Error(std::string("scene file not loaded:\n") + loaded.Describe());
    }
}

// Starts the single-player match one frame after the game scene came up, as the seat-count
// screen will once the game scene has its own screens.
class QuickMatchLauncher : public engine::Component
{
  protected:
    void OnFirstFrame() override
    {
        engine::Invoke(*this, "Launch", 0.0f,
                       []
                       {
                           if (auto* game = GameSceneBuilder::Last().game)
                           {
                               game->LaunchSingleplayerGame(kQuickMatchSeats);
                           }
                       });
    }
};
} // namespace

void Register(const Options& options)
{
    gOptions = options;
    QBX::Tessera::Landvell::RegisterGameComponents();
    auto& scenes = engine::Runtime::Current().Scenes();
    scenes.Register(kBootScene, kBootIndex,
                    [](engine::Scene&)
                    {
                        // The persistent services first: the boot loader and the menu expect them.
                        LoadFile(kServicesFile);
                        LoadFile(kBootFile);
                    });
    scenes.Register(kIntroScene, kIntroIndex, [](engine::Scene&) { LoadFile(kIntroFile); });
    scenes.Register(kGameScene, kGameIndex,
                    [](engine::Scene&)
                    {
                        // The match's music and switches; it stays for later matches.
                        if (!AudioManager::instance)
                        {
                            engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
                        }
                        GameSceneOptions game;
                        game.edition = gOptions.edition;
                        game.seed = gOptions.seed;
                        GameSceneBuilder::Build(game);
                        if (gLaunchOnLoad)
                        {
                            gLaunchOnLoad = false;
                            engine::Object::Create("QuickMatch")->AddComponent<QuickMatchLauncher>();
                        }
                    });
    // MENU-HUD: RegisterGameSceneHUD(); registers kHudScene at kHudIndex once the HUD scene lands.
}

void LoadGameScene()
{
    auto& scenes = engine::Runtime::Current().Scenes();
    // MENU-TITLE: until the game scene opens at its own title screen, the menu's play button
    // starts the four-seat single-player match right after the load.
    gLaunchOnLoad = true;
    scenes.LoadScene(kGameScene, engine::LoadMode::Single);
    if (scenes.IsRegistered(kHudScene))
    {
        scenes.LoadScene(kHudScene, engine::LoadMode::Additive);
    }
}

bool HadLoadError()
{
    return gLoadError;
}

} // namespace AppScenes
