// Rectangles from anchors and pivots, screen conversions, hit testing in draw order, canvas
// groups, masks and canvas sort order.
#include "UiFixture.h"

#include <functional>

using namespace engine;
using namespace uitest;

namespace
{

struct PlacementCase
{
    const char* name;
    RectSpec spec;
    Rect expected; // screen pixels inside a 400x200 parent at (100, 300)
};

class GeometryTest : public UiTest
{
};

} // namespace

// Catches wrong anchor spans, pivots applied with the wrong sign, offsets lost when stretched.
TEST_F(GeometryTest, RectanglesFollowAnchorsPivotsAndOffsets)
{
    const PlacementCase cases[] = {
        {"centred fixed size",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {40, 20}},
         {280, 390, 40, 20}},
        {"stretched with offsets",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}},
         {110, 320, 360, 140}},
        {"pivot at lower-left corner", {{0, 0}, {0, 0}, {0, 0}, {15, 25}, {50, 30}}, {115, 325, 50, 30}},
        {"pivot at upper-right, anchored top-right",
         {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 30}},
         {445, 465, 50, 30}},
        {"stretched horizontally only", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 40}}, {100, 460, 400, 40}},
    };
    Object* canvas = MakeCanvas();
    Object* parent = MakeAt("Parent", canvas, {100, 300, 400, 200});
    for (const PlacementCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* child = MakeRect(c.name, parent, c.spec);
        ExpectRect(WidgetSpace::ScreenRect(*child), c.expected);
        // The offsets written through the core's setters land on the same rectangle.
        const Rect inParent = child->RectInParent();
        EXPECT_NEAR(inParent.width, c.expected.width, 0.01f);
    }
}

