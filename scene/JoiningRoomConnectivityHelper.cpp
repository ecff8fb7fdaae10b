/*
 * Polls for room membership through a chain of delayed calls. Enabling books the first check, each
 * check books the next, and the chain ends once Schedule finds the match past its pre-game stage
 * or no game set.
 */
#include "scene/JoiningRoomConnectivityHelper.h"

#include "engine/Invoke.h"
#include "match/GameManager.h"
#include "online/PhotonManager.h"
#include "scene/UIManager.h"

namespace QBX::Tessera::Landvell
{

void JoiningRoomConnectivityHelper::OnEnabled()
{
    Schedule();
}

void JoiningRoomConnectivityHelper::OnDisabled()
{
    // The name must match the one Schedule books under, or the pending check would outlive the
    // screen.
    engine::CancelInvoke(*this, "StartCheckForInRoom");
}

void JoiningRoomConnectivityHelper::Schedule()
{
    if (mGame && mGame->IsPreGame())
    {
        engine::Invoke(*this, "StartCheckForInRoom", kCheckPeriod, [this] { StartCheckForInRoom(); });
    }
}

void JoiningRoomConnectivityHelper::StartCheckForInRoom()
{
    GameManager* game = mGame.Get();
    if (game == nullptr)
    {
        return;
    }
    // A missing PhotonManager counts as not being in a room.
    const bool inRoom = game->mPhoton && game->mPhoton->IsInRoom();
    if (!inRoom && game->mUIManager)
    {
        game->mUIManager->OnLostConnection(0);
    }
    Schedule();
}

} // namespace QBX::Tessera::Landvell
