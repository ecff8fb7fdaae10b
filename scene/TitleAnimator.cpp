/*
 * Starts four repeating timers, one per mode clip, whose first delays of 0.5, 1.0, 1.5 and 2.0 s
 * spread them over one shared kPeriod. The first clip thus plays at 0.5, 2.5 and 4.5 s; an unset
 * clip's turn passes silently.
 */
#include "scene/TitleAnimator.h"

#include "engine/Invoke.h"

namespace QBX::Tessera::Landvell
{
void TitleAnimator::Replay(const engine::Ref<engine::ClipPlayer>& clip)
{
    if (clip)
    {
        clip->Play(engine::ClipLoop::Once, true);
    }
}

void TitleAnimator::OnFirstFrame()
{
    engine::InvokeRepeating(*this, "StartVsComputerVFX", 0.5f, kPeriod, [this] { StartVsComputerVFX(); });
    engine::InvokeRepeating(*this, "StartPassDeviceVFX", 1.0f, kPeriod, [this] { StartPassDeviceVFX(); });
    engine::InvokeRepeating(*this, "StartOnlineMultiplayerVFX", 1.5f, kPeriod,
                            [this] { StartOnlineMultiplayerVFX(); });
    engine::InvokeRepeating(*this, "StartPlayWithFriendsVFX", 2.0f, kPeriod,
                            [this] { StartPlayWithFriendsVFX(); });
}
} // namespace QBX::Tessera::Landvell