// World positions and rectangles are remembered between questions. Catches one kept after a
// change at or above the object: a move, a rectangle written through a pointer handed out before
// the question, new anchors or size, a new parent, a scale; and one lost to deactivation.
TEST_F(GeometryTest, RememberedPlacesFollowChangesAboveThem)
{
    Object* canvas = MakeCanvas();
    Object* outer = MakeAt("Outer", canvas, {100, 200, 400, 300});
    Object* inner = MakeAt("Inner", outer, {20, 30, 200, 100});
    Object* leaf = MakeAt("Leaf", inner, {5, 5, 10, 10});
    Object* fill = MakeRect("Fill", inner, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Object* board = Object::Create("Board");
    Object* pawn = Object::Create("Pawn", board);
    pawn->SetLocalPosition({1, 2, 0});
    auto ask = [&]
    {
        (void)leaf->Position();
        (void)fill->LocalRect();
        (void)pawn->Position();
    };
    struct Change
    {
        const char* name;
        std::function<void()> act;
        Vector2 leaf;    // its world position (lower-left corner)
        float fillWidth; // the stretched child's width
        Vector2 pawn;
    };
    const Change changes[] = {
        {"nothing", [] {}, {125, 235}, 200, {1, 2}},
        {"ancestors moved",
         [&]
         {
             outer->SetLocalPosition(outer->LocalPosition() + Vector3{100, 0, 0});
             board->SetLocalPosition({10, 0, 0});
         },
         {225, 235},
         200,
         {11, 2}},
        {"an ancestor's rectangle written after a question",
         [&]
         {
             RectTransform* r = outer->Rect();
             ask();
             r->anchoredPosition.y += 50.0f;
         },
         {225, 285},
         200,
         {11, 2}},
        {"the parent resized after a question",
         [&]
         {
             RectTransform* r = inner->Rect();
             ask();
             r->sizeDelta.x = 300.0f;
         },
         {225, 285},
         300,
         {11, 2}},
        {"the parent anchored to the other corner",
         [&]
         {
             RectTransform* r = inner->Rect();
             r->anchorMin = {1, 1};
             r->anchorMax = {1, 1};
         },
         {625, 585},
         300,
         {11, 2}},
        {"reparented to the grandparent", [&] { leaf->SetParent(outer, false); }, {205, 255}, 300, {11, 2}},
        {"ancestors scaled",
         [&]
         {
             outer->SetLocalScale({2, 2, 1});
             board->SetLocalScale({2, 2, 1});
         },
         {210, 260},
         300,
         {12, 4}},
        {"scaled back",
         [&]
         {
             outer->SetLocalScale({1, 1, 1});
             board->SetLocalScale({1, 1, 1});
         },
         {205, 255},
         300,
         {11, 2}},
        {"deactivated",
         [&]
         {
             outer->SetActive(false);
             board->SetActive(false);
         },
         {205, 255},
         300,
         {11, 2}},
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        LayoutRebuilder::RebuildDirty(); // a layout point: rectangles handed out earlier are looked at
        ask();
        c.act();
        const Vector3 l = leaf->Position();
        EXPECT_NEAR(l.x, c.leaf.x, 0.01f);
        EXPECT_NEAR(l.y, c.leaf.y, 0.01f);
        EXPECT_NEAR(fill->LocalRect().width, c.fillWidth, 0.01f);
        const Vector3 p = pawn->Position();
        EXPECT_NEAR(p.x, c.pawn.x, 0.01f);
        EXPECT_NEAR(p.y, c.pawn.y, 0.01f);
    }
}

// Catches a canvas scaler that does not scale, or scales layout units and pixels the wrong way.
TEST_F(GeometryTest, CanvasScalerPutsLayoutInReferenceUnits)
{
    Object* canvasObject = MakeCanvas();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler->SetReferenceResolution({540, 960});
    scaler->SetMatchWidthOrHeight(0.0f);
    auto* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SyncToScreen();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
    ExpectRect(canvasObject->LocalRect(), {-270, -480, 540, 960});

    // A 100x50 box at the top-right corner of the reference layout covers 200x100 pixels there.
    Object* box = MakeRect("Box", canvasObject, {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 50}});
    ExpectRect(WidgetSpace::ScreenRect(*box), {880, 1820, 200, 100});
    // World positions are pixels for widgets on a root canvas.
    const Vector3 world = box->Position();
    EXPECT_NEAR(world.x, 1080.0f, 0.01f);
    EXPECT_NEAR(world.y, 1920.0f, 0.01f);

    // A wider screen with match-height keeps the height in reference units.
    ScreenInfo wide;
    wide.width = 1920;
    wide.height = 1080;
    App::SetScreen(wide);
    scaler->SetMatchWidthOrHeight(1.0f);
    LayoutRebuilder::RebuildDirty();
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1080.0f / 960.0f);
    EXPECT_NEAR(canvasObject->LocalRect().height, 960.0f, 0.01f);
    EXPECT_NEAR(canvasObject->LocalRect().width, 1920.0f / (1080.0f / 960.0f), 0.01f);
}

// Catches a scale remembered past a change of what it is worked out from.
TEST_F(GeometryTest, CanvasScalerFollowsEveryInputItsScaleDependsOn)
{
    struct Step
    {
        const char* name;
        Vector2 screen;
        Vector2 reference;
        float match;
        float scale;
    };
    const Step steps[] = {
        {"first look", {1080, 1920}, {540, 960}, 0.0f, 2.0f},
        {"same again", {1080, 1920}, {540, 960}, 0.0f, 2.0f},
        {"reference changed", {1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {"screen changed", {540, 960}, {1080, 1920}, 0.0f, 0.5f},
        {"match changed", {540, 1920}, {1080, 1920}, 1.0f, 1.0f},
        {"match back", {540, 1920}, {1080, 1920}, 0.0f, 0.5f},
    };
    Object* canvasObject = MakeCanvas();
    auto* scaler = canvasObject->AddComponent<CanvasScaler>();
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.name);
        scaler->SetReferenceResolution(s.reference);
        scaler->SetMatchWidthOrHeight(s.match);
        EXPECT_FLOAT_EQ(scaler->ScaleFor(s.screen), s.scale);
    }
}

