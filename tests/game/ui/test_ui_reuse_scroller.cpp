// The recycling list: content length, cells bound by the visible area, recycling as the view
// scrolls, the four layouts, and steps of no length.
#include "test_ui_fixture.h"

#include "ui/ReuseScroller.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

using uitest::Bench;

namespace
{

// Records the last item bound to the cell, so a test can read back what the list put there. The
// text stays until the next UpdateContent, which means a hidden cell may still hold an old item;
// readers have to check that the cell is active as well.
class RowCell : public engine::Cloneable<RowCell, ReuseScroller::BaseCell<std::string>>
{
  public:
    std::string shown;
    void UpdateContent(const std::string& item) override { shown = item; }
};

// Re-exports CellsHeadEdge so the layout test can call it on the list and compare the first cell's
// edge with the list start.
class NameList : public ReuseScroller::BaseController<std::string>
{
  public:
    using BaseController::CellsHeadEdge;
};

// Builds a scroll view, its content and an inactive row template, then puts the list on the same
// object as the ScrollRect. Tests feed items with CellData and run a frame through the inherited
// runtime before reading which cells are bound.
struct ListScene : Bench
{
    ListScene(ReuseScroller::Direction direction, bool reverse, float cellSize = 200.0f, float gap = 20.0f,
              engine::Vector2 view = {1000, 500})
    {
        listObject = Widget("List", view);
        scroll = listObject->AddComponent<engine::ScrollRect>();
        // Created with no size of its own; the tests then read the length the list has given it.
        content = Widget("Content", {0, 0}, listObject);
        scroll->SetContent(content);
        scroll->SetHorizontal(direction == ReuseScroller::Direction::Horizontal);
        scroll->SetVertical(direction == ReuseScroller::Direction::Vertical);
        // Content may rest beyond its ends without being pulled back, which the overscroll test
        // needs when it places the content outside the normal range.
        scroll->SetMovement(engine::MovementType::Unrestricted);
        templ = Widget("Row", {cellSize, cellSize});
        // The template is hidden so that it does not count as a row itself; only entries in the
        // list's own cells are inspected by the tests.
        templ->SetActive(false);
        templ->AddComponent<RowCell>();
        // The settings are written in a constructor so they hold from the moment the component
        // exists. Tests check the content's pivot and anchors straight after the scene is built,
        // before any CellData call, so setting the direction afterwards would be too late.
        struct SceneList : NameList
        {
            SceneList(ReuseScroller::Direction d, bool r, float size, float gap)
            {
                scrollDirection = d;
                scrollReverse = r;
                defaultCellSize = size;
                spacing = gap;
            }
        };
        list = listObject->AddComponent<SceneList>(direction, reverse, cellSize, gap);
        // Has to be set before the first CellData or frame, because the cells are made from this
        // template.
        list->cellObject = engine::Ref<engine::Object>(templ);
    }

    static std::vector<std::string> Items(int n)
    {
        std::vector<std::string> items;
        for (int i = 0; i < n; ++i)
        {
            items.push_back("item " + std::to_string(i));
        }
        return items;
    }
    // Data indices in list order, head first, with hidden cells included. An index may therefore
    // lie outside the data, such as 1 and 2 for a single item, or a negative one after an
    // overscroll.
    std::vector<int> Indices() const
    {
        std::vector<int> out;
        for (const auto& c : list->cells)
        {
            out.push_back(c->dataIndex);
        }
        return out;
    }
    // Texts of the active cells only, head first, so front() and back() are the first and last
    // items on show. Callers must know that something is visible before they use either.
    std::vector<std::string> Visible() const
    {
        std::vector<std::string> out;
        for (const auto& c : list->cells)
        {
            if (c->GetObject().ActiveSelf())
            {
                // The cast holds because the template carries a RowCell, and the cells come from
                // that template.
                out.push_back(static_cast<RowCell*>(c.Get())->shown);
            }
        }
        return out;
    }
    float ContentLength(bool vertical) const
    {
        return vertical ? content->Rect()->sizeDelta.y : content->Rect()->sizeDelta.x;
    }

    engine::Object* listObject = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Object* content = nullptr;
    engine::Object* templ = nullptr;
    NameList* list = nullptr;
};

using ReuseScroller::Direction;

} // namespace

