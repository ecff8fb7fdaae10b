// A canvas remembers between layout points whether it is a root and which scaler it has: what it
// remembered must give way when a scaler comes, goes or is switched, and when the canvas is put
// under another canvas or taken out again.
#include "UiFixture.h"

#include <functional>

using namespace engine;
using namespace uitest;

namespace
{
class CanvasSyncTest : public UiTest
{
};
} // namespace

// Catches a root status or scaler kept past a change of the tree or of the components.
TEST_F(CanvasSyncTest, RememberedRootAndScalerFollowTheTree)
{
    Object* inner = MakeCanvas("Inner");
    Object* outer = MakeCanvas("Outer");
    CanvasScaler* scaler = nullptr;
    auto screen = [](int width, int height)
    {
        ScreenInfo s;
        s.width = width;
        s.height = height;
        App::SetScreen(s);
    };
    struct Step
    {
        const char* name;
        std::function<void()> act;
        float innerScale; // the inner canvas's own scale after the next layout point
    };
    // A root canvas follows the screen; one inside another is left alone, so a nested canvas
    // keeps the scale it had when the screen changes.
    const Step steps[] = {
        {"no scaler", [] {}, 1.0f},
        {"scaler added",
         [&]
         {
             scaler = inner->AddComponent<CanvasScaler>();
             scaler->SetReferenceResolution({540, 960});
         },
         2.0f},
        {"scaler switched off", [&] { scaler->SetEnabled(false); }, 1.0f},
        {"scaler switched on", [&] { scaler->SetEnabled(true); }, 2.0f},
        {"moved under another canvas, screen halved",
         [&]
         {
             inner->SetParent(outer, false);
             screen(540, 960);
         },
         2.0f},
        {"outer canvas switched off", [&] { outer->GetComponent<Canvas>()->SetEnabled(false); }, 1.0f},
        {"outer canvas back on, screen restored",
         [&]
         {
             outer->GetComponent<Canvas>()->SetEnabled(true);
             screen(1080, 1920);
         },
         1.0f},
        {"moved back to the root", [&] { inner->SetParent(nullptr, false); }, 2.0f},
        {"moved under another canvas and scaled there",
         [&]
         {
             inner->SetParent(outer, false);
             inner->SetLocalScale({0.5f, 0.5f, 1.0f});
         },
         0.5f},
        // The screen and scaler are what the canvas last applied, but its scale is not.
        {"moved back to the root, screen unchanged", [&] { inner->SetParent(nullptr, false); }, 2.0f},
        {"scaler destroyed",
         [&]
         {
             Object::Destroy(scaler);
             rt.Step(1);
         },
         1.0f},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        s.act();
        LayoutRebuilder::RebuildDirty();
        EXPECT_FLOAT_EQ(inner->LocalScale().x, s.innerScale);
    }
}
