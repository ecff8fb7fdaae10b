#pragma once

#include "engine/ui/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine
{

enum class SelectionState
{
    Normal,
    Highlighted, // pointer over it
    Pressed,     // pointer down on it and still over it
    Disabled,    // not interactable (itself or through a canvas group)
};

struct ColorBlock
{
    Color normal = Color::White();
    Color highlighted = Color::FromBytes(245, 245, 245);
    Color pressed = Color::FromBytes(200, 200, 200);
    Color disabled = Color::FromBytes(200, 200, 200, 128);
    float colorMultiplier = 1.0f;

    Color For(SelectionState state) const;
};

// Base of the widgets a player operates. Tints its target graphic by state and tells pointer
// listeners about presses, releases, enters and exits while it is interactable.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler,
                   public SelectHandler
{
  public:
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool on);
    // Interactable itself and under no canvas group that says otherwise.
    bool IsInteractable() const;

    // The graphic tinted by state; the graphic on the same object when none is set.
    Graphic* TargetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    const ColorBlock& Colors() const { return mColors; }
    void SetColors(const ColorBlock& colors);

    SelectionState CurrentState() const;
    bool IsPressed() const { return mPressed.value; }
    bool IsHovered() const { return mHovered.value; }
    bool IsSelected() const { return mSelected.value; }
    // Recomputes the state and tint (canvas groups call it when their switches change).
    void RefreshState();

    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<> onPointerEnter;
    Event<> onPointerExit;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void OnCloned(const CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend struct EngineFieldAccess; // scene files read the target graphic as set, not as defaulted
    bool mInteractable = true;
    Ref<Graphic> mTargetGraphic;
    ColorBlock mColors;
    Transient<bool> mPressed;
    Transient<bool> mHovered;
    Transient<bool> mSelected;
};

} // namespace engine