// Catches conversions that disagree with each other or with the rectangles the hit test uses.
TEST_F(GeometryTest, ScreenLocalAndWorldConversionsRoundTrip)
{
    Object* canvas = MakeCanvas();
    Object* panel = MakeAt("Panel", canvas, {200, 400, 300, 300});
    Object* child = MakeRect("Child", panel, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 20}, {50, 50}});
    child->SetLocalScale({2, 2, 1});
    const Vector2 screen = WidgetSpace::LocalToScreen(*child, {5, 5});
    EXPECT_NEAR(screen.x, 200 + 150 + 10 + 10, 0.01f);
    EXPECT_NEAR(screen.y, 400 + 150 + 20 + 10, 0.01f);
    const Vector2 back = WidgetSpace::ScreenToLocal(*child, screen);
    EXPECT_NEAR(back.x, 5.0f, 0.01f);
    EXPECT_NEAR(back.y, 5.0f, 0.01f);
    const Vector2 viaWorld = WidgetSpace::WorldToScreen(child->TransformPoint({5, 5, 0}), child);
    EXPECT_NEAR(viaWorld.x, screen.x, 0.01f);
    EXPECT_NEAR(viaWorld.y, screen.y, 0.01f);
    ExpectRect(WidgetSpace::ScreenRect(*child), {360, 570, 100, 100});

    // A rotated widget is hit inside its turned rectangle, not its bounding box's corners.
    Object* turned = MakeAt("Turned", canvas, {600, 600, 200, 20});
    turned->Rect()->pivot = {0.5f, 0.5f};
    turned->Rect()->anchoredPosition = {700, 610};
    turned->SetLocalEulerAngles({0, 0, 90});
    AddImage(turned);
    EXPECT_EQ(HitAt({700, 690}), turned);
    EXPECT_EQ(HitAt({780, 610}), nullptr);
}

// Catches hit tests that ignore draw order, let a non-target block, or stop on a hidden object.
TEST_F(GeometryTest, HitTestFindsTheTopmostRaycastTargetInDrawOrder)
{
    Object* canvas = MakeCanvas();
    Object* back = MakeAt("Back", canvas, {0, 0, 1080, 1920});
    AddImage(back);
    Object* first = MakeAt("First", canvas, {100, 100, 200, 200});
    AddImage(first);
    Object* second = MakeAt("Second", canvas, {150, 150, 200, 200}); // later sibling: on top
    AddImage(second);
    Object* decoration = MakeAt("Decoration", second, {0, 0, 50, 50});
    AddImage(decoration)->SetRaycastTarget(false);
    Object* hidden = MakeAt("Hidden", canvas, {150, 150, 50, 50});
    AddImage(hidden);
    hidden->SetActive(false);

    EXPECT_EQ(HitAt({120, 120}), first);
    EXPECT_EQ(HitAt({160, 160}), second); // decoration takes no taps, hidden is inactive
    EXPECT_EQ(HitAt({320, 320}), second);
    EXPECT_EQ(HitAt({900, 900}), back);
    EXPECT_EQ(HitAt({-5, 10}), nullptr);

    const std::vector<Object*> all = EventSystem::Current().RaycastAll({160, 160});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], second);
    EXPECT_EQ(all[1], first);
    EXPECT_EQ(all[2], back);
}

