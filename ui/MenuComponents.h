#pragma once

namespace engine
{
class ComponentRegistry;
}

// The front end's components for scene files: the screen and window framework, dialogs, the
// styled widgets, sound, the persistent services, the boot loaders and the menu controller.
// The game's registration runs it (RegisterGameComponents).
void DeclareMenuComponents(engine::ComponentRegistry& registry);
