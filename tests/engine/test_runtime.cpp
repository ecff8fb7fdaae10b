// The frame order, component hooks, deferred destruction, weak references and scene loads.
#include "engine/Invoke.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Task.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace
{

std::vector<std::string> gLog;

// Records every hook it sees, with a tag, and can run work at chosen steps.
class Probe : public Component
{
  public:
    explicit Probe(std::string tag) : mTag(std::move(tag)) {}
    std::function<void()> onTick;

  protected:
    void OnCreated() override { gLog.push_back(mTag + ":created"); }
    void OnEnabled() override { gLog.push_back(mTag + ":enabled"); }
    void OnFirstFrame() override { gLog.push_back(mTag + ":first"); }
    void Tick() override
    {
        gLog.push_back(mTag + ":tick");
        if (onTick)
        {
            onTick();
        }
    }
    void LateTick() override { gLog.push_back(mTag + ":late"); }
    void OnDisabled() override { gLog.push_back(mTag + ":disabled"); }
    void OnDestroyed() override { gLog.push_back(mTag + ":destroyed"); }

  private:
    std::string mTag;
};

class ClonableProbe : public Cloneable<ClonableProbe>
{
  public:
    Ref<Object> mPartner;
    void OnCloned(const CloneMap& map) override { mPartner = map.Remap(mPartner); }
};

class RuntimeTest : public ::testing::Test
{
  protected:
    void SetUp() override { gLog.clear(); }
    Runtime rt;
};

} // namespace

TEST_F(RuntimeTest, FrameRunsItsStepsInTheFixedOrder)
{
    Object* o = Object::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    rt.Step(1); // first frame: first-frame hook then tick
    gLog.clear();

    struct Stepper : Component
    {
        Task Run()
        {
            for (;;)
            {
                gLog.push_back("task");
                co_await NextFrame();
            }
        }
        Task AtEnd()
        {
            for (;;)
            {
                co_await EndOfFrame();
                gLog.push_back("end-of-frame");
            }
        }
    };
    auto* s = o->AddComponent<Stepper>();
    s->StartTask(s->Run());
    s->StartTask(s->AtEnd());
    InvokeRepeating(*p, "Call", 0.0f, 0.001f, [] { gLog.push_back("invoke"); });
    gLog.clear();
    p->onTick = [] { Object::Destroy(Object::Find("doomed")); };
    Object::Create("doomed")->AddComponent<Probe>("d");
    rt.Step(1);

    // The doomed probe is destroyed during p's tick, so it is skipped; it goes at the removal step.
    std::vector<std::string> seen;
    for (const auto& e : gLog)
    {
        if (e != "d:created" && e != "d:enabled")
        {
            seen.push_back(e);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"p:tick", "task", "invoke", "p:late", "end-of-frame",
                                              "d:disabled", "d:destroyed"}));
}

TEST_F(RuntimeTest, ComponentHooksFollowActivity)
{
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", parent);
    child->AddComponent<Probe>("c");
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:created", "c:enabled"}));

    gLog.clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    rt.Step(2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:disabled"})); // no tick while inactive

    gLog.clear();
    parent->SetActive(true);
    rt.Step(1);
    // The first-frame hook waits for the first frame the component is live.
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:enabled", "c:first", "c:tick", "c:late"}));
}

TEST_F(RuntimeTest, ComponentMadeDuringTickStartsNextFrame)
{
    Object* o = Object::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    p->onTick = [o, p]
    {
        o->AddComponent<Probe>("late-born");
        p->onTick = nullptr;
    };
    rt.Step(1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "late-born:tick"), 0);
    rt.Step(1);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "late-born:tick"), 1);
}

TEST_F(RuntimeTest, DestructionIsDeferredAndWeakReferencesThenReadAbsent)
{
    Object* o = Object::Create("o");
    Object* child = Object::Create("child", o);
    Probe* p = child->AddComponent<Probe>("p");
    Ref<Object> ro(o);
    Ref<Object> rc(child);
    Ref<Probe> rp(p);
    Ref<Component> rbase = rp; // converts to a base reference

    Object::Destroy(o);
    EXPECT_TRUE(ro); // still there until the removal step
    EXPECT_TRUE(o->IsPendingDestroy());
    EXPECT_TRUE(p->IsPendingDestroy());
    rt.Step(1);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rbase);
    EXPECT_EQ(rp.Get(), nullptr);
    EXPECT_EQ(Object::Find("o"), nullptr);
    EXPECT_EQ(rt.ComponentCount(), 0u);
}

