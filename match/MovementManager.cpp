/*
 * Turns a destination tile into a timed walk. Move, MoveTo and MoveBackTo start a coroutine that
 * updates the piece's tile index by one step, launches the hop animation as a task of its own,
 * waits, and repeats. The walk and the hop exchange no signal, so only the timer fields keep them
 * in step. When a walk arrives, the caller's callback is handed to the game manager's
 * OnMovementComplete rather than run here. The game manager's fast-forward flag switches to the
 * mGoToJail timings and leaves out scaling and sound.
 */
#include "match/MovementManager.h"

#include "common/Debugger.h"
#include "engine/Tween.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/Piece.h"
#include "ui/AudioManager.h"

namespace QBX::Tessera::Landvell
{

int MovementManager::RingSize() const
{
    // Nine tiles per row give 9 * 4 + 4 = 40, the same size that is assumed when no board is set.
    return mBoard ? mBoard->mNumberOfTilesInEachRow * 4 + 4 : 40;
}

bool MovementManager::FastForward() const
{
    return mGame && mGame->mFastForward;
}

void MovementManager::Move(Piece* piece, int destinationID, bool isForward, JobQueueComplete OnJobComplete)
{
    if (piece == nullptr)
    {
        if (OnJobComplete)
        {
            // No walk will start that could pass the callback on, so it runs here; otherwise
            // whoever waits for it would wait forever.
            OnJobComplete();
        }
        return;
    }
    if (mGame && mBoard && mGame->IsLocalPlayerTurn())
    {
        mBoard->TogglePlayerOptionButtons(false);
    }
    if (isForward)
    {
        StartTask(PerformMoves(piece, piece->mTileID, destinationID, std::move(OnJobComplete)));
    }
    else
    {
        StartTask(PerformReverseMoves(piece, piece->mTileID, destinationID, std::move(OnJobComplete)));
    }
}

// The start index comes from the caller instead of piece->mTileID, and piece must not be null
// because the walk dereferences it.
void MovementManager::MoveTo(Piece* piece, int currentID, int destinationID, JobQueueComplete OnJobComplete)
{
    StartTask(PerformMoves(piece, currentID, destinationID, std::move(OnJobComplete)));
}

void MovementManager::MoveBackTo(Piece* piece, int currentID, int destinationID,
                                 JobQueueComplete OnJobComplete)
{
    StartTask(PerformReverseMoves(piece, currentID, destinationID, std::move(OnJobComplete)));
}

engine::Task MovementManager::PerformMoves(Piece* piece, int currentID, int destinationID,
                                           JobQueueComplete OnJobComplete)
{
    const int ring = RingSize();
    if (piece->pieceTrans && mFreeRoam)
    {
        piece->pieceTrans->SetParent(mFreeRoam.Get(), true);
    }
    // Wraps once, so a caller may pass start plus steps: on a ring of 40, going from 38 to 42
    // becomes a walk to 2 that visits 39, 0, 1, 2.
    if (destinationID >= ring)
    {
        destinationID -= ring;
    }
    bool collectSalary = false;
    int i = currentID + 1;
    while (true)
    {
        // Tested before the wrap, so a walk ending on the last tile (destination 39, i now 40)
        // finishes without stepping onto 0 or paying. Equal start and destination also finish
        // here, with no hop.
        if (i == destinationID + 1)
        {
            if (mGame)
            {
                mGame->OnMovementComplete(piece, collectSalary, std::move(OnJobComplete));
            }
            co_return;
        }
        if (i >= ring)
        {
            // Stepping onto the start tile pays, whether the walk passes it or stops there.
            collectSalary = true;
            i = 0;
            if (mGame)
            {
                mGame->PaySalary();
            }
        }
        piece->mTileID = i;
        if (piece->pieceTrans)
        {
            StartTask(AnimateJump(i, piece->pieceTrans.Get()));
        }
        // The flag is read again at each step, so a change takes effect mid-walk. The wait has to
        // cover both halves of a hop, 0.3 against 2 * 0.15 by default, or hops would overlap.
        co_await engine::Wait(FastForward() ? mGoToJailTimer : mAnimationTimer);
        ++i;
    }
}

engine::Task MovementManager::PerformReverseMoves(Piece* piece, int currentID, int destinationID,
                                                  JobQueueComplete OnJobComplete)
{
    const int ring = RingSize();
    if (piece->pieceTrans && mFreeRoam)
    {
        piece->pieceTrans->SetParent(mFreeRoam.Get(), true);
    }
    // On a ring of 40, going back from 1 to -2 becomes a walk to 38 that visits 0, 39, 38.
    if (destinationID < 0)
    {
        destinationID += ring;
    }
    int i = currentID;
    while (true)
    {
        if (i == destinationID)
        {
            if (mGame)
            {
                mGame->OnMovementComplete(piece, false, std::move(OnJobComplete));
            }
            co_return;
        }
        const int next = i == 0 ? ring - 1 : i - 1;
        piece->mTileID = next;
        if (piece->pieceTrans)
        {
            StartTask(AnimateJump(next, piece->pieceTrans.Get()));
        }
        co_await engine::Wait(FastForward() ? mGoToJailTimer : mAnimationTimer);
        i = next;
    }
}

void MovementManager::Jump(int id, engine::Object* pieceTrans)
{
    StartTask(AnimateJump(id, pieceTrans));
}

engine::Task MovementManager::AnimateJump(int id, engine::Object* pieceTrans)
{
    const bool fast = FastForward();
    const float half = fast ? mGoToJailTimerHalf : mAnimationTimerHalf;
    const engine::Vector3 lift = fast ? mGoToJailJumpPoint : mNormalJumpPoint;
    Tile* tile = mBoard && id >= 0 && id < mBoard->TileCount()
                     ? AsTile(mBoard->mTiles[static_cast<std::size_t>(id)])
                     : nullptr;
    // The pawn lands where it will stand: the tile's pawn area, clear of the tile's text.
    engine::Object* target = tile == nullptr       ? nullptr
                             : tile->mTileContents ? tile->mTileContents.Get()
                                                   : &tile->GetObject();
    if (target == nullptr || pieceTrans == nullptr)
    {
        co_return;
    }
    // The object may be destroyed during the wait, so it is held by a ref that can be tested
    // afterwards.
    engine::Ref<engine::Object> pawn(pieceTrans);
    const engine::Vector3 goal = target->Position();
    // The peak of the hop: from (0, 0, 0) to (1, 0, 0) with the default lift it is (0.5, 0.2, 0).
    const engine::Vector3 mid = (goal + pieceTrans->Position()) * 0.5f + lift;
    Animate(pieceTrans, mid, mJumpScaleTarget, half);
    co_await engine::Wait(half);
    if (!pawn)
    {
        co_return;
    }
    Animate(pawn.Get(), goal, mRestScaleTarget, half);
    if (!fast && AudioManager::instance)
    {
        AudioManager::instance->PlayPawnMovement();
    }
}

void MovementManager::Animate(engine::Object* trans, engine::Vector3 destination, engine::Vector3 scale,
                              float time)
{
    if (trans == nullptr)
    {
        return;
    }
    engine::Tween::Move(trans, destination, time).SetEase(engine::Ease::Linear);
    if (!FastForward())
    {
        engine::Tween::Scale(trans, scale, time).SetEase(engine::Ease::Linear);
    }
}

} // namespace QBX::Tessera::Landvell
