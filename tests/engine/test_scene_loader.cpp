// Scene files: broken files are refused whole with a message that says where, templates give
// independent copies with their references kept inside, overrides and edition values apply, data
// binds event listeners, and a written tree loads back as the same tree.
#include "engine/ClipPlayer.h"
#include "engine/ComponentRegistry.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <unistd.h>

using namespace engine;

namespace
{
// A game-like component: references, a list, a record-like member, and methods to call.
struct Holder : Cloneable<Holder>
{
    // Static, so it is shared by every Holder in the process: SetUp sets it back to zero, and
    // tests read it to tell how many components had their OnCreated hook run.
    static inline int created = 0;
    Ref<Object> target;
    Ref<Image> image;
    std::vector<int> numbers;
    float size = 1.0f;
    std::string calls;
    // A plain pointer filled by the "Mark" call, so a test can compare which object arrived as the
    // argument, not just that a call was made.
    Object* marked = nullptr;
    void OnCreated() override { ++created; }
    // Each call appends its own piece ending in a semicolon, so one string records both the number
    // of calls and their order, as in "ping;hi;".
    void Ping() { calls += "ping;"; }
};

// References of every kind a field can hold: plain pointers, lists and fixed lists of them.
struct Links : Component
{
    // Kept as a raw pointer beside the Ref members on purpose of coverage: copying a tree has to
    // point this one at the copy's Image too, which
    // LaterLoadsOfAResourceFileAreCopiesWithTheirReferencesInside checks.
    Image* image = nullptr;
    std::vector<Ref<Object>> objects;
    std::array<Ref<Holder>, 2> holders;
};

// SetUp calls this before each test, so when several tests share a process the same names are
// registered again and again; registration has to accept the repeat.
void RegisterTestTypes()
{
    // The registered type name is what a scene file writes as "type", and the field names are its
    // JSON keys. Error fields join the two with a dot, as in "TestHolder.target".
    ComponentRegistry::Global()
        .Register<Links>("TestLinks")
        .Field("image", &Links::image)
        .Field("objects", &Links::objects)
        .Field("holders", &Links::holders);
    // The type given to CallWith decides what "arg" may hold in an event: Say takes a text and
    // refuses the number 3, while Mark takes an object, which the file gives as a path such as
    // "Row/Label".
    ComponentRegistry::Global()
        .Register<Holder>("TestHolder")
        .Field("target", &Holder::target)
        .Field("image", &Holder::image)
        .Field("numbers", &Holder::numbers)
        .Field("size", &Holder::size)
        .Method("Ping", &Holder::Ping)
        .CallWith<std::string>("Say", [](Holder& h, std::string s) { h.calls += s + ";"; })
        .CallWith<Object*>("Mark", [](Holder& h, Object* o) { h.marked = o; });
}

// Scenes come from an in-memory map through Loader(), or from real files when a test builds its
// own SceneLoader with no readFile. Loaded trees go under parent in both cases.
class SceneLoaderTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        RegisterTestTypes();
        Holder::created = 0;
    }

    // The edition is the index into every {"edition": [...]} list, so 0 picks the first value.
    // Each call gives a new loader with its own options.
    SceneLoader Loader(int edition = 0)
    {
        SceneLoadOptions options;
        options.edition = edition;
        // The lambda holds the fixture's address and looks into files at the moment of reading, so
        // a test can replace an entry and load again. Names are the bare map keys, such as
        // "templates/Box", with no folder or extension added.
        options.readFile = [this](std::string_view name) -> std::optional<std::string>
        {
            auto it = files.find(std::string(name));
            if (it == files.end())
            {
                // An empty optional means there is no such file, which the loader reports as "no
                // such scene file" against the requested name; an empty string would instead be a
                // file with no content.
                return std::nullopt;
            }
            return it->second;
        };
        return SceneLoader(options);
    }

    // Declared before parent because members are initialised in declaration order: the runtime
    // must exist by the time Object::Create runs for the next member.
    Runtime rt;
    Object* parent = Object::Create("Parent");
    std::map<std::string, std::string> files;
};

// One row of the table below. File, object and field are compared whole, while message only has to
// occur somewhere in the reported text, so wording around it can change without touching the rows.
struct BrokenCase
{
    const char* name;
    const char* scene;   // the text of "Scene"
    const char* file;    // the file the error names
    // The path leaves out the root's own name: the root is "", its child is "Panel", and an object
    // within a template instance is "B1/Inner". An object that has no name is shown as "?".
    const char* object;  // the object path it names
    // For a component's value this is type and field, as in "Label.fontSize"; for a rect it is
    // "rect.sizeDelta". It stays empty when the whole file is at stake, as with a truncated one.
    const char* field;   // the field it names
    const char* message; // part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// BrokenCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

// Templates the broken scenes use: one fine, two that name each other.
const std::map<std::string, std::string> kTemplates = {
    {"templates/Box", R"({"name": "Box", "rect": {"sizeDelta": [10, 10]},
                          "components": [{"type": "Image", "color": "#ff0000"}],
                          "children": [{"name": "Inner", "rect": {}}]})"},
    {"templates/A", R"({"name": "A", "children": [{"name": "B", "template": "templates/B"}]})"},
    {"templates/B", R"({"name": "B", "children": [{"name": "A", "template": "templates/A"}]})"},
};

