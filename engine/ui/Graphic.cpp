/*
 * Computes a graphic's final colour and the rectangle an image's sprite lands in. Sprite changes
 * and switching a graphic on or off mark the layout for rebuild, because an image's preferred size
 * is its sprite's native size. Those sizes come from one hook shared by all images; without it the
 * preferred size is zero and keeping the aspect has no effect.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Layout.h"

#include <utility>

namespace engine
{

Color Graphic::DrawColor() const
{
    return {mColor.r * mTint.r, mColor.g * mTint.g, mColor.b * mTint.b, mColor.a * mTint.a * mCrossFadeAlpha};
}

void Graphic::OnEnabled()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void Graphic::OnDisabled()
{
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

namespace
{
Image::SpriteSizeFn sSpriteSize;
}

void Image::SetSprite(std::string name)
{
    DrawChanges::Note();
    if (name == mSprite)
    {
        return;
    }
    mSprite = std::move(name);
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void Image::SetOverrideSprite(std::string name)
{
    DrawChanges::Note();
    if (name == mOverrideSprite)
    {
        return;
    }
    mOverrideSprite = std::move(name);
    LayoutRebuilder::MarkLayoutForRebuild(GetObject());
}

void Image::SetSpriteSizeHook(SpriteSizeFn hook)
{
    sSpriteSize = std::move(hook);
}

// Fails without a hook, for an empty name, or for a size that is not positive, so DrawRect can
// divide by the height it gets.
bool Image::SpriteSize(const std::string& name, Vector2& size)
{
    if (!sSpriteSize || name.empty())
    {
        return false;
    }
    return sSpriteSize(name, size) && size.x > 0.0f && size.y > 0.0f;
}

float Image::PreferredSize(int axis) const
{
    Vector2 size;
    if (!SpriteSize(ActiveSprite(), size))
    {
        return 0.0f;
    }
    return axis == 0 ? size.x : size.y;
}

engine::Rect Image::DrawRect(engine::Rect widget) const
{
    engine::Rect r = widget;
    Vector2 native;
    if (mPreserveAspect && (mType == ImageType::Simple || mType == ImageType::Filled) &&
        SpriteSize(ActiveSprite(), native) && r.width > 0.0f && r.height > 0.0f)
    {
        const float spriteAspect = native.x / native.y;
        const float rectAspect = r.width / r.height;
        if (spriteAspect > rectAspect)
        {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
        else
        {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        }
    }
    if (mType == ImageType::Filled)
    {
        if (mFillMethod == FillMethod::Horizontal)
        {
            const float w = r.width * mFillAmount;
            if (mFillOrigin == 1)
            {
                r.x += r.width - w;
            }
            r.width = w;
        }
        else if (mFillMethod == FillMethod::Vertical)
        {
            const float h = r.height * mFillAmount;
            if (mFillOrigin == 1)
            {
                r.y += r.height - h;
            }
            r.height = h;
        }
    }
    return r;
}

} // namespace engine
