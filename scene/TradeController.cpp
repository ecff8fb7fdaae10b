/*
 * Fills a trade panel from the match's seats, gathers the picked cards and money amounts, and
 * hands the result to the game controller. In the offer panel, LoadIntialTrade picks the partner,
 * LoadTradeProperties lists both seats' cards, and the slider, field and step button handlers keep
 * the two amounts in step until OnOffer sends them. In the decision panel, OnLoadTradeOffer stores
 * the offer it is given, and accepting or declining passes those stored values back. Both uses
 * share the same members, so loading one kind of content replaces the other. Tick fades the panel
 * separately, following the flag set by OnShowBoard and OnHideBoard.
 */
#include "scene/TradeController.h"

#include "common/LandvellConstants.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "scene/IdleVeto.h"
#include "scene/UIManager.h"
#include "ui/AudioManager.h"

#include <algorithm>
#include <limits>

using QBX::Tessera::Landvell::GameManager;
using QBX::Tessera::Landvell::Player;

namespace
{
void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text)
{
    if (label)
    {
        label->SetText(text);
    }
}

std::string Money(int amount)
{
    return LandvellConstants::Currency + std::to_string(amount);
}

// Tells an amount typed as 0 from a field with no number in it, since ParseAmount returns 0 for
// both.
bool HasDigit(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Safe to repeat: adding a card already in the list or removing one that is absent changes
// nothing, so a card is counted and offered at most once.
void Toggle(std::vector<Card*>& list, Card* card, bool add)
{
    auto it = std::find(list.begin(), list.end(), card);
    if (add && it == list.end())
    {
        list.push_back(card);
    }
    else if (!add && it != list.end())
    {
        list.erase(it);
    }
}

// A seat with no money, or a negative balance, gets a 0 to 0 range, a disabled slider and field,
// and the overlay on top. For example, a maximum of -50 sets the slider's maximum to 0 and shows
// the overlay, while 300 allows 0 to 300 and hides it.
void SetSliderRange(const engine::Ref<engine::Slider>& slider, const engine::Ref<engine::Object>& overlay,
                    const engine::Ref<engine::InputField>& field, int maximum)
{
    const bool usable = maximum > 0;
    if (slider)
    {
        slider->SetMinValue(0.0f);
        slider->SetMaxValue(static_cast<float>(std::max(0, maximum)));
        slider->SetInteractable(usable);
    }
    if (field)
    {
        field->SetInteractable(usable);
    }
    SetShown(overlay, !usable);
}
} // namespace

// ---- Helpers ----

void TradeController::PlayTap() const
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        audio->PlayButtonTap();
    }
}

// An ID outside the seat range, or a panel with no game, reads as 0 money instead of indexing past
// the seats.
int TradeController::SeatMoney(int ID) const
{
    if (mGame == nullptr || ID < 0 || ID >= GameManager::kMaxSeats)
    {
        return 0;
    }
    return mGame->mPlayers[static_cast<std::size_t>(ID)].mMoney;
}

// An invalid ID counts as not bankrupt, so callers that skip bankrupt seats do not skip it on that
// ground.
bool TradeController::IsSeatBankrupt(int ID) const
{
    return mGame != nullptr && ID >= 0 && ID < GameManager::kMaxSeats &&
           mGame->mPlayers[static_cast<std::size_t>(ID)].mIsBankrupt;
}

// Writes without notifying, so that text set by the code is not taken for typing and sent back
// through the edit handlers.
void TradeController::SetField(const engine::Ref<engine::InputField>& field, const std::string& text) const
{
    if (field)
    {
        field->SetTextWithoutNotify(text);
    }
}

int TradeController::ParseAmount(const std::string& text, int limit)
{
    // A negative limit becomes 0, so the result is never below 0.
    const int cap = std::max(0, limit);
    long long value = 0;
    for (char c : text)
    {
        if (c < '0' || c > '9')
        {
            continue; // only digits count: a sign or any other mark is dropped
        }
        value = value * 10 + (c - '0');
        // Stopping as soon as the cap is passed keeps the running value small, so a very long text
        // cannot overflow it. With a limit of 120, "1a50" goes 1, 15, 150 and returns 120; with a
        // limit of 500 it returns 150.
        if (value > cap)
        {
            return cap;
        }
    }
    return static_cast<int>(value);
}

