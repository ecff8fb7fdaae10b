#include "scene/PlayerProfileHandler.h"

void PlayerProfileHandler::OnBankrupt(const std::string& cause)
{
    if (mGameOverIndicator)
    {
        mGameOverIndicator->SetActive(true);
    }
    if (mGameOverReasonText)
    {
        mGameOverReasonText->SetText(cause);
    }
}

void PlayerProfileHandler::PlayClip(engine::ClipPlayer* clip, int& listener)
{
    if (clip == nullptr)
    {
        return;
    }
    clip->GetObject().SetActive(true);
    if (listener != 0)
    {
        clip->RemoveStopListener(listener);
    }
    const bool earned = clip == mMoneyEarnedAnim.Get();
    listener = clip->AddStopListener(
        [this, earned](engine::ClipPlayer&)
        {
            if (earned)
            {
                EarntAnimComplete();
            }
            else
            {
                SpendAnimComplete();
            }
        });
    clip->Play(engine::ClipLoop::Once, true);
}

void PlayerProfileHandler::OnEarningMoney()
{
    PlayClip(mMoneyEarnedAnim.Get(), mEarnListener);
}

void PlayerProfileHandler::OnSpendingMoney()
{
    PlayClip(mMoneySpentAnim.Get(), mSpendListener);
}

void PlayerProfileHandler::EarntAnimComplete()
{
    if (mMoneyEarnedAnim)
    {
        mMoneyEarnedAnim->GetObject().SetActive(false);
    }
}

void PlayerProfileHandler::SpendAnimComplete()
{
    if (mMoneySpentAnim)
    {
        mMoneySpentAnim->GetObject().SetActive(false);
    }
}

void PlayerProfileHandler::SetFill(float fill)
{
    if (mTurn)
    {
        mTurn->SetFillAmount(fill);
    }
}

void PlayerProfileHandler::OnActivePlayer()
{
    mIsActive = true;
    if (mActiveIndicator)
    {
        mActiveIndicator->SetActive(true);
    }
}

void PlayerProfileHandler::OnInactivePlayer()
{
    mIsActive = false;
    if (mActiveIndicator)
    {
        mActiveIndicator->SetActive(false);
    }
}
