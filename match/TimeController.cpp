#include "match/TimeController.h"

#include "engine/Time.h"
#include "match/GameManager.h"
#include "scene/IdleVeto.h"

void TimeController::StartRound()
{
    mTimeCurrentRound = mTimeEachRound;
    mStartTime = true;
}

void TimeController::StartAuctionRound()
{
    mTimeCurrentBidSession = mTimeEachBidSession;
    mIsAuctionMode = true;
    mIsBidRoundRunning = true;
}

void TimeController::OnCreated()
{
    // A running countdown loses every frame's time and acts on the frame it runs out.
    VetoIdleSkipWhile(*this, [](TimeController& t) { return t.mStartTime; });
}

void TimeController::Tick()
{
    if (mStartTime)
    {
        HandleTimer(engine::Time::deltaTime);
    }
}

void TimeController::HandleTimer(float deltaTime)
{
    if (!mGame)
    {
        return;
    }
    if (mIsAuctionMode)
    {
        if (mIsBidRoundRunning)
        {
            mTimeCurrentBidSession -= deltaTime;
            mGame->ReflectAuctionTimeChanges(mTimeCurrentBidSession, mTimeEachBidSession);
        }
        return;
    }
    // The turn stands still while a player is rejoining.
    if (mGame->mPlayerRejoining && mGame->mPlayerRejoining->ActiveSelf())
    {
        return;
    }
    mTimeCurrentRound -= deltaTime;
    mGame->ReflectRoundTimeChanges(mTimeCurrentRound, mTimeEachRound);
}