void TradeController::EnsurePickButton(Card* card)
{
    // The button goes on the card's tile object when it has one, otherwise on the card's own
    // object.
    engine::Object* view = card->tileObject ? card->tileObject.Get() : &card->GetObject();
    // Cards are listed again on each reload; without this check every listing would add another
    // listener and one tap would pick the card several times.
    if (view->GetComponent<engine::Button>() != nullptr)
    {
        return;
    }
    auto* button = view->AddComponent<engine::Button>();
    // The listener can outlive this call by a long time, so it holds a Ref and checks it on each
    // tap instead of keeping the raw pointer.
    engine::Ref<Card> ref(card);
    button->onClick.AddListener(
        [ref]
        {
            if (Card* c = ref.Get())
            {
                c->OnSelectForTrade();
            }
        });
}

// Moves the card's own object into the list instead of making a copy, which is why ResetCardList
// has to move cards out again before the next load.
bool TradeController::PlaceCard(Card* card, engine::Object* content) const
{
    if (card == nullptr || content == nullptr)
    {
        return false;
    }
    card->SetParent(content, mVectTwo);
    card->Show();
    card->ShowBuyLabel();
    // A newly listed card starts unpicked, so both trade marks are cleared to match.
    SetShown(card->outGoingTrade, false);
    SetShown(card->inComingTrade, false);
    EnsurePickButton(card);
    return true;
}

int TradeController::ListedCount(const engine::Ref<engine::Object>& content) const
{
    if (!content)
    {
        return 0;
    }
    int count = 0;
    for (const auto& child : content->Children())
    {
        // Children without a Card component are not counted, so other objects in the content do
        // not distort the totals.
        if (child->GetComponent<Card>() != nullptr)
        {
            ++count;
        }
    }
    return count;
}

// ---- Offer panel ----

void TradeController::LoadIntialTrade()
{
    if (mGame == nullptr || mGame->mPlayerCount < 2)
    {
        return;
    }
    mInitiatorPlayerID = mGame->mLocalID;
    // The partner is the next seat round the table: with 4 players and local seat 3, (3 + 1) % 4
    // gives seat 0. That seat may be bankrupt, which is dealt with at the end.
    mDeciderPlayerID = (mInitiatorPlayerID + 1) % mGame->mPlayerCount;
    mInitiatorCardsTraded.clear();
    mDeciderCardsTraded.clear();
    mInitiatorSliderValue = 0;
    mDeciderSliderValue = 0;
    if (mSendMoneySlider)
    {
        mSendMoneySlider->SetValueWithoutNotify(0.0f);
    }
    if (mAskMoneySlider)
    {
        mAskMoneySlider->SetValueWithoutNotify(0.0f);
    }
    int inGame = 0;
    for (int i = 0; i < mGame->mPlayerCount; ++i)
    {
        inGame += IsSeatBankrupt(i) ? 0 : 1;
    }
    // With exactly two seats still solvent there is only one possible partner, so the arrows have
    // nothing to step to.
    SetShown(mLeftArrowObject, inGame != 2);
    SetShown(mRightArrowObject, inGame != 2);
    LoadProfiles();
    LoadTradeProperties(mInitiatorPlayerID, mDeciderPlayerID);
    SetText(mInitiatorTotalMoneyLabel, Money(SeatMoney(mInitiatorPlayerID)));
    // Runs after the properties are loaded because it starts the panel in send mode with both
    // amounts at 0, using the slider ranges just set.
    OnSelectSendMoney();
    // Brings the panel back if it was last left faded out for a look at the board.
    OnHideBoard();
    // Left until last because stepping reloads the partner's name, cards and sliders, which would
    // otherwise be overwritten by the first, bankrupt choice.
    if (IsSeatBankrupt(mDeciderPlayerID))
    {
        LoadNextTrade();
    }
}

void TradeController::LoadProfiles()
{
    if (mGame == nullptr)
    {
        return;
    }
    if (mInitiatorNameTag && mInitiatorPlayerID >= 0 && mInitiatorPlayerID < GameManager::kMaxSeats)
    {
        mInitiatorNameTag->SetColor(mGame->mPlayers[static_cast<std::size_t>(mInitiatorPlayerID)].mColor);
    }
    if (mDeciderNameTag && mDeciderPlayerID >= 0 && mDeciderPlayerID < GameManager::kMaxSeats)
    {
        mDeciderNameTag->SetColor(mGame->mPlayers[static_cast<std::size_t>(mDeciderPlayerID)].mColor);
    }
}

