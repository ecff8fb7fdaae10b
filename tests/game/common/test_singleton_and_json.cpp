// The keep-first singleton rule across scene loads, analytics bodies and the JSON helper.
#include "common/EventBody.h"
#include "common/JSONHelper.h"
#include "common/SingletonTemplate.h"
#include "engine/App.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Counts how often the derived hook gets past the keep-first rule. A copy that loses to the kept
// instance still runs OnCreated, so its own setup has to sit behind IsInstance().
class Keeper : public SingletonTemplate<Keeper>
{
  public:
    int createdHooksPastTheRule = 0;

  protected:
    void OnCreated() override
    {
        // The base hook has to run first: it settles which instance is kept, and IsInstance()
        // below relies on that answer.
        SingletonTemplate<Keeper>::OnCreated();
        if (IsInstance())
        {
            ++createdHooksPastTheRule;
        }
    }
};

// A singleton that keeps its own static instance, as the service singletons do.
class OwnInstance : public engine::Component
{
  public:
    // Being static, this reference outlives the Runtime of a single test, unlike the objects it
    // points to.
    static inline engine::Ref<OwnInstance> instance;

  protected:
    void OnCreated() override { SingletonRule::KeepFirst(instance, *this); }
};

// Only root objects are looked at, so a Keeper on a child object would not be counted. Objects
// already marked for destruction are skipped, since they linger until a later step.
int CountKeepers()
{
    int n = 0;
    std::vector<engine::Scene*> scenes = engine::Runtime::Current().Scenes().LoadedScenes();
    // The persistent scene is not among the loaded ones, and the kept Keeper moves there; without
    // this line the count after a scene change would miss it.
    scenes.push_back(&engine::Runtime::Current().Scenes().Persistent());
    for (engine::Scene* scene : scenes)
    {
        for (const auto& root : scene->Roots())
        {
            if (!root->IsPendingDestroy() && root->GetComponent<Keeper>() != nullptr)
            {
                ++n;
            }
        }
    }
    return n;
}

class SingletonTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The builder runs on every load of IntroScene, so the second load in the first test
        // produces the competing Keeper.
        rt.Scenes().Register("IntroScene", 0,
                             [](engine::Scene&)
                             { engine::Object::Create("Keeper")->AddComponent<Keeper>(); });
        rt.Scenes().Register("GameScene", 1, [](engine::Scene&) { engine::Object::Create("Board"); });
    }
    engine::Runtime rt;
};

TEST_F(SingletonTest, FirstInstanceSurvivesSceneLoadsAndLaterCopiesDestroyThemselves)
{
    rt.Scenes().LoadScene("IntroScene");
    rt.Step(1);
    Keeper* first = Keeper::instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->createdHooksPastTheRule, 1);
    EXPECT_TRUE(first->GetObject().GetScene()->IsPersistent());

    rt.Scenes().LoadScene("GameScene");
    rt.Step(1);
    EXPECT_EQ(Keeper::instance.Get(), first);
    // Finding the board shows that the scene really changed, so the Keeper did not survive merely
    // because nothing was loaded.
    EXPECT_NE(engine::Object::Find("Board"), nullptr);

    // Back to the menu: its builder makes a second keeper, which removes itself.
    rt.Scenes().LoadScene("IntroScene");
    rt.Step(1);
    EXPECT_EQ(Keeper::instance.Get(), first);
    // One more frame lets the copy's own destruction finish before the keepers are counted.
    rt.Step(1);
    EXPECT_EQ(CountKeepers(), 1);
    EXPECT_EQ(first->createdHooksPastTheRule, 1);
}

TEST_F(SingletonTest, AfterTheInstanceIsDestroyedTheNextOneTakesItsPlace)
{
    engine::Object* a = engine::Object::Create("A");
    // No step is needed before IsInstance(): AddComponent has already run OnCreated when it
    // returns.
    Keeper* first = a->AddComponent<Keeper>();
    EXPECT_TRUE(first->IsInstance());
    engine::Object::Destroy(a);
    rt.Step(1);
    EXPECT_EQ(Keeper::instance.Get(), nullptr);

    Keeper* second = engine::Object::Create("B")->AddComponent<Keeper>();
    EXPECT_EQ(Keeper::instance.Get(), second);
    EXPECT_TRUE(second->GetObject().GetScene()->IsPersistent());

    // Destroyed and replaced within one frame: the replacement must not take the dying one for
    // a live instance and destroy itself, which would leave none at all.
    engine::Object::Destroy(&second->GetObject());
    Keeper* third = engine::Object::Create("C")->AddComponent<Keeper>();
    rt.Step(1);
    EXPECT_EQ(Keeper::instance.Get(), third);
    EXPECT_EQ(CountKeepers(), 1);
}