// Each row breaks one thing in otherwise valid text. In CycleOfTemplates the scene asks for
// templates/A, A asks for B, and B asks for A again, so the error names templates/B, the file that
// closes the loop. In PathToObjectWithoutTheComponent the path "H" does resolve, but to an object
// with no Image. EditionListTooShort gives two values where one per edition is needed. The names
// become test names, so they must be unique and hold only letters, digits or underscores.
const BrokenCase kBroken[] = {
    {"UnknownComponentType",
     R"({"name": "Root", "children": [{"name": "Panel", "components": [{"type": "Imagee"}]}]})", "Scene",
     "Panel", "Imagee", "unknown component type"},
    {"UnknownField",
     R"({"name": "Root", "children": [{"name": "Panel", "components": [{"type": "Image", "colour": "#fff"}]}]})",
     "Scene", "Panel", "Image.colour", "unknown field"},
    {"WrongKindOfValue",
     R"({"name": "Root", "children": [{"name": "Panel", "components": [{"type": "Label", "fontSize": "big"}]}]})",
     "Scene", "Panel", "Label.fontSize", "expected a number"},
    {"WrongKindInRect",
     R"({"name": "Root", "children": [{"name": "Panel", "rect": {"sizeDelta": [1, 2, 3]}}]})", "Scene",
     "Panel", "rect.sizeDelta", "expected [x, y]"},
    {"UnknownEnumName", R"({"name": "Root", "components": [{"type": "Label", "alignment": "Middle"}]})",
     "Scene", "", "Label.alignment", "unknown name \"Middle\""},
    {"DanglingPath",
     R"({"name": "Root", "children": [{"name": "H", "components": [{"type": "TestHolder", "target": "Nowhere/Else"}]}]})",
     "Scene", "H", "TestHolder.target", "no object at \"Nowhere/Else\""},
    {"PathToObjectWithoutTheComponent",
     R"({"name": "Root", "children": [{"name": "H", "components": [{"type": "TestHolder", "image": "H"}]}]})",
     "Scene", "H", "TestHolder.image", "has no such component"},
    {"CycleOfTemplates", R"({"name": "Root", "children": [{"name": "Loop", "template": "templates/A"}]})",
     "templates/B", "", "template", "templates form a cycle"},
    {"MissingTemplate", R"({"name": "Root", "children": [{"name": "X", "template": "templates/None"}]})",
     "templates/None", "", "", "no such scene file"},
    {"TruncatedFile", R"({"name": "Root", "children": [{"name": "Panel", "rect": {"sizeDelta": [1)", "Scene",
     "", "", "not a complete scene file"},
    {"UnknownObjectKey", R"({"name": "Root", "children": [{"name": "Panel", "actve": false}]})", "Scene",
     "Panel", "actve", "unknown key"},
    {"OverrideOfMissingObject",
     R"({"name": "Root", "children": [{"name": "B1", "template": "templates/Box", "overrides": [{"path": "Outer", "active": false}]}]})",
     "Scene", "B1", "overrides", "no object \"Outer\""},
    {"OverrideOfMissingComponent",
     R"({"name": "Root", "children": [{"name": "B1", "template": "templates/Box", "overrides": [{"path": "Inner", "set": {"Image": {"color": "#000"}}}]}]})",
     "Scene", "B1/Inner", "Image", "has no component"},
    {"EditionListTooShort",
     R"({"name": "Root", "components": [{"type": "Image", "color": {"edition": ["#ffffff", "#000000"]}}]})",
     "Scene", "", "Image.color", "one per edition"},
    {"UnknownStyle", R"({"name": "Root", "components": [{"type": "Image", "color": {"style": "nope"}}]})",
     "Scene", "", "Image.color", "no style named \"nope\""},
    {"UnknownMethod",
     R"({"name": "Root", "components": [{"type": "Button", "onClick": [{"target": "", "method": "TestHolder.Pong"}]}, {"type": "TestHolder"}]})",
     "Scene", "", "Button.onClick", "unknown method"},
    {"MethodArgumentOfWrongKind",
     R"({"name": "Root", "components": [{"type": "Button", "onClick": [{"target": "", "method": "TestHolder.Say", "arg": 3}]}, {"type": "TestHolder"}]})",
     "Scene", "", "Button.onClick", "expected a text"},
    {"ObjectWithoutName", R"({"name": "Root", "children": [{"rect": {}}]})", "Scene", "?", "name",
     "needs a name"},
};

// TEST_P needs a class that is both a fixture and a parameter source; deriving from
// SceneLoaderTest keeps its setup and file map for the parameterised cases.
class BrokenSceneTest : public SceneLoaderTest, public ::testing::WithParamInterface<BrokenCase>
{
};

TEST_P(BrokenSceneTest, IsRefusedWithWhereAndWhatAndNothingAttached)
{
    const BrokenCase& c = GetParam();
    // The shared templates are copied in before the case's own text is added, so a case that uses
    // none of them still sees the same set of files as the others.
    files = {kTemplates.begin(), kTemplates.end()};
    files["Scene"] = c.scene;
    // Counted before the load because the scene may already hold roots, such as the fixture's
    // parent; the check afterwards compares with this number and not with zero.
    const std::size_t roots = rt.Scenes().ActiveScene()->Roots().size();
    SceneLoadResult result = Loader().Load("Scene", parent);
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Root(), nullptr);
    // Has to be an ASSERT: the next line takes front() of the list, which is undefined on an empty
    // one.
    ASSERT_FALSE(result.Errors().empty());
    // Only the first error is compared, so the loader may report more, but the one that matches
    // the row has to come first.
    const SceneError& e = result.Errors().front();
    EXPECT_EQ(e.file, c.file) << result.Describe();
    EXPECT_EQ(e.object, c.object) << result.Describe();
    EXPECT_EQ(e.field, c.field) << result.Describe();
    EXPECT_NE(e.message.find(c.message), std::string::npos) << result.Describe();
    // The text meant for people must name the file as well, not only the structured error.
    EXPECT_NE(result.Describe().find(c.file), std::string::npos);
    // Nothing of it reached a scene: no new child, no new root, no hook run.
    EXPECT_EQ(parent->ChildCount(), 0u);
    EXPECT_EQ(rt.Scenes().ActiveScene()->Roots().size(), roots);
    // Several rows declare a TestHolder that is itself valid, so a loader that ran hooks before it
    // had checked the whole file would leave a count above zero here.
    EXPECT_EQ(Holder::created, 0);
}