// Reloads everything that depends on the pair of seats. The traded lists are not cleared here, so
// callers empty them first; otherwise the counters would include picks that are no longer marked.
void TradeController::LoadTradeProperties(int initiatorID, int deciderID)
{
    if (mGame == nullptr || initiatorID < 0 || initiatorID >= GameManager::kMaxSeats || deciderID < 0 ||
        deciderID >= GameManager::kMaxSeats)
    {
        return;
    }
    const Player& initiator = mGame->mPlayers[static_cast<std::size_t>(initiatorID)];
    const Player& decider = mGame->mPlayers[static_cast<std::size_t>(deciderID)];
    // Both balances must be stored before HandlePlayerSlider, which takes the slider limits from
    // them.
    mInitiatorMoney = initiator.mMoney;
    SetText(mInitiatorNameLabel, initiator.mName + " OFFERS");
    mDeciderMoney = decider.mMoney;
    SetText(mDeciderNameLabel, decider.mName);
    SetText(mDeciderTotalMoneyLabel, Money(decider.mMoney));
    // The old cards leave before the new ones arrive, and the counting steps follow: HandleCards
    // and the list labels both look at the children now in the content.
    ResetCardList();
    LoadPlayerCardList(initiatorID, mInitiatorCardContent.Get());
    LoadPlayerCardList(deciderID, mDeciderCardContent.Get());
    HandleCards();
    HandlePlayerSlider();
    UpdateInitiatorListInfo();
    UpdateDeciderListInfo();
    if (mSendMoneySlider)
    {
        mSendMoneySlider->SetValueWithoutNotify(0.0f);
    }
    if (mAskMoneySlider)
    {
        mAskMoneySlider->SetValueWithoutNotify(0.0f);
    }
    // The sliders were zeroed without notifying, so the handlers are called by hand to refresh the
    // amounts and texts. The send handler comes last and leaves the money line showing the send
    // side.
    OnSlider2Change();
    OnSlider1Change();
}

void TradeController::StepDecider(int direction)
{
    if (mGame == nullptr || mGame->mPlayerCount < 2)
    {
        return;
    }
    const int count = mGame->mPlayerCount;
    // Bounded: a match always has a partner left, but a bad state must not loop for ever.
    for (int guard = 0; guard < count; ++guard)
    {
        PlayTap();
        // Adding count before the second remainder keeps the index from going negative: from seat
        // 0 of 4 with direction -1, (-1 + 4) % 4 gives seat 3.
        mDeciderPlayerID = ((mDeciderPlayerID + direction) % count + count) % count;
        // A seat cannot trade with itself, so the initiator is stepped over. With two players,
        // seat 1 steps to 0, the initiator, and then back to 1.
        if (mDeciderPlayerID == mInitiatorPlayerID)
        {
            mDeciderPlayerID = ((mDeciderPlayerID + direction) % count + count) % count;
        }
        // The picks belonged to the previous pair, and the reload clears the marks on the cards,
        // so both lists start empty.
        mInitiatorCardsTraded.clear();
        mDeciderCardsTraded.clear();
        LoadProfiles();
        LoadTradeProperties(mInitiatorPlayerID, mDeciderPlayerID);
        // A bankrupt seat is loaded and then passed over; the loop ends at the first partner still
        // in the game.
        if (!IsSeatBankrupt(mDeciderPlayerID))
        {
            return;
        }
    }
}

void TradeController::LoadNextTrade()
{
    StepDecider(1);
}

void TradeController::LoadPreviousTrade()
{
    StepDecider(-1);
}

void TradeController::ResetCardList()
{
    for (const engine::Ref<engine::Object>& content : {mInitiatorCardContent, mDeciderCardContent})
    {
        if (!content)
        {
            continue;
        }
        // The cards are collected first because moving one to another parent changes the child
        // list that is being walked.
        std::vector<Card*> listed;
        for (const auto& child : content->Children())
        {
            if (Card* card = child->GetComponent<Card>())
            {
                listed.push_back(card);
            }
        }
        for (Card* card : listed)
        {
            // Cards go to the hidden parent at normal scale, undoing the panel scale that
            // PlaceCard gave them.
            card->SetParent(mHiddenTransform.Get(), engine::Vector3::One());
        }
    }
}

