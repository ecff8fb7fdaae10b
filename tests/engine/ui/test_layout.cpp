// Layout groups, layout elements, content size fitters, and when layout runs.
#include "UiFixture.h"

#include "engine/SceneLoader.h"

#include <functional>

using namespace engine;
using namespace uitest;

namespace
{

class LayoutTest : public UiTest
{
  protected:
    // A 400x300 box with its lower-left corner at (100, 100).
    Object* MakeBox()
    {
        canvas = MakeCanvas();
        return MakeAt("Box", canvas, {100, 100, 400, 300});
    }
    Object* Sized(const std::string& name, Object* parent, float prefW, float prefH, float flexW = -1.0f)
    {
        Object* o = MakeRect(name, parent);
        auto* e = o->AddComponent<LayoutElement>();
        e->SetPreferredWidth(prefW);
        e->SetPreferredHeight(prefH);
        e->SetFlexibleWidth(flexW);
        return o;
    }
    Rect Screen(const Object* o) { return WidgetSpace::ScreenRect(*o); }

    Object* canvas = nullptr;
};

} // namespace

// Catches padding or spacing applied twice or not at all, and flexible space shared unevenly.
TEST_F(LayoutTest, HorizontalGroupWithPaddingSpacingAndForceExpand)
{
    Object* box = MakeBox();
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->SetPadding({10, 20, 30, 40});
    group->SetSpacing(5);
    group->SetControlChildSize(true, true);
    group->SetChildForceExpand(false, true);
    Object* a = Sized("A", box, 100, 50);
    Object* b = Sized("B", box, 60, 50, 1.0f); // takes the spare width
    Object* c = Sized("C", box, 40, 50);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*box);

    // Inner width 370 = 100 + 5 + w + 5 + 40, so B grows to 220; heights fill 300 - 70.
    ExpectRect(Screen(a), {110, 140, 100, 230});
    ExpectRect(Screen(b), {215, 140, 220, 230});
    ExpectRect(Screen(c), {440, 140, 40, 230});
    EXPECT_FLOAT_EQ(group->PreferredSize(0), 10 + 100 + 5 + 60 + 5 + 40 + 20);
}

// Catches alignment that ignores the free space, or reads rows from the bottom.
TEST_F(LayoutTest, VerticalGroupAlignsContentThatDoesNotFill)
{
    struct Case
    {
        Alignment alignment;
        Rect first;
    };
    const Case cases[] = {
        {Alignment::UpperLeft, {100, 350, 100, 50}},
        {Alignment::MiddleCenter, {250, 250, 100, 50}},
        {Alignment::LowerRight, {400, 150, 100, 50}},
    };
    Object* box = MakeBox();
    auto* group = box->AddComponent<VerticalLayoutGroup>();
    group->SetControlChildSize(true, true);
    group->SetChildForceExpand(false, false);
    Object* first = Sized("First", box, 100, 50);
    Object* second = Sized("Second", box, 100, 50);
    Object* skipped = Sized("Skipped", box, 100, 500);
    skipped->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        group->SetChildAlignment(c.alignment);
        LayoutRebuilder::RebuildDirty();
        ExpectRect(Screen(first), c.first);
        ExpectRect(Screen(second), {c.first.x, c.first.y - 50, 100, 50});
    }
    EXPECT_FLOAT_EQ(group->PreferredSize(1), 100.0f); // the ignored child adds nothing
}

// Catches a group that resizes children it was told only to place.
TEST_F(LayoutTest, GroupWithoutSizeControlOnlyPositions)
{
    Object* box = MakeBox();
    auto* group = box->AddComponent<HorizontalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildForceExpand(false, false);
    Object* a = MakeRect("A", box, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {30, 40}});
    Object* b = MakeRect("B", box, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 60}});
    LayoutRebuilder::RebuildDirty();
    ExpectRect(Screen(a), {100, 360, 30, 40});
    ExpectRect(Screen(b), {140, 340, 50, 60});
}

