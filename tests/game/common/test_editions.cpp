// The edition registry, the settings assets and the edition constants.
#include "common/ExtensionUtils.h"
#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using QbxUiFramework::GameData;
using QbxUiFramework::GameSkinData;
using QbxUiFramework::GameSkins;

namespace
{

namespace fs = std::filesystem;

// Collects engine diagnostics for the length of a test.
class Diagnostics
{
  public:
    // The sink captures this object's address, so the object must stay where it was built while
    // the sink is installed. The log level is dropped: a message of any severity becomes a line.
    Diagnostics()
    {
        engine::Log::SetSink([this](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    }
    // Removes the sink before the list it writes to is destroyed. It installs an empty sink and
    // does not restore an earlier one, so two of these objects should not overlap.
    ~Diagnostics() { engine::Log::SetSink({}); }
    // Case-sensitive substring search over everything collected since construction; nothing clears
    // the list in between.
    bool Mentions(std::string_view part) const
    {
        for (const auto& l : lines)
        {
            if (l.find(part) != std::string::npos)
            {
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> lines;
};

// A scratch editions folder.
class Folder
{
  public:
    // mkdtemp overwrites the six X characters in place and creates the folder, so it needs a
    // writable buffer, not a literal. The path is copied into mPath before that buffer goes away.
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "landvell-editions-XXXXXX").string();
        mPath = mkdtemp(pattern.data());
    }
    // The error_code overload reports failure without throwing, which matters in a destructor. A
    // folder that cannot be removed is left behind silently.
    ~Folder()
    {
        std::error_code ec;
        fs::remove_all(mPath, ec);
    }
    // Replaces a file of the same name. The temporary stream is closed at the end of the
    // statement, so the file is complete when this returns and can be loaded at once.
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(mPath / name, std::ios::binary) << text;
    }
    const fs::path& Path() const { return mPath; }

  private:
    fs::path mPath;
};

// Builds the JSON text of a small settings asset. The title goes in unescaped, so it must hold no
// quotes or backslashes, and extra must begin with a comma, as in ,"rewardAdCoins":-50. The two
// guest avatars make 0 and 1 the valid avatar IDs, which the computer-profile case further down
// relies on.
std::string Settings(int skinIndex, const std::string& title, const std::string& extra = "")
{
    return R"({"skinIndex":)" + std::to_string(skinIndex) + R"(,"gameTitle":")" + title +
           R"(","guestAvatars":["sprites/avatars/Avatar_00","sprites/avatars/Avatar_01"])" + extra + "}";
}

// Makes a registry in memory, without the loader. Entry i carries skinIndex i, so a test can tell
// from the data alone which entry it was given. The selected index is stored unchecked, which lets
// tests pass 9 or -1.
GameSkins SixEditions(int skinIndex)
{
    GameSkins registry;
    for (int i = 0; i < 6; ++i)
    {
        GameSkins::GameSkin skin;
        skin.gameData.skinIndex = i;
        skin.gameData.gameTitle = "Edition " + std::to_string(i);
        registry.skins.push_back(skin);
    }
    registry._skinIndex = skinIndex;
    return registry;
}

// The registry cache and the constants are static and outlive a test, so both are reset before and
// after each one. Without that, an edition chosen in one test would leak into the next.
class EditionsTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        GameSkinData::Clear();
        LandvellConstants::ResetDefaults();
    }
    void TearDown() override
    {
        GameSkinData::Clear();
        LandvellConstants::ResetDefaults();
    }
    // Creating a constants object is what sets the edition and its sign.
    void CreateConstants() { engine::Object::Create("Constants")->AddComponent<LandvellConstants>(); }

    engine::Runtime rt;
};