TEST_F(RuntimeTest, DestroyingAComponentLeavesItsObject)
{
    Object* o = Object::Create("o");
    Probe* p = o->AddComponent<Probe>("p");
    Ref<Probe> rp(p);
    Object::Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr); // pending ones are not found any more
    rt.Step(1);
    EXPECT_FALSE(rp);
    EXPECT_NE(Object::Find("o"), nullptr);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "p:destroyed"), 1);
}

TEST_F(RuntimeTest, HierarchyFindSiblingOrderAndReparenting)
{
    Object* root = Object::Create("Canvas");
    Object* a = Object::Create("A", root);
    Object* b = Object::Create("B", root);
    Object* deep = Object::Create("Deep", b);
    EXPECT_EQ(Object::Find("Canvas/B/Deep"), deep);
    EXPECT_EQ(Object::Find("Canvas/Missing"), nullptr);
    EXPECT_EQ(deep->Path(), "Canvas/B/Deep");

    b->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(a->SiblingIndex(), 1);

    root->SetLocalPosition({10, 0, 0});
    a->SetLocalPosition({1, 2, 0});
    deep->SetParent(a, true); // keeps its world position
    EXPECT_EQ(deep->Parent(), a);
    EXPECT_NEAR(deep->Position().x, 10.0f, 1e-4);

    // A parent may not become its own descendant's child.
    root->SetParent(deep);
    EXPECT_EQ(root->Parent(), nullptr);
}

// Fault: a child moved among its siblings lands one place off, drops or doubles a neighbour, or
// is looked for in the wrong list.
TEST_F(RuntimeTest, SiblingMovesLandWhereAsked)
{
    struct Move
    {
        const char* name;
        const char* mover;
        int to;
        const char* order;
    };
    const Move moves[] = {
        {"the last one to the front", "E", 0, "EABCD"},      {"the first one to the middle", "A", 2, "BCADE"},
        {"a middle one one place up", "C", 1, "ACBDE"},      {"a middle one past the end", "B", 99, "ACDEB"},
        {"a middle one before the start", "D", -5, "DABCE"}, {"one to its own place", "C", 2, "ABCDE"},
    };
    for (const Move& m : moves)
    {
        SCOPED_TRACE(m.name);
        Object* root = Object::Create("Root");
        for (const char* name : {"A", "B", "C", "D", "E"})
        {
            Object::Create(name, root);
        }
        root->FindChild(m.mover)->SetSiblingIndex(m.to);
        std::string order;
        for (const auto& child : root->Children())
        {
            order += child->Name();
        }
        EXPECT_EQ(order, m.order);
        EXPECT_EQ(root->FindChild(m.mover)->SiblingIndex(), static_cast<int>(order.find(m.mover)));
        Object::Destroy(root);
        rt.Step(1);
    }
}

namespace
{
// A chain of nested rectangles under a screen-sized canvas, each level anchored, pivoted, offset
// and sized by its depth i, with one plain transform among them.
struct NestedRects
{
    int levels;
    int plainLevel;        // this level has a plain transform, and the rectangles below lie in it
    Vector3 plainPosition; // its local position
    float anchorMinY;      // anchorMin {0.1 i, anchorMinY}
    float anchorMaxX;      // anchorMax {anchorMaxX, 1 - anchorMaxYStep i}
    float anchorMaxYStep;
    Vector2 pivot;
    float positionXStep; // anchoredPosition {positionXStep i, positionY}
    float positionY;
    float sizeX; // sizeDelta {sizeX, sizeYStep i}
    float sizeYStep;
};

std::vector<Object*> BuildNestedRects(const NestedRects& spec, Object*& canvas)
{
    canvas = Object::Create("Canvas");
    RectTransform& top = canvas->AddRect();
    top.sizeDelta = {1080, 1920};
    top.anchoredPosition = {540, 960};
    Object* parent = canvas;
    std::vector<Object*> chain;
    for (int i = 0; i < spec.levels; ++i)
    {
        Object* o = Object::Create("L" + std::to_string(i), parent);
        const auto level = static_cast<float>(i);
        if (i != spec.plainLevel)
        {
            RectTransform& rt = o->AddRect();
            rt.anchorMin = {0.1f * level, spec.anchorMinY};
            rt.anchorMax = {spec.anchorMaxX, 1.0f - spec.anchorMaxYStep * level};
            rt.pivot = spec.pivot;
            rt.anchoredPosition = {spec.positionXStep * level, spec.positionY};
            rt.sizeDelta = {spec.sizeX, spec.sizeYStep * level};
        }
        else
        {
            o->SetLocalPosition(spec.plainPosition);
        }
        chain.push_back(o);
        parent = o;
    }
    return chain;
}
} // namespace

