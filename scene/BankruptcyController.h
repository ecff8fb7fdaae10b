#pragma once
// The parts of the bankruptcy-or-repay window that the rules engine fills.
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

namespace QBX::Tessera::Landvell
{
class BankruptcyController : public engine::Component
{
  public:
    engine::Ref<engine::Image> mPawn;
    engine::Ref<engine::Label> mDebt;
    engine::Ref<engine::Object> mExtraInfoObject;
};
} // namespace QBX::Tessera::Landvell
