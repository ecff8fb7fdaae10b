#pragma once
// The board's effect clips: salary, trade results and the two police lights.
#include "engine/ClipPlayer.h"
#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class VFXComponents
{
  public:
    engine::Ref<engine::ClipPlayer> mSalary;
    engine::Ref<engine::ClipPlayer> mTradeAccepted;
    engine::Ref<engine::ClipPlayer> mTradeDeclined;
    engine::Ref<engine::ClipPlayer> mGoToJailPoliceLight;
    engine::Ref<engine::ClipPlayer> mGoToJailPoliceLight2;
};
} // namespace QBX::Tessera::Landvell
