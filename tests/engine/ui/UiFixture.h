#pragma once

// A runtime with a portrait screen and helpers to build widget trees in a few lines.
#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

#include <string>

namespace uitest
{

struct RectSpec
{
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{};
    engine::Vector2 size{100.0f, 100.0f};
};

inline engine::Object* MakeRect(const std::string& name, engine::Object* parent, const RectSpec& spec = {})
{
    engine::Object* o = engine::Object::Create(name, parent);
    engine::RectTransform& rt = o->AddRect();
    rt.anchorMin = spec.anchorMin;
    rt.anchorMax = spec.anchorMax;
    rt.pivot = spec.pivot;
    rt.anchoredPosition = spec.position;
    rt.sizeDelta = spec.size;
    return o;
}

// A rectangle placed by its lower-left corner in a parent of known size (anchors at the parent's
// lower-left), the simplest way to put something at exact screen pixels.
inline engine::Object* MakeAt(const std::string& name, engine::Object* parent, engine::Rect r)
{
    return MakeRect(name, parent, {{0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height}});
}

inline engine::Object* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0)
{
    engine::Object* o = engine::Object::Create(name);
    o->AddRect();
    auto* c = o->AddComponent<engine::Canvas>();
    c->SetSortOrder(sortOrder);
    c->SyncToScreen();
    return o;
}

inline engine::Image* AddImage(engine::Object* o, engine::Color color = engine::Color::White())
{
    auto* img = o->AddComponent<engine::Image>();
    img->SetColor(color);
    return img;
}

inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected, float eps = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.width, expected.width, eps);
    EXPECT_NEAR(actual.height, expected.height, eps);
}

class UiTest : public ::testing::Test
{
  protected:
    UiTest()
    {
        engine::App::Reset();
        engine::TextMeasure::SetHooks({}, {});
    }
    ~UiTest() override { engine::App::Reset(); }

    engine::Object* HitAt(engine::Vector2 p) { return engine::EventSystem::Current().Raycast(p); }

    engine::Runtime rt;
};

} // namespace uitest
