/*
 * Flips an on/off widget and, within a group, turns the other members off when one goes on.
 * Toggles register with their group when enabled and leave it when disabled, so the group's rules
 * reach only active members. Toggle::Set is the main path: it checks the switch-off rule, stores
 * the value, shows the graphic, has the group turn off the others and raises its own event last.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine
{

// Members register as they are enabled; a copy starts with none of the original's.
ToggleGroup::ToggleGroup(const ToggleGroup& other) : Cloneable(other), mAllowSwitchOff(other.mAllowSwitchOff)
{
}

std::vector<Toggle*> ToggleGroup::Members() const
{
    // A fresh list, so callers can keep iterating while a listener registers or unregisters
    // toggles and changes mToggles.
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : mToggles)
    {
        if (Toggle* t = r.Get(); t != nullptr && t->IsActiveAndEnabled())
        {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::Register(Toggle* toggle)
{
    for (const Ref<Toggle>& r : mToggles)
    {
        // SetGroup and OnEnabled can both register the same toggle; a second entry would make the
        // group visit it twice.
        if (r.Get() == toggle)
        {
            return;
        }
    }
    mToggles.erase(std::remove_if(mToggles.begin(), mToggles.end(), [](const Ref<Toggle>& r) { return !r; }),
                   mToggles.end());
    mToggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle)
{
    mToggles.erase(std::remove_if(mToggles.begin(), mToggles.end(),
                                  [toggle](const Ref<Toggle>& r) { return !r || r.Get() == toggle; }),
                   mToggles.end());
}

bool ToggleGroup::AnyTogglesOn() const
{
    for (Toggle* t : Members())
    {
        if (t->IsOn())
        {
            return true;
        }
    }
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* t : Members())
    {
        if (t->IsOn())
        {
            out.push_back(t);
        }
    }
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify)
{
    // Lifted for the duration, as Set would otherwise refuse to turn off the last one on. The
    // group's own setting returns after the listeners have run.
    const bool allow = mAllowSwitchOff;
    mAllowSwitchOff = true;
    for (Toggle* t : Members())
    {
        t->Set(false, notify);
    }
    mAllowSwitchOff = allow;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify)
{
    // The chosen toggle is already on when this runs, so switching off the others does not leave
    // the group with none on.
    for (Toggle* t : Members())
    {
        if (t != toggle && t->IsOn())
        {
            t->mIsOn = false;
            t->ShowGraphic();
            if (notify)
            {
                t->onValueChanged.Invoke(false);
            }
        }
    }
}

void Toggle::SetGroup(ToggleGroup* group)
{
    if (ToggleGroup* old = mGroup.Get())
    {
        old->Unregister(this);
    }
    mGroup = Ref<ToggleGroup>(group);
    if (group != nullptr && IsActiveAndEnabled())
    {
        group->Register(this);
        // A toggle that is on when it joins wins over the member that was on before.
        if (mIsOn)
        {
            group->NotifyToggleOn(this, true);
        }
    }
}

void Toggle::SetCheckGraphic(Graphic* graphic)
{
    mGraphic = Ref<Graphic>(graphic);
    ShowGraphic();
}

void Toggle::ShowGraphic()
{
    if (Graphic* g = mGraphic.Get())
    {
        g->SetCrossFadeAlpha(mIsOn ? 1.0f : 0.0f);
    }
}

void Toggle::Set(bool on, bool notify)
{
    ToggleGroup* group = mGroup.Get();
    // Group rules need both sides active; otherwise the toggle is set as if it had no group.
    const bool grouped = group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled();
    if (!on && grouped && mIsOn && !group->AllowSwitchOff())
    {
        // The last one on stays on.
        bool otherOn = false;
        // With A alone on, turning A off is refused; with A and B both on, A may go off.
        for (Toggle* t : group->Members())
        {
            otherOn = otherOn || (t != this && t->IsOn());
        }
        if (!otherOn)
        {
            return;
        }
    }
    if (on == mIsOn)
    {
        return;
    }
    mIsOn = on;
    ShowGraphic();
    if (on && grouped)
    {
        // The others go off and raise their events before this toggle raises its own, and mIsOn is
        // already set for listeners that ask the group.
        group->NotifyToggleOn(this, notify);
    }
    if (notify)
    {
        onValueChanged.Invoke(mIsOn);
    }
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (IsActiveAndEnabled() && IsInteractable())
    {
        SetIsOn(!mIsOn);
    }
}

void Toggle::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    mGroup = map.Remap(mGroup);
    mGraphic = map.Remap(mGraphic);
}

void Toggle::OnEnabled()
{
    Selectable::OnEnabled();
    if (ToggleGroup* g = mGroup.Get())
    {
        g->Register(this);
    }
    ShowGraphic();
}

void Toggle::OnDisabled()
{
    Selectable::OnDisabled();
    if (ToggleGroup* g = mGroup.Get())
    {
        g->Unregister(this);
    }
}

} // namespace engine