// The generator turns the case name into the last part of the test name, so a single row can be
// run or recognised by "UnknownField" and not by its index.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSceneTest, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenCase>& info)
                         { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, ObjectsFlagsRectsTransformsAndFieldsAreSet)
{
    // Reference paths start at the scene's root and leave its name out: "Off" in the TestHolder is
    // a sibling of the object that holds it, not a child. "image" names an object as well, and the
    // loader takes the Image component found on it.
    files["Scene"] = R"({
        "name": "Root", "rect": {"sizeDelta": [1080, 1920]},
        "children": [
            {"name": "Off", "active": false, "tag": "Marker", "layer": 5},
            {"name": "Panel", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                       "anchoredPosition": [3, -4], "sizeDelta": [-20, 300]},
             "euler": [0, 0, 45], "scale": [2, 2, 1],
             "components": [{"type": "Image", "sprite": "UI_Panel", "imageType": "Sliced", "color": [0, 0, 0, 0.45],
                             "raycastTarget": false},
                            {"type": "Label", "enabled": false, "text": "Hello", "autoSize": true, "autoSizeMin": 12,
                             "autoSizeMax": 30, "alignment": "MiddleLeft"}]},
            {"name": "Holder", "components": [{"type": "TestHolder", "target": "Off", "image": "Panel",
                                               "numbers": [1, 2, 3], "size": 2.5}]}
        ]})";
    SceneLoadResult result = Loader().Load("Scene", parent);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    Object* root = result.Root();
    ASSERT_EQ(root->Parent(), parent);
    Object* off = root->FindChild("Off");
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_EQ(off->Tag(), "Marker");
    EXPECT_EQ(off->Layer(), 5);
    // "Off" has no "rect" key, and an object without one gets no RectTransform at all, not one
    // with default values.
    EXPECT_EQ(off->Rect(), nullptr);
    Object* panel = root->FindChild("Panel");
    const RectTransform& rect = *panel->Rect();
    EXPECT_EQ(rect.anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(rect.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(rect.pivot, (Vector2{0.5f, 1}));
    EXPECT_EQ(rect.anchoredPosition, (Vector2{3, -4}));
    EXPECT_EQ(rect.sizeDelta, (Vector2{-20, 300}));
    EXPECT_EQ(panel->LocalEulerAngles().z, 45.0f);
    EXPECT_EQ(panel->LocalScale().x, 2.0f);
    auto* image = panel->GetComponent<Image>();
    EXPECT_EQ(image->Sprite(), "UI_Panel");
    EXPECT_EQ(image->Type(), ImageType::Sliced);
    // Compared exactly, so the 0.45 in the text has to end up as the same float as the literal.
    EXPECT_EQ(image->GetColor().a, 0.45f);
    EXPECT_FALSE(image->RaycastTarget());
    auto* label = panel->GetComponent<Label>();
    EXPECT_FALSE(label->Enabled());
    EXPECT_EQ(label->Text(), "Hello");
    EXPECT_TRUE(label->AutoSize());
    EXPECT_EQ(label->AutoSizeMin(), 12.0f);
    EXPECT_EQ(label->AutoSizeMax(), 30.0f);
    EXPECT_EQ(label->GetAlignment(), Alignment::MiddleLeft);
    auto* holder = root->FindChild("Holder")->GetComponent<Holder>();
    EXPECT_EQ(holder->target.Get(), off);
    // The file says "Panel", yet the reference must be the component itself: the same Image that
    // GetComponent returned above.
    EXPECT_EQ(holder->image.Get(), image);
    EXPECT_EQ(holder->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(holder->size, 2.5f);
    // The tree holds one TestHolder, so its hook must have run once, neither skipped nor repeated
    // while the tree was built and attached.
    EXPECT_EQ(Holder::created, 1);
}

TEST_F(SceneLoaderTest, TemplateTwiceGivesIndependentCopiesWithReferencesInside)
{
    // "Text" and "Back" are read from the template's own root, so in each instance they must lead
    // to that instance's children although the file is the same.
    files["templates/Row"] = R"({"name": "Row", "rect": {"sizeDelta": [800, 60]},
        "components": [{"type": "TestHolder", "target": "Text", "image": "Back"}],
        "children": [{"name": "Text", "rect": {}, "components": [{"type": "Label", "text": "row"}]},
                     {"name": "Back", "rect": {}, "components": [{"type": "Image"}]}]})";
    // The instance's "name" replaces "Row", which is why the copies are found as "First" and
    // "Second" and why "Second/Text" picks out one of them.
    files["Scene"] = R"({"name": "Root", "children": [
        {"name": "First", "template": "templates/Row"},
        {"name": "Second", "template": "templates/Row"},
        {"name": "Picker", "components": [{"type": "TestHolder", "target": "Second/Text", "image": "First/Back"}]}]})";
    SceneLoadResult result = Loader().Load("Scene", parent);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    Object* first = result.Root()->FindChild("First");
    Object* second = result.Root()->FindChild("Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Different objects are the precondition for all that follows; were both names to lead to one
    // object, the reference checks would pass without proving anything.
    ASSERT_NE(first, second);
    auto* h1 = first->GetComponent<Holder>();
    auto* h2 = second->GetComponent<Holder>();
    EXPECT_EQ(h1->target.Get(), first->FindChild("Text"));
    EXPECT_EQ(h2->target.Get(), second->FindChild("Text"));
    EXPECT_EQ(h1->image.Get(), first->FindChild("Back")->GetComponent<Image>());
    EXPECT_EQ(h2->image.Get(), second->FindChild("Back")->GetComponent<Image>());
    // Independent: changing one copy leaves the other.
    first->FindChild("Text")->GetComponent<Label>()->SetText("changed");
    EXPECT_EQ(second->FindChild("Text")->GetComponent<Label>()->Text(), "row");
    // The scene reaches inside an instance by path.
    auto* picker = result.Root()->FindChild("Picker")->GetComponent<Holder>();
    EXPECT_EQ(picker->target.Get(), second->FindChild("Text"));
    EXPECT_EQ(picker->image.Get(), first->FindChild("Back")->GetComponent<Image>());
    // One hook for each instance's TestHolder and one for Picker's.
    EXPECT_EQ(Holder::created, 3);
}

