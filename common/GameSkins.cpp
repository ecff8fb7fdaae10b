/*
 * Loads the edition registry with its settings from a folder of JSON assets and answers which
 * edition's settings are current. The first call to gameSkin fills a process-wide cache through
 * LoadFrom, and the CurrentSkinIndex and CurrentGameData shortcuts go through it. An edition can
 * be chosen before or after that load: the choice is stored in the cache and laid over the
 * registry's own index, which is remembered so it can be restored. Where a registry, entry or
 * asset cannot be used, default settings stand in and the trouble is logged.
 */
#include "common/GameSkins.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace QbxUiFramework
{

namespace
{

struct Cache
{
    // Empty until a load succeeds or Use supplies one. A failed load leaves it empty, so the next
    // gameSkin call tries again.
    std::optional<GameSkins> registry;
    int loads = 0;
    // Limits the missing-registry error to one line while those retries go on; Clear arms it
    // again.
    bool reportedMissing = false;
    std::optional<int> chosen; // the edition chosen for the run, if any
    int ownIndex = 0;          // the registry's index as loaded, for a dropped choice
};

// Lays the chosen edition over a registry that has just entered the cache. The own index is saved
// before it is overwritten: loaded with 2 and a choice of 4, ownIndex is 2 and _skinIndex 4, and
// dropping the choice brings back 2.
void Adopt(Cache& cache)
{
    if (!cache.registry)
    {
        return;
    }
    cache.ownIndex = cache.registry->_skinIndex;
    if (cache.chosen)
    {
        cache.registry->_skinIndex = *cache.chosen;
    }
}

Cache& TheCache()
{
    // Built on the first call and kept until the program ends, so references to it stay valid
    // between calls.
    static Cache cache;
    return cache;
}

// Asset names come from the registry's text: plain file names only.
bool IsAssetName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
    {
        return false;
    }
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative there
    // and be mistaken for control characters.
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

class EditionsFolder
{
  public:
    explicit EditionsFolder(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    // File stems of the JSON assets whose name starts with the prefix, in name order.
    std::vector<std::string> List(std::string_view prefix) const
    {
        std::vector<std::string> out;
        std::error_code ec;
        // With the error code overloads, a missing or unreadable folder ends the loop instead of
        // throwing, and the list holds what was found so far.
        for (std::filesystem::directory_iterator it(mFolder, ec), end; !ec && it != end; it.increment(ec))
        {
            const auto& p = it->path();
            // Separate from ec, so one entry whose type cannot be read is passed over without
            // ending the scan.
            std::error_code fileEc;
            if (p.extension() == ".json" && it->is_regular_file(fileEc))
            {
                const std::string stem = p.stem().string();
                if (stem.compare(0, prefix.size(), prefix) == 0)
                {
                    out.push_back(stem);
                }
            }
        }
        // Directory order is unspecified, and callers rely on position. The sort compares
        // characters, not numbers: GameData10 comes before GameData2, so numbers need leading
        // zeros once they reach two digits.
        std::sort(out.begin(), out.end());
        return out;
    }

    // The parsed asset, or none with a diagnostic.
    std::optional<engine::JsonValue> Read(const std::string& stem) const
    {
        if (!IsAssetName(stem))
        {
            engine::Log::Error("editions: refused the asset name \"" + stem + "\"");
            return std::nullopt;
        }
        const std::filesystem::path file = mFolder / (stem + ".json");
        // The folder's own files only: a link that leads elsewhere is not an asset of it.
        std::error_code baseEc;
        std::error_code realEc;
        std::error_code ec;
        // Both paths are resolved through their links before they are compared. A link from
        // /a/editions to /b/x.json gives the relative path ../../b/x.json, and its leading dots
        // get it refused.
        const auto base = std::filesystem::weakly_canonical(mFolder, baseEc);
        const auto real = std::filesystem::weakly_canonical(file, realEc);
        const auto rel = real.lexically_relative(base);
        if (baseEc || realEc || rel.empty() || rel.native().rfind("..", 0) == 0 ||
            !std::filesystem::is_regular_file(real, ec))
        {
            engine::Log::Error("editions: no asset \"" + stem + "\" in " + mFolder.string());
            return std::nullopt;
        }
        std::ifstream in(real, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Drops a UTF-8 byte order mark, which some editors put in front of the text, so that the
        // parser starts at the JSON itself.
        if (text.rfind("\xEF\xBB\xBF", 0) == 0)
        {
            text.erase(0, 3);
        }
        engine::JsonResult parsed = engine::Json::Parse(text);
        if (!parsed)
        {
            engine::Log::Error("editions: " + stem + " is not JSON: " + parsed.Error().Describe());
            return std::nullopt;
        }
        return std::move(parsed.Value());
    }

  private:
    std::filesystem::path mFolder;
};

// Returns settings in every case: a copy of the defaults if the asset cannot be read, otherwise
// the record with its problems logged as warnings. The caller can thus add one entry per edition
// without a failure path.
GameData ReadGameData(const EditionsFolder& folder, const std::string& stem)
{
    const auto tree = folder.Read(stem);
    if (!tree)
    {
        engine::Log::Error("editions: the settings of " + stem + " are missing; defaults stand in");
        return GameSkinData::DefaultGameData();
    }
    std::vector<std::string> problems;
    GameData data = GameData::FromJson(*tree, stem, problems);
    for (const auto& p : problems)
    {
        engine::Log::Warning("editions: " + p);
    }
    return data;
}

// A missing field gives an empty list without a log line, and entries that are not texts are
// dropped silently.
std::vector<std::string> ReadTextList(const engine::JsonValue& tree, const char* field,
                                      const std::string& asset)
{
    std::vector<std::string> out;
    const auto it = tree.find(field);
    if (it == tree.end())
    {
        return out;
    }
    if (!it->is_array())
    {
        engine::Log::Warning("editions: " + asset + ": \"" + field + "\" is not a list; it is left empty");
        return out;
    }
    for (const auto& item : *it)
    {
        if (item.is_string())
        {
            out.push_back(item.get<std::string>());
        }
    }
    return out;
}

} // namespace

std::optional<std::size_t> GameSkins::CurrentEntry() const
{
    if (skins.empty())
    {
        return std::nullopt;
    }
    const std::size_t last = skins.size() - 1;
    // Tested before the cast, since a negative number turned into size_t becomes huge and would
    // pick the last entry. With three entries, -1 gives 0 and 5 gives 2.
    if (_skinIndex < 0)
    {
        return 0;
    }
    return std::min(static_cast<std::size_t>(_skinIndex), last);
}

// The reference points into this registry or to the shared defaults. One taken through the cached
// registry must not be kept across Use or Clear.
const GameData& GameSkins::currentGameData() const
{
    const auto entry = CurrentEntry();
    if (!entry)
    {
        engine::Log::Error("editions: the registry lists no editions; default settings are used");
        return GameSkinData::DefaultGameData();
    }
    return skins[*entry].gameData;
}

const engine::JsonValue& GameSkins::currentUIData() const
{
    // Static because the function returns a reference, which must still be valid after the call
    // when there is no entry.
    static const engine::JsonValue none;
    const auto entry = CurrentEntry();
    return entry ? skins[*entry].uiData : none;
}

std::optional<GameSkins> GameSkinData::LoadFrom(const std::filesystem::path& folderPath)
{
    const EditionsFolder folder(folderPath);
    const auto registries = folder.List("GameSkins");
    if (registries.empty())
    {
        return std::nullopt;
    }
    // With several registry assets the first in name order is taken; the others are not tried,
    // even if this one is unreadable.
    const std::string& asset = registries.front();
    const auto tree = folder.Read(asset);
    if (!tree || !tree->is_object())
    {
        engine::Log::Error("editions: the registry " + asset + " is unreadable");
        return std::nullopt;
    }

    GameSkins registry;
    registry.gameUIStates = ReadTextList(*tree, "gameUIStates", asset);
    registry.gameWindowTypes = ReadTextList(*tree, "gameWindowTypes", asset);
    const auto indexIt = tree->find("_skinIndex");
    // The type is tested before the number is read, and the range on a long long before it is
    // narrowed: 4294967296 is refused here instead of wrapping to 0.
    if (indexIt == tree->end() || !indexIt->is_number_integer() || indexIt->get<long long>() < 0 ||
        indexIt->get<long long>() > std::numeric_limits<int>::max())
    {
        // Readers index their per-edition tables with it, so it must never be negative.
        engine::Log::Error("editions: " + asset +
                           ": \"_skinIndex\" is not an edition index; edition 0 is used");
    }
    else
    {
        registry._skinIndex = indexIt->get<int>();
    }

    const auto skinsIt = tree->find("skins");
    // False for a missing field, a value that is not a list and an empty list alike; all three
    // take the folder scan below.
    const bool listed = skinsIt != tree->end() && skinsIt->is_array() && !skinsIt->empty();
    if (listed)
    {
        // Each entry adds exactly one element whatever goes wrong with it, because the position in
        // skins is the edition number.
        for (const auto& entry : *skinsIt)
        {
            GameSkins::GameSkin skin;
            const auto data = entry.is_object() ? entry.find("gameData") : entry.end();
            if (data != entry.end() && data->is_string())
            {
                skin.gameData = ReadGameData(folder, data->get<std::string>());
            }
            else
            {
                // Kept as a placeholder so that the entries after it still serve their editions.
                engine::Log::Error("editions: " + asset + ": an entry of \"skins\" names no gameData asset");
                skin.gameData = DefaultGameData();
            }
            const auto ui = entry.is_object() ? entry.find("uiData") : entry.end();
            // Interface data is optional: without a name nothing is logged, and uiData stays null.
            // If a named asset fails, Read logs it and the edition keeps its settings.
            if (ui != entry.end() && ui->is_string() && !ui->get<std::string>().empty())
            {
                if (auto uiTree = folder.Read(ui->get<std::string>()))
                {
                    skin.uiData = std::move(*uiTree);
                }
            }
            registry.skins.push_back(std::move(skin));
        }
    }
    else
    {
        // An empty list repairs itself from the settings assets that are there.
        for (const auto& stem : folder.List("GameData"))
        {
            registry.skins.push_back({ReadGameData(folder, stem), {}});
        }
        // Paired by position in name order. With three settings assets and two interface assets,
        // entry 2 keeps null; surplus interface assets are ignored.
        const auto uiAssets = folder.List("UIData");
        for (std::size_t i = 0; i < uiAssets.size() && i < registry.skins.size(); ++i)
        {
            if (auto uiTree = folder.Read(uiAssets[i]))
            {
                registry.skins[i].uiData = std::move(*uiTree);
            }
        }
    }
    // The registry is still returned, with its index and text lists. currentGameData then serves
    // the defaults.
    if (registry.skins.empty())
    {
        engine::Log::Error("editions: " + asset + " lists no editions and none are in the folder");
    }
    return registry;
}

// Loads on demand and returns a pointer into the cache, which Clear makes invalid. Null means that
// no load has succeeded so far, and a later call may still return a registry.
const GameSkins* GameSkinData::gameSkin()
{
    Cache& cache = TheCache();
    if (!cache.registry)
    {
        const auto root = engine::Resources::Root();
        if (root)
        {
            cache.registry = LoadFrom(*root / "editions");
        }
        if (cache.registry)
        {
            ++cache.loads;
            // Applies an edition that was chosen before the registry was loaded.
            Adopt(cache);
        }
        else if (!cache.reportedMissing)
        {
            cache.reportedMissing = true;
            engine::Log::Error("editions: this build has no edition registry; default settings are used");
        }
    }
    return cache.registry ? &*cache.registry : nullptr;
}

int GameSkinData::CurrentSkinIndex()
{
    const GameSkins* registry = gameSkin();
    // The index comes back as stored, not clamped to the number of entries. Without a registry an
    // edition chosen at launch still counts, and 0 is the last resort.
    return registry != nullptr ? registry->currentSkinIndex() : TheCache().chosen.value_or(0);
}

const GameData& GameSkinData::CurrentGameData()
{
    const GameSkins* registry = gameSkin();
    return registry != nullptr ? registry->currentGameData() : DefaultGameData();
}

void GameSkinData::SelectEdition(int index)
{
    Cache& cache = TheCache();
    // Stored even when a registry is there already. ownIndex is left alone, so after several
    // choices ClearEditionChoice still finds the loaded index.
    cache.chosen = index;
    if (cache.registry)
    {
        cache.registry->_skinIndex = index;
    }
}

void GameSkinData::ClearEditionChoice()
{
    Cache& cache = TheCache();
    // Without a choice the index is left as it is. The test must come before the reset below,
    // which removes what it looks at.
    if (cache.chosen && cache.registry)
    {
        cache.registry->_skinIndex = cache.ownIndex;
    }
    cache.chosen.reset();
}

void GameSkinData::Use(GameSkins registry)
{
    Cache& cache = TheCache();
    cache.registry = std::move(registry);
    // The old choice goes before Adopt runs, or it would replace the index that the new registry
    // brings with it.
    cache.chosen.reset();
    Adopt(cache);
}

// Forgets the registry, the choice and the reported error, but not the load count. ownIndex may
// stay stale, as the next Adopt rewrites it before it is needed.
void GameSkinData::Clear()
{
    Cache& cache = TheCache();
    cache.registry.reset();
    cache.reportedMissing = false;
    cache.chosen.reset();
}

// Counts successful loads by gameSkin only; registries put in through Use are not included.
int GameSkinData::LoadCount()
{
    return TheCache().loads;
}

const GameData& GameSkinData::DefaultGameData()
{
    // Built once, on the first call, so the title keeps the product name of that moment. The
    // returned reference stays valid for the rest of the run.
    static const GameData fallback = []
    {
        GameData d;
        d.guestAvatars.emplace_back(GameData::kFallbackAvatar);
        d.gameTitle = engine::App::ProductName();
        return d;
    }();
    return fallback;
}

} // namespace QbxUiFramework