// Filters a seat's owned cards down to those that can be offered now. Trade marks are cleared on
// the others too, and those stay wherever ResetCardList left them.
void TradeController::LoadPlayerCardList(int ID, engine::Object* trans)
{
    if (mGame == nullptr || ID < 0 || ID >= GameManager::kMaxSeats)
    {
        return;
    }
    for (Card* card : mGame->mPlayers[static_cast<std::size_t>(ID)].mOwnedCards)
    {
        if (card == nullptr)
        {
            continue;
        }
        SetShown(card->outGoingTrade, false);
        SetShown(card->inComingTrade, false);
        // A card already promised in a pending offer cannot be offered a second time.
        const bool listable = (card->IsCardInPlay() || card->IsCardInMortgage()) && card->IsTradable() &&
                              !card->IsCardInTrade();
        if (listable)
        {
            PlaceCard(card, trans);
        }
    }
}

void TradeController::HandleCards()
{
    auto handle = [this](const engine::Ref<engine::Object>& content,
                         const engine::Ref<engine::ScrollRect>& scroll,
                         const engine::Ref<engine::Object>& placeholder)
    {
        const bool any = ListedCount(content) > 0;
        if (content)
        {
            // The children have just changed, so the layout is rebuilt at once instead of waiting
            // for a later pass.
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
        }
        if (scroll)
        {
            // An empty list cannot be scrolled and shows its placeholder instead.
            scroll->SetEnabled(any);
        }
        SetShown(placeholder, !any);
    };
    handle(mInitiatorCardContent, mInitiatorCardContentObject, mInitiatorHasNoCards);
    handle(mDeciderCardContent, mDeciderCardContentObject, mDeciderHasNoCards);
}

// Needs mInitiatorMoney and mDeciderMoney to be current. The handlers run afterwards so that the
// stored amounts follow whatever the sliders hold under the new ranges.
void TradeController::HandlePlayerSlider()
{
    SetSliderRange(mSendMoneySlider, mSendMoneyOverlay, mSendInputField, mInitiatorMoney);
    SetSliderRange(mAskMoneySlider, mAskMoneyOverlay, mAskInputField, mDeciderMoney);
    OnSlider2Change();
    OnSlider1Change();
}

void TradeController::OnSelectSendMoney()
{
    ChooseMoneyMode(true);
}

void TradeController::OnSelectAskMoney()
{
    ChooseMoneyMode(false);
}

// Zeroing both sides means a change of mode drops the amount entered for the other one. The
// sliders must be zeroed before the handlers run, because those read the amounts back from them.
void TradeController::ChooseMoneyMode(bool sending)
{
    PlayTap();
    mIsSending = sending;
    mInitiatorSliderValue = 0;
    mDeciderSliderValue = 0;
    if (mSendMoneySlider)
    {
        mSendMoneySlider->SetValueWithoutNotify(0.0f);
    }
    if (mAskMoneySlider)
    {
        mAskMoneySlider->SetValueWithoutNotify(0.0f);
    }
    // The chosen side's handler runs last, so the money line speaks for it.
    if (sending)
    {
        OnSlider2Change();
        OnSlider1Change();
    }
    else
    {
        OnSlider1Change();
        OnSlider2Change();
    }
    SelectMoneyMode(sending);
}

// Changes only what is shown; the mode itself and the amounts are set by ChooseMoneyMode.
void TradeController::SelectMoneyMode(bool flag)
{
    SetShown(mSelectSendMoneyObject, flag);
    SetShown(mSelectAskMoneyObject, !flag);
    if (mSendModeImage)
    {
        mSendModeImage->SetColor(flag ? mModeOnColor : mModeOffColor);
    }
    if (mAskModeImage)
    {
        mAskModeImage->SetColor(flag ? mModeOffColor : mModeOnColor);
    }
}

// The one line serves both directions, so whichever handler ran last decides its sign, amount and
// colour.
void TradeController::ShowMoneyLine(const char* sign, int amount, bool sending)
{
    if (!mAddOrRemoveLabel)
    {
        return;
    }
    mAddOrRemoveLabel->SetText(sign + Money(amount));
    using Skins = LandvellConstants::Skins;
    const Skins skin = LandvellConstants::Skin;
    // For these two skins the label keeps the colour it already has; only the text changes.
    if (skin == Skins::Velmora || skin == Skins::Tarskel)
    {
        return;
    }
    if (skin == Skins::Ravenor)
    {
        mAddOrRemoveLabel->SetColor(colorWhite);
        return;
    }
    // Money going out uses the remove colour and money coming in the add colour.
    mAddOrRemoveLabel->SetColor(sending ? mRemoveColor : mAddColor);
}