TEST_F(SceneLoaderTest, OverridesApplyThroughNestedTemplates)
{
    // The innermost of three layers: Card is built on Face, and the scene is built on Card. Later
    // layers change only the values they name.
    files["templates/Face"] = R"({"name": "Face", "rect": {"sizeDelta": [100, 100]},
        "components": [{"type": "Image", "color": "#ffffff"}],
        "children": [{"name": "Caption", "rect": {"sizeDelta": [90, 40]}, "components": [{"type": "Label", "text": "A"}]},
                     {"name": "Badge", "active": false, "rect": {}}]})";
    // A template that instantiates another and overrides inside it.
    files["templates/Card"] = R"({"name": "Card", "template": "templates/Face",
        "overrides": [{"path": "Caption", "set": {"Label": {"text": "Card"}}}],
        "children": [{"name": "Extra"}]})";
    // Plain takes Card as it stands and Dressed changes the same template in several ways, so
    // Plain also shows whether Dressed's changes leak back into what the two share.
    files["Scene"] = R"({"name": "Root", "children": [
        {"name": "Plain", "template": "templates/Card"},
        {"name": "Dressed", "template": "templates/Card", "rect": {"anchoredPosition": [5, 6]},
         "set": {"Image": {"color": "#102030"}},
         "components": [{"type": "Mask"}],
         "overrides": [{"path": "Caption", "rect": {"sizeDelta": [70, 30]}, "set": {"Label": {"fontSize": 20}}},
                       {"path": "Badge", "active": true}]}]})";
    SceneLoadResult result = Loader().Load("Scene", parent);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    Object* plain = result.Root()->FindChild("Plain");
    Object* dressed = result.Root()->FindChild("Dressed");
    // Face says "A" and Card overrides it with "Card", so this value shows that an override made
    // inside a template survives being instantiated by the scene.
    EXPECT_EQ(plain->FindChild("Caption")->GetComponent<Label>()->Text(), "Card");
    EXPECT_NE(plain->FindChild("Extra"), nullptr);
    EXPECT_FALSE(plain->FindChild("Badge")->ActiveSelf());
    // Mask is added by Dressed alone; finding one here would mean the addition had been written
    // into the shared template.
    EXPECT_EQ(plain->GetComponent<Mask>(), nullptr);
    EXPECT_EQ(plain->GetComponent<Image>()->GetColor(), Color::White());

    EXPECT_EQ(dressed->Rect()->anchoredPosition, (Vector2{5, 6}));
    EXPECT_EQ(dressed->Rect()->sizeDelta, (Vector2{100, 100})); // the rest of the rect is the template's
    EXPECT_EQ(dressed->GetComponent<Image>()->GetColor(), Color::FromBytes(0x10, 0x20, 0x30));
    EXPECT_NE(dressed->GetComponent<Mask>(), nullptr);
    Object* caption = dressed->FindChild("Caption");
    EXPECT_EQ(caption->Rect()->sizeDelta, (Vector2{70, 30}));
    // The scene's override for Caption sets only fontSize, so the text that Card put there must
    // remain: values are merged field by field, and the Label is not replaced.
    EXPECT_EQ(caption->GetComponent<Label>()->Text(), "Card");
    EXPECT_EQ(caption->GetComponent<Label>()->FontSize(), 20.0f);
    EXPECT_TRUE(dressed->FindChild("Badge")->ActiveSelf());
}

TEST_F(SceneLoaderTest, EditionValuesAndStylesFollowTheRunningEdition)
{
    // A style can hold one value for each edition or a plain one for all of them, as "title" does,
    // and it can stand for a colour, a number or a text, depending on the field that uses it.
    files["styles/Look"] = R"({"styles": {
        "panel": {"edition": ["#000000", "#111111", "#222222", "#333333", "#444444", "#555555"]},
        "title": 52,
        "logo": {"edition": ["Logo_A", "Logo_B", "Logo_C", "Logo_D", "Logo_E", "Logo_F"]}}})";
    files["Scene"] = R"({"name": "Root", "styles": ["styles/Look"],
        "rect": {"sizeDelta": {"edition": [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5], [6, 6]]}},
        "components": [{"type": "Image", "color": {"style": "panel"}, "sprite": {"style": "logo"}},
                       {"type": "Label", "fontSize": {"style": "title"}}]})";
    // The first, a middle and the last of six editions, so an index off by one would show at
    // either end.
    for (int edition : {0, 3, 5})
    {
        SceneLoadResult result = Loader(edition).Load("Scene", parent);
        ASSERT_TRUE(result.Ok()) << result.Describe();
        // The styles repeat one digit per edition: for edition 3 this is 0x33, which matches
        // "#333333".
        const auto byte = 0x11 * edition;
        EXPECT_EQ(result.Root()->GetComponent<Image>()->GetColor(), Color::FromBytes(byte, byte, byte));
        // For edition 3 the letter is 'A' + 3, so "Logo_D" is expected, and the width checked
        // below is 3 + 1 = 4.
        EXPECT_EQ(result.Root()->GetComponent<Image>()->Sprite(), std::string("Logo_") + char('A' + edition));
        EXPECT_EQ(result.Root()->GetComponent<Label>()->FontSize(), 52.0f);
        EXPECT_EQ(result.Root()->Rect()->sizeDelta.x, static_cast<float>(edition + 1));
    }
}

TEST_F(SceneLoaderTest, EventsCallTheMethodsTheDataNames)
{
    // A listener is a target path and a "Type.Method" name, with "arg" only for methods that take
    // one. Target is a sibling of Button, so its path is read from the scene's root.
    files["Scene"] = R"({"name": "Root", "children": [
        {"name": "Target", "components": [{"type": "TestHolder"}]},
        {"name": "Button", "rect": {}, "components": [
            {"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Target", "method": "TestHolder.Ping"},
                                           {"target": "Target", "method": "TestHolder.Say", "arg": "hi"}]}]}]})";
    SceneLoadResult result = Loader().Load("Scene", parent);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    auto* button = result.Root()->FindChild("Button")->GetComponent<Button>();
    auto* target = result.Root()->FindChild("Target")->GetComponent<Holder>();
    // Both listeners point at one component, so the recorded text also proves that they run in the
    // order the file lists them.
    button->onClick.Invoke();
    EXPECT_EQ(target->calls, "ping;hi;");
    // A call to a destroyed target does nothing.
    Object::Destroy(target);
    // Gives a destroy that waits for the frame to advance its chance to complete before the event
    // is invoked again.
    rt.Step(1);
    // Nothing is asserted afterwards because target now points at a destroyed component and must
    // not be read; the test passes if the call simply returns.
    button->onClick.Invoke();
}

