/*
 * Fills a notification panel, pops it open and closes it again on a timer. The Show methods call
 * Open, write their labels, colours or card, and end in StartClose, some of them by way of
 * ShowSingle or ShowDeckCard. The close task runs the pop, holds the panel and calls FinishClose,
 * which hides it, clears the board's playing flag and runs the waiting completions. Cards are
 * moved into the panel rather than copied, and go back to the bank's card list when a later card
 * takes their place.
 */
#include "scene/NotificationController.h"

#include "common/LandvellConstants.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "match/Card.h"
#include "scene/Board.h"
#include "ui/AudioManager.h"

#include <algorithm>

namespace
{
using Skins = LandvellConstants::Skins;

// Panels may leave widgets unset; skipping those lets panels with different widgets share the same
// Show code.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

engine::Object* BankList(NotificationController::Board* board)
{
    return board != nullptr ? board->mBoardUI.mBankCardList.Get() : nullptr;
}
} // namespace

std::string NotificationController::Money(int amount)
{
    return LandvellConstants::Currency + std::to_string(amount);
}

void NotificationController::OnCreated()
{
    PlaceAtBoardCenter();
}

void NotificationController::OnEnabled()
{
    PlaceAtBoardCenter();
}

// Runs at creation and again on every enable, so the panel picks up a board centre that moved
// while it was hidden. With no centre set it stays where it is.
void NotificationController::PlaceAtBoardCenter()
{
    if (mBoardCenter)
    {
        GetObject().SetPosition(mBoardCenter->Position());
    }
}

void NotificationController::Open(Board* board)
{
    // The sound manager plays it only while sound effects are on.
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->PlayDialogBox();
    }
    // The first non-null board is kept for good; a different board passed to a later show does not
    // replace it.
    if (mBoard == nullptr)
    {
        mBoard = board;
    }
    // The panel has to be active before StartClose runs, because that completes at once when this
    // component's object is inactive in the hierarchy.
    if (mObject)
    {
        mObject->SetActive(true);
    }
}

// Tweens from a colour to the same colour, which changes nothing by itself but writes it again on
// each update for 0.1 s, so it wins over other colour changes made in that time.
void NotificationController::HoldColor(engine::Image* image, engine::Color color)
{
    if (image == nullptr)
    {
        return;
    }
    // The tween can outlast the image, so the callback looks it up through a Ref instead of
    // keeping the raw pointer.
    engine::Ref<engine::Image> target(image);
    engine::Tween::Value(&image->GetObject(), color, color, 0.1f)
        .OnUpdate(
            [target](engine::Color c)
            {
                if (engine::Image* i = target.Get())
                {
                    i->SetColor(c);
                }
            });
}

// Paints one player's name, pawn and tab. The pawn's colour is always held for a moment; the tab
// is held only when both flags are set, so reapplyTab has no effect while colorTab is false.
void NotificationController::ColorParty(engine::Label* label, engine::Image* pawn, engine::Image* tab,
                                        const std::string& name, engine::Color color, bool colorTab,
                                        bool reapplyTab)
{
    if (label != nullptr)
    {
        label->SetText(name);
    }
    if (pawn != nullptr)
    {
        pawn->SetColor(color);
    }
    if (colorTab && tab != nullptr)
    {
        tab->SetColor(color);
    }
    HoldColor(pawn, color);
    if (colorTab && reapplyTab)
    {
        HoldColor(tab, color);
    }
}

void NotificationController::Animate(engine::Object* object, engine::Vector3 scale, float time)
{
    if (object != nullptr)
    {
        engine::Tween::Scale(object, scale, time).SetEase(engine::Ease::Linear);
    }
}

void NotificationController::StartClose(NotificationComplete callback)
{
    // A show over a pending close restarts the pop-in with one close: the older close would
    // otherwise hide the panel in the middle of the newer show. The superseded completion is kept
    // and fires with this close, so the queue behind it never stalls.
    if (mCloseTask.id != 0)
    {
        StopTask(mCloseTask);
        mCloseTask = {};
    }
    if (!GetObject().ActiveInHierarchy())
    {
        // A panel under a hidden parent can run no close; it still completes, at once.
        if (callback)
        {
            mPendingCallbacks.push_back(std::move(callback));
        }
        // Here the completions run inside the Show call itself, so a caller must be ready for its
        // callback before Show returns.
        FinishClose();
        return;
    }
    mCloseTask = StartTask(CloseNotificationAutomatically(std::move(callback)));
}

// Scales the panel from zero to mVectPeak and back to mVectOne, holds it, then finishes. The pop
// is timed in frames: at 60 frames a second the swell takes 5/60, about 0.083 s, and the settle
// 2/60, about 0.033 s.
engine::Task NotificationController::CloseNotificationAutomatically(NotificationComplete callback)
{
    if (callback)
    {
        mPendingCallbacks.push_back(std::move(callback));
    }
    engine::Object* root = mObject ? mObject.Get() : &GetObject();
    root->SetLocalScale(mVectZero);
    float d = engine::Time::deltaTime;
    Animate(root, mVectPeak, 5.0f * d);
    co_await engine::Wait(5.0f * d);
    // Frame time and root are both read again, since either may have changed during the wait.
    d = engine::Time::deltaTime;
    root = mObject ? mObject.Get() : &GetObject();
    Animate(root, mVectOne, 2.0f * d);
    // This wait is in plain seconds, not frames: it covers the short settle and then the time the
    // panel stays readable.
    co_await engine::Wait(2.0f);
    // Cleared before FinishClose, because a completion may show this panel again, and StartClose
    // would then stop the very task that is still running it.
    mCloseTask = {};
    FinishClose();
}

