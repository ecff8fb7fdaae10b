#pragma once

#include "engine/AlphaTarget.h"
#include "engine/Object.h"
#include "engine/ui/UiPart.h"

#include <cstdint>

namespace engine
{

// Scales a root canvas so that layout is in reference units: the canvas is as many units wide
// and high as the screen divided by the scale, where the scale follows the width (match 0), the
// height (match 1) or a blend of the two in log space.
class CanvasScaler : public Cloneable<CanvasScaler>
{
  public:
    Vector2 ReferenceResolution() const { return mReference; }
    void SetReferenceResolution(Vector2 reference)
    {
        DrawChanges::Note();
        mReference = reference;
        ++sSettingsVersion;
    }
    float MatchWidthOrHeight() const { return mMatch; }
    void SetMatchWidthOrHeight(float match)
    {
        DrawChanges::Note();
        mMatch = Mathf::Clamp01(match);
        ++sSettingsVersion;
    }
    // Raised by every change of any scaler's settings.
    static std::uint64_t SettingsVersion() { return sSettingsVersion; }
    // Screen pixels per reference unit for a screen of this size.
    float ScaleFor(Vector2 screen) const;

  private:
    static inline std::uint64_t sSettingsVersion = 0;
    Vector2 mReference{1080.0f, 1920.0f};
    float mMatch = 0.0f;
    // The last answer and what it was worked out from: every layout point asks, and the screen
    // and the settings rarely change.
    struct Memo
    {
        Vector2 screen{-1.0f, -1.0f};
        Vector2 reference{};
        float match = 0.0f;
        float scale = 1.0f;
    };
    mutable Memo mMemo{};
};

// Root of a widget tree drawn on the screen. Root canvases are drawn by sort order, then in the
// order they were made. A root canvas owns its transform: its rectangle is the screen in
// reference units, and its scale maps those to pixels, so world positions of widgets are pixels
// (origin bottom-left, y up). A canvas inside another is part of it unless it overrides sorting.
class Canvas : public Cloneable<Canvas>, public detail::UiPart
{
  public:
    detail::PartRole Role() const override { return detail::PartRole::Canvas; }
    int SortOrder() const { return mSortOrder; }
    void SetSortOrder(int order)
    {
        DrawChanges::Note();
        mSortOrder = order;
    }
    bool OverrideSorting() const { return mOverrideSorting; }
    void SetOverrideSorting(bool on)
    {
        DrawChanges::Note();
        mOverrideSorting = on;
    }

    bool IsRootCanvas() const;
    // The outermost enabled canvas above (or this one).
    Canvas* RootCanvas() const;
    // Pixels per reference unit (the root canvas's).
    float ScaleFactor() const;
    std::uint64_t CreationSerial() const { return mSerial; }

    // Screen size in pixels: the one place widgets ask the app for it.
    static Vector2 ScreenSize();
    // Brings a root canvas's rectangle and scale in line with the screen (done when enabled and
    // at every layout point; cheap when nothing changed).
    void SyncToScreen();
    // SyncToScreen on each of the enabled canvases, skipped as a whole when neither the screen,
    // the tree, the list nor any scaler's settings changed since they were last brought in line.
    static void SyncAllToScreen(const std::vector<Canvas*>& canvases);

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    // Whether the rectangle and scale are still the ones last applied for this screen and scale.
    bool StillApplied(Vector2 screen, float scale) const;

    int mSortOrder = 0;
    bool mOverrideSorting = false;
    std::uint64_t mSerial = 0;
    float mScale = 1.0f;
    Vector2 mAppliedScreen{-1.0f, -1.0f};
    float mAppliedScale = -1.0f;
    // Whether this is a root canvas, and its enabled scaler, as of a tree epoch: every layout
    // point asks, and the tree above a canvas rarely changes.
    std::uint64_t mTreeSeen = 0;
    bool mIsRoot = false;
    Ref<CanvasScaler> mScaler;
};

// Opacity and input switches for a whole subtree. Alpha multiplies down the tree; a group that
// ignores parent groups starts afresh.
class CanvasGroup : public Cloneable<CanvasGroup>, public AlphaTarget, public detail::UiPart
{
  public:
    detail::PartRole Role() const override { return detail::PartRole::CanvasGroup; }
    float GetAlpha() const override { return mAlpha; }
    void SetAlpha(float alpha) override
    {
        DrawChanges::Note();
        mAlpha = Mathf::Clamp01(alpha);
    }
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    // False lets taps through to whatever is below.
    bool BlocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool on)
    {
        DrawChanges::Note();
        mBlocksRaycasts = on;
    }
    bool IgnoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool on);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void RefreshSelectables();
    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

// Clips its children, for taps and for drawing, to its own rectangle.
class Mask : public Cloneable<Mask>, public detail::UiPart
{
  public:
    detail::PartRole Role() const override { return detail::PartRole::Mask; }
    // The mask's own graphic is still drawn (and still takes taps) unless this is off.
    bool ShowMaskGraphic() const { return mShowMaskGraphic; }
    void SetShowMaskGraphic(bool on)
    {
        DrawChanges::Note();
        mShowMaskGraphic = on;
    }

  private:
    bool mShowMaskGraphic = true;
};

} // namespace engine
