#pragma once

namespace engine
{

// Anything whose opacity an alpha tween can drive (canvas groups, graphics).
class AlphaTarget
{
  public:
    virtual ~AlphaTarget() = default;
    virtual float GetAlpha() const = 0;
    virtual void SetAlpha(float) = 0;
};

} // namespace engine
