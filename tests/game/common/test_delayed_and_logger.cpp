// Delayed invocation owned by a component, the scene-object helpers and the categorised logger.
#include "common/Debugger.h"
#include "common/ExtensionUtils.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Exercises three groups of helpers: delayed callbacks tied to a component, scene-object and image
// helpers, and the colour-keyed debug log. Owner is an empty component that gives a delayed
// callback something to belong to. DelayedTest supplies a runtime, an object carrying an Owner and
// a counter; its tests register callbacks that bump the counter, step the clock by hand and read
// the counter back. The scene tests each start their own runtime before creating objects. The
// logger tests need no runtime but share the static sink and category switches, so the test that
// changes them puts them back.
struct Owner : engine::Component
{
};

class DelayedTest : public ::testing::Test
{
  protected:
    // Members initialise in declaration order, so the runtime must stay first: the initialisers
    // below already create an object and attach a component.
    engine::Runtime rt;
    engine::Object* object = engine::Object::Create("owner");
    Owner* owner = object->AddComponent<Owner>();
    int calls = 0;
};

TEST_F(DelayedTest, CallbackRunsOnceAfterTheDelayNeverInsideTheCaller)
{
    ExtensionUtils::InvokeDelayed(
        owner, [this] { ++calls; }, 1.0f);
    EXPECT_EQ(calls, 0);
    // 0.9 s falls short of the 1.0 s delay; the next 0.2 s makes 1.1 s and passes it. Stepping
    // around the deadline, not onto it, keeps rounding out of the result.
    rt.StepSeconds(0.9);
    EXPECT_EQ(calls, 0);
    rt.StepSeconds(0.2);
    EXPECT_EQ(calls, 1);
    rt.StepSeconds(5.0);
    EXPECT_EQ(calls, 1);

    ExtensionUtils::InvokeDelayed(
        owner, [this] { ++calls; }, 0.0f);
    // Even a zero delay leaves the count at 1 until a frame is stepped.
    EXPECT_EQ(calls, 1);
    rt.Step(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(DelayedTest, CallbackDiesWithItsOwnerOrItsDeactivatedObject)
{
    engine::Object* other = engine::Object::Create("other");
    Owner* otherOwner = other->AddComponent<Owner>();
    ExtensionUtils::InvokeDelayed(
        owner, [this] { ++calls; }, 0.5f);
    // This callback adds 10 and the other adds 1, so a wrong total tells which of the two
    // survived.
    ExtensionUtils::InvokeDelayed(
        otherOwner, [this] { calls += 10; }, 0.5f);
    rt.StepSeconds(0.2);
    // Both waits have 0.3 s left here, and 1.2 s more are stepped below. The fixture's object and
    // owner pointers must not be used after this line.
    engine::Object::Destroy(object);
    other->SetActive(false);
    rt.StepSeconds(0.2);
    other->SetActive(true); // coming back does not bring the wait back
    rt.StepSeconds(1.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(DelayedTest, NoOwnerOrNoCallbackDoesNothing)
{
    ExtensionUtils::InvokeDelayed(
        nullptr, [this] { ++calls; }, 0.0f);
    ExtensionUtils::InvokeDelayed(owner, nullptr, 0.0f);
    rt.Step(3);
    EXPECT_EQ(calls, 0);
}

TEST(SceneHelpers, TransformAndColourHelpers)
{
    engine::Runtime rt;
    engine::Object* parent = engine::Object::Create("parent");
    engine::Object* child = engine::Object::Create("child", parent);
    engine::Object* grandChild = engine::Object::Create("grandChild", child);
    parent->SetLocalPosition({5, 5, 0});
    child->SetLocalPosition({1, 2, 3});
    child->SetLocalScale({2, 2, 2});
    child->SetLocalEulerAngles({0, 0, 45});
    ExtensionUtils::ResetTransformation(child);
    // Position() is the world position. With the parent at (5, 5, 0), a zero local position would
    // read (5, 5, 0) here, so the reset places the child at the world origin, while rotation and
    // scale are checked locally.
    EXPECT_EQ(child->Position(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(child->LocalEulerAngles(), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(child->LocalScale(), engine::Vector3::One());

    ExtensionUtils::SetLayerRecursively(parent, 5);
    EXPECT_EQ(parent->Layer(), 5);
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(grandChild->Layer(), 0); // one level deep only

    engine::Object* piece = engine::Object::Create("piece");
    // The target's height of 7 plays no part: only the +x direction counts, which is a yaw of 90
    // degrees.
    ExtensionUtils::LookAtY(piece, {1, 7, 0});
    EXPECT_NEAR(piece->LocalEulerAngles().y, 90.0f, 1e-4f);
    ExtensionUtils::LookAtY(piece, {0, -3, -2});
    // Straight behind can come out as 180 or -180, the same heading, hence the absolute value.
    EXPECT_NEAR(std::abs(piece->LocalEulerAngles().y), 180.0f, 1e-4f);

    EXPECT_EQ(ExtensionUtils::WithAlpha({0.1f, 0.2f, 0.3f, 1.0f}, 0.5f),
              (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(ExtensionUtils::xy({1, 2, 3}), (engine::Vector2{1, 2}));
    // Target minus start, not normalised: (4-1, 0-1, 2-1).
    EXPECT_EQ(ExtensionUtils::DirectionTo({1, 1, 1}, {4, 0, 2}), (engine::Vector3{3, -1, 1}));

    auto* image = engine::Object::Create("image")->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    ExtensionUtils::SetTransparency(image, 0.25f);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    ExtensionUtils::SetTransparency(nullptr, 0.5f); // an absent image is ignored
}

TEST(SceneHelpers, VisualsOfActiveDescendantsSwitchTogether)
{
    engine::Runtime rt;
    engine::Object* root = engine::Object::Create("root");
    auto* own = root->AddComponent<engine::Image>();
    engine::Object* shown = engine::Object::Create("shown", root);
    auto* inner = shown->AddComponent<engine::Image>();
    engine::Object* hidden = engine::Object::Create("hidden", root);
    auto* asleep = hidden->AddComponent<engine::Image>();
    hidden->SetActive(false);
    // The root's own image is switched too, but the walk skips the inactive child, whose image
    // keeps its enabled flag.
    ExtensionUtils::SetVisualRecursively(root, false);
    EXPECT_FALSE(own->Enabled());
    EXPECT_FALSE(inner->Enabled());
    EXPECT_TRUE(asleep->Enabled());
}

TEST(DebuggerCategories, OnlyEnabledCategoryColoursDisplay)
{
    const std::pair<engine::Color, bool> cases[] = {
        {Debugger::PhotonCalls, true},
        {Debugger::Queue, true},
        {Debugger::GameEvent, true},
        {Debugger::AuctionEvent, true},
        {Debugger::Features, true},
        {Debugger::UI, false},
        {Debugger::SpecialCard, true},
        {Debugger::AI, true},
        // Near misses and plain colours are no category.
        {engine::Color{1.0f, 0.92f, 0.0157f, 1.0f}, false},
        {engine::Color::White(), false},
        {engine::Color{1.0f, 0.0f, 0.0f, 0.5f}, false},
    };
    for (const auto& [colour, shown] : cases)
    {
        EXPECT_EQ(Debugger::CanDisplayLog(colour), shown) << colour.r << "," << colour.g << "," << colour.b;
    }
    // 235/255 is about 0.9216, which is why the 0.92 entry in the table above is only a near miss.
    EXPECT_EQ(Debugger::UI, (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
}

TEST(DebuggerCategories, LogWritesNothingUnlessASinkListensAndTheCategoryIsOn)
{
    std::vector<std::string> lines;
    Debugger::Log("before any sink", Debugger::AI); // goes nowhere, and must not fail
    // The sink holds a reference to the local list, so it has to be removed before the test
    // returns. Each message is copied because a string_view does not own its text.
    Debugger::SetSink([&](std::string_view message, engine::Color) { lines.emplace_back(message); });
    Debugger::Log("mAIPlayer IsInDebt", Debugger::AI);
    Debugger::Log("HideTileOptions", Debugger::UI);
    Debugger::Log("not a category", engine::Color::Black());
    Debugger::mEnableAI = false;
    Debugger::Log("switched off", Debugger::AI);
    Debugger::mEnableAI = true;
    Debugger::SetSink({});
    // Of the five messages only one arrives: the first had no sink, two had a colour that is not
    // displayed, and the last came while its category was off.
    EXPECT_EQ(lines, std::vector<std::string>{"mAIPlayer IsInDebt"});
}

} // namespace
