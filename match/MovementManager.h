#pragma once

// Walks a pawn tile by tile around the ring, forward or backward, one hop per tile, and pays the
// salary each time a forward walk steps onto the start tile.

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "match/Callbacks.h"

namespace QBX::Tessera::Landvell
{

class Board;
class GameManager;
class Piece;

class MovementManager : public engine::Component
{
  public:
    engine::Ref<Board> mBoard;
    engine::Ref<GameManager> mGame;
    engine::Ref<engine::Object> mFreeRoam;
    float mAnimationTimer = 0.3f;
    float mAnimationTimerHalf = 0.15f;
    float mGoToJailTimer = 0.1f;
    float mGoToJailTimerHalf = 0.05f;
    engine::Vector3 mJumpScaleTarget{1.5f, 1.5f, 1.5f};
    engine::Vector3 mRestScaleTarget{1.0f, 1.0f, 1.0f};
    engine::Vector3 mNormalJumpPoint{0.0f, 0.2f, 0.0f};
    engine::Vector3 mGoToJailJumpPoint{0.0f, 0.0f, 0.0f};

    void Move(Piece* piece, int destinationID, bool isForward, JobQueueComplete OnJobComplete);
    void MoveTo(Piece* piece, int currentID, int destinationID, JobQueueComplete OnJobComplete);
    void MoveBackTo(Piece* piece, int currentID, int destinationID, JobQueueComplete OnJobComplete);
    engine::Task PerformMoves(Piece* piece, int currentID, int destinationID, JobQueueComplete OnJobComplete);
    engine::Task PerformReverseMoves(Piece* piece, int currentID, int destinationID,
                                     JobQueueComplete OnJobComplete);
    void Jump(int id, engine::Object* pieceTrans);
    engine::Task AnimateJump(int id, engine::Object* pieceTrans);
    void Animate(engine::Object* trans, engine::Vector3 destination, engine::Vector3 scale, float time);

    // Tiles on the ring: four sides plus the four corners.
    int RingSize() const;

  private:
    bool FastForward() const;
};

} // namespace QBX::Tessera::Landvell
