#pragma once

// The edition registry: which edition this build is, and every edition's settings.
//
// The registry and the settings live in resources/editions/ as JSON: one registry asset
// ("GameSkins*.json"), one settings asset per edition ("GameData*.json") and, when the style
// framework provides them, one interface-data asset per edition ("UIData*.json"). Assets are
// listed in file-name order, so the edition number leads each settings asset's name.

#include "common/GameData.h"
#include "engine/Json.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QbxUiFramework
{

class GameSkins
{
  public:
    struct GameSkin
    {
        GameData gameData;
        // The edition's interface data as its asset's tree; the style framework reads it, and
        // nothing at run time does. Null when the edition has none.
        engine::JsonValue uiData;
    };

    std::vector<std::string> gameUIStates;    // names of the front end's screen states; not read
    std::vector<std::string> gameWindowTypes; // names of the front end's window kinds; not read
    std::vector<GameSkin> skins;              // entry i serves edition i
    int _skinIndex = 0;                       // the edition of this build

    int currentSkinIndex() const { return _skinIndex; }
    // The entry at the current index, clamped to the last one. A negative index uses entry 0 and
    // an empty list the safe default settings, each with a diagnostic.
    const GameData& currentGameData() const;
    const engine::JsonValue& currentUIData() const;
    std::optional<std::size_t> CurrentEntry() const;
};

class GameSkinData
{
  public:
    // The registry of this build: loaded from resources/editions on first use and cached for the
    // life of the process. Null when the build has no readable registry asset.
    static const GameSkins* gameSkin();

    // Shortcuts that stay safe without a registry: index 0 and the default settings.
    static int CurrentSkinIndex();
    static const GameData& CurrentGameData();

    // Reads a registry from an editions folder: the first registry asset by name, its skins
    // either listed by asset name or, when it lists none, built from every settings asset there.
    // Problems are logged; none when the folder holds no readable registry asset.
    static std::optional<GameSkins> LoadFrom(const std::filesystem::path& folder);

    // The edition this run plays, chosen at launch: the registry's current index becomes it (now,
    // or when the registry is loaded), so its readers see the edition the constants name.
    static void SelectEdition(int index);
    // Drops that choice: the registry's own index serves again (tests).
    static void ClearEditionChoice();

    // Puts a registry in the cache in place of the built-in one (tests, the simulator's edition
    // choice), its own index with it; Clear empties the cache so that the next use loads again.
    static void Use(GameSkins registry);
    static void Clear();
    // How many times the cache was filled from the resources.
    static int LoadCount();

    // The settings used when an edition has none: every value zero or empty, one fallback avatar
    // and the app's product name as the title.
    static const GameData& DefaultGameData();
};

} // namespace QbxUiFramework
