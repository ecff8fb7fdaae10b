#pragma once
// A label that shows the edition's money sign.
#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class CurrencyModifier : public engine::Component
{
  protected:
    void OnFirstFrame() override;
};
} // namespace QBX::Tessera::Landvell