// Hides the panel and clears the board's flag before running completions. In the other order, a
// completion that opens the next notification would have its panel hidden or its flag cleared
// right after.
void NotificationController::FinishClose()
{
    if (mObject)
    {
        mObject->SetActive(false);
    }
    if (mBoard != nullptr)
    {
        mBoard->mIsPlayingNotification = false;
    }
    // Taken out before any is called: a completion that shows this panel again starts a fresh
    // close with its own list.
    std::vector<NotificationComplete> callbacks;
    callbacks.swap(mPendingCallbacks);
    // Completions run oldest first. Empty ones are never added to the list, so the call needs no
    // check.
    for (NotificationComplete& done : callbacks)
    {
        done();
    }
}

// Pops the arrows in one after another, each with a swell and a settle of t seconds. Three arrows
// give t = 2/5 * 0.5 = 0.2 s and 1.2 s in all. The total is 2n/(n+2), which stays under 2 s for
// any count, so the run fits within the panel's hold.
engine::Task NotificationController::AnimateArrows()
{
    const std::size_t n = mArrowTrans.size();
    const float t = (2.0f / static_cast<float>(n + 2)) * 0.5f;
    // All arrows shrink to nothing first, so those still waiting for their turn do not show at
    // full size.
    for (const auto& arrow : mArrowTrans)
    {
        if (arrow)
        {
            arrow->SetLocalScale(mVectZero);
        }
    }
    for (std::size_t i = 0; i < n; ++i)
    {
        Animate(mArrowTrans[i].Get(), mVectArrowPeak, t);
        co_await engine::Wait(t);
        Animate(mArrowTrans[i].Get(), mVectOne, t);
        co_await engine::Wait(t);
    }
}

void NotificationController::EmptyParent(engine::Object* holder)
{
    if (holder == nullptr)
    {
        return;
    }
    // The children are listed first because SetParent takes them out of the holder, which would
    // upset a loop running over Children() itself.
    std::vector<engine::Object*> children;
    for (const auto& child : holder->Children())
    {
        children.push_back(child.get());
    }
    engine::Object* bank = BankList(mBoard);
    for (engine::Object* child : children)
    {
        // With no bank list to take them, the cards stay in the holder.
        if (bank != nullptr)
        {
            child->SetParent(bank);
        }
    }
}

void NotificationController::ShowBoughtSite(Board* board, const std::string& ownerName,
                                            engine::Color ownerColor, int cost, Card* card,
                                            const std::string& title, NotificationComplete callback)
{
    Open(board);
    // On Halvane the name tab keeps its own colour; only the name and pawn follow the player.
    const bool halvane = LandvellConstants::Skin == Skins::Halvane;
    ColorParty(mPlayerNameLabel.Get(), mPawnPart1.Get(), mPlayerNameTabImage.Get(), ownerName, ownerColor,
               !halvane, !halvane);
    SetText(mCostLabel, Money(cost));
    // The card from the previous show returns to the bank's list before the new one moves in. This
    // needs the board, which Open has stored by now.
    if (mCardParent && mCardParent->ChildCount() > 0)
    {
        if (engine::Object* bank = BankList(mBoard))
        {
            mCardParent->Child(0)->SetParent(bank);
        }
    }
    if (card != nullptr && mCardParent)
    {
        const bool provix = LandvellConstants::Skin == Skins::Provix;
        // Provix borrows the arrows' peak vector here, so a change to mVectArrowPeak also alters
        // the bought card on that edition.
        card->SetParent(mCardParent.Get(), provix ? mVectArrowPeak : mVectBoughtCard_Skin2);
    }
    SetText(mTitleLabel, title);
    StartClose(std::move(callback));
}

void NotificationController::ShowPaidRent(Board* board, const std::string& tenantName,
                                          engine::Color tenantColor, int cost, const std::string& ownerName,
                                          engine::Color ownerColor, NotificationComplete callback)
{
    Open(board);
    const bool halvane = LandvellConstants::Skin == Skins::Halvane;
    ColorParty(mPlayerNameLabel.Get(), mPawnPart1.Get(), mPlayerNameTabImage.Get(), tenantName, tenantColor,
               !halvane, !halvane);
    SetText(mCostLabel, Money(cost));
    // Unlike the tenant's tab, the owner's is coloured on every edition; Halvane only drops the
    // repeated writes.
    ColorParty(mPlayerNameLabelx2.Get(), mPawnPart1x2.Get(), mPlayerNameTabImagex2.Get(), ownerName,
               ownerColor, true, !halvane);
    // The arrows run beside the close task, which does not wait for them.
    StartTask(AnimateArrows());
    StartClose(std::move(callback));
}

