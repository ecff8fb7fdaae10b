#pragma once
// The game's components as scene files name them: their fields and the methods that buttons call.
#include "engine/ComponentRegistry.h"

namespace QBX::Tessera::Landvell
{
// Adds the game's component types to a registry (the process-wide one by default); safe to call
// again.
void RegisterGameComponents(engine::ComponentRegistry& registry = engine::ComponentRegistry::Global());
} // namespace QBX::Tessera::Landvell