// Catches grids that count columns wrongly or start from the wrong corner.
TEST_F(LayoutTest, GridPlacesCellsByConstraintAndCorner)
{
    Object* box = MakeBox();
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({50, 40});
    grid->SetSpacing({10, 5});
    grid->SetPadding({5, 0, 5, 0});
    std::vector<Object*> cells;
    for (int i = 0; i < 5; ++i)
    {
        cells.push_back(MakeRect("Cell" + std::to_string(i), box));
    }
    // Flexible: as many columns as fit in 400 - 5: six, so one row.
    LayoutRebuilder::RebuildDirty();
    ExpectRect(Screen(cells[4]), {100 + 5 + 4 * 60, 400 - 5 - 40, 50, 40});

    grid->SetConstraint(GridConstraint::FixedColumnCount, 2);
    LayoutRebuilder::RebuildDirty();
    ExpectRect(Screen(cells[0]), {105, 355, 50, 40});
    ExpectRect(Screen(cells[1]), {165, 355, 50, 40});
    ExpectRect(Screen(cells[2]), {105, 310, 50, 40});
    ExpectRect(Screen(cells[4]), {105, 265, 50, 40});
    EXPECT_FLOAT_EQ(grid->PreferredSize(0), 5 + 50 + 10 + 50);
    EXPECT_FLOAT_EQ(grid->PreferredSize(1), 5 + 3 * 45 - 5);

    grid->SetStartCorner(GridCorner::LowerRight);
    LayoutRebuilder::RebuildDirty();
    // Filling leftwards from the bottom-right: the odd cell starts the top row, on the right.
    ExpectRect(Screen(cells[0]), {165, 265, 50, 40});
    ExpectRect(Screen(cells[1]), {105, 265, 50, 40});
    ExpectRect(Screen(cells[4]), {165, 355, 50, 40});
}

// Catches tables whose columns follow the first row only, or rows that ignore the minimum.
TEST_F(LayoutTest, TableSizesColumnsAndRowsFromTheirCells)
{
    Object* box = MakeBox();
    auto* table = box->AddComponent<TableLayoutGroup>();
    table->SetColumnCount(3);
    table->SetColumnSpacing(4);
    table->SetRowSpacing(2);
    table->SetMinimumRowHeight(30);
    table->SetPadding({6, 0, 8, 0});
    const float sizes[6][2] = {{40, 10}, {20, 50}, {10, 10}, {70, 20}, {10, 10}, {30, 10}};
    std::vector<Object*> cells;
    for (int i = 0; i < 6; ++i)
    {
        cells.push_back(Sized("Cell" + std::to_string(i), box, sizes[i][0], sizes[i][1]));
    }
    LayoutRebuilder::RebuildDirty();
    EXPECT_EQ(table->ComputedColumnWidths(), (std::vector<float>{70, 20, 30}));
    EXPECT_EQ(table->ComputedRowHeights(), (std::vector<float>{50, 30}));
    // Rows from the top: the first at y = 400 - 8 - 50; every cell fills its slot.
    ExpectRect(Screen(cells[0]), {106, 342, 70, 50});
    ExpectRect(Screen(cells[1]), {180, 342, 20, 50});
    ExpectRect(Screen(cells[5]), {204, 310, 30, 30});
    EXPECT_FLOAT_EQ(table->PreferredSize(0), 6 + 70 + 4 + 20 + 4 + 30);
    EXPECT_FLOAT_EQ(table->PreferredSize(1), 8 + 50 + 2 + 30);

    // Given widths win over the cells; a zero keeps the cell-driven width.
    table->SetColumnWidths({100, 0, 15});
    LayoutRebuilder::RebuildDirty();
    EXPECT_EQ(table->ComputedColumnWidths(), (std::vector<float>{100, 20, 15}));
    ExpectRect(Screen(cells[2]), {106 + 100 + 4 + 20 + 4, 342, 15, 50});

    // Wrapped text is measured at its column's width: a long label grows its row.
    Object* text = MakeRect("Text", box);
    auto* label = text->AddComponent<Label>();
    label->SetFontSize(10);
    label->SetText("aaaa bbbb cccc"); // 5 units a character, 20 per word
    table->SetColumnWidths({25, 0, 15});
    LayoutRebuilder::RebuildDirty();
    EXPECT_FLOAT_EQ(table->ComputedRowHeights()[2], 36.0f); // three lines of 12
}

