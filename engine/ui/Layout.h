#pragma once

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/LayoutTypes.h"

#include <cstdint>
#include <vector>

namespace engine
{

struct Padding
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    float Along(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
    bool operator==(const Padding&) const = default;
};

// Sizes an object asks of the layout group it is in. Unset values are negative.
class LayoutElement : public Cloneable<LayoutElement>, public LayoutSource
{
  public:
    bool IgnoreLayout() const { return mIgnoreLayout; }
    void SetIgnoreLayout(bool on);
    float MinWidth() const { return mMin[0]; }
    float MinHeight() const { return mMin[1]; }
    float PreferredWidth() const { return mPreferred[0]; }
    float PreferredHeight() const { return mPreferred[1]; }
    float FlexibleWidth() const { return mFlexible[0]; }
    float FlexibleHeight() const { return mFlexible[1]; }
    void SetMinWidth(float v) { Set(mMin[0], v); }
    void SetMinHeight(float v) { Set(mMin[1], v); }
    void SetPreferredWidth(float v) { Set(mPreferred[0], v); }
    void SetPreferredHeight(float v) { Set(mPreferred[1], v); }
    void SetFlexibleWidth(float v) { Set(mFlexible[0], v); }
    void SetFlexibleHeight(float v) { Set(mFlexible[1], v); }
    void SetLayoutPriority(int priority);

    float MinSize(int axis) const override { return mMin[axis]; }
    float PreferredSize(int axis) const override { return mPreferred[axis]; }
    float FlexibleSize(int axis) const override { return mFlexible[axis]; }
    int LayoutPriority() const override { return mPriority; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Set(float& field, float v);
    bool mIgnoreLayout = false;
    float mMin[2] = {-1.0f, -1.0f};
    float mPreferred[2] = {-1.0f, -1.0f};
    float mFlexible[2] = {-1.0f, -1.0f};
    int mPriority = 1;
};

// Base of the groups that place their children: padding, alignment of the content, and the
// sizes the group itself asks for (what its children need).
class LayoutGroup : public Component, public LayoutSource, public LayoutController
{
  public:
    const engine::Padding& GetPadding() const { return mPadding; }
    void SetPadding(engine::Padding padding);
    engine::Alignment ChildAlignment() const { return mChildAlignment; }
    void SetChildAlignment(engine::Alignment alignment);
    // Asks for a layout pass over this group at the next fixed point (or hit test).
    void SetDirty();

    float MinSize(int axis) const override { return mTotalMin[axis]; }
    float PreferredSize(int axis) const override { return mTotalPreferred[axis]; }
    float FlexibleSize(int axis) const override { return mTotalFlexible[axis]; }

    // Children the group places: active, with a rectangle, not ignoring layout.
    std::vector<Object*> LayoutChildren() const;
    // Whether what the group depends on besides its settings changed since it last laid out
    // without telling it: children added, removed, reordered or reparented, or its own size.
    // Cheap enough to ask every frame.
    bool ChangedSinceLayout() const;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void CalculateLayoutInput(int axis) override;
    void SetTotals(int axis, float min, float preferred, float flexible);
    // Start of content of the given size (padding excluded) along an axis, after alignment.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    float OwnSize(int axis) const;
    // Places a child along an axis: pos from the left (x) or top (y) edge, and its size.
    static void SetChildAlongAxis(Object& child, int axis, float pos, float size);
    static void SetChildAlongAxis(Object& child, int axis, float pos);
    void Remember();

    engine::Padding mPadding;
    engine::Alignment mChildAlignment = engine::Alignment::UpperLeft;
    float mTotalMin[2] = {0.0f, 0.0f};
    float mTotalPreferred[2] = {0.0f, 0.0f};
    float mTotalFlexible[2] = {0.0f, 0.0f};
    Transient<std::vector<Object*>> mChildren; // valid during a pass

  private:
    struct Snapshot
    {
        std::uint64_t childrenVersion = 0;
        Vector2 size{};
        bool valid = false;
    };
    void TakeSnapshot(Snapshot& out) const;
    // Its half that reads no rectangle: never made, or its children list changed.
    bool ChildrenChangedSinceLayout() const;
    // Counts this group on its object and every ancestor while it is in the context's list.
    void CountBelow(int by);
    Transient<Snapshot> mSnapshot;
    Transient<bool> mListed;  // in the context's list of enabled groups
    Transient<bool> mFlagged; // to be marked at the end of a look