// Fault: the world position of a widget deep in a tree of stretched and pivoted rectangles
// differs from its local positions summed up the chain (a level's rect taken from the wrong
// parent, or one level counted twice).
TEST_F(RuntimeTest, WorldPositionOfNestedRectsIsTheirLocalPositionsSummed)
{
    Object* canvas = nullptr;
    const std::vector<Object*> chain = BuildNestedRects(
        {6, 3, {11.0f, -4.0f, 0.0f}, 0.2f, 0.9f, 0.05f, {0.3f, 0.7f}, 7.5f, -3.25f, -20.0f, 13.0f}, canvas);
    Vector3 summed = canvas->LocalPosition();
    for (Object* o : chain)
    {
        summed = summed + o->LocalPosition();
        EXPECT_EQ(o->Position(), summed) << o->Name();
    }
}

// Fault: setting a world position through a tree of rectangles lands elsewhere than the general
// composition (inverse transform, then local position) puts it, or off the point asked for.
TEST_F(RuntimeTest, SetPositionInNestedRectsLandsWhereTheGeneralPathDoes)
{
    Object* canvas = nullptr;
    const std::vector<Object*> chain =
        BuildNestedRects({5, 2, {}, 0.25f, 0.8f, 0.1f, {0.25f, 0.6f}, 3.5f, 2.75f, -12.0f, 9.0f}, canvas);
    const Vector3 target{321.7f, 1234.3f, 5.0f};
    for (Object* o : chain)
    {
        SCOPED_TRACE(o->Name());
        const Vector3 before = o->LocalPosition();
        o->SetLocalPosition(o->Parent()->InverseTransformPoint(target));
        const Vector3 general = o->LocalPosition();
        o->SetLocalPosition(before);
        o->SetPosition(target);
        EXPECT_EQ(o->LocalPosition(), general);
        EXPECT_NEAR(o->Position().x, target.x, 1e-3);
        EXPECT_NEAR(o->Position().y, target.y, 1e-3);
        EXPECT_NEAR(o->Position().z, target.z, 1e-3);
    }
    // Below a scaled level the general composition still holds.
    chain[1]->SetLocalScale({2, 2, 1});
    chain.back()->SetPosition(target);
    EXPECT_NEAR(chain.back()->Position().x, target.x, 1e-2);
    EXPECT_NEAR(chain.back()->Position().y, target.y, 1e-2);
}

