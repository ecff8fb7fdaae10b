/*
 * Lays out and recycles the rows of a scroll view in four layouts, chosen by direction and
 * reversal. CellData stores the items and calls ReloadData, which sizes the content, drops the old
 * rows and invokes the scroll event. The listener added in OnCreated hands that event to
 * OnScrolled, which first moves rows from one end to the other and then creates rows until the
 * active area is covered. A row type derives from BaseCell, supplies UpdateContent, and inherits
 * the conversion between edges and rect coordinates. OnCreated must run before data is given,
 * since it anchors the content and connects the listener.
 */
#pragma once

// A recycling list: a long list of items in a scroll view with only as many cell views alive as
// cover the visible area and a margin. Cells leaving one end move to the other and take the
// next item; cells past the data stay hidden instead of being destroyed.

#include "engine/Object.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <list>
#include <vector>

namespace ReuseScroller
{

enum class Direction
{
    Vertical = 0,
    Horizontal = 1,
};

// One visible row. Edges are set along the axis; the other coordinate goes to 0 and the cross
// axis is placed afterwards through the offsets.
template <class T> class BaseCell : public engine::Component
{
  public:
    engine::Ref<engine::Object> rectTransform;
    // Can also be negative or past the last item after recycling; UpdateCell keeps such a cell
    // inactive.
    int dataIndex = -1;
    std::array<engine::Vector3, 4> corners{};

    virtual void UpdateContent(const T& item) = 0;

    // sizeDelta equals the real size only along an axis where both anchors coincide. For these
    // cells that is the scroll axis; across it they stretch, and sizeDelta is a difference from
    // the content's size.
    float Width() { return Rect().sizeDelta.x; }
    void Width(float v) { Rect().sizeDelta.x = v; }
    float Height() { return Rect().sizeDelta.y; }
    void Height(float v) { Rect().sizeDelta.y = v; }
    float Left() { return Rect().anchoredPosition.x - Rect().pivot.x * Width(); }
    void Left(float v) { Rect().anchoredPosition = {v + Rect().pivot.x * Width(), 0.0f}; }
    float Right() { return Rect().anchoredPosition.x + (1.0f - Rect().pivot.x) * Width(); }
    void Right(float v) { Rect().anchoredPosition = {v - (1.0f - Rect().pivot.x) * Width(), 0.0f}; }
    float Top() { return Rect().anchoredPosition.y + (1.0f - Rect().pivot.y) * Height(); }
    // With a pivot y of 0.5 and a height of 200, Top(-20) stores y = -20 - 0.5 * 200 = -120, and
    // Top() reads back -120 + 100 = -20. Changing the height later moves the edge.
    void Top(float v) { Rect().anchoredPosition = {0.0f, v - (1.0f - Rect().pivot.y) * Height()}; }
    float Bottom() { return Rect().anchoredPosition.y - Rect().pivot.y * Height(); }
    void Bottom(float v) { Rect().anchoredPosition = {0.0f, v + Rect().pivot.y * Height()}; }

    void SetAnchors(engine::Vector2 min, engine::Vector2 max)
    {
        Rect().anchorMin = min;
        Rect().anchorMax = max;
    }
    // Both arguments are insets, so top is negated: an upper offset below its anchor is negative.
    // The x offsets are read back and kept, which preserves the placement along a horizontal list.
    void SetOffsetVertical(float top, float bottom)
    {
        engine::RectTransform& r = Rect();
        r.SetOffsetMin({r.OffsetMin().x, bottom});
        r.SetOffsetMax({r.OffsetMax().x, -top});
    }
    void SetOffsetHorizontal(float left, float right)
    {
        engine::RectTransform& r = Rect();
        r.SetOffsetMin({left, r.OffsetMin().y});
        r.SetOffsetMax({-right, r.OffsetMax().y});
    }

    // Take only fills an empty reference, so without the remap a copied row would go on moving the
    // rect of the row it was copied from.
    void OnCloned(const engine::CloneMap& map) override { rectTransform = map.Remap(rectTransform); }

  protected:
    void OnCreated() override { Take(); }

  private:
    void Take()
    {
        if (!rectTransform)
        {
            rectTransform = engine::Ref<engine::Object>(&GetObject());
        }
        if (rectTransform->Rect() == nullptr)
        {
            rectTransform->AddRect();
        }
    }
    // Runs Take on each access, so the edge and size methods work even before OnCreated and the
    // dereference has a rect to return.
    engine::RectTransform& Rect()
    {
        Take();
        return *rectTransform->Rect();
    }
};

struct Padding
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    int vertical() const { return top + bottom; }
    int horizontal() const { return left + right; }
};