// Catches fitters that size from stale children, or that fight the group they sit on.
TEST_F(LayoutTest, ContentSizeFitterTakesPreferredOrMinimumSize)
{
    Object* box = MakeBox();
    Object* list = MakeRect("List", box, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 10}});
    auto* group = list->AddComponent<VerticalLayoutGroup>();
    group->SetControlChildSize(true, true);
    group->SetChildForceExpand(true, false);
    group->SetSpacing(10);
    auto* fitter = list->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 3; ++i)
    {
        Sized("Row" + std::to_string(i), list, 50, 40);
    }
    LayoutRebuilder::RebuildDirty();
    ExpectRect(Screen(list), {100, 400 - 140, 400, 140});

    // A row added later grows the list at the next layout point.
    Sized("Row3", list, 50, 40);
    rt.Step(1);
    EXPECT_NEAR(Screen(list).height, 190.0f, 0.01f);

    fitter->SetVerticalFit(FitMode::MinSize);
    list->GetComponent<VerticalLayoutGroup>()->SetPadding({0, 0, 3, 0});
    LayoutRebuilder::RebuildDirty();
    EXPECT_NEAR(Screen(list).height, 3.0f + 3 * 10, 0.01f); // children have no minimum height

    // A label sized by its text.
    Object* caption = MakeRect("Caption", box);
    auto* label = caption->AddComponent<Label>();
    label->SetFontSize(20);
    label->SetText("<b>Hello</b> you");
    auto* labelFitter = caption->AddComponent<ContentSizeFitter>();
    labelFitter->SetHorizontalFit(FitMode::PreferredSize);
    labelFitter->SetVerticalFit(FitMode::PreferredSize);
    rt.Step(1);
    EXPECT_NEAR(caption->LocalRect().width, 9 * 10.0f, 0.01f);
    EXPECT_NEAR(caption->LocalRect().height, 24.0f, 0.01f);
}

// Catches layout that never runs without an explicit rebuild, runs on idle frames, or misses
// changes made behind its back (reparenting, deactivating a plain child).
TEST_F(LayoutTest, LayoutRunsLazilyAtTheFrameEndAndBeforeHitTests)
{
    Object* box = MakeBox();
    auto* group = box->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpand(false, false);
    Object* a = MakeRect("A", box, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    AddImage(a);
    rt.Step(1);
    ExpectRect(Screen(a), {100, 350, 100, 50});

    const std::size_t before = LayoutRebuilder::RebuildCount();
    rt.Step(10);
    EXPECT_EQ(LayoutRebuilder::RebuildCount(), before) << "idle frames must not lay anything out";

    // A plain child (no components) moved in from elsewhere is noticed by the group.
    Object* plain = MakeRect("Plain", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 30}});
    plain->SetParent(box);
    plain->SetAsFirstSibling();
    AddImage(plain)->SetRaycastTarget(true);
    // Before any frame ends, a hit test lays out first.
    EXPECT_EQ(HitAt({150, 385}), plain);
    ExpectRect(Screen(a), {100, 320, 100, 50});
    plain->SetActive(false);
    rt.Step(1);
    ExpectRect(Screen(a), {100, 350, 100, 50});
    EXPECT_GT(LayoutRebuilder::RebuildCount(), before);

    // Destroyed children leave at the end of the frame and the group closes the gap then.
    Object* b = MakeRect("B", box, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
    rt.Step(1);
    Object::Destroy(a);
    rt.Step(1);
    ExpectRect(Screen(b), {100, 350, 100, 50});
}

namespace
{
// A change no component hears of, and where it must leave a widget once the frame ends.
struct UnseenChange
{
    const char* name;
    // Makes the change inside the group's setting; returns the widget to look at.
    std::function<Object*(Object* canvas, Object* outer, Object* box, Object* plain, Object* shown)> change;
    Rect expected;
};
} // namespace