// A row kept in the scene as a template and copied at run time: the copy's data-bound listeners
// call the copy's components with the copy's objects, never the template's.
TEST_F(SceneLoaderTest, InstantiatedCopyListenersCallTheCopy)
{
    // Both the listeners' target and Mark's argument are paths into Row, so copying Row has two
    // kinds of reference to redirect for each event.
    files["Scene"] = R"({"name": "Root", "children": [
        {"name": "Row", "active": false, "components": [{"type": "TestHolder"}], "children": [
            {"name": "Label"},
            {"name": "Button", "rect": {}, "components": [
                {"type": "Image"},
                {"type": "Button", "onClick": [{"target": "Row", "method": "TestHolder.Ping"},
                                               {"target": "Row", "method": "TestHolder.Mark",
                                                "arg": "Row/Label"}]}]}]}]})";
    SceneLoadResult result = Loader().Load("Scene", parent);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    Object* row = result.Root()->FindChild("Row");
    // The copy goes under parent, outside the loaded Root, so its listeners can't be found by
    // resolving "Row" again: they have to be mapped from the source's objects to the matching ones
    // in the copy.
    Object* copy = Object::Instantiate(*row, parent);
    // Row is inactive in the file and its copy starts the same way, so it is switched on before
    // its button is used.
    copy->SetActive(true);
    copy->FindChild("Button")->GetComponent<Button>()->onClick.Invoke();

    auto* copied = copy->GetComponent<Holder>();
    auto* original = row->GetComponent<Holder>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->calls, "ping;");
    // The argument must be redirected along with the target; otherwise the copy's holder would be
    // called but handed the source's Label.
    EXPECT_EQ(copied->marked, copy->FindChild("Label"));
    EXPECT_EQ(original->calls, "");
    EXPECT_EQ(original->marked, nullptr);
    // The template still calls its own.
    row->FindChild("Button")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(original->calls, "ping;");
    EXPECT_EQ(original->marked, row->FindChild("Label"));
    // Still a single "ping;", so invoking the source's button did not reach the copy.
    EXPECT_EQ(copied->calls, "ping;");
}

TEST_F(SceneLoaderTest, CheckReportsWithoutAttaching)
{
    // A boolean given to a float field is refused, not converted to 1.
    files["Scene"] = R"({"name": "Root", "components": [{"type": "TestHolder", "size": true}]})";
    const std::vector<SceneError> errors = Loader().Check("Scene");
    // Exactly one, so a single wrong value is not reported twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].field, "TestHolder.size");
    EXPECT_EQ(Holder::created, 0);
    files["Scene"] = R"({"name": "Root", "components": [{"type": "TestHolder", "size": 3}]})";
    EXPECT_TRUE(Loader().Check("Scene").empty());
    // Even for a valid file the count stays at zero: checking must not run the component's
    // OnCreated hook.
    EXPECT_EQ(Holder::created, 0);
}

// A tree built in code, written out, and loaded back: the same tree, field for field.
TEST_F(SceneLoaderTest, WrittenTreeLoadsBackTheSame)
{
    // Built under the same parent as the later load; both trees stay alive side by side, so they
    // can be dumped and compared at the end.
    Object* root = Object::Create("Built", parent);
    root->AddRect().sizeDelta = {500, 400};
    Object* text = Object::Create("Text", root);
    text->AddRect().anchoredPosition = {0, 120};
    auto* label = text->AddComponent<Label>();
    label->SetText("Title");
    label->SetAutoSize(true, 14.0f, 40.0f);
    label->SetColor({0.1f, 0.2f, 0.3f, 0.5f});
    Object* list = Object::Create("List", root);
    list->AddRect();
    list->SetLocalScale({0.18f, 0.18f, 1});
    list->AddComponent<GridLayoutGroup>()->SetConstraint(GridConstraint::FixedColumnCount, 4);
    list->GetComponent<GridLayoutGroup>()->SetPadding(Padding{150, 150, 10, 10});
    Object* twin = Object::Create("Text", root); // a second "Text": reached as "Text[1]"
    twin->SetActive(false);
    auto* holder = root->AddComponent<Holder>();
    // Points at the second of two children named "Text": a writer that used the bare name would
    // make the reference load as the first one.
    holder->target = twin;
    // This reference crosses from the root down into List, and it asks for a component, so the
    // written path has to lead to Pic and then to its Image.
    holder->image = Object::Create("Pic", list)->AddComponent<Image>();
    holder->image->GetObject().AddRect();
    holder->numbers = {4, 5};
    auto* clip = root->AddComponent<ClipPlayer>();
    clip->AddSequence(ClipSequence::Seconds("Play", 0.5f));
    clip->SetSequence("Play");

    const std::string written = SceneWriter::Pretty(SceneWriter::Write(*root, {}));
    files["Scene"] = written;
    SceneLoadResult result = Loader().Load("Scene", parent);
    // The written text is added to the failure message because it exists only in memory and can't
    // be looked up afterwards.
    ASSERT_TRUE(result.Ok()) << result.Describe() << written;
    EXPECT_EQ(SceneWriter::Dump(*result.Root()), SceneWriter::Dump(*root)) << written;
    // Children keep their creation order, Text, List, Text, so index 2 is the twin.
    EXPECT_EQ(result.Root()->GetComponent<Holder>()->target.Get(), result.Root()->Child(2));
}