// Length is items plus the gaps between them plus padding: 3 * 200 + 2 * 20 + 10 + 10 = 660. One
// item gives 220, which is raised to the viewport's 500. No items leave just the padding, 400 +
// 400 = 800, which is longer than the viewport and is kept.
TEST(RecyclingListTest, TheContentIsTheItemsWithSpacingAndPaddingOrTheViewportWhenShorter)
{
    ListScene s(Direction::Vertical, false);
    EXPECT_EQ(s.content->Rect()->pivot, (engine::Vector2{0.0f, 1.0f})) << "measured from the top-left corner";
    s.list->contentPadding.top = 10;
    s.list->contentPadding.bottom = 10;
    s.list->CellData(ListScene::Items(3));
    EXPECT_FLOAT_EQ(s.ContentLength(true), 660.0f);

    s.list->CellData(ListScene::Items(1));
    EXPECT_FLOAT_EQ(s.ContentLength(true), 500.0f) << "no shorter than the viewport";
    s.rt.Step(1);
    EXPECT_EQ(s.Visible(), (std::vector<std::string>{"item 0"}));
    // Cells start every 220 units, at 0, 220 and 440, so three are needed to cover a view of 500
    // even though only index 0 has data.
    EXPECT_EQ(s.Indices(), (std::vector<int>{0, 1, 2})) << "the rest of the view is covered by hidden cells";

    s.list->contentPadding.top = 400;
    s.list->contentPadding.bottom = 400;
    s.list->CellData({});
    EXPECT_FLOAT_EQ(s.ContentLength(true), 800.0f) << "the padding sum when that is longer";
    s.rt.Step(1);
    EXPECT_TRUE(s.Visible().empty());
    EXPECT_FALSE(s.list->cells.empty());
}

// Walks down a 100-item list and back while checking that the bound indices stay consecutive and
// that the set of cell objects hardly grows.
TEST(RecyclingListTest, ScrollingRecyclesAFixedSetOfCellsThroughTheWholeList)
{
    ListScene s(Direction::Vertical, false);
    s.list->CellData(ListScene::Items(100));
    s.rt.Step(1);
    const std::size_t count = s.list->cells.size();
    EXPECT_LE(count, 4u) << "bounded by the viewport, not the item count";
    std::set<engine::Object*> objects;
    for (const auto& c : s.list->cells)
    {
        objects.insert(&c->GetObject());
    }
    EXPECT_EQ(s.Visible().front(), "item 0");

    // The content is 100 * 200 + 99 * 20 = 21980 long and scrolls over 21480, so each step of 0.02
    // moves about 430 units, nearly two cells. Recycling must therefore handle more than one cell
    // in a frame.
    for (float y = 0.98f; y >= 0.0f; y -= 0.02f)
    {
        s.scroll->SetNormalizedPosition({0.0f, y});
        s.rt.Step(1);
        const std::vector<int> indices = s.Indices();
        for (std::size_t i = 1; i < indices.size(); ++i)
        {
            ASSERT_EQ(indices[i], indices[i - 1] + 1) << "consecutive from head to tail";
        }
    }
    // Repeated subtraction of 0.02 in float need not land on exactly zero, so the end is set
    // explicitly before the last item is checked.
    s.scroll->SetNormalizedPosition({0.0f, 0.0f});
    s.rt.Step(1);
    EXPECT_EQ(s.Visible().back(), "item 99");
    // One extra cell is allowed because the view can touch more cells between stops than at the
    // start. From offset 190 it spans 190 to 690 and meets the cells at 0, 220, 440 and 660, four
    // instead of three.
    EXPECT_LE(s.list->cells.size(), count + 1);
    for (const auto& c : s.list->cells)
    {
        if (!objects.count(&c->GetObject()))
        {
            objects.insert(&c->GetObject());
        }
    }
    EXPECT_LE(objects.size(), count + 1) << "cells move, they are not made anew";

    s.scroll->SetNormalizedPosition({0.0f, 1.0f});
    s.rt.Step(1);
    EXPECT_EQ(s.Visible().front(), "item 0") << "back up to the start";
}

// Changes the data in place and reloads without a reset. The checks follow with no frame in
// between, so the rebinding has to be finished when ReloadData returns.
TEST(RecyclingListTest, ARefreshKeepsThePlaceAndRebindsFromTheHead)
{
    ListScene s(Direction::Vertical, false);
    s.list->CellData(ListScene::Items(50));
    s.rt.Step(1);
    s.scroll->SetNormalizedPosition({0.0f, 0.5f});
    s.rt.Step(1);
    const int head = s.list->cells.front()->dataIndex;
    // Makes sure the view really left the start, otherwise keeping the head would prove nothing.
    // Halfway through 50 items is 5240 units in, and 5240 / 220 puts the head near index 23.
    ASSERT_GT(head, 5);
    for (auto& item : s.list->cellData)
    {
        item += "!";
    }
    s.list->ReloadData(false);
    EXPECT_EQ(s.list->cells.front()->dataIndex, head);
    EXPECT_EQ(static_cast<RowCell*>(s.list->cells.front().Get())->shown,
              "item " + std::to_string(head) + "!");
    EXPECT_NEAR(s.scroll->NormalizedPosition().y, 0.5f, 0.01f);
}

