// The scene files under resources/scenes: each loads on its own in every edition, the game scene
// takes its colours from the edition's styles, and the loaded game scene written out loads back as
// the same tree.
#include "common/LandvellConstants.h"
#include "engine/Object.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Widgets.h"
#include "scene/GameComponents.h"
#include "scene/GameSceneBuilder.h"
#include "scene/SceneStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace QBX::Tessera::Landvell;
namespace fs = std::filesystem;

namespace
{
// Every scene and template file by name ("windows/ForSaleWindow"); style files are not scenes.
std::vector<std::string> SceneFiles()
{
    std::vector<std::string> names;
    const std::optional<fs::path> root = engine::Resources::Root();
    // Without a resource root the list stays empty and the parameterised suite gets no cases; the
    // test that looks for the expected names is what fails then.
    if (!root)
    {
        return names;
    }
    const fs::path dir = *root / "scenes";
    for (const auto& entry : fs::recursive_directory_iterator(dir))
    {
        const fs::path relative = fs::relative(entry.path(), dir);
        // Only the first folder of the relative path is compared with "styles", so styles/x.json
        // is left out, while a folder of that name further down would still count.
        if (entry.is_regular_file() && entry.path().extension() == ".json" && *relative.begin() != "styles")
        {
            // GameScene.json becomes "GameScene" and windows/ForSaleWindow.json becomes
            // "windows/ForSaleWindow"; generic_string keeps the forward slash on every platform,
            // so the names match the ones the tests spell out.
            names.push_back(relative.parent_path().empty()
                                ? relative.stem().string()
                                : (relative.parent_path() / relative.stem()).generic_string());
        }
    }
    // Directory iteration has no specified order, so sorting keeps the order of the test cases
    // stable between machines.
    std::sort(names.begin(), names.end());
    return names;
}

std::string FirstDifference(const std::string& a, const std::string& b);

struct SceneFileCase
{
    std::string name;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is printed by its name.
void PrintTo(const SceneFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class SceneFile : public ::testing::TestWithParam<SceneFileCase>
{
  protected:
    void SetUp() override { RegisterGameComponents(); }
    // LandvellConstants is shared by the whole process. TearDown also runs when an ASSERT ends the
    // test body early, so the next test still starts from the defaults.
    void TearDown() override { LandvellConstants::ResetDefaults(); }
};

TEST_P(SceneFile, LoadsWithoutErrorInEveryEdition)
{
    for (int edition = 0; edition < 6; ++edition)
    {
        engine::Runtime runtime;
        engine::SceneLoadOptions options;
        options.edition = edition;
        engine::SceneLoader loader(options);
        engine::Object* holder = engine::Object::Create("Holder");
        const engine::SceneLoadResult result = loader.Load(GetParam().name, holder);
        EXPECT_TRUE(result.Ok()) << "edition " << edition << ":\n" << result.Describe();
    }
}

// A later load copies the tree kept from the first: field for field the same tree, with no
// reference pointing out of it (into the kept tree, say). Each load has a runtime of its own, so
// that the scene's single managers do not meet their twins.
TEST_P(SceneFile, LaterLoadsAreTheSameTreeWithReferencesInside)
{
    for (int edition = 0; edition < 6; ++edition)
    {
        // Clearing the cache for each edition makes the first of the two loads the one that fills
        // it and the second the one that copies. Otherwise a tree kept by an earlier test could
        // serve both.
        engine::SceneLoader::ClearCache();
        engine::SceneLoadOptions options;
        options.edition = edition;
        std::string dumps[2];
        for (std::string& dump : dumps)
        {
            engine::Runtime runtime;
            engine::Object* holder = engine::Object::Create("Holder");
            const engine::SceneLoadResult loaded = engine::SceneLoader(options).Load(GetParam().name, holder);
            ASSERT_TRUE(loaded.Ok()) << "edition " << edition << ":\n" << loaded.Describe();
            // The dump is taken as text while this runtime is still alive, because the two trees
            // never exist at the same time and can only be compared afterwards.
            dump = engine::SceneWriter::Dump(*loaded.Root());
            LandvellConstants::ResetDefaults();
        }
        // Comparing the first difference with an empty string puts one differing line in the
        // failure message instead of two whole dumps.
        EXPECT_EQ(FirstDifference(dumps[1], dumps[0]), "") << "edition " << edition;
        EXPECT_EQ(dumps[1].find("<outside>"), std::string::npos) << "edition " << edition;
    }
}

std::string CaseName(const ::testing::TestParamInfo<SceneFileCase>& info)
{
    std::string out;
    for (char c : info.param.name)
    {
        // GoogleTest accepts only letters, digits and underscores here, so "windows/ForSaleWindow"
        // becomes "windows_ForSaleWindow". Names must stay unique after this. The cast keeps
        // isalnum defined for negative char values.
        out += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return out;
}

std::vector<SceneFileCase> Cases()
{
    std::vector<SceneFileCase> out;
    for (auto& n : SceneFiles())
    {
        out.push_back({n});
    }
    return out;
}

// The cases come from the folder itself, so a new scene file is covered by both tests above
// without a change here.
INSTANTIATE_TEST_SUITE_P(Resources, SceneFile, ::testing::ValuesIn(Cases()), CaseName);

TEST(SceneFiles, TheGameSceneAndItsTemplatesAreThere)
{
    const std::vector<std::string> names = SceneFiles();
    for (const char* expected :
         {"GameScene", "hud/HUD", "templates/Tile", "templates/CornerTile", "templates/LogRow",
          "templates/Button", "windows/ForSaleWindow", "popups/BoughtSite"})
    {
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
    }
}

// The edition's colours reach the loaded scene through the style names.
TEST(SceneFiles, GameSceneTakesTheEditionsColours)
{
    for (int edition = 0; edition < 6; ++edition)
    {
        engine::Runtime runtime;
        GameSceneOptions options;
        options.edition = edition;
        const GameScene scene = GameSceneBuilder::Build(options);
        ASSERT_TRUE(scene.Ok());
        const SceneStyle::Palette& palette = SceneStyle::ForEdition(edition);
        // A missing object or image gives Clear rather than a null access, so a renamed path shows
        // up as a mismatch with any palette colour other than Clear.
        auto colourAt = [&](const char* path)
        {
            engine::Object* o = scene.root->FindChild(path);
            return o != nullptr && o->GetComponent<engine::Image>() != nullptr
                       ? o->GetComponent<engine::Image>()->GetColor()
                       : engine::Color::Clear();
        };
        EXPECT_EQ(colourAt("GameCanvas/ScreenBackground"), palette.screen) << edition;
        EXPECT_EQ(colourAt("GameCanvas/Board/BoardBackground/Inner"), palette.boardInner) << edition;
        EXPECT_EQ(colourAt("GameCanvas/Windows/ForSaleWindow/Backdrop"), palette.panel) << edition;
        EXPECT_EQ(colourAt("Templates/Tile/Background"), palette.tile) << edition;
        EXPECT_EQ(colourAt("GameCanvas/Board/Corners/Corner2/Border"), palette.tileBorder) << edition;
        EXPECT_EQ(scene.root->FindChild("GameCanvas/Board/BoardBackground/Logo")
                      ->GetComponent<engine::Image>()
                      ->Sprite(),
                  "Logo_" + palette.prefix);
        LandvellConstants::ResetDefaults();
    }
}

// Event listeners cannot be written back; everything else of the loaded game scene can, and the
// text loads as the same tree.
void DropListeners(engine::JsonValue& node)
{
    if (node.contains("components"))
    {
        for (auto& c : node["components"])
        {
            // The keys are collected first and erased afterwards, since erasing from the component
            // while iterating over it would invalidate the iterator.
            std::vector<std::string> events;
            for (const auto& [key, value] : c.items())
            {
                // An event is recognised by its value, an array whose first element is the text
                // "listener", and not by its key.
                if (value.is_array() && !value.empty() && value[0] == "listener")
                {
                    events.push_back(key);
                }
            }
            for (const auto& key : events)
            {
                c.erase(key);
            }
        }
    }
    if (node.contains("children"))
    {
        for (auto& child : node["children"])
        {
            DropListeners(child);
        }
    }
}

// This has to be applied to both dumps: the built scene prints its listeners, while the reloaded
// one prints the same events as empty lists. Dropping both forms leaves lines that can be
// compared.
std::string WithoutListenerLines(const std::string& dump)
{
    std::string out;
    std::size_t start = 0;
    while (start < dump.size())
    {
        std::size_t end = dump.find('\n', start);
        // The end lies past the newline, so kept lines carry their own; a last line without one
        // runs to the end of the text.
        end = end == std::string::npos ? dump.size() : end + 1;
        const std::string line = dump.substr(start, end - start);
        // An event's line: its listeners from code, or none once written and loaded back.
        const bool event = line.find("\"listener\"") != std::string::npos ||
                           (line.find("\"on") != std::string::npos && line.find(": []") != std::string::npos);
        if (!event)
        {
            out += line;
        }
        start = end;
    }
    return out;
}

// The first line where two dumps differ, with its number; empty when they are the same.
std::string FirstDifference(const std::string& a, const std::string& b)
{
    std::size_t line = 1;
    std::size_t start = 0;
    while (start < a.size() || start < b.size())
    {
        const std::size_t endA = std::min(a.find('\n', start), a.size());
        const std::size_t endB = std::min(b.find('\n', start), b.size());
        const std::string lineA = start < a.size() ? a.substr(start, endA - start) : "<end>";
        const std::string lineB = start < b.size() ? b.substr(start, endB - start) : "<end>";
        if (lineA != lineB)
        {
            return "line " + std::to_string(line) + ": " + lineA + " | " + lineB;
        }
        // Equal lines that began at the same position also end at the same position, so one start
        // serves both texts.
        start = endA + 1;
        ++line;
    }
    return {};
}

TEST(SceneFiles, WrittenGameSceneLoadsBackAsTheSameTree)
{
    engine::Runtime runtime;
    GameSceneOptions options;
    options.edition = 4;
    options.tilesPerSide = 8;
    const GameScene scene = GameSceneBuilder::Build(options);
    ASSERT_TRUE(scene.Ok());
    engine::JsonValue written = engine::SceneWriter::Write(*scene.root, {});
    // The listeners go before the tree is turned into text, because they stand for code that the
    // text cannot carry.
    DropListeners(written);
    engine::Object* holder = engine::Object::Create("Holder");
    engine::SceneLoadOptions load;
    // The edition must match the one the scene was built with, or the style names would resolve to
    // another edition's colours and the trees would differ.
    load.edition = 4;
    const engine::SceneLoadResult loaded =
        engine::SceneLoader(load).LoadText("Written", engine::SceneWriter::Pretty(written), holder);
    ASSERT_TRUE(loaded.Ok()) << loaded.Describe();
    EXPECT_EQ(FirstDifference(WithoutListenerLines(engine::SceneWriter::Dump(*loaded.Root())),
                              WithoutListenerLines(engine::SceneWriter::Dump(*scene.root))),
              "");
    LandvellConstants::ResetDefaults();
}
} // namespace