    friend class LayoutRebuilder;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
  public:
    float Spacing() const { return mSpacing; }
    void SetSpacing(float spacing);
    bool ControlChildWidth() const { return mControl[0]; }
    bool ControlChildHeight() const { return mControl[1]; }
    void SetControlChildSize(bool width, bool height);
    bool ChildForceExpandWidth() const { return mForceExpand[0]; }
    bool ChildForceExpandHeight() const { return mForceExpand[1]; }
    void SetChildForceExpand(bool width, bool height);
    bool ReverseArrangement() const { return mReverse; }
    void SetReverseArrangement(bool on);
    bool IsVertical() const { return mVertical; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

  protected:
    bool mVertical = false;

  private:
    struct ChildSizes
    {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes SizesOf(const Object& child, int axis) const;

    float mSpacing = 0.0f;
    bool mControl[2] = {false, false};
    bool mForceExpand[2] = {true, true};
    bool mReverse = false;
};

// Children side by side, left to right.
class HorizontalLayoutGroup : public Cloneable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup>
{
};

// Children one under the other, top to bottom.
class VerticalLayoutGroup : public Cloneable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup>
{
  public:
    VerticalLayoutGroup() { mVertical = true; }
};

enum class GridCorner
{
    UpperLeft,
    UpperRight,
    LowerLeft,
    LowerRight,
};

enum class GridAxis
{
    Horizontal, // fill a row, then the next
    Vertical,   // fill a column, then the next
};

enum class GridConstraint
{
    Flexible, // as many per row (or column) as fit
    FixedColumnCount,
    FixedRowCount,
};

// Children in equal cells.
class GridLayoutGroup : public Cloneable<GridLayoutGroup, LayoutGroup>
{
  public:
    Vector2 CellSize() const { return mCellSize; }
    void SetCellSize(Vector2 size);
    Vector2 Spacing() const { return mSpacing; }
    void SetSpacing(Vector2 spacing);
    GridCorner StartCorner() const { return mStartCorner; }
    void SetStartCorner(GridCorner corner);
    GridAxis StartAxis() const { return mStartAxis; }
    void SetStartAxis(GridAxis axis);
    GridConstraint Constraint() const { return mConstraint; }
    int ConstraintCount() const { return mConstraintCount; }
    void SetConstraint(GridConstraint constraint, int count = 2);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

  private:
    void CellCounts(int count, int& columns, int& rows) const;

    Vector2 mCellSize{100.0f, 100.0f};
    Vector2 mSpacing{};
    GridCorner mStartCorner = GridCorner::UpperLeft;
    GridAxis mStartAxis = GridAxis::Horizontal;
    GridConstraint mConstraint = GridConstraint::Flexible;
    int mConstraintCount = 2;
};

// Children as the cells of a table, row by row. A column is as wide as its widest cell wants
// (or a given width), a row as tall as its tallest cell wants (at least the minimum row height);
// each cell fills its slot.
class TableLayoutGroup : public Cloneable<TableLayoutGroup, LayoutGroup>
{
  public:
    // Fixed column widths; an entry of 0 or less takes the width from the cells. The number of
    // columns is the larger of this list's length and the column count.
    const std::vector<float>& ColumnWidths() const { return mColumnWidths; }
    void SetColumnWidths(std::vector<float> widths);
    int ColumnCount() const { return mColumnCount; }
    void SetColumnCount(int count);
    float ColumnSpacing() const { return mColumnSpacing; }
    void SetColumnSpacing(float spacing);
    float RowSpacing() const { return mRowSpacing; }
    void SetRowSpacing(float spacing);
    float MinimumRowHeight() const { return mMinimumRowHeight; }
    void SetMinimumRowHeight(float height);

    int Columns() const;
    // As of the last layout pass.
    const std::vector<float>& ComputedColumnWidths() const { return mComputedWidths.value; }
    const std::vector<float>& ComputedRowHeights() const { return mComputedHeights.value; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

  private:
    std::vector<float> mColumnWidths;
    int mColumnCount = 1;
    float mColumnSpacing = 0.0f;
    float mRowSpacing = 0.0f;
    float mMinimumRowHeight = 0.0f;
    Transient<std::vector<float>> mComputedWidths;
    Transient<std::vector<float>> mComputedHeights;
};

enum class FitMode
{
    Unconstrained,
    MinSize,
    PreferredSize,
};

// Sizes its own object to what its content asks for, per axis.
class ContentSizeFitter : public Cloneable<ContentSizeFitter>, public LayoutController
{
  public:
    FitMode HorizontalFit() const { return mFit[0]; }
    FitMode VerticalFit() const { return mFit[1]; }
    void SetHorizontalFit(FitMode mode);
    void SetVerticalFit(FitMode mode);

    void SetLayout(int axis) override;
    bool ControlsSelf() const override { return true; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    FitMode mFit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

// What the layout components on an object ask for, all opinions combined.
namespace LayoutUtility
{
float MinSize(const Object& object, int axis);
float PreferredSize(const Object& object, int axis);
float FlexibleSize(const Object& object, int axis);
// Sets a rectangle's size on an axis whatever its anchors are.
void SetSizeWithCurrentAnchors(Object& object, int axis, float size);
} // namespace LayoutUtility

// Layout runs lazily: changes mark a root, and the dirty roots are laid out at the end of the
// frame and before any hit test or draw list. Groups are compared with what they last laid out
// (children list and size) only when some children list, parent or rectangle changed; an idle
// frame looks at none. Widget components mark their object when they are
// enabled, disabled or change size (label text, layout element values, fitter modes). What no
// component sees must be marked by hand: a child without any component shown or hidden, or a
// child's size edited directly inside a group that does not size its children.
class LayoutRebuilder
{
  public:
    // Lays out the object's subtree now (sizes first bottom-up, then rectangles top-down).
    static void ForceRebuildLayoutImmediate(Object& root);
    // Notes that something about this object changed size; the enclosing layout is redone.
    static void MarkLayoutForRebuild(Object& object);
    // Lays out the whole subtree at the next layout point (a canvas coming up does this).
    static void MarkSubtreeForRebuild(Object& root);
    // Lays out whatever is dirty now, including groups whose children changed unseen.
    static void RebuildDirty();
    static bool HasDirty();
    // Subtree passes run so far in this runtime: tests read it to see that idle frames do none.
    static std::size_t RebuildCount();

  private:
    // Flags the enabled groups a look must mark; whether any.
    static bool FlagChangedGroups(std::uint64_t stamp, bool sizes);
    static bool FlagResizedGroups(Object& object, std::uint64_t stamp);
};

} // namespace engine
