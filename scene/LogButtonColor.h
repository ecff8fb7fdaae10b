#pragma once
// Gives a button its colour each time it is shown.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

namespace QBX::Tessera::Landvell
{
class LogButtonColor : public engine::Component
{
  public:
    engine::Ref<engine::Image> mButtonImage;
    engine::Color mButtonColor = engine::Color::White();

  protected:
    void OnEnabled() override;
};
} // namespace QBX::Tessera::Landvell
