/*
 * Plays the background and title clips once on every enable, skipping an unset clip, then lays the
 * panel out for the match's player count when a game is set.
 */
#include "scene/LostGameController.h"

#include "match/GameManager.h"

namespace QBX::Tessera::Landvell
{
namespace
{
void PlayFromStart(const engine::Ref<engine::ClipPlayer>& clip)
{
    if (clip)
    {
        clip->Play(engine::ClipLoop::Once, true);
    }
}
} // namespace

void LostGameController::OnEnabled()
{
    PlayFromStart(mBackgroundVFX);
    PlayFromStart(mYouLostVFX);
    if (mGame != nullptr)
    {
        LayoutForSeats(mGame->mPlayerCount);
    }
}
} // namespace QBX::Tessera::Landvell
