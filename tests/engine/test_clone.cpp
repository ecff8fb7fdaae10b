// Cloning a tree: references inside it point at the copies, whatever the place of the referred
// class's component part, and a copy that is not of its original's class reads as absent.
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Puts the component part of Offset at a distance from its start.
struct Padding
{
    virtual ~Padding() = default;
    double pad[3] = {1.0, 2.0, 3.0};
};

struct Offset : Padding, Cloneable<Offset>
{
    int value = 7;
};

struct Plain : Cloneable<Plain>
{
};

// Clones as its base, so its copy is a Plain.
struct ClonesAsBase : Plain
{
};

struct Pointers : Cloneable<Pointers>
{
    Ref<Offset> offset;
    Offset* offsetRaw = nullptr;
    Ref<Plain> plain;
    Ref<ClonesAsBase> asBase;
    Ref<Object> outside;
    void OnCloned(const CloneMap& map) override
    {
        offset = map.Remap(offset);
        offsetRaw = map.Remap(offsetRaw);
        plain = map.Remap(plain);
        asBase = map.Remap(asBase);
        outside = map.Remap(outside);
    }
};

TEST(Clone, ReferencesInsideTheTreePointAtTheCopies)
{
    Runtime rt;
    Object* elsewhere = Object::Create("Elsewhere");
    Object* templ = Object::Create("Template");
    Object* a = Object::Create("A", templ);
    Object* b = Object::Create("B", a);
    auto* offset = b->AddComponent<Offset>();
    auto* plain = a->AddComponent<Plain>();
    auto* asBase = b->AddComponent<ClonesAsBase>();
    auto* pointers = templ->AddComponent<Pointers>();
    pointers->offset = offset;
    pointers->offsetRaw = offset;
    pointers->plain = plain;
    pointers->asBase = asBase;
    pointers->outside = elsewhere;

    Object* copy = Object::Instantiate(*templ);
    auto* copied = copy->GetComponent<Pointers>();
    ASSERT_NE(copied, nullptr);
    auto* copiedOffset = copy->FindChild("A/B")->GetComponent<Offset>();
    ASSERT_NE(copiedOffset, nullptr);
    EXPECT_NE(copiedOffset, offset);
    EXPECT_EQ(copied->offset.Get(), copiedOffset);
    EXPECT_EQ(copied->offsetRaw, copiedOffset);
    EXPECT_EQ(copied->offsetRaw->value, 7);
    EXPECT_EQ(copied->offsetRaw->pad[2], 3.0);
    EXPECT_EQ(copied->plain.Get(), copy->FindChild("A")->GetComponent<Plain>());
    // Its copy is a Plain: the reference cannot name it as the class it wants.
    EXPECT_EQ(copied->asBase.Get(), nullptr);
    EXPECT_EQ(copied->outside.Get(), elsewhere);
    // The original's references are untouched.
    EXPECT_EQ(pointers->offset.Get(), offset);
    EXPECT_EQ(pointers->asBase.Get(), asBase);
}
} // namespace
