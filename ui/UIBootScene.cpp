/*
 * Two components that each replace the current scene, UIBootScene by name after a delay and
 * LoadGame by build index on its first frame.
 */
#include "ui/UIBootScene.h"

#include "engine/Invoke.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "ui/Game.h"

#include <string>

void UIBootScene::OnCreated()
{
    engine::Invoke(*this, "LoadLevel", loadDelay, [this] { LoadLevel(); });
}

void UIBootScene::LoadLevel()
{
    engine::Runtime::Current().Scenes().LoadScene(std::string(Game::INTROSCENENAME),
                                                  engine::LoadMode::Single);
}

void LoadGame::OnFirstFrame()
{
    engine::Log::Info("Loading First Level");
    // Reordering the build's scenes changes what this loads.
    engine::Runtime::Current().Scenes().LoadScene(1, engine::LoadMode::Single);
}
