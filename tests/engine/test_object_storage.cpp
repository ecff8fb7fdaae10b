// Objects and components of any size, over-aligned ones among them, get storage of their own at
// their alignment and keep their values while others of the same sizes come and go.
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace engine;

namespace
{
// A component with N payload bytes, all set to one value, so that any overlap with another
// component's storage shows up as a foreign byte. Each N is a type of its own, which lets one
// object carry several sizes.
template <std::size_t N> struct Sized : Component
{
    unsigned char bytes[N];
    explicit Sized(unsigned char fill)
    {
        for (auto& b : bytes)
        {
            b = fill;
        }
    }
    bool Holds(unsigned char fill) const
    {
        for (auto b : bytes)
        {
            if (b != fill)
            {
                return false;
            }
        }
        return true;
    }
};

// The 64-byte alignment is stricter than that of std::max_align_t on common platforms, so ordinary
// allocation would not guarantee it.
struct alignas(64) Wide : Component
{
    float lanes[16] = {};
};

struct Item
{
    Object* object;
    unsigned char fill;
    Sized<1>* tiny;
    Sized<200>* middle;
    Sized<1000>* nearLimit;
    Sized<5000>* large;
    Wide* wide;
};

Item Make(Object* parent, unsigned char fill)
{
    Object* o = Object::Create("Item", parent);
    // Braces evaluate their elements from left to right, so the components are added in the order
    // of Item's fields.
    return {o,
            fill,
            o->AddComponent<Sized<1>>(fill),
            o->AddComponent<Sized<200>>(fill),
            o->AddComponent<Sized<1000>>(fill),
            o->AddComponent<Sized<5000>>(fill),
            o->AddComponent<Wide>()};
}

TEST(ObjectStorage, EverySizeKeepsItsValuesAndAlignmentWhileOthersComeAndGo)
{
    Runtime rt;
    Object* holder = Object::Create("Holder");
    std::vector<Item> items;
    // Four rounds of 40 use the fills 1 to 160, which fit an unsigned char without wrapping, so no
    // two items share a value.
    unsigned char next = 1;
    for (int round = 0; round < 4; ++round)
    {
        for (int i = 0; i < 40; ++i)
        {
            items.push_back(Make(holder, next++));
        }
        // Every other item goes, and the next round's take their places.
        std::vector<Item> kept;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            if (i % 2 == 0)
            {
                Object::Destroy(items[i].object);
            }
            else
            {
                kept.push_back(items[i]);
            }
        }
        // The step runs after the destroy calls and before the checks, so the survivors are
        // examined once it has dealt with the destroyed items. They number 20, 30, 35 and 37 after
        // the four rounds.
        rt.Step(1);
        items = kept;
        for (const Item& item : items)
        {
            EXPECT_TRUE(item.tiny->Holds(item.fill) && item.middle->Holds(item.fill) &&
                        item.nearLimit->Holds(item.fill) && item.large->Holds(item.fill))
                << "round " << round << ", fill " << int(item.fill);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(item.wide) % alignof(Wide), 0u);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(item.object) % alignof(std::max_align_t), 0u);
            // Lookup by type must tell Sized<1000> from the other sizes on the same object.
            EXPECT_EQ(item.object->GetComponent<Sized<1000>>(), item.nearLimit);
        }
    }
}
} // namespace
