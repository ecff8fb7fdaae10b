#pragma once
// The HUD scene's components as its scene files name them, with the methods its buttons call.
#include "engine/ComponentRegistry.h"

void DeclareHudComponents(engine::ComponentRegistry& registry);