// Catches a layout that waits for a component's hook: rectangles, children lists and parents
// changed by hand must still reach the group at the next layout point, while idle frames poll no
// group at all.
TEST_F(LayoutTest, ChangesNoComponentHearsOfStillReachTheGroup)
{
    const UnseenChange cases[] = {
        {"an ancestor grows through its rectangle",
         [](Object*, Object* outer, Object*, Object*, Object* shown)
         {
             outer->Rect()->sizeDelta.y += 100.0f;
             return shown;
         },
         {100, 130, 100, 50}},
        {"the group's own anchors change",
         [](Object*, Object*, Object* box, Object*, Object* shown)
         {
             box->AddRect().anchorMax = {1.0f, 0.5f};
             return shown;
         },
         {100, 130, 100, 50}},
        {"a plain child is moved first",
         [](Object*, Object*, Object*, Object* plain, Object* shown)
         {
             plain->SetAsFirstSibling();
             return shown;
         },
         {100, 100, 100, 50}},
        {"a plain child is destroyed",
         [](Object*, Object*, Object*, Object* plain, Object* shown)
         {
             Object::Destroy(plain);
             return shown;
         },
         {100, 100, 100, 50}},
        {"a plain child moves to another parent",
         [](Object* canvas, Object*, Object*, Object* plain, Object* shown)
         {
             plain->SetParent(canvas);
             return shown;
         },
         {100, 100, 100, 50}},
        {"the group moves to a larger parent",
         [](Object* canvas, Object*, Object* box, Object*, Object* shown)
         {
             box->SetParent(canvas);
             return shown;
         },
         {0, 30, 100, 50}},
        {"a plain child is made in the group",
         [](Object*, Object*, Object* box, Object*, Object* shown)
         {
             MakeRect("Made", box, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 20}});
             return shown;
         },
         {100, 150, 100, 50}},
        {"a plain template is instantiated in the group",
         [](Object* canvas, Object*, Object* box, Object*, Object* shown)
         {
             Object* templ = MakeRect("Template", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {7, 7}, {100, 20}});
             Object::Instantiate(*templ, box);
             return shown;
         },
         {100, 150, 100, 50}},
        {"a plain scene file is loaded into the group",
         [](Object*, Object*, Object* box, Object*, Object* shown)
         {
             const SceneLoadResult loaded = SceneLoader().LoadText(
                 "Loaded", R"({"name": "Loaded", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0],
                                                         "sizeDelta": [100, 20]}})",
                 box);
             EXPECT_TRUE(loaded.Ok()) << loaded.Describe();
             return shown;
         },
         {100, 150, 100, 50}},
        // Last: the group stays behind under its new parent.
        {"the group moves to another parent, which then grows",
         [](Object* canvas, Object*, Object* box, Object*, Object* shown)
         {
             Object* other = MakeAt("Other", canvas, {0, 0, 400, 300});
             box->SetParent(other);
             LayoutRebuilder::RebuildDirty();
             other->Rect()->sizeDelta.y += 100.0f;
             return shown;
         },
         {0, 30, 100, 50}},
    };
    canvas = MakeCanvas();
    for (const UnseenChange& c : cases)
    {
        SCOPED_TRACE(c.name);
        Object* outer = MakeAt("Outer", canvas, {100, 100, 400, 300});
        Object* box = MakeRect("Box", outer, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        auto* group = box->AddComponent<VerticalLayoutGroup>();
        group->SetChildForceExpand(false, false);
        // Bottom-aligned: children keep their place only if the group lays them out again.
        group->SetChildAlignment(Alignment::LowerLeft);
        Object* shown = MakeRect("Shown", box, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 50}});
        AddImage(shown);
        Object* plain = MakeRect("Plain", box, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {100, 30}});
        rt.Step(1);
        ExpectRect(Screen(shown), {100, 130, 100, 50});
        const std::size_t before = LayoutRebuilder::RebuildCount();
        rt.Step(3);
        EXPECT_EQ(LayoutRebuilder::RebuildCount(), before) << "idle frames must not lay anything out";

        Object* look = c.change(canvas, outer, box, plain, shown);
        rt.Step(1);
        ExpectRect(Screen(look), c.expected);
        Object::Destroy(outer);
        rt.Step(1);
    }
}

// A look at which sizes changed is asked once per layout group, and the groups share ancestors.
// Catches an answer kept from one look and given in a later one, and a sibling branch reported
// changed because a cousin's ancestor was.
TEST_F(LayoutTest, SizeChangesAnswerForTheLookThatFoundThem)
{
    canvas = MakeCanvas();
    Object* outerA = MakeAt("OuterA", canvas, {0, 0, 400, 300});
    Object* groupA = MakeAt("GroupA", MakeAt("MiddleA", outerA, {0, 0, 200, 100}), {0, 0, 100, 50});
    Object* outerB = MakeAt("OuterB", canvas, {0, 0, 400, 300});
    Object* groupB = MakeAt("GroupB", MakeAt("MiddleB", outerB, {0, 0, 200, 100}), {0, 0, 100, 50});
    // Stamps far from the ones the frame loop uses.
    const std::uint64_t first = UINT64_MAX - 100;
    Object::TakeLayoutChanges(first);

    outerA->Rect()->sizeDelta.x += 10.0f;
    const std::uint64_t look1 = first + 1;
    EXPECT_NE(Object::TakeLayoutChanges(look1) & Object::kSizesChanged, 0);
    EXPECT_TRUE(groupA->SizeChangedAt(look1));
    EXPECT_FALSE(groupB->SizeChangedAt(look1));
    EXPECT_FALSE(canvas->SizeChangedAt(look1));
    EXPECT_TRUE(groupA->SizeChangedAt(look1)) << "asked again in the same look";

    outerB->Rect()->sizeDelta.x += 10.0f;
    const std::uint64_t look2 = first + 2;
    Object::TakeLayoutChanges(look2);
    EXPECT_FALSE(groupA->SizeChangedAt(look2));
    EXPECT_TRUE(groupB->SizeChangedAt(look2));

    const std::uint64_t look3 = first + 3;
    EXPECT_EQ(Object::TakeLayoutChanges(look3) & Object::kSizesChanged, 0);
    EXPECT_FALSE(groupA->SizeChangedAt(look3));
    EXPECT_FALSE(groupB->SizeChangedAt(look3));
}