// Catches a canvas group whose switch is ignored, or one that stops rays when told not to.
TEST_F(GeometryTest, CanvasGroupsDecideWhetherTapsGoThrough)
{
    Object* canvas = MakeCanvas();
    Object* below = MakeAt("Below", canvas, {0, 0, 500, 500});
    AddImage(below);
    Object* overlay = MakeAt("Overlay", canvas, {0, 0, 500, 500});
    auto* group = overlay->AddComponent<CanvasGroup>();
    Object* cover = MakeAt("Cover", overlay, {0, 0, 500, 500});
    AddImage(cover);

    group->SetAlpha(0.0f); // invisible still blocks
    EXPECT_EQ(HitAt({250, 250}), cover);
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitAt({250, 250}), below);

    // A nested group that ignores its parents blocks again.
    auto* inner = cover->AddComponent<CanvasGroup>();
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitAt({250, 250}), cover);

    // The draw list multiplies alphas down the tree.
    group->SetAlpha(0.5f);
    inner->SetIgnoreParentGroups(false);
    inner->SetAlpha(0.5f);
    for (const DrawItem& item : DrawList::Build())
    {
        if (item.object == cover)
        {
            EXPECT_FLOAT_EQ(item.color.a, 0.25f);
        }
    }
}

// Catches a mask that clips drawing but not taps (a hidden row taking a tap outside the list).
TEST_F(GeometryTest, MaskClipsHitsToItsRectangle)
{
    Object* canvas = MakeCanvas();
    Object* behind = MakeAt("Behind", canvas, {0, 0, 1080, 1920});
    AddImage(behind);
    Object* viewport = MakeAt("Viewport", canvas, {100, 100, 200, 200});
    viewport->AddComponent<Mask>();
    AddImage(viewport);
    Object* row = MakeAt("Row", viewport, {0, 150, 200, 200}); // sticks out above the mask
    AddImage(row);

    EXPECT_EQ(HitAt({150, 280}), row);    // inside both
    EXPECT_EQ(HitAt({150, 380}), behind); // inside the row, outside the mask
    for (const DrawItem& item : DrawList::Build())
    {
        if (item.object == row)
        {
            EXPECT_TRUE(item.clipped);
            ExpectRect(item.clipRect, {100, 100, 200, 200});
        }
    }

    // Nested masks clip to their overlap.
    Object* inner = MakeAt("Inner", row, {0, 0, 100, 300});
    inner->AddComponent<Mask>();
    Object* cell = MakeAt("Cell", inner, {0, 0, 200, 200});
    AddImage(cell);
    EXPECT_EQ(HitAt({150, 260}), cell);
    EXPECT_EQ(HitAt({250, 260}), row); // right of the inner mask
}

// Catches canvases drawn in creation order whatever their sort order, or sorted unstably.
TEST_F(GeometryTest, CanvasesDrawAndHitBySortOrderThenCreation)
{
    Object* popup = MakeCanvas("Popup", 10);
    Object* popupImage = MakeAt("Image", popup, {0, 0, 300, 300});
    AddImage(popupImage);
    Object* hud = MakeCanvas("Hud", 0);
    Object* hudImage = MakeAt("Image", hud, {0, 0, 300, 300});
    AddImage(hudImage);
    Object* hud2 = MakeCanvas("Hud2", 0);
    Object* hud2Image = MakeAt("Image", hud2, {0, 0, 300, 300});
    AddImage(hud2Image);

    EXPECT_EQ(HitAt({10, 10}), popupImage);
    std::vector<Object*> order;
    for (const DrawItem& item : DrawList::Build())
    {
        order.push_back(item.object);
    }
    EXPECT_EQ(order, (std::vector<Object*>{hudImage, hud2Image, popupImage}));

    popup->GetComponent<Canvas>()->SetSortOrder(-1);
    EXPECT_EQ(HitAt({10, 10}), hud2Image);

    // A nested canvas that overrides sorting leaves its parent's order.
    Object* nested = MakeAt("Nested", hud, {0, 0, 300, 300});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortOrder(20);
    Object* nestedImage = MakeAt("Image", nested, {0, 0, 300, 300});
    AddImage(nestedImage);
    EXPECT_EQ(HitAt({10, 10}), nestedImage);
    nestedCanvas->SetOverrideSorting(false);
    EXPECT_EQ(HitAt({10, 10}), hud2Image);
}