TEST_F(RuntimeTest, WorldTransformComposesScaleAndRotation)
{
    Object* parent = Object::Create("p");
    parent->SetLocalPosition({100, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalEulerAngles({0, 0, 90});
    Object* child = Object::Create("c", parent);
    child->SetLocalPosition({10, 0, 0});
    const Vector3 w = child->Position();
    EXPECT_NEAR(w.x, 100.0f, 1e-3);
    EXPECT_NEAR(w.y, 20.0f, 1e-3);
    child->SetPosition({100, 40, 0});
    EXPECT_NEAR(child->LocalPosition().x, 20.0f, 1e-3);
    EXPECT_NEAR(child->LocalPosition().y, 0.0f, 1e-3);
}

TEST_F(RuntimeTest, InstantiateClonesTreeAndRemapsInnerReferences)
{
    Object* templ = Object::Create("Tile");
    Object* label = Object::Create("Label", templ);
    auto* probe = templ->AddComponent<ClonableProbe>();
    probe->mPartner = label;
    Object* outside = Object::Create("Outside");
    label->AddComponent<ClonableProbe>()->mPartner = outside;
    templ->AddComponent<Probe>("not-cloneable"); // plain components without Clone are left out

    Object* copy = Object::Instantiate(*templ);
    ASSERT_NE(copy, templ);
    Object* copyLabel = copy->FindChild("Label");
    ASSERT_NE(copyLabel, nullptr);
    EXPECT_EQ(copy->GetComponent<ClonableProbe>()->mPartner.Get(), copyLabel);    // inside: remapped
    EXPECT_EQ(copyLabel->GetComponent<ClonableProbe>()->mPartner.Get(), outside); // outside: kept
    EXPECT_EQ(copy->GetComponent<Probe>(), nullptr);
    Object::Destroy(templ);
    rt.Step(1);
    EXPECT_TRUE(Ref<Object>(copyLabel));
}

TEST_F(RuntimeTest, SceneLoadLandsAtItsStepAndPersistentObjectsSurvive)
{
    int builtA = 0;
    rt.Scenes().Register("A", 0,
                         [&](Scene&)
                         {
                             ++builtA;
                             Object::Create("FromA")->AddComponent<Probe>("a");
                         });
    rt.Scenes().Register("B", 1, [&](Scene&) { Object::Create("FromB"); });
    rt.Scenes().Register("HUD", 2, [&](Scene&) { Object::Create("FromHUD"); });

    Object* keeper = Object::Create("Keeper");
    rt.Scenes().MakePersistent(keeper);
    Ref<Object> rk(keeper);

    struct Loader : Component
    {
        std::vector<std::string>* log = nullptr;
        void Tick() override
        {
            Runtime::Current().Scenes().LoadScene("A");
            log->push_back(Object::Find("FromA") ? "A-already" : "A-not-yet");
            SetEnabled(false);
        }
    };
    Object* trigger = Object::Create("Trigger");
    Ref<Object> rtrigger(trigger);
    trigger->AddComponent<Loader>()->log = &gLog;
    rt.Step(1);
    EXPECT_EQ(builtA, 1);
    EXPECT_NE(std::find(gLog.begin(), gLog.end(), "A-not-yet"), gLog.end());
    EXPECT_NE(Object::Find("FromA"), nullptr);
    EXPECT_FALSE(rtrigger); // the untitled scene was unloaded by the single load
    EXPECT_TRUE(rk);

    rt.Scenes().LoadScene(2, LoadMode::Additive);
    rt.Step(1);
    EXPECT_NE(Object::Find("FromA"), nullptr);
    EXPECT_NE(Object::Find("FromHUD"), nullptr);
    EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "A"); // additive loads keep the active scene

    rt.Scenes().UnloadScene("HUD");
    rt.Scenes().LoadScene("B");
    EXPECT_NE(Object::Find("FromHUD"), nullptr); // nothing happens before the scene step
    rt.Step(1);
    EXPECT_EQ(Object::Find("FromHUD"), nullptr);
    EXPECT_EQ(Object::Find("FromA"), nullptr);
    EXPECT_NE(Object::Find("FromB"), nullptr);
    EXPECT_TRUE(rk);
    EXPECT_NE(Object::Find("Keeper"), nullptr);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "a:destroyed"), 1);
}

TEST_F(RuntimeTest, UnknownSceneIsRefusedAndNothingIsUnloaded)
{
    Object::Create("Stays");
    rt.Scenes().LoadScene("Nowhere");
    rt.Step(1);
    EXPECT_NE(Object::Find("Stays"), nullptr);
}

TEST(RuntimeClock, SimulatedTimeDoesNotDriftOverALongRun)
{
    Runtime rt;
    rt.Step(30 * 60 * 60); // one simulated hour at 30 frames a second
    EXPECT_EQ(Time::frameCount, 108000);
    // Summed in float, 108,000 steps of 1/30 s would be off by far more than a microsecond.
    EXPECT_NEAR(Time::time, 3600.0, 1e-3);
    rt.StepSeconds(10.0);
    EXPECT_NEAR(Time::time, 3610.0, 1.0 / 30.0 + 1e-6);
}

TEST(RuntimeClock, TimeScaleSlowsScaledTimeOnly)
{
    Runtime rt;
    Time::timeScale = 0.5f;
    rt.Step(30);
    EXPECT_NEAR(Time::time, 0.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-6);
    Time::timeScale = 1.0f;
}

namespace
{
// Has hooks but no per-frame work: the frame loop may stop visiting it.
class Quiet : public Component
{
  public:
    int enabled = 0;

  protected:
    void OnEnabled() override { ++enabled; }
};
} // namespace

