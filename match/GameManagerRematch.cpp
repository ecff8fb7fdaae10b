// The rematch at the end of a match: the agreement and the reset for the next match.
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/Options.h"
#include "scene/Piece.h"
#include "scene/UIManager.h"

namespace QBX::Tessera::Landvell
{
namespace
{
void Hide(const engine::Ref<engine::Object>& object)
{
    if (object)
    {
        object->SetActive(false);
    }
}
} // namespace

void GameManager::OnRematch()
{
    if (mUIManager)
    {
        mUIManager->OnRematch();
    }
    if (!IsOnline())
    {
        // Offline there is no other device to wait for, so the reset, which also starts the first
        // turn, runs at once and the UI is told afterwards.
        OnResetGame();
        if (mUIManager)
        {
            mUIManager->OnPlayersWantRematch();
        }
    }
    // Online, the room agrees first; that half comes with the room's rematch calls.
}

void GameManager::OnRematchWanted()
{
    ++rematchCounter;
}

void GameManager::OnRestartMatch()
{
    OnResetGame();
    if (mUIManager)
    {
        mUIManager->OnPlayersWantRematch();
    }
}

void GameManager::OnResetGame()
{
    if (mUIManager)
    {
        mUIManager->OnLeavingGameFlag = false;
    }
    // All seats go through OnBankrupt before any of them is set up again. The next loop then
    // clears the flag and rewrites pawn, money, jail and debt state, so whatever the call leaves
    // in those fields does not reach the new match. Merged into one loop, a later seat's
    // OnBankrupt would run against seats already restored.
    for (int i = 0; i < mPlayerCount; ++i)
    {
        mPlayers[static_cast<std::size_t>(i)].OnBankrupt();
    }
    for (int i = 0; i < mPlayerCount; ++i)
    {
        Player& p = mPlayers[static_cast<std::size_t>(i)];
        p.mIsBankrupt = false;
        if (Piece* piece = p.mPiece)
        {
            if (piece->pieceObject)
            {
                piece->pieceObject->SetActive(true);
            }
            piece->mTileID = 0;
            PlacePawn(piece, 0, false);
            if (piece->pieceTrans)
            {
                piece->pieceTrans->SetLocalPosition(mVectZero);
            }
        }
        p.mMoney = Player::kStartingMoney;
        p.mIsInJail = false;
        p.mWasInJailTurns = 0;
        p.mIsInDebt = false;
        if (mUIManager)
        {
            mUIManager->SetMoneyStats(i, p.mMoney, p.mMoney, true, false);
        }
        p.ResetAFK();
    }
    ClearLog();
    if (mUIManager)
    {
        for (const auto* list : {&mUIManager->mWinEndGameParent, &mUIManager->mLoseEndGameParent})
        {
            if (*list)
            {
                // Counts down so that removing a child cannot shift one still to be visited: three
                // children go as 2, 1, 0. The index is unsigned, so the test is i > 0 and the
                // access i - 1; an empty parent skips the loop.
                for (std::size_t i = (*list)->ChildCount(); i > 0; --i)
                {
                    engine::Object::Destroy((*list)->Child(i - 1));
                }
            }
        }
        mUIManager->mStandings.clear();
    }
    isNotFirstTurn = false;
    mKOOrder.clear();
    if (mBoard)
    {
        const BoardUI& ui = mBoard->mBoardUI;
        Hide(ui.mTradedMortgagedAssetsWindow);
        Hide(ui.mTradeOfferWindow);
        Hide(ui.mTradeDecisionWindow);
        mBoard->ShowTip(Board::Tips::None);
    }
    mJailSkipDouble = false;
    mDoublesCount = 0;
    ShowTurnCompleteButton(false);
    mActiveID = 0;
    // The device passed around goes back to the first seat with the turn.
    if (mMode == GameProvix::GameMode::LocalMultiplayer)
    {
        mLocalID = 0;
    }
    // Comes after all the assignments above, so that both calls find seat 0 active, no doubles
    // counted and an empty knock-out order.
    OnGameStarted();
    OnCurrentTurn();
}
} // namespace QBX::Tessera::Landvell
