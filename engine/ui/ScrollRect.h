#pragma once

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>

namespace engine
{

class Scrollbar;

enum class MovementType
{
    Unrestricted, // content goes wherever it is dragged
    Elastic,      // it can be pulled past its edges and springs back when let go
    Clamped,      // it stops at its edges
};

// A viewport onto larger content that the player drags. The normalised position is 0..1 per
// axis: 0 shows the left / bottom end of the content, 1 the right / top end.
class ScrollRect : public Cloneable<ScrollRect>, public DragHandler, public ScrollHandler
{
  public:
    Object* Content() const { return mContent.Get(); }
    void SetContent(Object* content) { mContent = Ref<Object>(content); }
    // The viewport: its own object when none is set.
    Object* Viewport() const;
    void SetViewport(Object* viewport) { mViewport = Ref<Object>(viewport); }
    bool Horizontal() const { return mHorizontal; }
    void SetHorizontal(bool on) { mHorizontal = on; }
    bool Vertical() const { return mVertical; }
    void SetVertical(bool on) { mVertical = on; }
    engine::MovementType Movement() const { return mMovement; }
    void SetMovement(engine::MovementType type) { mMovement = type; }
    // Seconds an elastic overscroll takes (roughly) to spring back.
    float Elasticity() const { return mElasticity; }
    void SetElasticity(float seconds) { mElasticity = std::max(0.0f, seconds); }
    bool Inertia() const { return mInertia; }
    void SetInertia(bool on) { mInertia = on; }
    // Share of the speed kept after one second of coasting.
    float DecelerationRate() const { return mDeceleration; }
    void SetDecelerationRate(float rate) { mDeceleration = Mathf::Clamp01(rate); }
    // Units moved per wheel step.
    float ScrollSensitivity() const { return mSensitivity; }
    void SetScrollSensitivity(float units) { mSensitivity = units; }

    Scrollbar* HorizontalScrollbar() const { return mHorizontalBar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* bar);
    Scrollbar* VerticalScrollbar() const { return mVerticalBar.Get(); }
    void SetVerticalScrollbar(Scrollbar* bar);

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalized(0, value); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalized(1, value); }

    Vector2 Velocity() const { return mVelocity.value; }
    void SetVelocity(Vector2 v) { mVelocity.value = v; }
    void StopMovement() { mVelocity.value = {}; }
    bool IsDragging() const { return mDragging.value; }
    // How far the content is past its edges (0 when inside), in viewport units.
    Vector2 Overscroll() const;

    // Told at the late tick after the normalised position changed.
    Event<Vector2> onValueChanged;

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateTick() override;

  private:
    friend class Scrollbar;
    friend struct EngineFieldAccess; // scene files read the viewport as set, not as defaulted
    struct Bounds
    {
        engine::Rect view;
        engine::Rect content;
    };
    bool ComputeBounds(Bounds& out) const;
    Vector2 CalculateOffset(const Bounds& b, Vector2 delta) const;
    static float Normalized(int axis, const Bounds& b);
    void SetNormalized(int axis, float value);
    void SetContentPosition(Vector2 position);
    void UpdateScrollbars(const Bounds& b);
    void LinkScrollbars();
    void OnScrollbarValue(int axis, float value);

    Ref<Object> mContent;
    Ref<Object> mViewport;
    bool mHorizontal = true;
    bool mVertical = true;
    engine::MovementType mMovement = engine::MovementType::Elastic;
    float mElasticity = 0.1f;
    bool mInertia = true;
    float mDeceleration = 0.135f;
    float mSensitivity = 40.0f;
    Ref<Scrollbar> mHorizontalBar;
    Ref<Scrollbar> mVerticalBar;

    Transient<bool> mDragging;
    Transient<Vector2> mVelocity;
    Transient<Vector2> mPointerStart;
    Transient<Vector2> mContentStart;
    Transient<Vector2> mPrevPosition;
    Transient<Vector2> mPrevNormalized;
    Transient<bool> mHasPrev;
    Transient<bool> mUpdatingBars;
};

} // namespace engine