// The shared path for notices about one player. It leaves mCostLabel alone, so callers that need a
// cost line set it themselves beforehand.
void NotificationController::ShowSingle(Board* board, const std::string& name, engine::Color color,
                                        NotificationComplete callback)
{
    Open(board);
    const bool halvane = LandvellConstants::Skin == Skins::Halvane;
    ColorParty(mPlayerNameLabel.Get(), mPawnPart1.Get(), mPlayerNameTabImage.Get(), name, color, !halvane,
               !halvane);
    StartClose(std::move(callback));
}

void NotificationController::ShowPaidOffDebt(Board* board, const std::string& name, engine::Color color,
                                             NotificationComplete callback)
{
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowOverspeeding(Board* board, const std::string& name, engine::Color color,
                                              NotificationComplete callback)
{
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowGoToJail(Board* board, const std::string& name, engine::Color color,
                                          NotificationComplete callback)
{
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowJustVisiting(Board* board, const std::string& name, engine::Color color,
                                              NotificationComplete callback)
{
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowTaxPaid(Board* board, const std::string& name, engine::Color color, int cost,
                                         NotificationComplete callback)
{
    // Written before the panel opens, so it never appears with the previous text. A cost of 200
    // reads "paid ", the currency sign, then "200 to the bank."
    SetText(mCostLabel, "paid " + Money(cost) + " to the bank.");
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowPaidFine(Board* board, const std::string& name, engine::Color color, int,
                                          NotificationComplete callback)
{
    SetText(mCostLabel, "paid " + Money(100) + " to get out of jail.");
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowUsedCard(Board* board, const std::string& name, engine::Color color, int,
                                          NotificationComplete callback)
{
    SetText(mCostLabel, "used get out of jail free card.");
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowBankruptcy(Board* board, const std::string& name, engine::Color color, int,
                                            NotificationComplete callback)
{
    ShowSingle(board, name, color, std::move(callback));
}

void NotificationController::ShowDeckCard(Board* board, Card* card, NotificationComplete callback)
{
    Open(board);
    // Must follow Open: on the first show mBoard is still null until then, and the old cards would
    // have no bank list to return to.
    EmptyParent(mCardParent.Get());
    if (card != nullptr && mCardParent)
    {
        card->SetParent(mCardParent.Get(), mVectSpecialCard);
    }
    StartClose(std::move(callback));
}

void NotificationController::ShowChance(Board* board, Card* card, NotificationComplete callback)
{
    ShowDeckCard(board, card, std::move(callback));
}

void NotificationController::ShowCommunityChest(Board* board, Card* card, NotificationComplete callback)
{
    ShowDeckCard(board, card, std::move(callback));
}

// Shows both sides of a trade with their money and card counts. Both tabs are coloured on every
// edition, with no exception for Halvane.
void NotificationController::ShowTraded(Board* board, const std::string& initiatorName,
                                        engine::Color initiatorColor, const std::string& deciderName,
                                        engine::Color deciderColor, const std::vector<int>& extraParams,
                                        NotificationComplete callback)
{
    Open(board);
    ColorParty(mPlayerNameLabel.Get(), mPawnPart1.Get(), mPlayerNameTabImage.Get(), initiatorName,
               initiatorColor, true, true);
    ColorParty(mPlayerNameLabelx2.Get(), mPawnPart1x2.Get(), mPlayerNameTabImagex2.Get(), deciderName,
               deciderColor, true, true);
    // A missing entry reads as 0, so a short list is allowed. The list {2, 1, 0, 50} puts "+ " and
    // 50 with the currency sign in the first label, leaves the second blank, and fills the card
    // lines with "2 CARDS" and "1 CARD".
    auto param = [&](std::size_t i) { return i < extraParams.size() ? extraParams[i] : 0; };
    SetText(mParam1TextLabel, param(3) != 0 ? "+ " + Money(param(3)) : "");
    SetText(mParam2TextLabel, param(2) != 0 ? "+ " + Money(param(2)) : "");
    auto cardLine =
        [&](const engine::Ref<engine::Label>& count, const engine::Ref<engine::Label>& unit, int n)
    {
        // The row to hide is found two parents above the count label, so the scene must keep that
        // nesting or another object will be switched instead.
        engine::Object* line = count ? count->GetObject().Parent() : nullptr;
        line = line != nullptr ? line->Parent() : nullptr;
        // At zero the old text stays in place, which does not show because the whole row is
        // hidden.
        if (n != 0)
        {
            SetText(count, std::to_string(n));
            SetText(unit, n == 1 ? "CARD" : "CARDS");
        }
        if (line != nullptr)
        {
            line->SetActive(n != 0);
        }
    };
    cardLine(mParam3TextLabel, mParam3AddTextLabel, param(0));
    cardLine(mParam4TextLabel, mParam4AddTextLabel, param(1));
    StartTask(AnimateArrows());
    StartClose(std::move(callback));
}
