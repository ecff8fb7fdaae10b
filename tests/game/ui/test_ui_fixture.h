#pragma once
// Small scenes for the UI framework's tests: an edition registry, a canvas and a quiet sound
// service whose plays can be read back.

#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Canvas.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest
{

inline QbxUiFramework::GameSkins Editions(int skinIndex)
{
    QbxUiFramework::GameSkins registry;
    for (int i = 0; i < 6; ++i)
    {
        QbxUiFramework::GameSkins::GameSkin skin;
        skin.gameData.skinIndex = i;
        registry.skins.push_back(skin);
    }
    registry._skinIndex = skinIndex;
    return registry;
}

// A runtime with a screen-sized canvas, the given edition and both menu sound switches on.
struct Bench
{
    explicit Bench(int edition = 0)
    {
        engine::Prefs::UseMemory();
        engine::Prefs::SetInt("isMusicEnabled", 1);
        engine::Prefs::SetInt("isSFXEnabled", 1);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        audio = backend.get();
        engine::Audio::UseBackend(std::move(backend));
        QbxUiFramework::GameSkinData::Use(Editions(edition));
        LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(edition);
        canvasObject = engine::Object::Create("Canvas");
        canvasObject->AddRect();
        canvasObject->AddComponent<engine::Canvas>();
    }
    ~Bench()
    {
        QbxUiFramework::GameSkinData::Clear();
        LandvellConstants::ResetDefaults();
    }

    // A full-screen-child widget object under the canvas.
    engine::Object* Widget(const std::string& name, engine::Vector2 size = {400, 120},
                           engine::Object* parent = nullptr)
    {
        engine::Object* o = engine::Object::Create(name, parent != nullptr ? parent : canvasObject);
        o->AddRect().sizeDelta = size;
        return o;
    }

    int Heard(const std::string& clip) const
    {
        int n = 0;
        for (const auto& played : audio->Played())
        {
            n += played.clip == clip ? 1 : 0;
        }
        return n;
    }

    engine::Runtime rt;
    engine::headless::Driver driver{rt};
    engine::NullAudioBackend* audio = nullptr;
    engine::Object* canvasObject = nullptr;
};

} // namespace uitest