TEST_F(SingletonTest, ClassesWithTheirOwnInstanceFollowTheSameRule)
{
    OwnInstance* first = engine::Object::Create("One")->AddComponent<OwnInstance>();
    OwnInstance* copy = engine::Object::Create("Two")->AddComponent<OwnInstance>();
    // The raw pointer must not be used after the step, because the copy is gone by then. The Ref
    // can still be asked and turns false.
    engine::Ref<OwnInstance> copyRef(copy);
    rt.Step(1);
    EXPECT_EQ(OwnInstance::instance.Get(), first);
    EXPECT_FALSE(copyRef);
}

TEST(EventBodyValues, KeepTheirKindOfValue)
{
    // A string literal also converts to bool, so the text case checks that it is stored as a
    // string. The int 250 is widened to 64 bits; std::get throws if another kind is held.
    const EventBody text("mode", "Guest");
    const EventBody number("coins", 250);
    const EventBody flag("enjoying", true);
    EXPECT_EQ(std::get<std::string>(text.value), "Guest");
    EXPECT_EQ(std::get<std::int64_t>(number.value), 250);
    EXPECT_TRUE(std::get<bool>(flag.value));
    EXPECT_EQ(flag.key, "enjoying");
}

// The macro uses the member names as JSON keys, so renaming a member changes the stored format.
struct ProgressRecord
{
    std::string id;
    int steps = 0;
    bool done = false;
    NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(ProgressRecord, id, steps, done)
};

TEST(JsonHelper, RecordsRoundTripAndBadTextGivesNone)
{
    const ProgressRecord record{"first_win", 3, true};
    const std::string text = JSONHelper::SerializeJSON(record);
    EXPECT_EQ(text.find('\n'), std::string::npos); // compact
    const auto back = JSONHelper::DeSerializeJSON<ProgressRecord>(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->id, "first_win");
    EXPECT_EQ(back->steps, 3);
    EXPECT_TRUE(back->done);

    // Members missing from the text keep their defaults.
    const auto partial = JSONHelper::DeSerializeJSON<ProgressRecord>(R"({"id":"x"})");
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->steps, 0);

    std::vector<std::string> warnings;
    // The sink captures the local vector by reference, so it has to be reset before the test ends.
    // The first text fails to parse, the second parses but has the wrong type for steps; each logs
    // one warning.
    engine::Log::SetSink([&](engine::LogLevel, std::string_view m) { warnings.emplace_back(m); });
    EXPECT_FALSE(JSONHelper::DeSerializeJSON<ProgressRecord>("{not json").has_value());
    EXPECT_FALSE(JSONHelper::DeSerializeJSON<ProgressRecord>(R"({"steps":"three"})").has_value());
    engine::Log::SetSink({});
    EXPECT_EQ(warnings.size(), 2u);
}

TEST(JsonHelper, FilesLiveInTheDataFolderAndNamesCannotLeaveIt)
{
    const std::filesystem::path folder = engine::App::PersistentDataPath();
    // The path is set even when the load fails, as the next check shows.
    EXPECT_FALSE(JSONHelper::LoadJSON("absent").has_value());
    EXPECT_EQ(JSONHelper::path, (folder / "absent.json").string());

    // The comma after 2 is tolerated on loading and adds no element, hence a size of 2. The
    // accented letter checks that the text survives the trip through the file.
    ASSERT_TRUE(JSONHelper::SaveJSON("achievements", R"({"list":[1,2,],"name":"Zoë"})"));
    EXPECT_EQ(JSONHelper::path, (folder / "achievements.json").string());
    std::ifstream raw(folder / "achievements.json", std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(raw)), std::istreambuf_iterator<char>());
    EXPECT_EQ(stored.rfind("\xEF\xBB\xBF", 0), std::string::npos); // no byte-order mark
    const auto tree = JSONHelper::LoadJSON("achievements");
    ASSERT_TRUE(tree.has_value());
    EXPECT_EQ((*tree)["list"].size(), 2u);
    EXPECT_EQ((*tree)["name"], "Zoë");

    // Saving again empties the file first.
    ASSERT_TRUE(JSONHelper::SaveJSON("achievements", "[]"));
    // The new text is shorter than the old one, so leftover bytes after "[]" would spoil the
    // parse.
    EXPECT_TRUE(JSONHelper::LoadJSON("achievements")->empty());

    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    for (const char* name : {"../escape", "sub/dir", "..", "", "/etc/passwd"})
    {
        EXPECT_FALSE(JSONHelper::SaveJSON(name, "{}")) << name;
        EXPECT_FALSE(JSONHelper::LoadJSON(name).has_value()) << name;
    }
    engine::Log::SetSink({});
    // Had "../escape" been joined to the folder unchecked, the file would have landed here, in the
    // parent.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.json"));
}

} // namespace
