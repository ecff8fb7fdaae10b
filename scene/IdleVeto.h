#pragma once
// Headless matches let the clock jump over idle time. Per-frame work of the game scene (a
// countdown, a fade, a clip whose end starts the next step) must see every fixed step instead,
// so while it runs it vetoes the jump.
#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <utility>

// A once-played clip on its way to its stop notice.
inline bool PlaysOut(const engine::ClipPlayer* clip)
{
    return clip != nullptr && clip->IsPlaying() && clip->LoopMode() == engine::ClipLoop::Once &&
           clip->IsActiveAndEnabled();
}
inline bool PlaysOut(const engine::Ref<engine::ClipPlayer>& clip)
{
    return PlaysOut(clip.Get());
}

// Vetoes idle skipping while busy(owner) holds; the veto lapses with its owner.
template <class T, class Busy> void VetoIdleSkipWhile(T& owner, Busy busy)
{
    if (!engine::Runtime::Exists())
    {
        return;
    }
    engine::Runtime::Current().AddIdleVeto(
        [self = engine::Ref<T>(&owner), busy = std::move(busy)]
        {
            T* c = self.Get();
            return c != nullptr && c->IsActiveAndEnabled() && busy(*c);
        });
}
