#pragma once

#include "engine/ui/Selectable.h"

namespace engine
{

// Clicks when a press is released over it while it is interactable. Listeners are copied with
// the button when a template is instantiated; whatever they capture is not remapped, so wire
// per-instance targets after instantiating.
class Button : public Cloneable<Button, Selectable>, public PointerClickHandler
{
  public:
    Event<> onClick;

    // Clicks as a tap would (if interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
};

} // namespace engine