// Scene files in a resources folder of their own, for loads that go through the kept trees.
class ResourceFolder
{
  public:
    // The tag keeps tests apart and the process id keeps parallel runs of the binary apart, so
    // none of them writes into or deletes another's folder.
    explicit ResourceFolder(const std::string& tag)
        : mDir(std::filesystem::temp_directory_path() / ("landvell-" + tag + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(mDir / "scenes");
        // The value is copied into mBefore before setenv is called, because changing the
        // environment may invalidate the pointer getenv returned.
        const char* before = std::getenv("LANDVELL_RESOURCES");
        mHadBefore = before != nullptr;
        mBefore = mHadBefore ? before : "";
        setenv("LANDVELL_RESOURCES", mDir.c_str(), 1);
        // The cache belongs to the class, not to a loader, so trees kept by an earlier test are
        // dropped before the new folder is used.
        SceneLoader::ClearCache();
    }
    // Undoes the constructor even when an ASSERT leaves the test early. Trees read from this
    // folder leave the cache before the folder goes, and the variable gets its former state back
    // for the tests that follow.
    ~ResourceFolder()
    {
        SceneLoader::ClearCache();
        if (mHadBefore)
        {
            setenv("LANDVELL_RESOURCES", mBefore.c_str(), 1);
        }
        else
        {
            // A variable that was not set is removed again and not set to an empty text, which
            // would be a different state for code that reads it; mHadBefore tells the two apart.
            unsetenv("LANDVELL_RESOURCES");
        }
        std::filesystem::remove_all(mDir);
    }
    // Takes the name as scene files write it: "templates/ProbeCell" becomes
    // scenes/templates/ProbeCell.json in the folder. Writing a name again replaces its content,
    // which is how tests make edits.
    void Write(const std::string& name, const std::string& text) const
    {
        const std::filesystem::path path = mDir / "scenes" / (name + ".json");
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a following load reads it.
        std::ofstream(path) << text;
    }

  private:
    std::filesystem::path mDir;
    bool mHadBefore = false;
    std::string mBefore;
};

// A tree kept for one edition serves another by reading its edition values again: every edition's
// tree, so made, is the tree a cold load of that edition makes, values given by edition through
// styles, templates, rects, flags, transforms and enabled flags, and values set over them.
TEST_F(SceneLoaderTest, AnEditionMadeFromAnotherEditionsKeptTreeIsTheColdTree)
{
    ResourceFolder folder("editions");
    folder.Write("styles/ProbeLook", R"({"styles": {
        "ink": {"edition": ["#000000", "#111111", "#222222", "#333333", "#444444", "#555555"]},
        "wide": {"edition": [[1, 1], [2, 2], [3, 3], [4, 4], [5, 5], [6, 6]]}}})");
    // Edition values sit in every kind of place here: behind a style, in a transform, in enabled
    // and active flags, in a plain field, and as one element of a list, where "numbers" mixes an
    // edition value with a fixed 7.
    folder.Write("templates/ProbeCell", R"({"name": "Cell", "rect": {"sizeDelta": {"style": "wide"}},
        "scale": {"edition": [[1, 1, 1], [2, 1, 1], [3, 1, 1], [4, 1, 1], [5, 1, 1], [6, 1, 1]]},
        "components": [{"type": "Image", "color": {"style": "ink"}},
                       {"type": "TestHolder", "target": "Pic", "enabled": {"edition": [true, false, true, false, true, false]},
                        "size": {"edition": [1, 2, 3, 4, 5, 6]}, "numbers": [{"edition": [0, 1, 2, 3, 4, 5]}, 7]}],
        "children": [{"name": "Pic", "active": {"edition": [true, true, false, true, true, false]},
                      "tag": {"edition": ["a", "b", "c", "d", "e", "f"]}, "layer": 2}]})");
    // B covers both directions of override: "size", "enabled" and "tag" replace edition values
    // with fixed ones, while "layer" replaces a fixed 2 with an edition list. A tree remade for
    // another edition must not bring the template's values back over them.
    folder.Write("EditionProbe", R"({"name": "Root", "styles": ["styles/ProbeLook"], "rect": {},
        "position": {"edition": [[0, 0, 0], [0, 0, 1], [0, 0, 2], [0, 0, 3], [0, 0, 4], [0, 0, 5]]},
        "children": [
            {"name": "A", "template": "templates/ProbeCell"},
            {"name": "B", "template": "templates/ProbeCell", "set": {"TestHolder": {"size": 9, "enabled": true}},
             "overrides": [{"path": "Pic", "active": true, "tag": "fixed",
                            "layer": {"edition": [10, 11, 12, 13, 14, 15]}}]}]})");
    // Gives the tree as text, or the error text if the load fails, so a failure in one of the two
    // runs shows up as a difference that can be read.
    auto load = [this](int edition)
    {
        SceneLoadOptions options;
        options.edition = edition;
        SceneLoadResult result = SceneLoader(options).Load("EditionProbe", parent);
        return result.Ok() ? SceneWriter::Dump(*result.Root()) : result.Describe();
    };
    std::map<int, std::string> fromKept;
    // The result is dropped on purpose: this load fills the cache with edition 0, from which the
    // next editions are then made.
    load(0);
    for (int edition = 1; edition < 6; ++edition)
    {
        fromKept[edition] = load(edition);
    }
    // Edition 0 is taken last, after the others, so going back to an edition already seen is
    // compared as well.
    fromKept[0] = load(0);
    std::map<int, std::string> cold;
    for (int edition = 0; edition < 6; ++edition)
    {
        // Cleared before each load, so no edition can draw on what another left behind.
        SceneLoader::ClearCache();
        cold[edition] = load(edition);
    }
    for (int edition = 0; edition < 6; ++edition)
    {
        EXPECT_EQ(fromKept[edition], cold[edition]) << "edition " << edition;
    }
    // Equal dumps would mean little if editions made no difference; this also fails if every load
    // gave the same error text.
    EXPECT_NE(cold[2], cold[3]);
    // The values picked for edition 4, and those set over the template's.
    SceneLoadOptions options;
    options.edition = 4;
    // The cache still holds what the last cold load, edition 5, left, so edition 4 too is served
    // from a tree first read for another edition.
    SceneLoadResult result = SceneLoader(options).Load("EditionProbe", parent);
    ASSERT_TRUE(result.Ok()) << result.Describe();
    Object* a = result.Root()->FindChild("A");
    Object* b = result.Root()->FindChild("B");
    EXPECT_EQ(result.Root()->LocalPosition().z, 4.0f);
    EXPECT_EQ(a->Rect()->sizeDelta, (Vector2{5, 5}));
    EXPECT_EQ(a->LocalScale().x, 5.0f);
    EXPECT_EQ(a->GetComponent<Image>()->GetColor(), Color::FromBytes(0x44, 0x44, 0x44));
    EXPECT_EQ(a->GetComponent<Holder>()->size, 5.0f);
    // Index 4 of the inner list gives 4, and the fixed 7 after it is unchanged.
    EXPECT_EQ(a->GetComponent<Holder>()->numbers, (std::vector<int>{4, 7}));
    EXPECT_EQ(a->GetComponent<Holder>()->target.Get(), a->FindChild("Pic"));
    EXPECT_EQ(a->FindChild("Pic")->Tag(), "e");
    EXPECT_EQ(b->GetComponent<Holder>()->size, 9.0f);
    EXPECT_EQ(b->GetComponent<Holder>()->target.Get(), b->FindChild("Pic"));
    EXPECT_EQ(b->FindChild("Pic")->Tag(), "fixed");
    // The fifth value of the overriding list 10 to 15; the template's own layer was 2.
    EXPECT_EQ(b->FindChild("Pic")->Layer(), 14);
}

