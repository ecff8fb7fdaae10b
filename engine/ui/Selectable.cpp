/*
 * Turns pointer events and the interactable switch into one of four visual states and sends the
 * matching colour to a graphic as its tint. The pointer handlers write the pressed and hovered
 * flags, CurrentState derives the state from them and the interactable check, and RefreshState
 * applies it. Code that changes one of these inputs must refresh afterwards for the change to
 * show. While the component is not active and enabled, the tint is plain white.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/Canvas.h"

namespace engine
{

Color ColorBlock::For(SelectionState state) const
{
    Color c = normal;
    switch (state)
    {
    case SelectionState::Normal:
        c = normal;
        break;
    case SelectionState::Highlighted:
        c = highlighted;
        break;
    case SelectionState::Pressed:
        c = pressed;
        break;
    case SelectionState::Disabled:
        c = disabled;
        break;
    }
    // The multiplier scales alpha along with the colour channels and nothing is clamped here: 0.5
    // on opaque white gives half-bright and half-transparent.
    return {c.r * colorMultiplier, c.g * colorMultiplier, c.b * colorMultiplier, c.a * colorMultiplier};
}

void Selectable::SetInteractable(bool on)
{
    if (on != mInteractable)
    {
        mInteractable = on;
        // Dropping the press here means a release that comes after the lock raises no onPointerUp,
        // and unlocking mid-hold does not bring the pressed look back.
        if (!IsInteractable())
        {
            mPressed.value = false;
        }
        RefreshState();
    }
}

bool Selectable::IsInteractable() const
{
    if (!mInteractable)
    {
        return false;
    }
    // Climbs from this object to the root, and one enabled group that says no locks the widget. A
    // group that ignores its parents ends the climb, but only after the other groups on its own
    // object have been asked.
    for (const Object* o = &GetObject(); o != nullptr; o = o->Parent())
    {
        bool ignoreParents = false;
        for (const auto& c : o->Components())
        {
            const auto* group = detail::CastComponent<CanvasGroup>(c.get());
            if (group == nullptr || !c->IsActiveAndEnabled())
            {
                continue;
            }
            if (!group->Interactable())
            {
                return false;
            }
            ignoreParents = ignoreParents || group->IgnoreParentGroups();
        }
        if (ignoreParents)
        {
            break;
        }
    }
    return true;
}

Graphic* Selectable::TargetGraphic() const
{
    if (Graphic* g = mTargetGraphic.Get())
    {
        return g;
    }
    if (mTargetGraphic.Raw() != nullptr)
    {
        return nullptr; // set, and gone since
    }
    return GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    // The old graphic goes back to white first, since after the swap no refresh here would reach
    // it to clear its tint.
    if (Graphic* old = TargetGraphic(); old != nullptr && old != graphic)
    {
        old->SetTint(Color::White());
    }
    mTargetGraphic = Ref<Graphic>(graphic);
    RefreshState();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    mColors = colors;
    RefreshState();
}

SelectionState Selectable::CurrentState() const
{
    if (!IsInteractable())
    {
        return SelectionState::Disabled;
    }
    // Both flags are needed: sliding off a held widget leaves mPressed set but shows Normal, and
    // sliding back shows Pressed again.
    if (mPressed.value && mHovered.value)
    {
        return SelectionState::Pressed;
    }
    if (mHovered.value)
    {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::RefreshState()
{
    if (Graphic* g = TargetGraphic())
    {
        g->SetTint(IsActiveAndEnabled() ? mColors.For(CurrentState()) : Color::White());
    }
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
    {
        return;
    }
    mPressed.value = true;
    RefreshState();
    onPointerDown.Invoke();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    // Read before the flag is cleared, so a release with no accepted press behind it stays silent.
    const bool wasPressed = mPressed.value;
    mPressed.value = false;
    RefreshState();
    if (wasPressed && IsInteractable())
    {
        onPointerUp.Invoke();
    }
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    // Hover is recorded even while locked, so unlocking under a resting pointer goes straight to
    // Highlighted.
    mHovered.value = true;
    RefreshState();
    if (IsInteractable())
    {
        onPointerEnter.Invoke();
    }
}

void Selectable::OnPointerExit(PointerEventData&)
{
    mHovered.value = false;
    RefreshState();
    if (IsInteractable())
    {
        onPointerExit.Invoke();
    }
}

void Selectable::OnSelect()
{
    mSelected.value = true;
}

void Selectable::OnDeselect()
{
    mSelected.value = false;
}

void Selectable::OnCloned(const CloneMap& map)
{
    mTargetGraphic = map.Remap(mTargetGraphic);
}

void Selectable::OnEnabled()
{
    RefreshState();
}

void Selectable::OnDisabled()
{
    mPressed.value = false;
    mHovered.value = false;
    if (Graphic* g = TargetGraphic())
    {
        g->SetTint(Color::White());
    }
}

} // namespace engine