TEST_F(EditionsTest, ShippedRegistryHoldsSixCleanEditionsInOrder)
{
    // Has to exist before the first gameSkin() call, because that call does the loading and its
    // messages would otherwise be missed.
    Diagnostics diagnostics;
    const GameSkins* registry = GameSkinData::gameSkin();
    ASSERT_NE(registry, nullptr);
    // An ASSERT, since the loop below indexes six entries and must not run on a shorter list.
    ASSERT_EQ(registry->skins.size(), 6u);
    EXPECT_EQ(registry->currentSkinIndex(), 0);
    for (int i = 0; i < 6; ++i)
    {
        const GameData& data = registry->skins[static_cast<std::size_t>(i)].gameData;
        EXPECT_EQ(data.skinIndex, i);
        EXPECT_FALSE(data.gameTitle.empty());
        EXPECT_FALSE(data.playfabID.empty());
        EXPECT_FALSE(data.chatPresets.empty());
        EXPECT_GE(data.guestAvatars.size(), 2u);
        EXPECT_GE(data.aiPlayerProfiles.size(), 5u)
            << "a computer profile for every seat of a six-seat match";
        EXPECT_GT(data.rewardAdCoins, 0);
        EXPECT_TRUE(ExtensionUtils::IsValidURL(data.privacyPolicyURL));
        // A password field may be empty or a reference starting with env:, nothing else. rfind
        // with position 0 looks only at the start of the string, so comparing with 0 is a prefix
        // test.
        for (const std::string* secret : {&data._keystorePass, &data._keyaliasPass})
        {
            EXPECT_TRUE(secret->empty() || secret->rfind("env:", 0) == 0)
                << "a literal password in edition " << i;
        }
    }
    // front() is evaluated only when the expectation fails, that is when the list has at least one
    // line.
    EXPECT_TRUE(diagnostics.lines.empty()) << diagnostics.lines.front();
}

TEST_F(EditionsTest, RegistryIsLoadedOnceAndCached)
{
    // Comparing with a starting count keeps loads made by earlier tests out of the result. SetUp
    // emptied the cache, so the first call below loads and the second returns the same pointer.
    const int before = GameSkinData::LoadCount();
    const GameSkins* first = GameSkinData::gameSkin();
    const GameSkins* second = GameSkinData::gameSkin();
    EXPECT_EQ(first, second);
    EXPECT_EQ(GameSkinData::LoadCount(), before + 1);
}

TEST_F(EditionsTest, CurrencySignFollowsTheEdition)
{
    EXPECT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Provix);
    // Character 96 is the grave accent, the same character as '\x60' and "`" in the checks below.
    EXPECT_EQ(LandvellConstants::Currency, std::string(1, static_cast<char>(96)))
        << "before any constants object";
    for (int edition = 0; edition < 6; ++edition)
    {
        // The registry has to be in place before the constants object is created, since creation
        // is when the edition is read.
        GameSkinData::Use(SixEditions(edition));
        CreateConstants();
        EXPECT_EQ(static_cast<int>(LandvellConstants::Skin), edition);
        const std::string expected = edition == 0 ? std::string(1, '\x60') : std::string("$");
        EXPECT_EQ(LandvellConstants::Currency, expected) << "edition " << edition;
        // The sign goes directly before the amount: edition 0 gives `1500 and edition 3 gives
        // $1500.
        EXPECT_EQ(LandvellConstants::Currency + std::to_string(1500), expected + "1500");
    }
}

TEST_F(EditionsTest, IndexBeyondTheListUsesTheLastEntryAndKeepsTheEdition)
{
    // Starts from edition 3, not the default 0, so that keeping the edition can be told apart from
    // falling back to the default.
    GameSkinData::Use(SixEditions(3));
    CreateConstants();
    ASSERT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Quarnet);

    GameSkinData::Use(SixEditions(9));
    // Index 9 with six entries: the data comes from the last entry, 5, while currentSkinIndex()
    // still reports 9. Code that needs an entry must therefore go through the current-data
    // accessor and not index the list with the raw number.
    EXPECT_EQ(GameSkinData::CurrentGameData().skinIndex, 5);
    EXPECT_EQ(GameSkinData::gameSkin()->currentSkinIndex(), 9);
    CreateConstants();
    EXPECT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Quarnet);
    EXPECT_EQ(LandvellConstants::Currency, "$");

    // From edition 0 the sign stays the grave accent.
    LandvellConstants::ResetDefaults();
    // The registry still says 9. A new constants object again leaves the edition alone, which
    // after the reset is the default one.
    CreateConstants();
    EXPECT_EQ(LandvellConstants::Skin, LandvellConstants::Skins::Provix);
    EXPECT_EQ(LandvellConstants::Currency, "`");
}

TEST_F(EditionsTest, CurrentEntryIsClampedAndAnEmptyOrNegativeListIsSafe)
{
    // Pairs of selected index and expected entry: 6 and 100 are cut to 5, and -1 is raised to 0.
    const std::pair<int, int> cases[] = {{0, 0}, {4, 4}, {5, 5}, {6, 5}, {100, 5}, {-1, 0}};
    for (const auto& [index, entry] : cases)
    {
        EXPECT_EQ(SixEditions(index).currentGameData().skinIndex, entry) << index;
    }
    // Created after the loop, so messages about the out-of-range indexes above cannot satisfy the
    // last check; only the part with the empty list can.
    Diagnostics diagnostics;
    const GameSkins empty;
    // Compares addresses: an empty registry hands out the shared default object itself, not a copy
    // of it.
    EXPECT_EQ(&empty.currentGameData(), &GameSkinData::DefaultGameData());
    EXPECT_TRUE(empty.currentUIData().is_null());
    EXPECT_FALSE(GameSkinData::DefaultGameData().guestAvatars.empty());
    EXPECT_FALSE(diagnostics.lines.empty());
}

