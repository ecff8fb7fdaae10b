/*
 * Registers the callbacks that fill the boot, intro and game scenes, and starts a match together
 * with its HUD. Boot and intro come from scene files, while the game scene is built in code. The
 * callbacks read options kept at file level, so Register has to run before any of these scenes is
 * loaded. They also hand the music over between the two sound managers.
 */
#include "ui/AppScenes.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "scene/GameComponents.h"
#include "scene/GameSceneBuilder.h"
#include "ui/AudioManager.h"
#include "ui/GameSceneUIController.h"
#include "ui/SoundManager.h"

#include <string>

namespace AppScenes
{
namespace
{
using QBX::Tessera::Landvell::GameSceneBuilder;
using QBX::Tessera::Landvell::GameSceneOptions;

// A copy, because the callbacks read it long after Register has returned. Registering again
// changes what later loads use.
Options gOptions;
bool gLoadError = false;

// A failure is logged and remembered but not passed to the caller, which carries on: the boot file
// is still loaded after the services file has failed.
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
    scenes.Register(kIntroScene, kIntroIndex,
                    [](engine::Scene&)
                    {
                        // One music at a time: the menu's, not the last match's.
                        if (AudioManager::instance && AudioManager::instance->mBG)
                        {
                            AudioManager::instance->mBG->Stop();
                        }
                        if (SoundManager::instance)
                        {
                            SoundManager::instance->ResumeBGMusic();
                        }
                        LoadFile(kIntroFile);
                    });
    scenes.Register(kGameScene, kGameIndex,
                    [](engine::Scene&)
                    {
                        // The match's music and switches; it stays for later matches.
                        if (SoundManager::instance)
                        {
                            // Paused before the match's own music is started below, so the two
                            // don't overlap; the intro scene resumes it.
                            SoundManager::instance->PauseBGMusic();
                        }
                        if (!AudioManager::instance)
                        {
                            engine::Object::Create("AudioManager")->AddComponent<AudioManager>();
                        }
                        else if (AudioManager::instance->mBG &&
                                 AudioManager::instance->mBG->IsActiveAndEnabled() &&
                                 !AudioManager::instance->mBG->IsPlaying())
                        {
                            // The intro scene stopped this source, so a later match has to start
                            // it again. One that is already playing is not restarted, and one that
                            // is inactive or disabled is left alone.
                            AudioManager::instance->mBG->Play();
                        }
                        GameSceneOptions game;
                        game.edition = gOptions.edition;
                        game.seed = gOptions.seed;
                        GameSceneBuilder::Build(game);
                    });
    RegisterGameSceneHUD();
}

void LoadGameScene()
{
    auto& scenes = engine::Runtime::Current().Scenes();
    // The order matters: the game scene is loaded as the single scene first, then the HUD is added
    // to it. Without a registered HUD scene the match is loaded alone.
    scenes.LoadScene(kGameScene, engine::LoadMode::Single);
    if (scenes.IsRegistered(kHudScene))
    {
        scenes.LoadScene(kHudScene, engine::LoadMode::Additive);
    }
}

// Stays true after the first failed file, even when later ones load well, as nothing here clears
// it.
bool HadLoadError()
{
    return gLoadError;
}

} // namespace AppScenes
