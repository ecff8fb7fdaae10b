/*
 * Sends pointer clicks and direct presses through one check before listeners run.
 */
#include "engine/ui/Button.h"

namespace engine
{

void Button::Press()
{
    if (IsActiveAndEnabled() && IsInteractable())
    {
        onClick.Invoke();
    }
}

void Button::OnPointerClick(PointerEventData&)
{
    Press();
}

} // namespace engine
