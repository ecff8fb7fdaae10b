#pragma once
// Puts a scroll view back at its bottom-left end each time it is shown.
#include "engine/Object.h"
#include "engine/ui/ScrollRect.h"

namespace QBX::Tessera::Landvell
{
class ResetScrollView : public engine::Component
{
  public:
    engine::Ref<engine::ScrollRect> scrollRect; // when unset, the one on the same object

  protected:
    void OnEnabled() override;
};
} // namespace QBX::Tessera::Landvell