// Takes the slider as the source of the send amount and copies it to the field, the text label and
// the money line. A missing slider means an amount of 0.
void TradeController::OnSlider1Change()
{
    mInitiatorSliderValue = mSendMoneySlider ? static_cast<int>(mSendMoneySlider->Value()) : 0;
    // A zero amount leaves the field and its label empty, while the money line still shows the 0.
    const bool any = mInitiatorSliderValue != 0;
    SetField(mSendInputField, any ? std::to_string(mInitiatorSliderValue) : "");
    SetText(mSendTextLabel, any ? Money(mInitiatorSliderValue) : "");
    ShowMoneyLine("-", mInitiatorSliderValue, true);
}

// The ask side's counterpart of OnSlider1Change; being called after it is what makes the money
// line show the "+" amount.
void TradeController::OnSlider2Change()
{
    mDeciderSliderValue = mAskMoneySlider ? static_cast<int>(mAskMoneySlider->Value()) : 0;
    const bool any = mDeciderSliderValue != 0;
    SetField(mAskInputField, any ? std::to_string(mDeciderSliderValue) : "");
    SetText(mAskTextLabel, any ? Money(mDeciderSliderValue) : "");
    ShowMoneyLine("+", mDeciderSliderValue, false);
}

void TradeController::OnEditSendField()
{
    EditAmountField(true);
}

void TradeController::OnEditAskField()
{
    EditAmountField(false);
}

// Here the field leads and the slider follows, the reverse of the slider handlers. With a balance
// of 200, typing "2x50" becomes 200 in the field, the stored amount, the label and the slider.
void TradeController::EditAmountField(bool sending)
{
    engine::Ref<engine::InputField>& field = sending ? mSendInputField : mAskInputField;
    // Read before a mode switch clears the field.
    const std::string typed = field ? field->Text() : std::string();
    // Typing in the other side's field switches the mode first, which resets both amounts; the
    // typed one is put back below.
    if (mIsSending != sending)
    {
        if (sending)
        {
            OnSelectSendMoney();
        }
        else
        {
            OnSelectAskMoney();
        }
    }
    const int limit = std::max(0, sending ? mInitiatorMoney : mDeciderMoney);
    int& value = sending ? mInitiatorSliderValue : mDeciderSliderValue;
    value = std::min(value, limit);
    const int amount = ParseAmount(typed, limit);
    // Only digits stay in the field, and never more than the money there is.
    SetField(field, HasDigit(typed) ? std::to_string(amount) : "");
    value = amount;
    SetText(sending ? mSendTextLabel : mAskTextLabel, amount != 0 ? Money(amount) : "");
    // The slider is moved without notifying, since the field, label and stored amount are already
    // up to date.
    if (engine::Slider* slider = (sending ? mSendMoneySlider : mAskMoneySlider).Get())
    {
        slider->SetValueWithoutNotify(static_cast<float>(amount));
    }
    ShowMoneyLine(sending ? "-" : "+", amount, sending);
}

void TradeController::OnIncreaseSendAmount()
{
    StepAmount(true, 1);
}

void TradeController::OnDecreaseSendAmount()
{
    StepAmount(true, -1);
}

void TradeController::OnIncreaseRequestAmount()
{
    StepAmount(false, 1);
}

void TradeController::OnDecreaseRequestAmount()
{
    StepAmount(false, -1);
}

void TradeController::StepAmount(bool sending, int delta)
{
    // The slider's range bounds the result: its handler reads the value back.
    if (engine::Slider* slider = (sending ? mSendMoneySlider : mAskMoneySlider).Get())
    {
        const int amount = sending ? mInitiatorSliderValue : mDeciderSliderValue;
        slider->SetValueWithoutNotify(static_cast<float>(amount + delta));
    }
    // The handler is called by hand because the slider was set without notifying. It reads the
    // slider again, so the stored amount follows the bounded value and not the raw sum.
    if (sending)
    {
        OnSlider1Change();
    }
    else
    {
        OnSlider2Change();
    }
}

