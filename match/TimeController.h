#pragma once

// The turn countdown and the auction's bid-session countdown, fed each frame and reported to the
// game controller, which acts on them.

#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class GameManager;
}

class TimeController : public engine::Component
{
  public:
    engine::Ref<QBX::Tessera::Landvell::GameManager> mGame;
    float mTimeEachRound = 30.0f;
    float mTimeEachBidSession = 10.0f;
    bool mStartTime = false;
    bool mIsAuctionMode = false;
    float mTimeCurrentRound = 0.0f;
    float mTimeCurrentBidSession = 0.0f;
    bool mIsBidRoundRunning = false;

    void StartRound();
    void StartAuctionRound();
    // The bidding has ended: the bid countdown stops, and the turn countdown stays still until
    // the auction closes.
    void StopAuctionRound() { mIsBidRoundRunning = false; }
    void StopTimer() { mStartTime = false; }
    void OnAuctionComplete()
    {
        mIsAuctionMode = false;
        mIsBidRoundRunning = false;
    }
    // One frame of the countdowns; the tick calls it with the frame's length.
    void HandleTimer(float deltaTime);

  protected:
    void OnCreated() override;
    void Tick() override;
};
