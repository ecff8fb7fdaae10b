#pragma once

#include "engine/AlphaTarget.h"
#include "engine/Object.h"
#include "engine/ui/LayoutTypes.h"
#include "engine/ui/UiPart.h"

#include <functional>
#include <string>

namespace engine
{

// Something a canvas draws: a colour, whether taps stop on it, and a tint that selectables set
// for their colour states. Alpha tweens drive the colour's alpha.
class Graphic : public Component, public AlphaTarget, public detail::UiPart
{
  public:
    Color GetColor() const { return mColor; }
    void SetColor(Color color)
    {
        DrawChanges::Note();
        mColor = color;
    }
    float GetAlpha() const override { return mColor.a; }
    void SetAlpha(float alpha) override
    {
        DrawChanges::Note();
        mColor.a = alpha;
    }

    bool RaycastTarget() const { return mRaycastTarget; }
    void SetRaycastTarget(bool on) { mRaycastTarget = on; }

    // Multiplied into the colour when drawn (selectable colour states).
    Color Tint() const { return mTint; }
    void SetTint(Color tint)
    {
        DrawChanges::Note();
        mTint = tint;
    }
    // Extra opacity for show/hide fades (a toggle's checkmark); multiplied into the alpha.
    float CrossFadeAlpha() const { return mCrossFadeAlpha; }
    void SetCrossFadeAlpha(float alpha)
    {
        DrawChanges::Note();
        mCrossFadeAlpha = alpha;
    }
    // Colour with tint and fade applied, before any canvas group.
    Color DrawColor() const;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Color mColor = Color::White();
    Color mTint = Color::White();
    float mCrossFadeAlpha = 1.0f;
    bool mRaycastTarget = true;
};

enum class ImageType
{
    Simple,
    Sliced,
    Tiled,
    Filled,
};

enum class FillMethod
{
    Horizontal,
    Vertical,
    Radial90,
    Radial180,
    Radial360,
};

// A sprite by name, drawn simple, nine-sliced, tiled or partly filled.
class Image : public Cloneable<Image, Graphic>, public LayoutSource
{
  public:
    const std::string& Sprite() const { return mSprite; }
    void SetSprite(std::string name);
    // Shown instead of the sprite while set (empty: the sprite).
    const std::string& OverrideSprite() const { return mOverrideSprite; }
    void SetOverrideSprite(std::string name);
    const std::string& ActiveSprite() const { return mOverrideSprite.empty() ? mSprite : mOverrideSprite; }

    ImageType Type() const { return mType; }
    void SetType(ImageType type)
    {
        DrawChanges::Note();
        mType = type;
    }
    FillMethod GetFillMethod() const { return mFillMethod; }
    void SetFillMethod(FillMethod method)
    {
        DrawChanges::Note();
        mFillMethod = method;
    }
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: the starting edge.
    int FillOrigin() const { return mFillOrigin; }
    void SetFillOrigin(int origin)
    {
        DrawChanges::Note();
        mFillOrigin = origin;
    }
    bool FillClockwise() const { return mFillClockwise; }
    void SetFillClockwise(bool clockwise)
    {
        DrawChanges::Note();
        mFillClockwise = clockwise;
    }
    float FillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount)
    {
        DrawChanges::Note();
        mFillAmount = Mathf::Clamp01(amount);
    }
    bool PreserveAspect() const { return mPreserveAspect; }
    void SetPreserveAspect(bool on)
    {
        DrawChanges::Note();
        mPreserveAspect = on;
    }

    // Where the sprite lands inside a widget rectangle: shrunk to the sprite's aspect when that
    // is kept, and cut to the filled part for horizontal and vertical fills.
    engine::Rect DrawRect(engine::Rect widget) const;

    // Native sprite sizes, when a backend knows them (headless: unknown).
    using SpriteSizeFn = std::function<bool(const std::string& name, Vector2& size)>;
    static void SetSpriteSizeHook(SpriteSizeFn hook);
    static bool SpriteSize(const std::string& name, Vector2& size);

    float MinSize(int) const override { return 0.0f; }
    float PreferredSize(int axis) const override;
    detail::PartRole Role() const override { return detail::PartRole::Image; }

  private:
    std::string mSprite;
    std::string mOverrideSprite;
    ImageType mType = ImageType::Simple;
    FillMethod mFillMethod = FillMethod::Radial360;
    int mFillOrigin = 0;
    bool mFillClockwise = true;
    float mFillAmount = 1.0f;
    bool mPreserveAspect = false;
};

} // namespace engine