// An edit to any file a kept tree was read from (here a template) is seen by the next load of
// every edition, and a broken edit is refused with the message a cold load gives, until fixed.
TEST_F(SceneLoaderTest, AnEditedResourceFileIsReadAgainAndABrokenEditRefusedAsCold)
{
    ResourceFolder folder("edited");
    const std::string scene = R"({"name": "Root", "children": [{"name": "Cell", "template": "templates/EditedCell"}]})";
    // The argument is pasted in as raw JSON, so "2" gives a number and "true" a boolean.
    auto cell = [](const std::string& size)
    { return R"({"name": "Cell", "components": [{"type": "TestHolder", "size": )" + size + "}]}"; };
    folder.Write("EditedProbe", scene);
    folder.Write("templates/EditedCell", cell("2"));
    auto load = [this](int edition)
    {
        SceneLoadOptions options;
        options.edition = edition;
        return SceneLoader(options).Load("EditedProbe", parent);
    };
    auto sizeAt = [&load](int edition)
    {
        SceneLoadResult result = load(edition);
        // No size used here is negative, so -1 stands for a failed load and can't be mistaken for
        // a loaded value.
        return result.Ok() ? result.Root()->FindChild("Cell")->GetComponent<Holder>()->size : -1.0f;
    };
    ASSERT_EQ(sizeAt(0), 2.0f);
    // The repeat goes through the tree kept by the load before it, so the edit that follows is
    // made while a kept tree is in use.
    ASSERT_EQ(sizeAt(0), 2.0f);
    // Only the template changes and the scene file stays as it was; the new text also has the same
    // length, so neither the scene file alone nor a file's size can reveal the edit.
    folder.Write("templates/EditedCell", cell("7"));
    EXPECT_EQ(sizeAt(0), 7.0f);
    // Edition 2 is loaded for the first time after the edit and must not be made from the tree
    // that still had 2 in it.
    EXPECT_EQ(sizeAt(2), 7.0f);

    struct Broken
    {
        const char* name;
        std::string text;
        const char* message;
    };
    // The first 40 characters end right after "type":, so the text stops in the middle of an
    // object with its brackets still open.
    const Broken broken[] = {
        {"WrongKind", cell("true"), "expected a number"},
        {"Truncated", cell("3").substr(0, 40), "not a complete scene file"},
    };
    for (const Broken& b : broken)
    {
        folder.Write("templates/EditedCell", b.text);
        // A good tree is still kept from the last successful load; it must not be served in place
        // of the refusal.
        const SceneLoadResult afterGood = load(0);
        const SceneLoadResult again = load(3);
        SceneLoader::ClearCache();
        const SceneLoadResult cold = load(0);
        ASSERT_FALSE(afterGood.Ok()) << b.name;
        EXPECT_FALSE(again.Ok()) << b.name;
        EXPECT_NE(afterGood.Describe().find(b.message), std::string::npos) << b.name << ": " << afterGood.Describe();
        // Whole descriptions are compared, so the message may not depend on whether a kept tree
        // existed.
        EXPECT_EQ(afterGood.Describe(), cold.Describe()) << b.name;
        // The last load before this failed on an empty cache, so this shows that a refusal is not
        // kept. It also leaves a good tree in place for the next row.
        folder.Write("templates/EditedCell", cell("2"));
        EXPECT_EQ(sizeAt(0), 2.0f) << b.name;
    }
}

// A file read from the resources is built once and copied on every later load: the copy is the
// same tree, every reference in it (fields and event targets) points inside the copy, and it
// shares no state with the first load.
// Resource files are read once for every edition and kept; a load after an edit or after the
// cache is cleared reads what the file says now.
TEST_F(SceneLoaderTest, ResourceFilesServeEveryEditionUntilTheyChange)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("landvell-kept-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // Writes six consecutive sizes starting at first, so edition e must give first + e: write(1)
    // makes edition 3 load 4.
    auto write = [&dir](int first)
    {
        std::ofstream(dir / "scenes" / "KeptProbe.json")
            << R"({"name": "Root", "components": [{"type": "TestHolder", "size": {"edition": [)" << first
            << ", " << first + 1 << ", " << first + 2 << ", " << first + 3 << ", " << first + 4 << ", "
            << first + 5 << "]}}]}";
    };
    write(1);
    const char* before = std::getenv("LANDVELL_RESOURCES");
    // The text is copied while the pointer is still good; after setenv, before is only tested for
    // null.
    const std::string saved = before != nullptr ? before : "";
    setenv("LANDVELL_RESOURCES", dir.c_str(), 1);
    SceneLoader::ClearCache();
    auto sizeAt = [this](int edition)
    {
        SceneLoadOptions options;
        options.edition = edition;
        SceneLoadResult result = SceneLoader(options).Load("KeptProbe", parent);
        return result.Ok() ? result.Root()->GetComponent<Holder>()->size : -1.0f;
    };
    const float first0 = sizeAt(0);
    const float first3 = sizeAt(3);
    write(10);
    // This edition was not loaded earlier, so a loader still relying on the first reading would
    // return 6 here and not 15.
    const float kept5 = sizeAt(5);
    SceneLoader::ClearCache();
    const float fresh0 = sizeAt(0);
    const float fresh3 = sizeAt(3);
    SceneLoader::ClearCache();
    if (before != nullptr)
    {
        setenv("LANDVELL_RESOURCES", saved.c_str(), 1);
    }
    else
    {
        unsetenv("LANDVELL_RESOURCES");
    }
    // The sizes are already held in local values, so the environment and the folder are put back
    // before any check can end the test.
    fs::remove_all(dir);
    EXPECT_EQ(first0, 1.0f);
    EXPECT_EQ(first3, 4.0f);
    EXPECT_EQ(kept5, 15.0f); // the edit is seen without clearing the cache
    EXPECT_EQ(fresh0, 10.0f);
    EXPECT_EQ(fresh3, 13.0f);
}