void TradeController::OnAddToOutgoingList(Card* card)
{
    Toggle(mInitiatorCardsTraded, card, true);
    UpdateInitiatorListInfo();
}

void TradeController::OnRemoveFromOutgoingList(Card* card)
{
    Toggle(mInitiatorCardsTraded, card, false);
    UpdateInitiatorListInfo();
}

void TradeController::OnAddToIncomingList(Card* card)
{
    Toggle(mDeciderCardsTraded, card, true);
    UpdateDeciderListInfo();
}

void TradeController::OnRemoveFromIncomingList(Card* card)
{
    Toggle(mDeciderCardsTraded, card, false);
    UpdateDeciderListInfo();
}

// Shows picked cards against listed ones, such as 2/5. The wording is for the offer panel, where
// the initiator is the one looking.
void TradeController::UpdateInitiatorListInfo()
{
    SetText(mInitiatorCardsTradedLabel, "YOUR CARDS " + std::to_string(mInitiatorCardsTraded.size()) + "/" +
                                            std::to_string(ListedCount(mInitiatorCardContent)));
}

void TradeController::UpdateDeciderListInfo()
{
    SetText(mDeciderCardsTradedLabel, "OPPN. CARDS " + std::to_string(mDeciderCardsTraded.size()) + "/" +
                                          std::to_string(ListedCount(mDeciderCardContent)));
}

// Passes an offer on only when both sides give something and at least one card changes hands. A
// card for 100 qualifies; money for money, or a card for nothing, goes to InvalidTrade instead.
void TradeController::OnOffer()
{
    PlayTap();
    if (mGame == nullptr)
    {
        return;
    }
    const bool initiatorGives = !mInitiatorCardsTraded.empty() || mInitiatorSliderValue != 0;
    const bool deciderGives = !mDeciderCardsTraded.empty() || mDeciderSliderValue != 0;
    const bool cardMoves = !mInitiatorCardsTraded.empty() || !mDeciderCardsTraded.empty();
    if (initiatorGives && deciderGives && cardMoves)
    {
        // The order is crossed: the cards asked of the decider travel with the initiator's money,
        // and the initiator's own cards with the decider's money. OnLoadTradeOffer takes its
        // parameters in this same order, so a change to one must be made in the other.
        mGame->OfferTrade(mInitiatorPlayerID, mDeciderCardsTraded, mInitiatorSliderValue, mDeciderPlayerID,
                          mInitiatorCardsTraded, mDeciderSliderValue);
    }
    else
    {
        mGame->InvalidTrade();
    }
}

void TradeController::OnCancelTrade()
{
    if (mGame != nullptr)
    {
        mGame->OnCancelTrade();
    }
}

// ---- Decision panel ----

void TradeController::OnLoadTradeOffer(int initiatorID, const std::vector<Card*>& deciderCards,
                                       int initiatorMoney, int deciderID,
                                       const std::vector<Card*>& initiatorCards, int deciderMoney)
{
    // An offer with an invalid seat is ignored and the panel keeps what it had.
    if (mGame == nullptr || initiatorID < 0 || initiatorID >= GameManager::kMaxSeats || deciderID < 0 ||
        deciderID >= GameManager::kMaxSeats)
    {
        return;
    }
    const Player& initiator = mGame->mPlayers[static_cast<std::size_t>(initiatorID)];
    const Player& decider = mGame->mPlayers[static_cast<std::size_t>(deciderID)];
    mInitiatorMoney = initiator.mMoney;
    mDeciderMoney = decider.mMoney;
    SetText(mInitiatorNameLabel, initiator.mName);
    SetText(mDeciderNameLabel, decider.mName);
    mInitiatorPlayerID = initiatorID;
    mDeciderPlayerID = deciderID;
    LoadProfiles();

    // Clears what was listed before, so that only the cards named in this offer appear, not
    // everything the two seats own.
    ResetCardList();
    mInitiatorCardsTraded = initiatorCards;
    mDeciderCardsTraded = deciderCards;
    for (Card* card : initiatorCards)
    {
        PlaceCard(card, mInitiatorCardContent.Get());
    }
    for (Card* card : deciderCards)
    {
        PlaceCard(card, mDeciderCardContent.Get());
    }
    // Placement has to be finished by now, because this step and the labels below count the cards
    // in each list.
    HandleCards();

    // Kept so that OnAcceptTradeOffer can return the offered amounts; the slider values play no
    // part in this panel.
    mInitiatorAmount = initiatorMoney;
    mDeciderAmount = deciderMoney;
    SetText(mInitiatorTotalMoneyLabel, Money(initiator.mMoney));
    SetText(mDeciderTotalMoneyLabel, Money(decider.mMoney));
    // The labels swap roles compared with the offer panel: the decider is the one looking here, so
    // the decider's cards are "YOUR CARDS".
    SetText(mDeciderCardsTradedLabel, "YOUR CARDS " + std::to_string(mDeciderCardsTraded.size()) + "/" +
                                          std::to_string(ListedCount(mDeciderCardContent)));
    SetText(mInitiatorCardsTradedLabel, "OPPN. CARDS " + std::to_string(mInitiatorCardsTraded.size()) + "/" +
                                            std::to_string(ListedCount(mInitiatorCardContent)));
    // The wording is also the decider's view: the initiator's money is received, the decider's is
    // sent. A trade of cards alone falls to the second branch and shows SEND with 0.
    if (initiatorMoney != 0)
    {
        LoadTradeMoneyDetails(initiatorMoney, "RECEIVE");
    }
    else
    {
        LoadTradeMoneyDetails(deciderMoney, "SEND");
    }
}