TEST_F(EditionsTest, EmptySkinListIsRebuiltFromTheSettingsAssetsInNameOrder)
{
    Folder folder;
    folder.Write("GameSkins.json",
                 R"({"gameUIStates":["Title"],"gameWindowTypes":[],"skins":[],"_skinIndex":1})");
    // Second is written before First, so the order of creation differs from the order of names and
    // the result shows that names decide.
    folder.Write("GameData_1_Second.json", Settings(1, "Second"));
    folder.Write("GameData_0_First.json", Settings(0, "First"));
    folder.Write("UIData_0.json", R"({"_skinIndex":0,"buttonStyles":[]})");
    folder.Write("notes.txt", "not an asset");
    Diagnostics diagnostics;
    const auto registry = GameSkinData::LoadFrom(folder.Path());
    ASSERT_TRUE(registry.has_value());
    // Only the two GameData assets become skins; the registry, the UI asset and the text file do
    // not count. UI data is paired by position, so the single UI asset goes to the first skin.
    ASSERT_EQ(registry->skins.size(), 2u);
    EXPECT_EQ(registry->skins[0].gameData.gameTitle, "First");
    EXPECT_EQ(registry->skins[1].gameData.gameTitle, "Second");
    EXPECT_TRUE(registry->skins[0].uiData.is_object());
    EXPECT_TRUE(registry->skins[1].uiData.is_null()); // only as many as there are
    EXPECT_EQ(registry->gameUIStates, std::vector<std::string>{"Title"});
    // Index 1 applies to the rebuilt, sorted list, and so selects Second.
    EXPECT_EQ(registry->currentGameData().gameTitle, "Second");
}

TEST_F(EditionsTest, ListedSkinsKeepTheirPlacesWhenAnAssetIsMissingOrNamedUnsafely)
{
    Folder folder;
    // Two of the four entries cannot be loaded: one name points outside the folder and one has no
    // file. Index 3 means the fourth place, so dropping the bad entries would move C to place 1
    // and select the wrong edition.
    folder.Write("GameSkins.json", R"({"skins":[{"gameData":"GameData_A"},{"gameData":"../outside"},
        {"gameData":"GameData_Gone"},{"gameData":"GameData_C"}],"_skinIndex":3})");
    folder.Write("GameData_A.json", Settings(0, "A"));
    folder.Write("GameData_C.json", Settings(3, "C"));
    Diagnostics diagnostics;
    const auto registry = GameSkinData::LoadFrom(folder.Path());
    ASSERT_TRUE(registry.has_value());
    ASSERT_EQ(registry->skins.size(), 4u);
    EXPECT_EQ(registry->skins[0].gameData.gameTitle, "A");
    // A refused entry stays in the list, filled with the default settings.
    EXPECT_EQ(registry->skins[1].gameData.guestAvatars, GameSkinData::DefaultGameData().guestAvatars);
    EXPECT_EQ(registry->currentGameData().gameTitle, "C");
    EXPECT_TRUE(diagnostics.Mentions("../outside"));
    EXPECT_TRUE(diagnostics.Mentions("GameData_Gone"));
}