// Components without per-frame work leave the frame's walk; those with it keep ticking in
// creation order around them, and the quiet ones still get their other hooks and die cleanly.
TEST_F(RuntimeTest, QuietComponentsLeaveTheFrameWalkWithoutChangingTheOrder)
{
    Object* o = Object::Create("o");
    std::vector<Quiet*> quiet;
    for (int i = 0; i < 200; ++i)
    {
        quiet.push_back(o->AddComponent<Quiet>());
    }
    o->AddComponent<Probe>("a");
    for (int i = 0; i < 200; ++i)
    {
        quiet.push_back(o->AddComponent<Quiet>());
    }
    o->AddComponent<Probe>("b");
    rt.Step(3);
    gLog.clear();
    rt.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:tick", "b:tick", "a:late", "b:late"}));
    EXPECT_EQ(rt.ComponentCount(), 402u);

    // Their other hooks still come, and destroying them (or the object) is clean.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(quiet.front()->enabled, 2);
    Object::Destroy(quiet.front());
    rt.Step(1);
    EXPECT_EQ(rt.ComponentCount(), 401u);
    gLog.clear();
    rt.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:tick", "b:tick", "a:late", "b:late"}));
    Object::Destroy(o);
    rt.Step(1);
    EXPECT_EQ(rt.ComponentCount(), 0u);
}

// Objects shown, hidden and shown again during the walk keep the creation order: a component
// reached later in this frame's walk is visited, one already passed waits for the next frame, and
// one made during the walk starts next frame.
TEST_F(RuntimeTest, ActivityChangedDuringTheWalkKeepsCreationOrder)
{
    Object* oa = Object::Create("a");
    Probe* a = oa->AddComponent<Probe>("a");
    Object* ob = Object::Create("b");
    ob->SetActive(false);
    ob->AddComponent<Probe>("b");
    Object* oc = Object::Create("c");
    oc->AddComponent<Probe>("c");
    Object* od = Object::Create("d");
    Probe* d = od->AddComponent<Probe>("d");
    rt.Step(1);
    gLog.clear();
    bool once = true;
    a->onTick = [&]
    {
        if (!once)
        {
            return;
        }
        ob->SetActive(true);
        oc->SetActive(false);
        oa->AddComponent<Probe>("new");
    };
    d->onTick = [&]
    {
        if (once)
        {
            once = false;
            oc->SetActive(true);
        }
    };
    rt.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:tick", "b:enabled", "c:disabled", "new:created",
                                              "new:enabled", "b:first", "b:tick", "d:tick", "c:enabled",
                                              "a:late", "b:late", "c:late", "d:late"}));
    gLog.clear();
    rt.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:tick", "b:tick", "c:tick", "d:tick", "new:first", "new:tick",
                                              "a:late", "b:late", "c:late", "d:late", "new:late"}));
}

namespace
{
// A component with a second polymorphic base, which sits away from the component's own address.
struct Tagged
{
    virtual ~Tagged() = default;
    int tag = 7;
};
struct Mixed : Component, Tagged
{
};
template <int N> struct Kind : Component
{
};
template <int... N> void AddKinds(Object& o, std::integer_sequence<int, N...>)
{
    (o.AddComponent<Kind<N>>(), ...);
}
template <int... N> int FoundKinds(const Object& o, std::integer_sequence<int, N...>)
{
    return ((o.GetComponent<Kind<N>>() != nullptr && o.GetComponent<Tagged>() == nullptr ? 1 : 0) + ...);
}
} // namespace

// Lookups by type remember each class's answer. Fault: a remembered offset points into the wrong
// part of an object, or an answer for one class leaks to another once more classes were asked
// about than the table holds.
TEST_F(RuntimeTest, LookupsByTypeStayRightThroughSecondBasesAndManyClasses)
{
    Object* mixed = Object::Create("mixed");
    Mixed* m = mixed->AddComponent<Mixed>();
    Object* kinds = Object::Create("kinds");
    constexpr auto kCount = std::make_integer_sequence<int, 24>{};
    AddKinds(*kinds, kCount);
    for (int round = 0; round < 3; ++round)
    {
        Tagged* t = mixed->GetComponent<Tagged>();
        ASSERT_EQ(t, static_cast<Tagged*>(m));
        EXPECT_EQ(t->tag, 7);
        EXPECT_EQ(mixed->GetComponent<Mixed>(), m);
        EXPECT_EQ(mixed->GetComponent<Kind<0>>(), nullptr);
        EXPECT_EQ(FoundKinds(*kinds, kCount), 24) << "round " << round;
    }
}