// One direction and reverse setting, with the content anchors and the normalized scroll position
// expected at the start of the list.
struct LayoutCase
{
    const char* name;
    Direction direction;
    bool reverse;
    engine::Vector2 anchorMin;
    engine::Vector2 anchorMax;
    engine::Vector2 resetPosition;
};

// Lets gtest print the case's name in failure messages instead of the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class RecyclingLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(RecyclingLayoutTest, AResetReturnsToTheListStartAndScrollingTowardTheTailShowsLaterItems)
{
    const LayoutCase& c = GetParam();
    const bool vertical = c.direction == Direction::Vertical;
    // The view is turned along with the direction so the scrolling axis is 500 long in each case,
    // and the index bounds below fit both.
    ListScene s(c.direction, c.reverse, 200.0f, 20.0f,
                vertical ? engine::Vector2{1000, 500} : engine::Vector2{500, 1000});
    EXPECT_EQ(s.content->Rect()->anchorMin, c.anchorMin);
    EXPECT_EQ(s.content->Rect()->anchorMax, c.anchorMax);
    s.list->CellData(ListScene::Items(30));
    s.rt.Step(1);
    const engine::Vector2 p = s.scroll->NormalizedPosition();
    EXPECT_NEAR(p.x, c.resetPosition.x, 1e-3f);
    EXPECT_NEAR(p.y, c.resetPosition.y, 1e-3f);
    EXPECT_EQ(s.Visible().front(), "item 0");
    EXPECT_NEAR(s.list->CellsHeadEdge(), 0.0f, 1e-3f) << "the first cell sits at the list start";

    // Halfway toward the tail.
    const float mid = 0.5f;
    // The middle is the same point from either end, so one value serves the reversed layouts too.
    // Thirty items scroll over 6080 units; 3040 / 220 puts the head near 13, well inside the
    // bounds of 5 and 25.
    s.scroll->SetNormalizedPosition(vertical ? engine::Vector2{0.0f, mid} : engine::Vector2{mid, 0.0f});
    s.rt.Step(1);
    EXPECT_GT(s.list->cells.front()->dataIndex, 5);
    EXPECT_LT(s.list->cells.back()->dataIndex, 25);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RecyclingLayoutTest,
    ::testing::Values(LayoutCase{"TopDown", Direction::Vertical, false, {0, 1}, {1, 1}, {0, 1}},
                      LayoutCase{"BottomUp", Direction::Vertical, true, {0, 0}, {1, 0}, {0, 0}},
                      LayoutCase{"LeftToRight", Direction::Horizontal, false, {0, 0}, {0, 1}, {0, 0}},
                      LayoutCase{"RightToLeft", Direction::Horizontal, true, {1, 0}, {1, 1}, {1, 0}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// The advance per cell is size plus spacing: 0, -10 and -5 here. A loop that adds cells until the
// view is covered would not get any closer to its goal with these, so the list has to stop by
// itself with few cells.
TEST(RecyclingListTest, StepsOfNoLengthNeverLoopForever)
{
    struct Case
    {
        float size;
        float spacing;
    };
    for (const Case c : {Case{0.0f, 0.0f}, Case{10.0f, -20.0f}, Case{0.0f, -5.0f}})
    {
        ListScene s(Direction::Vertical, false, c.size, c.spacing);
        s.list->CellData(ListScene::Items(10));
        s.rt.Step(1);
        s.scroll->SetNormalizedPosition({0.0f, 0.3f});
        s.rt.Step(1);
        EXPECT_LE(s.list->cells.size(), 3u) << c.size << " " << c.spacing;
    }
}

TEST(RecyclingListTest, AnOverscrollPastTheStartMovesACellBeforeTheHeadHiddenAndBack)
{
    ListScene s(Direction::Vertical, false);
    s.list->CellData(ListScene::Items(20));
    s.rt.Step(1);
    // Pull the content down past its start.
    s.content->Rect()->anchoredPosition = {0.0f, -600.0f};
    s.rt.Step(1);
    EXPECT_LT(s.list->cells.front()->dataIndex, 0);
    EXPECT_FALSE(s.list->cells.front()->GetObject().ActiveSelf());
    s.content->Rect()->anchoredPosition = {0.0f, 0.0f};
    s.rt.Step(1);
    // Far enough the other way to need recycling toward the tail: 900 / 220 puts the head around
    // index 4, so no negative index may remain at the front.
    s.content->Rect()->anchoredPosition = {0.0f, 900.0f};
    s.rt.Step(1);
    EXPECT_GE(s.list->cells.front()->dataIndex, 0);
}
