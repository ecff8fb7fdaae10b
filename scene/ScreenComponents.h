#pragma once
// The game-scene screens' components as scene files name them.
#include "engine/ComponentRegistry.h"

namespace QBX::Tessera::Landvell
{
void DeclareScreenComponents(engine::ComponentRegistry& registry);
} // namespace QBX::Tessera::Landvell