// The walk holds what runs, not what the scene holds: components under inactive objects (a long
// list of hidden rows) and classes without ticks stay out of it, and come in when shown.
TEST_F(RuntimeTest, TheFrameWalkHoldsOnlyLiveComponentsWithFrameWork)
{
    Object::Create("ticking")->AddComponent<Probe>("t");
    Object* rows = Object::Create("rows");
    rows->SetActive(false);
    for (int i = 0; i < 300; ++i)
    {
        Object* row = Object::Create("row", rows);
        row->AddComponent<Probe>("row");
        row->AddComponent<Quiet>();
    }
    Object* quiet = Object::Create("quiet");
    for (int i = 0; i < 50; ++i)
    {
        quiet->AddComponent<Quiet>();
    }
    rt.Step(2);
    EXPECT_EQ(rt.FrameWalkSize(), 1u);
    EXPECT_EQ(rt.ComponentCount(), 651u);

    rows->SetActive(true);
    rt.Step(1);
    EXPECT_EQ(rt.FrameWalkSize(), 301u) << "the shown rows' quiet parts leave after their first frame";
    rows->SetActive(false);
    EXPECT_EQ(rt.FrameWalkSize(), 1u);
    rows->SetActive(true);
    EXPECT_EQ(rt.FrameWalkSize(), 301u) << "quiet parts once found never come back";
}

namespace
{
// Per-frame work in one of the two ticks only.
class OnlyTick : public Component
{
  public:
    explicit OnlyTick(std::string tag) : mTag(std::move(tag)) {}

  protected:
    void OnFirstFrame() override { gLog.push_back(mTag + ":first"); }
    void Tick() override { gLog.push_back(mTag + ":tick"); }

  private:
    std::string mTag;
};

class OnlyLate : public Component
{
  public:
    explicit OnlyLate(std::string tag) : mTag(std::move(tag)) {}

  protected:
    void OnFirstFrame() override { gLog.push_back(mTag + ":first"); }
    void LateTick() override { gLog.push_back(mTag + ":late"); }

  private:
    std::string mTag;
};
} // namespace

// A class with only one of the ticks still gets its first frame in the tick walk, and keeps its
// place in creation order in the walk it has work in, through hiding and showing.
TEST_F(RuntimeTest, ComponentsWithOneTickKeepTheirPlaceInTheOtherWalk)
{
    Object* o = Object::Create("o");
    o->AddComponent<OnlyTick>("t1");
    o->AddComponent<OnlyLate>("l1");
    o->AddComponent<Probe>("p");
    o->AddComponent<OnlyTick>("t2");
    o->AddComponent<OnlyLate>("l2");
    gLog.clear();
    rt.Step(1);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"t1:first", "t1:tick", "l1:first", "p:first", "p:tick", "t2:first",
                                        "t2:tick", "l2:first", "l1:late", "p:late", "l2:late"}));
    gLog.clear();
    rt.Step(1);
    const std::vector<std::string> frame{"t1:tick", "p:tick", "t2:tick", "l1:late", "p:late", "l2:late"};
    EXPECT_EQ(gLog, frame);
    EXPECT_EQ(rt.FrameWalkSize(), 5u);
    o->SetActive(false);
    EXPECT_EQ(rt.FrameWalkSize(), 0u);
    o->SetActive(true);
    gLog.clear();
    rt.Step(1);
    EXPECT_EQ(gLog, frame);
}

// Destroyed during the walk, a component (alone or with its object) is not visited again, though
// its hooks wait for the frame's removal step.
TEST_F(RuntimeTest, DestroyedDuringTheWalkIsNotVisitedAgain)
{
    Object* oa = Object::Create("a");
    Probe* a = oa->AddComponent<Probe>("a");
    Probe* b = Object::Create("b")->AddComponent<Probe>("b");
    Object* oc = Object::Create("c");
    oc->AddComponent<Probe>("c");
    rt.Step(1);
    bool once = true;
    a->onTick = [&]
    {
        if (once)
        {
            once = false;
            Object::Destroy(b);
            Object::Destroy(oc);
        }
    };
    gLog.clear();
    rt.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:tick", "a:late", "b:disabled", "b:destroyed", "c:disabled",
                                              "c:destroyed"}));
    EXPECT_EQ(rt.FrameWalkSize(), 1u);
}