TEST_F(SceneLoaderTest, LaterLoadsOfAResourceFileAreCopiesWithTheirReferencesInside)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("landvell-clone-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes" / "templates");
    std::ofstream(dir / "scenes" / "templates" / "ProbeItem.json") << R"({"name": "Item", "rect": {},
        "children": [{"name": "Pic", "rect": {}, "components": [{"type": "Image", "color": "#336699"}]}],
        "components": [{"type": "TestHolder", "image": "Pic", "target": "Pic", "numbers": [1, 2]}]})";
    // References of each kind lead to different places: a plain pointer to a component in an
    // inactive object, a list with an empty path in the middle, and a fixed list naming Second
    // before First, so that a mix-up of order would show.
    std::ofstream(dir / "scenes" / "CloneProbe.json") << R"({"name": "Root", "rect": {}, "children": [
        {"name": "Items", "rect": {}, "children": [
            {"name": "First", "template": "templates/ProbeItem"},
            {"name": "Second", "template": "templates/ProbeItem", "active": false}]},
        {"name": "Links", "components": [{"type": "TestLinks", "image": "Items/Second/Pic",
            "objects": ["Items/First", "", "Items/Second/Pic"],
            "holders": ["Items/Second", "Items/First"]}]},
        {"name": "Button", "rect": {}, "components": [{"type": "Image"},
            {"type": "Button", "onClick": [{"target": "Items/First", "method": "TestHolder.Ping"}]}]}]})";
    const char* before = std::getenv("LANDVELL_RESOURCES");
    const std::string saved = before != nullptr ? before : "";
    setenv("LANDVELL_RESOURCES", dir.c_str(), 1);
    SceneLoader::ClearCache();

    SceneLoadResult first = SceneLoader().Load("CloneProbe", parent);
    SceneLoadResult second = SceneLoader().Load("CloneProbe", parent);
    // Cleared before the checks, so both trees have to stand on their own without the kept one
    // they came from.
    SceneLoader::ClearCache();
    if (before != nullptr)
    {
        setenv("LANDVELL_RESOURCES", saved.c_str(), 1);
    }
    else
    {
        unsetenv("LANDVELL_RESOURCES");
    }
    // All cleanup comes before the first ASSERT, since a failing ASSERT returns at once and would
    // leave the variable pointing at this folder.
    fs::remove_all(dir);
    ASSERT_TRUE(first.Ok()) << first.Describe();
    ASSERT_TRUE(second.Ok()) << second.Describe();
    ASSERT_NE(first.Root(), second.Root());

    const std::string dump = SceneWriter::Dump(*second.Root());
    EXPECT_EQ(dump, SceneWriter::Dump(*first.Root()));
    // The dump is expected to mark a reference that leaves the tree with this text. Comparing the
    // two dumps alone would not notice it if both had one.
    EXPECT_EQ(dump.find("<outside>"), std::string::npos) << dump;
    Object* root = second.Root();
    // Null counts as not inside, so an unresolved reference fails too; the root is tested
    // separately because it may be the target itself.
    auto inside = [root](const Object* o) { return o != nullptr && (o == root || o->IsDescendantOf(root)); };
    auto* links = root->FindChild("Links")->GetComponent<Links>();
    EXPECT_EQ(links->image, root->FindChild("Items/Second/Pic")->GetComponent<Image>());
    ASSERT_EQ(links->objects.size(), 3u);
    EXPECT_TRUE(inside(links->objects[0].Get()));
    // An empty path means the scene's root, not a null reference, and in a copy it must be the
    // copy's root.
    EXPECT_EQ(links->objects[1].Get(), root);
    EXPECT_TRUE(inside(links->objects[2].Get()));
    EXPECT_EQ(links->holders[0].Get(), root->FindChild("Items/Second")->GetComponent<Holder>());
    EXPECT_EQ(links->holders[1].Get(), root->FindChild("Items/First")->GetComponent<Holder>());
    for (const char* item : {"Items/First", "Items/Second"})
    {
        auto* holder = root->FindChild(item)->GetComponent<Holder>();
        EXPECT_TRUE(inside(holder->target.Get())) << item;
        EXPECT_EQ(holder->image.Get(), root->FindChild(std::string(item) + "/Pic")->GetComponent<Image>())
            << item;
    }
    EXPECT_FALSE(root->FindChild("Items/Second")->ActiveSelf());
    EXPECT_EQ(Holder::created, 4); // the hooks ran on both loads' components, not on the kept tree's

    // The copy's event calls its own target, and its values are its own.
    root->FindChild("Button")->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(root->FindChild("Items/First")->GetComponent<Holder>()->calls, "ping;");
    auto* original = first.Root()->FindChild("Items/First")->GetComponent<Holder>();
    // The first load's holder must stay silent: a listener still bound to the tree it was copied
    // from would have written here instead.
    EXPECT_EQ(original->calls, "");
    root->FindChild("Items/First")->GetComponent<Holder>()->numbers.push_back(3);
    // The copy's list was just given a third number, so two here shows that the lists are
    // separate.
    EXPECT_EQ(original->numbers, (std::vector<int>{1, 2}));
}

} // namespace
