#pragma once

namespace engine
{

// Where content sits inside a box: rows from the top, columns from the left.
enum class Alignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Share of the free space that goes before the content: 0, 0.5 or 1, per axis (0 = x, 1 = y
// counted from the top).
inline float AlignmentShare(Alignment a, int axis)
{
    const int i = static_cast<int>(a);
    return static_cast<float>(axis == 0 ? i % 3 : i / 3) * 0.5f;
}

// Anything that has an opinion about its object's size in a layout. A negative value means
// "no opinion"; among several components the highest priority wins, ties take the largest.
class LayoutSource
{
  public:
    virtual ~LayoutSource() = default;
    // Runs bottom-up before sizes on an axis are read (0 = width, then 1 = height).
    virtual void CalculateLayoutInput(int /*axis*/) {}
    virtual float MinSize(int /*axis*/) const { return -1.0f; }
    virtual float PreferredSize(int /*axis*/) const { return -1.0f; }
    virtual float FlexibleSize(int /*axis*/) const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

// Anything that sets rectangles during a layout pass: groups set their children, fitters their
// own object. Runs top-down, width first.
class LayoutController
{
  public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(int axis) = 0;
    // Fitters size their own object and run before the groups on the same object.
    virtual bool ControlsSelf() const { return false; }
};

} // namespace engine
