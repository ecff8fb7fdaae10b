#pragma once
// Plain records of the game scene that components point at; it lives on the scene's root.
#include "engine/Object.h"
#include "scene/Options.h"

namespace QBX::Tessera::Landvell
{
class GameSceneRecords : public engine::Component
{
  public:
    Options mOptions;
};
} // namespace QBX::Tessera::Landvell
