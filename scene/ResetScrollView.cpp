/*
 * Scrolls to zero on both axes when enabled, first looking up and keeping a scroll view if none
 * was set.
 */
#include "scene/ResetScrollView.h"

namespace QBX::Tessera::Landvell
{
void ResetScrollView::OnEnabled()
{
    if (!scrollRect)
    {
        scrollRect = engine::Ref<engine::ScrollRect>(GetComponent<engine::ScrollRect>());
    }
    if (engine::ScrollRect* view = scrollRect.Get())
    {
        view->SetVerticalNormalizedPosition(0.0f);
        view->SetHorizontalNormalizedPosition(0.0f);
    }
}
} // namespace QBX::Tessera::Landvell