TEST_F(EditionsTest, BrokenOrMissingRegistryFallsBackToDefaults)
{
    Diagnostics diagnostics;
    {
        Folder folder;
        // Both a missing registry file and one with cut-off JSON give no registry.
        EXPECT_FALSE(GameSkinData::LoadFrom(folder.Path()).has_value());
        folder.Write("GameSkins.json", "{\"skins\": [");
        EXPECT_FALSE(GameSkinData::LoadFrom(folder.Path()).has_value());
        EXPECT_TRUE(diagnostics.Mentions("not JSON"));
    }
    {
        Folder folder;
        // The loader itself turns -2 into 0 and reports it. This differs from a registry built in
        // memory with -1, where only the lookup of the entry is clamped.
        folder.Write("GameSkins.json", R"({"skins":[],"_skinIndex":-2})");
        folder.Write("GameData_0.json", Settings(0, "Only"));
        const auto registry = GameSkinData::LoadFrom(folder.Path());
        ASSERT_TRUE(registry.has_value());
        EXPECT_EQ(registry->currentSkinIndex(), 0) << "a negative index is never handed to readers";
        EXPECT_TRUE(diagnostics.Mentions("_skinIndex"));
    }

    // A build whose resources hold no registry: readers still get usable settings.
    Folder emptyResources;
    const char* previous = std::getenv("LANDVELL_RESOURCES");
    // The value is copied because setenv may invalidate the pointer returned by getenv. From here
    // on, previous is only tested for null.
    const std::string saved = previous != nullptr ? previous : "";
    setenv("LANDVELL_RESOURCES", emptyResources.Path().c_str(), 1);
    // Drops whatever is cached, so the next read goes to the folder the variable now names.
    GameSkinData::Clear();
    // The registry pointer is null here, yet the calls below still answer: index 0, one guest
    // avatar and a title. Callers that use gameSkin() directly have to handle null themselves.
    EXPECT_EQ(GameSkinData::gameSkin(), nullptr);
    EXPECT_EQ(GameSkinData::CurrentSkinIndex(), 0);
    EXPECT_EQ(GameSkinData::CurrentGameData().guestAvatars.size(), 1u);
    EXPECT_FALSE(GameSkinData::CurrentGameData().gameTitle.empty());
    CreateConstants();
    EXPECT_EQ(LandvellConstants::Currency, "`");
    // A variable that was not set before is removed again, because being unset is not the same as
    // being set to an empty string.
    if (previous != nullptr)
    {
        setenv("LANDVELL_RESOURCES", saved.c_str(), 1);
    }
    else
    {
        unsetenv("LANDVELL_RESOURCES");
    }
    // Forgets the result of the empty folder, now that the variable is back to what it was.
    GameSkinData::Clear();
}

TEST(GameDataAsset, EveryFieldIsCheckedAndFallsBackSafely)
{
    struct Case
    {
        const char* extra;    // members added to a valid asset
        // Null means the case makes no claim about diagnostics. The problem list may still hold
        // entries then, as the base asset leaves out many fields and missing fields are reported
        // too.
        const char* mentions; // the field the diagnostic names
        std::function<void(const GameData&)> check;
    };
    // Each case adds one member to the same valid asset, so a failure points at that member. For
    // example, 4294967296 is 2^32: cutting it to 32 bits would also give 0, so it is the named
    // diagnostic that tells a refused value from a wrapped one.
    const Case cases[] = {
        {R"(,"gameMode":"Offline")", nullptr,
         [](const GameData& d) { EXPECT_EQ(d.gameMode, GameMode::Offline); }},
        {R"(,"gameMode":1)", nullptr, [](const GameData& d) { EXPECT_EQ(d.gameMode, GameMode::Offline); }},
        {R"(,"gameMode":"Sideways")", "gameMode",
         [](const GameData& d) { EXPECT_EQ(d.gameMode, GameMode::Online); }},
        {R"(,"gameMode":7)", "gameMode", [](const GameData& d) { EXPECT_EQ(d.gameMode, GameMode::Online); }},
        {R"(,"baseGoogleLink":"developer")", nullptr,
         [](const GameData& d) { EXPECT_EQ(d.baseGoogleLink, BaseGoogleLink::developer); }},
        {R"(,"rewardAdCoins":"lots")", "rewardAdCoins",
         [](const GameData& d) { EXPECT_EQ(d.rewardAdCoins, 0); }},
        {R"(,"rewardAdCoins":-50)", "rewardAdCoins",
         [](const GameData& d) { EXPECT_EQ(d.rewardAdCoins, 0); }},
        {R"(,"rewardAdCoins":4294967296)", "rewardAdCoins",
         [](const GameData& d) { EXPECT_EQ(d.rewardAdCoins, 0); }},
        {R"(,"useTestAds":"yes")", "useTestAds", [](const GameData& d) { EXPECT_FALSE(d.useTestAds); }},
        {R"(,"chatPresets":["Hi",3,"Bye"])", "chatPresets",
         [](const GameData& d) {
             // Only the number is dropped; the strings around it keep their order.
             EXPECT_EQ(d.chatPresets, (std::vector<std::string>{"Hi", "Bye"}));
         }},
        {R"(,"aiPlayerProfiles":[{"playerName":"Ann","avatarID":1},{"playerName":"Bob","avatarID":9},{"avatarID":0}])",
         "aiPlayerProfiles",
         [](const GameData& d)
         {
             // The third profile has no name and is dropped, while Bob stays and his avatar 9
             // becomes 0. A failing ASSERT returns from this lambda only, so the diagnostic checks
             // for the case still run.
             ASSERT_EQ(d.aiPlayerProfiles.size(), 2u);
             EXPECT_EQ(d.aiPlayerProfiles[0].avatarID, 1);
             EXPECT_EQ(d.aiPlayerProfiles[1].avatarID, 0) << "beyond the two guest avatars";
         }},
        {R"(,"privacyPolicyURL":"not a link")", "privacyPolicyURL",
         [](const GameData& d) { EXPECT_TRUE(d.privacyPolicyURL.empty()); }},
        {R"(,"facebookPageURL":"https://social.example/page")", nullptr,
         [](const GameData& d) { EXPECT_EQ(d.facebookPageURL, "https://social.example/page"); }},
        {R"(,"_keystorePass":"hunter2")", "_keystorePass",
         [](const GameData& d) { EXPECT_TRUE(d._keystorePass.empty()); }},
        {R"(,"_keyaliasPass":"env:SIGNING_ALIAS_PASS")", nullptr,
         [](const GameData& d) { EXPECT_EQ(d._keyaliasPass, "env:SIGNING_ALIAS_PASS"); }},
        {R"(,"_keyaliasPass":"env:bad name")", "_keyaliasPass",
         [](const GameData& d) { EXPECT_TRUE(d._keyaliasPass.empty()); }},
        {R"(,"colour":"red")", "colour", [](const GameData&) {}},
    };
    for (const auto& c : cases)
    {
        const auto tree = engine::Json::Parse(Settings(2, "T", c.extra));
        // Guards against a mistake in the table itself: text that does not parse leaves no value
        // to read below.
        ASSERT_TRUE(tree.Ok()) << c.extra;
        std::vector<std::string> problems;
        const GameData d = GameData::FromJson(tree.Value(), "GameData_T", problems);
        c.check(d);
        bool named = false;
        for (const auto& p : problems)
        {
            // Every problem, expected or not, must begin with the asset's name, so a message can
            // be traced to its file.
            EXPECT_EQ(p.rfind("GameData_T: ", 0), 0u) << p;
            // The field name is searched for with its quotes, so it has to match as a whole and
            // not as part of a longer name.
            if (c.mentions != nullptr && p.find(std::string("\"") + c.mentions + "\"") != std::string::npos)
            {
                named = true;
            }
        }
        if (c.mentions != nullptr)
        {
            EXPECT_TRUE(named) << c.extra;
        }
    }
}