// The list, on the same object as its scroll view.
template <class T> class BaseController : public engine::Component
{
  public:
    Direction scrollDirection = Direction::Vertical;
    bool scrollReverse = false;
    engine::Ref<engine::Object> cellObject;
    float defaultCellSize = 200.0f;
    float spacing = 20.0f;
    Padding contentPadding;
    // Widens the active area at both ends. With 100, a row is recycled only once it is a full 100
    // units outside the view, and new rows are created 100 units ahead.
    float activePadding = 0.0f;
    engine::Ref<engine::Object> rectTransform;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Vector2 scrollPosition{};
    // Ordered from the list start to its end, with consecutive dataIndex values. Recycling and
    // filling read only the front and back, so this order must hold.
    std::list<engine::Ref<BaseCell<T>>> cells;
    std::vector<T> cellData;

    const std::vector<T>& CellData() const { return cellData; }
    void CellData(std::vector<T> data)
    {
        cellData = std::move(data);
        ReloadData(true);
    }

    // An override must accept any index, not just those of existing items: ReuseCells also asks
    // for the size of hidden cells, whose index can be negative or past the end of the data.
    virtual float GetCellSize(int /*index*/) { return defaultCellSize; }

    // With isReset the rows are rebuilt from the list start; without it the scroll position stays
    // and the live rows are refreshed in place. Nothing happens when the scroll view has no usable
    // content.
    void ReloadData(bool isReset)
    {
        TakeParts();
        engine::Object* content = Content();
        if (content == nullptr)
        {
            return;
        }
        float length = 0.0f;
        for (int i = 0; i < static_cast<int>(cellData.size()); ++i)
        {
            // Spacing goes between items only: three items of 200 with spacing 20 give 200 + 220 +
            // 220 = 640, before padding.
            length += GetCellSize(i) + (i >= 1 ? spacing : 0.0f);
        }
        engine::RectTransform& c = *content->Rect();
        if (scrollDirection == Direction::Vertical)
        {
            length += static_cast<float>(contentPadding.vertical());
            // The content is never shorter than the view, so a single item of 200 in a view of 500
            // still gives a content length of 500.
            length = length > ViewSize().y ? length : ViewSize().y;
            c.sizeDelta = {c.sizeDelta.x, length};
        }
        else
        {
            length += static_cast<float>(contentPadding.horizontal());
            length = length > ViewSize().x ? length : ViewSize().x;
            c.sizeDelta = {length, c.sizeDelta.y};
        }
        if (!isReset)
        {
            UpdateCells();
            FillCells();
            return;
        }
        for (auto& cell : cells)
        {
            if (cell)
            {
                engine::Object::Destroy(&cell->GetObject());
            }
        }
        cells.clear();
        // The content's anchorMin doubles as the normalized position of the list start: (0, 1) is
        // the top for a top-down list, (1, 0) the right end for a right-to-left one.
        scrollRect->SetNormalizedPosition(c.anchorMin);
        // The rows were just cleared, and this event is what creates new ones, through OnScrolled
        // and FillCells.
        scrollRect->onValueChanged.Invoke(scrollRect->NormalizedPosition());
    }

    void OnScrolled(engine::Vector2 pos)
    {
        // Only the sign of the movement is used, to choose the end to recycle from. The old
        // scrollPosition must therefore be replaced after this call, not before.
        ReuseCells(pos - scrollPosition);
        FillCells();
        scrollPosition = pos;
    }

    // The live cells' edges and the active area's, as distances from the list start.
    float CellsHeadEdge()
    {
        BaseCell<T>* head = Head();
        switch (Layout())
        {
        case 0:
            return head != nullptr ? -head->Top() : static_cast<float>(contentPadding.top);
        case 1:
            return head != nullptr ? head->Bottom() : static_cast<float>(contentPadding.bottom);
        case 2:
            return head != nullptr ? head->Left() : static_cast<float>(contentPadding.left);
        default:
            return head != nullptr ? -head->Right() : static_cast<float>(contentPadding.right);
        }
    }
    float CellsTailEdge()
    {
        BaseCell<T>* tail = Tail();
        switch (Layout())
        {
        case 0:
            return tail != nullptr ? -tail->Bottom() : static_cast<float>(contentPadding.bottom);
        case 1:
            return tail != nullptr ? tail->Top() : static_cast<float>(contentPadding.top);
        case 2:
            return tail != nullptr ? tail->Right() : static_cast<float>(contentPadding.right);
        default:
            return tail != nullptr ? -tail->Left() : static_cast<float>(contentPadding.left);
        }
    }
    // Example for bottom-up, with content 640, view 500 and no active padding: at the start p.y is
    // 640, so the area runs from 0 to 500. Scrolled by 100, p.y is 540 and the area runs from 100
    // to 600.
    float ActiveHeadEdge()
    {
        const engine::Vector2 p = Content()->Rect()->anchoredPosition;
        const engine::Vector2 size = ContentSize();
        switch (Layout())
        {
        case 0:
            return p.y - activePadding;
        case 1:
            return size.y - p.y - activePadding;
        case 2:
            return -p.x - activePadding;
        default:
            return size.x + p.x - activePadding;
        }
    }
    float ActiveTailEdge()
    {
        const engine::Vector2 p = Content()->Rect()->anchoredPosition;
        const engine::Vector2 size = ContentSize();
        const engine::Vector2 view = ViewSize();
        switch (Layout())
        {
        case 0:
            return p.y + view.y + activePadding;
        case 1:
            return size.y - p.y + view.y + activePadding;
        case 2:
            return view.x - p.x + activePadding;
        default:
            return size.x + p.x + view.x + activePadding;
        }
    }

    void OnCloned(const engine::CloneMap& map) override
    {
        cellObject = map.Remap(cellObject);
        rectTransform = map.Remap(rectTransform);
        scrollRect = map.Remap(scrollRect);
        // Drops references to the source list's rows, so that this list does not move or destroy
        // them. It gets rows of its own at the next fill.
        cells.clear();
    }

  protected:
    // The anchors are set only here, from the direction settings at this moment. Changing
    // scrollDirection or scrollReverse later changes the edge formulas but not the content's
    // anchors.
    void OnCreated() override
    {
        TakeParts();
        if (engine::Object* content = Content())
        {
            engine::RectTransform& c = *content->Rect();
            const auto [min, max] = ContentAnchors();
            c.anchorMin = min;
            c.anchorMax = max;
            // The edge formulas measure from the content's top-left corner.
            c.pivot = {0.0f, 1.0f};
            c.anchoredPosition = {0.0f, 0.0f};
            c.sizeDelta = {0.0f, 0.0f};
        }
        if (scrollRect)
        {
            // The listener holds a Ref instead of this, because the scroll event can outlive the
            // list; Get is checked before each use.
            engine::Ref<BaseController> self(this);
            scrollRect->onValueChanged.AddListener(
                [self](engine::Vector2 pos)
                {
                    if (BaseController* list = self.Get())
                    {
                        list->OnScrolled(pos);
                    }
                });
        }
    }

    void CreateCell(int index)
    {
        engine::Object* content = Content();
        if (!cellObject || content == nullptr)
        {
            return;
        }
        engine::Object* copy = engine::Object::Instantiate(*cellObject, content);
        BaseCell<T>* cell = copy->GetComponent<BaseCell<T>>();
        // The cell object needs a component derived from BaseCell for this item type. Without one
        // the copy is discarded, and FillCells stops because the cell count did not grow.
        if (cell == nullptr)
        {
            engine::Object::Destroy(copy);
            return;
        }
        // Sharing the content's anchors makes row positions count from the list start edge, as the
        // edge formulas expect, and lets the row stretch across the other axis.
        cell->SetAnchors(content->Rect()->anchorMin, content->Rect()->anchorMax);
        UpdateCell(*cell, index);
        if (cells.empty())
        {
            PlaceFirst(*cell);
        }
        else
        {
            PlaceAfter(*cell, *Tail());
        }
        cells.emplace_back(cell);
    }

    void UpdateCell(BaseCell<T>& cell, int index)
    {
        cell.dataIndex = index;
        if (index >= 0 && index < static_cast<int>(cellData.size()))
        {
            // The size first: the edge setters use the cell's current size.
            if (scrollDirection == Direction::Vertical)
            {
                cell.Height(GetCellSize(index));
            }
            else
            {
                cell.Width(GetCellSize(index));
            }
            cell.UpdateContent(cellData[static_cast<std::size_t>(index)]);
            cell.GetObject().SetActive(true);
        }
        else
        {
            cell.GetObject().SetActive(false);
        }
    }

    // The first row keeps its index and the others are renumbered after it, which closes gaps left
    // by destroyed rows: 4, 6, 7 becomes 4, 5, 6. Each is placed again because sizes may have
    // changed.
    void UpdateCells()
    {
        Prune();
        if (cells.empty())
        {
            return;
        }
        BaseCell<T>* previous = nullptr;
        for (auto& ref : cells)
        {
            BaseCell<T>& cell = *ref;
            if (previous == nullptr)
            {
                UpdateCell(cell, cell.dataIndex);
            }
            else
            {
                UpdateCell(cell, previous->dataIndex + 1);
                PlaceAfter(cell, *previous);
            }
            previous = &cell;
        }
    }

    void FillCells()
    {
        Prune();
        if (cells.empty())
        {
            CreateCell(0);
        }
        // A step of no length (cell size plus spacing of zero or less) would never reach the
        // end of the active area, so filling stops once the tail no longer advances.
        float tail = CellsTailEdge();
        // With rows of 200, spacing 20 and a view of 500, the tail goes 200, 420, 640. The third
        // row is created because 440 <= 500, and the loop ends at 660. Indexes past the data are
        // filled too, with hidden rows.
        while (!cells.empty() && tail + spacing <= ActiveTailEdge())
        {
            const std::size_t before = cells.size();
            CreateCell(Tail()->dataIndex + 1);
            const float next = CellsTailEdge();
            if (cells.size() == before || next <= tail)
            {
                break;
            }
            tail = next;
        }
    }

    void ReuseCells(engine::Vector2 d)
    {
        Prune();
        if (cells.empty())
        {
            return;
        }
        if (scrollReverse)
        {
            d = engine::Vector2{-d.x, -d.y};
        }
        const bool vertical = scrollDirection == Direction::Vertical;
        // Scrolling a top-down list from y = 1 to 0.7 gives d.y = -0.3 and along = 0.3. A
        // bottom-up list goes from 0 to 0.3, and the negation above again yields 0.3.
        const float along = vertical ? -d.y : d.x; // > 0: toward the tail
        if (along > 0.0f)
        {
            float head = CellsHeadEdge();
            // A row is moved only when its whole length has left the active area: a head at 0 with
            // size 200 moves once the active head edge reaches 200.
            while (head + GetCellSize(Head()->dataIndex) <= ActiveHeadEdge())
            {
                MoveCellFirstToLast();
                const float next = CellsHeadEdge();
                if (next <= head)
                {
                    break; // no progress with steps of no length
                }
                head = next;
            }
        }
        else if (along < 0.0f)
        {
            float tail = CellsTailEdge();
            while (tail - GetCellSize(Tail()->dataIndex) >= ActiveTailEdge())
            {
                MoveCellLastToFirst();
                const float next = CellsTailEdge();
                if (next >= tail)
                {
                    break;
                }
                tail = next;
            }
        }
    }

    void MoveCellFirstToLast()
    {
        if (cells.empty())
        {
            return;
        }
        engine::Ref<BaseCell<T>> head = cells.front();
        // The new index and size come before the placement, and the tail is read while this row is
        // still at the front. Both moves dereference the end rows, so they rely on the Prune in
        // ReuseCells.
        UpdateCell(*head, Tail()->dataIndex + 1);
        PlaceAfter(*head, *Tail());
        cells.pop_front();
        cells.push_back(head);
    }

    void MoveCellLastToFirst()
    {
        if (cells.empty())
        {
            return;
        }
        engine::Ref<BaseCell<T>> tail = cells.back();
        // Rows 1, 2, 3 become 0, 1, 2: the last row takes the head's index minus one. Before item
        // 0 that gives -1, and the row is hidden.
        UpdateCell(*tail, Head()->dataIndex - 1);
        PlaceBefore(*tail, *Head());
        cells.pop_back();
        cells.push_front(tail);
    }

  private:
    // 0 top-down, 1 bottom-up, 2 left-to-right, 3 right-to-left.
    int Layout() const { return (scrollDirection == Direction::Vertical ? 0 : 2) + (scrollReverse ? 1 : 0); }
    // Both anchors lie on the edge where the list starts and span the other axis, so the content
    // grows away from that edge.
    std::pair<engine::Vector2, engine::Vector2> ContentAnchors() const
    {
        switch (Layout())
        {
        case 0:
            return {{0, 1}, {1, 1}};
        case 1:
            return {{0, 0}, {1, 0}};
        case 2:
            return {{0, 0}, {0, 1}};
        default:
            return {{1, 0}, {1, 1}};
        }
    }
    void TakeParts()
    {
        if (!rectTransform)
        {
            rectTransform = engine::Ref<engine::Object>(&GetObject());
        }
        if (!scrollRect)
        {
            scrollRect = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
        }
    }
    // Null covers a missing scroll view, missing content and content without a rect. ContentSize
    // and the active edges dereference the result unchecked, so they need it to be non-null.
    engine::Object* Content() const
    {
        engine::Object* content = scrollRect ? scrollRect->Content() : nullptr;
        return content != nullptr && content->Rect() != nullptr ? content : nullptr;
    }
    engine::Vector2 ContentSize() const
    {
        const engine::Rect r = Content()->LocalRect();
        return {r.width, r.height};
    }
    engine::Vector2 ViewSize() const
    {
        const engine::Rect r = rectTransform->LocalRect();
        return {r.width, r.height};
    }
    // Rows can be destroyed from outside the list. Their empty references must go before Head,
    // Tail or a loop over cells is used, or a null would be dereferenced.
    void Prune()
    {
        cells.remove_if([](const engine::Ref<BaseCell<T>>& c) { return !c; });
    }
    BaseCell<T>* Head() const { return cells.empty() ? nullptr : cells.front().Get(); }
    BaseCell<T>* Tail() const { return cells.empty() ? nullptr : cells.back().Get(); }

    void CrossAxis(BaseCell<T>& cell)
    {
        if (scrollDirection == Direction::Vertical)
        {
            cell.SetOffsetHorizontal(static_cast<float>(contentPadding.left),
                                     static_cast<float>(contentPadding.right));
        }
        else
        {
            cell.SetOffsetVertical(static_cast<float>(contentPadding.top),
                                   static_cast<float>(contentPadding.bottom));
        }
    }
    void PlaceFirst(BaseCell<T>& cell)
    {
        switch (Layout())
        {
        case 0:
            cell.Top(-static_cast<float>(contentPadding.top));
            break;
        case 1:
            cell.Bottom(static_cast<float>(contentPadding.bottom));
            break;
        case 2:
            cell.Left(static_cast<float>(contentPadding.left));
            break;
        default:
            cell.Right(-static_cast<float>(contentPadding.right));
            break;
        }
        CrossAxis(cell);
    }
    // In a top-down list a tail ending at -200 with spacing 20 puts the next top at -220.
    // CrossAxis comes last because the edge setters zero the other coordinate.
    void PlaceAfter(BaseCell<T>& cell, BaseCell<T>& tail)
    {
        switch (Layout())
        {
        case 0:
            cell.Top(tail.Bottom() - spacing);
            break;
        case 1:
            cell.Bottom(tail.Top() + spacing);
            break;
        case 2:
            cell.Left(tail.Right() + spacing);
            break;
        default:
            cell.Right(tail.Left() - spacing);
            break;
        }
        CrossAxis(cell);
    }
    // The mirror of PlaceAfter: with the head's top at -220 and spacing 20, the new bottom is
    // -200, and a row of 200 then starts at 0.
    void PlaceBefore(BaseCell<T>& cell, BaseCell<T>& head)
    {
        switch (Layout())
        {
        case 0:
            cell.Bottom(head.Top() + spacing);
            break;
        case 1:
            cell.Top(head.Bottom() - spacing);
            break;
        case 2:
            cell.Right(head.Left() - spacing);
            break;
        default:
            cell.Left(head.Right() + spacing);
            break;
        }
        CrossAxis(cell);
    }
};

} // namespace ReuseScroller
