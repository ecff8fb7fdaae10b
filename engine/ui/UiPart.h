#pragma once

namespace engine::detail
{

// What a component is to the draw walk. The walk visits every widget for every hit test and
// draw, so it asks each component once through this instead of casting to each kind in turn.
enum class PartRole
{
    Image,
    Label,
    CanvasGroup,
    Mask,
    Canvas,
};

class UiPart
{
  public:
    virtual ~UiPart() = default;
    virtual PartRole Role() const = 0;
};

} // namespace engine::detail
