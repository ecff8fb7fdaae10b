#pragma once

#include "engine/ui/Selectable.h"

#include <vector>

namespace engine
{

class Toggle;

// At most one of its toggles is on; with switch-off disallowed, exactly one stays on once any is.
class ToggleGroup : public Cloneable<ToggleGroup>
{
  public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other);

    bool AllowSwitchOff() const { return mAllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { mAllowSwitchOff = on; }
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);

  private:
    friend class Toggle;
    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify);
    std::vector<Toggle*> Members() const;

    bool mAllowSwitchOff = false;
    std::vector<Ref<Toggle>> mToggles;
};

// On or off; a click flips it. Its graphic (a checkmark) shows while it is on.
class Toggle : public Cloneable<Toggle, Selectable>, public PointerClickHandler
{
  public:
    bool IsOn() const { return mIsOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return mGroup.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* CheckGraphic() const { return mGraphic.Get(); }
    void SetCheckGraphic(Graphic* graphic);

    Event<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnCloned(const CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool mIsOn = false;
    Ref<ToggleGroup> mGroup;
    Ref<Graphic> mGraphic;
};

} // namespace engine
