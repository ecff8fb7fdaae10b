#pragma once
// Declares the result screens' and the cosmetics' components to a registry.
#include "engine/ComponentRegistry.h"

namespace QBX::Tessera::Landvell
{
void DeclareResultComponents(engine::ComponentRegistry& registry);
}