TEST(GameDataAsset, AnEmptyAssetGetsWhatReadersRelyOn)
{
    std::vector<std::string> problems;
    const GameData fromObject = GameData::FromJson(engine::JsonValue::object(), "GameData_Empty", problems);
    EXPECT_EQ(fromObject.guestAvatars, std::vector<std::string>{std::string(GameData::kFallbackAvatar)});
    EXPECT_FALSE(fromObject.gameTitle.empty());
    EXPECT_EQ(fromObject.gameMode, GameMode::Online);
    EXPECT_FALSE(problems.empty()); // every missing field is named

    // The same list is used again, so it is emptied first; otherwise the count below would include
    // the first asset's problems.
    problems.clear();
    const GameData fromList = GameData::FromJson(engine::JsonValue::array(), "GameData_List", problems);
    EXPECT_EQ(fromList.guestAvatars.size(), 1u);
    // An asset of the wrong JSON type gives a single problem, not one for each field, and still
    // yields the fallback avatar.
    EXPECT_EQ(problems.size(), 1u);
}

TEST(AchievementAsset, ReadsItsFieldsAndMendsImpossibleValues)
{
    std::vector<std::string> problems;
    const auto good = engine::Json::Parse(
        R"({"achievementID":"first_win","achievementTitle":"First Win","stepsToComplete":1,"completionReward":500,"icon":"sprites/achievements/FirstWin"})");
    const auto a = QbxUiFramework::Achievement::FromJson(good.Value(), "Achievement_FirstWin", problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(a.achievementTitle, "First Win");
    EXPECT_EQ(a.completionReward, 500);

    const auto bad =
        engine::Json::Parse(R"({"achievementID":"x","stepsToComplete":0,"completionReward":-1})");
    // The list is known to be empty from the check above, so anything in it afterwards comes from
    // this asset.
    const auto b = QbxUiFramework::Achievement::FromJson(bad.Value(), "Achievement_X", problems);
    // Zero steps are raised to 1 and a negative reward to 0; the asset is mended, not rejected.
    EXPECT_EQ(b.stepsToComplete, 1);
    EXPECT_EQ(b.completionReward, 0);
    EXPECT_FALSE(problems.empty());
}

} // namespace