void TradeController::LoadTradeMoneyDetails(int money, const std::string& text)
{
    SetText(mSendOrAskText, text);
    SetText(mSendOrAskValue, Money(money));
}

// Sends back the offer exactly as OnLoadTradeOffer stored it, in the same crossed order, so it
// relies on an offer having been loaded first.
void TradeController::OnAcceptTradeOffer()
{
    PlayTap();
    if (mGame != nullptr)
    {
        mGame->AcceptTrade(mDeciderCardsTraded, mInitiatorAmount, mInitiatorPlayerID, mInitiatorCardsTraded,
                           mDeciderAmount, mDeciderPlayerID);
    }
}

// The two card lists go along with the seats, but the money amounts do not.
void TradeController::OnDeclineTradeOffer()
{
    PlayTap();
    if (mGame != nullptr)
    {
        mGame->DeclineTrade(mDeciderCardsTraded, mInitiatorCardsTraded, mInitiatorPlayerID, mDeciderPlayerID);
    }
}

// ---- Looking at the board ----

void TradeController::OnShowBoard()
{
    if (mGame != nullptr && mGame->mUIManager)
    {
        SetShown(mGame->mUIManager->mShowBoardOverlay1, true);
    }
    // Only sets the target; Tick does the fading over the following frames, while taps pass
    // through from this moment.
    onHideWindow = true;
    // Faded out, the panel lets taps through to the board and to the cover that brings it back.
    if (mCanvasGroup)
    {
        mCanvasGroup->SetBlocksRaycasts(false);
    }
}

// Undoes OnShowBoard, and can also be called when the board was not being shown, as
// LoadIntialTrade does.
void TradeController::OnHideBoard()
{
    if (mGame != nullptr && mGame->mUIManager)
    {
        SetShown(mGame->mUIManager->mShowBoardOverlay1, false);
    }
    onHideWindow = false;
    if (mCanvasGroup)
    {
        mCanvasGroup->SetBlocksRaycasts(true);
    }
}

// The condition holds exactly while Tick still has fading to do. It uses the same targets and the
// same exact comparison as Tick, so the two must be changed together.
void TradeController::OnCreated()
{
    VetoIdleSkipWhile(
        *this, [](TradeController& t)
        { return t.mCanvasGroup && t.mCanvasGroup->GetAlpha() != (t.onHideWindow ? 0.0f : 1.0f); });
}

void TradeController::Tick()
{
    if (!mCanvasGroup)
    {
        return;
    }
    const float alpha = mCanvasGroup->GetAlpha();
    const float target = onHideWindow ? 0.0f : 1.0f;
    // An exact comparison works because the clamp below ends on precisely 0 or 1.
    if (alpha == target)
    {
        return;
    }
    const float next = onHideWindow ? alpha - kFadeStep : alpha + kFadeStep;
    // Repeated steps of 0.1 do not add up exactly in floating point, so the last one may
    // overshoot; clamping lands it on the target and ends the fade, after about ten frames.
    mCanvasGroup->SetAlpha(std::clamp(next, 0.0f, 1.0f));
}
