// Trades: the offer panel a player fills by tapping, the decision panel, what an acceptance and a
// decline change on every device, the settlement of traded mortgaged cards, and the computer's
// own copy of the offers it answers.

#include "test_game_fixture.h"

#include "engine/headless/Driver.h"
#include "engine/ui/InputField.h"
#include "match/AI.h"
#include "online/PhotonManager.h"
#include "scene/BoardUI.h"
#include "scene/TradeController.h"

#include <map>

using namespace game_test;
using GameProvix::CardState;
using NType = BoardNotifications::NotificationType;

namespace
{

// The window paths end in a slash so a child's name can be appended directly, as in kOffer +
// "SendMoney/Field". The same constant without a child names the window itself.
const std::string kOffer = "GameScene/GameCanvas/Windows/TradeOfferWindow/";
const std::string kDecision = "GameScene/GameCanvas/Windows/TradeDecisionWindow/";
const std::string kSettle = "GameScene/GameCanvas/Windows/TradedMortgagedAssetsWindow/";
// No trailing slash here, because this path is tapped as it is and has no children appended.
const std::string kTradeButton = "GameScene/GameCanvas/HUD/TradeButton";

// A started pass-the-device match with a driver that taps what the players tap.
struct Trade
{
    // Tiles are sorted by type before the match starts. Ids are visited in ascending order, so
    // each group's list and the station list are ascending too, and groups.begin() is the colour
    // group with the lowest number. Tiles that are neither city nor station are left out, so an id
    // taken from these lists belongs to one of those two types.
    explicit Trade(int seats = 2, MatchMode mode = MatchMode::LocalMultiplayer) : m(seats, mode)
    {
        for (int id = 0; id < m.scene.board->TileCount(); ++id)
        {
            Tile* t = m.TileAt(id);
            if (t->mTileType == TileTypes::City)
            {
                groups[static_cast<int>(t->mGroup)].push_back(id);
            }
            else if (t->mTileType == TileTypes::Station)
            {
                stations.push_back(id);
            }
        }
        m.Start();
        m.Run(0.1);
    }

    TradeController& Offer() { return *m.game->mTrade; }
    TradeController& Decision() { return *m.game->mTradeDecision; }
    Card* CardOf(int tileID) { return m.TileAt(tileID)->mCard.Get(); }
    // False both when nothing exists at the path and when the object there is inactive, whether by
    // itself or through a parent. A check that something is hidden therefore also passes for a
    // path that names nothing.
    bool Shown(const std::string& path)
    {
        return d.Find(path) != nullptr && d.Find(path)->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) { return d.LabelText(path); }
    // ASSERT_TRUE needs a void function and leaves only this one. After a failed tap the test is
    // marked failed but carries on with its next line, so the first message in the log is the one
    // to read.
    void Tap(const std::string& path) { ASSERT_TRUE(d.Tap(path)) << path << ": " << d.LastError(); }
    // Taps the card's own object instead of a path, so it works whichever side or panel the card
    // is listed in at the moment.
    void TapCard(int tileID)
    {
        ASSERT_TRUE(d.Tap(CardOf(tileID)->GetObject())) << tileID << ": " << d.LastError();
    }
    // The tap comes first to give the field the focus that the typed text goes to. The single step
    // then lets a frame pass before a test reads the amount.
    void TypeInto(const std::string& field, const std::string& text)
    {
        Tap(field);
        d.Type(text);
        d.Step(1);
    }
    // A card counts as listed when its object hangs directly under that side's content. An object
    // has one parent, so a card can be listed in one place at a time, and opening another panel
    // that lists it takes it out of the first.
    bool Listed(TradeController& panel, int tileID, bool initiatorSide)
    {
        engine::Object* content =
            (initiatorSide ? panel.mInitiatorCardContent : panel.mDeciderCardContent).Get();
        return CardOf(tileID)->GetObject().Parent() == content;
    }
    // Ownership is recorded twice, in the seat's card list and on the tile, and both must agree.
    // The cast works because Owner values follow the seat numbers. A false result means that at
    // least one of the two records differs, not necessarily both.
    bool Holds(int seat, int tileID)
    {
        const auto& held = m.Seat(seat).mOwnedCards;
        return std::find(held.begin(), held.end(), CardOf(tileID)) != held.end() &&
               m.TileAt(tileID)->mTileOwner == static_cast<Owner>(seat);
    }
    // Looks only at notifications still in the queue and says whether one of this type is there,
    // not how many.
    bool Queued(NType type)
    {
        const auto& q = m.scene.board->mNotificationQueue;
        return std::any_of(q.begin(), q.end(),
                           [type](const Board::NotificationDetails& n) { return n.type == type; });
    }

    // Declared before the driver, so the match is built first and destroyed last.
    Match m;
    engine::headless::Driver d;
    std::map<int, std::vector<int>> groups; // city tiles by colour group
    std::vector<int> stations;
};

} // namespace

TEST(TradeText, CardListsWriteIdsInOrderAndReadSkippingWhatNamesNoCard)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    GameManager& g = *t.m.game;
    const int a = t.groups.begin()->second[0];
    const int b = t.stations[0];
    // The station's id is written first although it was collected separately from the city's: the
    // text follows the order of the list it is given and is not sorted.
    EXPECT_EQ(g.RetrieveSyntax({t.CardOf(b), t.CardOf(a)}), std::to_string(b) + " " + std::to_string(a));
    EXPECT_EQ(g.RetrieveSyntax({}), "");

    // Both markers are lit by hand so that the last two checks can show a side effect of reading:
    // RetrieveCardList switches the trade markers off on the cards it returns.
    t.CardOf(a)->outGoingTrade->SetActive(true);
    t.CardOf(b)->inComingTrade->SetActive(true);
    struct Case
    {
        std::string text;
        std::vector<int> ids;
    };
    // In the second text the double space, the word, 99 and -1 are all passed over without ending
    // the read, so the valid id at the end is still found.
    const std::vector<Case> cases = {
        {"", {}},
        {std::to_string(a) + "  x 99 -1 0 " + std::to_string(b), {a, b}}, // 0 is the start tile: no card
        {std::to_string(b) + " " + std::to_string(a), {b, a}},
        {" ", {}},
    };
    for (const Case& c : cases)
    {
        std::vector<Card*> expected;
        for (int id : c.ids)
        {
            expected.push_back(t.CardOf(id));
        }
        // Vectors compare element by element, so this checks the order as well as the cards. An
        // empty or blank text must give an empty list.
        EXPECT_EQ(g.RetrieveCardList(c.text), expected) << "'" << c.text << "'";
    }
    EXPECT_FALSE(t.CardOf(a)->outGoingTrade->ActiveSelf());
    EXPECT_FALSE(t.CardOf(b)->inComingTrade->ActiveSelf());
}

TEST(TradeOfferPanel, OpensForTheSeatOnTurnWithItsTradableCards)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    auto group = t.groups.begin();
    const std::vector<int>& built = group->second;                // seat 0's whole group, one house on it
    const std::vector<int>& mortgaged = std::next(group)->second; // seat 1's group, all mortgaged
    for (int id : built)
    {
        t.m.Give(0, id);
    }
    t.m.TileAt(built.back())->mHouses = 1;
    t.m.Give(0, t.stations[0]);
    for (int id : mortgaged)
    {
        t.m.Give(1, id);
        t.m.Mortgage(id);
    }

    t.Tap(kTradeButton);
    EXPECT_TRUE(t.Shown(kOffer));
    EXPECT_EQ(t.Text(kOffer + "InitiatorName"), "Player1 OFFERS");
    EXPECT_EQ(t.Text(kOffer + "DeciderName"), "Player2");
    EXPECT_EQ(t.Text(kOffer + "InitiatorMoney"), "$1000");
    // Two seats in the match: the only partner is the other one.
    EXPECT_FALSE(t.Shown(kOffer + "LeftArrow"));
    EXPECT_FALSE(t.Shown(kOffer + "RightArrow"));
    for (int id : built)
    {
        EXPECT_FALSE(t.Listed(t.Offer(), id, true)) << "a house anywhere in the group keeps it back";
    }
    EXPECT_TRUE(t.Listed(t.Offer(), t.stations[0], true));
    // A mortgage does not keep a card out of a trade, unlike a house in its group.
    for (int id : mortgaged)
    {
        EXPECT_TRUE(t.Listed(t.Offer(), id, false));
    }
    // The counter reads picked/listed. Seat 0 owns the whole built group as well, but only the
    // station is tradable, so the total is 1.
    EXPECT_EQ(t.Text(kOffer + "InitiatorCount"), "YOUR CARDS 0/1");
    EXPECT_EQ(t.Text(kOffer + "DeciderCount"), "OPPN. CARDS 0/" + std::to_string(mortgaged.size()));
    // The panel opens in send mode, with the ask block hidden.
    EXPECT_TRUE(t.Shown(kOffer + "SendMoney"));
    EXPECT_FALSE(t.Shown(kOffer + "AskMoney"));

    // Picks toggle with their markers and counters.
    t.TapCard(t.stations[0]);
    t.TapCard(mortgaged[0]);
    EXPECT_TRUE(t.CardOf(t.stations[0])->outGoingTrade->ActiveSelf());
    EXPECT_TRUE(t.CardOf(mortgaged[0])->inComingTrade->ActiveSelf());
    EXPECT_EQ(t.Text(kOffer + "InitiatorCount"), "YOUR CARDS 1/1");
    // A second tap on the same card takes the pick back: the marker goes out and the card leaves
    // the traded list, while the pick on the other side stays.
    t.TapCard(t.stations[0]);
    EXPECT_FALSE(t.CardOf(t.stations[0])->outGoingTrade->ActiveSelf());
    EXPECT_EQ(t.Offer().mInitiatorCardsTraded.size(), 0u);
    EXPECT_EQ(t.Offer().mDeciderCardsTraded, std::vector<Card*>{t.CardOf(mortgaged[0])});

    t.Tap(kOffer + "CancelButton");
    EXPECT_FALSE(t.Shown(kOffer));
    // Closing has to take the window out of the board's list of open windows as well as hide it.
    EXPECT_TRUE(t.m.scene.board->mOpenWindows.empty());
}

TEST(TradeOfferPanel, PartnerArrowsSkipBankruptSeatsAndEmptyThePicks)
{
    Trade t(4);
    ASSERT_TRUE(t.m.ok);
    const int mine = t.stations[0];
    t.m.Give(0, mine);
    t.m.Seat(2).mIsBankrupt = true;

    t.Tap(kTradeButton);
    EXPECT_TRUE(t.Shown(kOffer + "RightArrow"));
    // The first partner offered is the next seat after the initiator.
    EXPECT_EQ(t.Offer().mDeciderPlayerID, 1);
    t.TapCard(mine);
    t.Tap(kOffer + "RightArrow");
    EXPECT_EQ(t.Offer().mDeciderPlayerID, 3);
    EXPECT_EQ(t.Text(kOffer + "DeciderName"), "Player4");
    // Changing partner empties the initiator's own picks too, together with their markers and the
    // counter, so an offer is put together afresh for each partner.
    EXPECT_TRUE(t.Offer().mInitiatorCardsTraded.empty());
    EXPECT_FALSE(t.CardOf(mine)->outGoingTrade->ActiveSelf());
    EXPECT_EQ(t.Text(kOffer + "InitiatorCount"), "YOUR CARDS 0/1");
    t.Tap(kOffer + "RightArrow"); // past the initiator, wrapping
    EXPECT_EQ(t.Offer().mDeciderPlayerID, 1);
    t.Tap(kOffer + "LeftArrow"); // backwards over seat 0 and the bankrupt seat 2
    // From seat 1 a step to the left meets the initiator, seat 0, and wraps round to seat 3.
    EXPECT_EQ(t.Offer().mDeciderPlayerID, 3);
}

TEST(TradeOfferPanel, TypedAmountsAreDigitsClampedToTheMoneyAndMoveOneWay)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    t.m.game->DeductMoney(1, 600, true); // the partner holds 400
    t.Tap(kTradeButton);
    TradeController& p = t.Offer();

    t.TypeInto(kOffer + "SendMoney/Field", "5000");
    // The 5000 typed is cut to the 1000 the seat has. The field, the money line and the slider are
    // all brought to the clamped value, so none of them keeps showing what was typed.
    EXPECT_EQ(p.mInitiatorSliderValue, 1000);
    EXPECT_EQ(p.mSendInputField->Text(), "1000");
    EXPECT_EQ(t.Text(kOffer + "MoneyLine"), "-$1000");
    EXPECT_EQ(p.mSendMoneySlider->Value(), 1000.0f);

    // Typing the ask amount while sending switches to asking and drops the send amount.
    p.mAskInputField->SetText("450");
    EXPECT_FALSE(p.mIsSending);
    // Switching direction zeroes the other amount, which is how the panel keeps money moving one
    // way.
    EXPECT_EQ(p.mInitiatorSliderValue, 0);
    EXPECT_EQ(p.mDeciderSliderValue, 400);
    EXPECT_EQ(p.mAskInputField->Text(), "400");
    EXPECT_EQ(t.Text(kOffer + "MoneyLine"), "+$400");
    EXPECT_TRUE(t.Shown(kOffer + "AskMoney"));
    EXPECT_FALSE(t.Shown(kOffer + "SendMoney"));

    // A minus sign never makes a negative amount.
    t.Tap(kOffer + "SendModeButton");
    t.TypeInto(kOffer + "SendMoney/Field", "-25");
    // The sign is dropped and the digits are kept, so "-25" becomes 25 and not 0.
    EXPECT_EQ(p.mInitiatorSliderValue, 25);
    EXPECT_EQ(p.mSendInputField->Text(), "25");
    t.Tap(kOffer + "SendMoney/Increase");
    EXPECT_EQ(p.mInitiatorSliderValue, 26);
    // A number too long for an int ends at the limit of 700 instead of overflowing.
    EXPECT_EQ(TradeController::ParseAmount("99999999999999", 700), 700);
    // A negative limit, as for a seat in debt, counts as zero: 12 against -5 gives 0.
    EXPECT_EQ(TradeController::ParseAmount("12", -5), 0);
}

TEST(TradeOfferPanel, ASeatWithNegativeMoneyHasItsInputCovered)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    // 1000 - 1100 leaves the partner at -100, so there is nothing to ask for.
    t.m.game->DeductMoney(1, 1100, true);
    t.Tap(kTradeButton);
    t.Tap(kOffer + "AskModeButton");
    EXPECT_TRUE(t.Shown(kOffer + "AskMoney/Overlay"));
    EXPECT_FALSE(t.Offer().mAskMoneySlider->Interactable());
    // The slider's range collapses to zero instead of taking the negative balance as its maximum.
    EXPECT_EQ(t.Offer().mAskMoneySlider->MaxValue(), 0.0f);
    EXPECT_FALSE(t.Shown(kOffer + "SendMoney/Overlay"));
}

TEST(TradeOfferPanel, AnOfferMustGiveAskAndMoveACard)
{
    struct Case
    {
        const char* name;
        bool giveCard, giveMoney, askCard, askMoney, valid;
    };
    // A valid offer has something from each side and at least one card among it. "money for money"
    // fails for want of a card, and the last two fail because one side gives nothing.
    const Case cases[] = {
        {"card for card", true, false, true, false, true},
        {"card and money for card", true, true, true, false, true},
        {"money for card", false, true, true, false, true},
        {"money for money", false, true, false, true, false},
        {"card for nothing", true, false, false, false, false},
        {"nothing for card", false, false, true, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a match of its own, since a valid offer leaves cards and seats marked as
        // trading.
        Trade t;
        ASSERT_TRUE(t.m.ok);
        const int mine = t.stations[0];
        const int theirs = t.stations[1];
        t.m.Give(0, mine);
        t.m.Give(1, theirs);
        t.Tap(kTradeButton);
        if (c.giveCard)
        {
            t.TapCard(mine);
        }
        if (c.askCard)
        {
            t.TapCard(theirs);
        }
        if (c.giveMoney)
        {
            t.TypeInto(kOffer + "SendMoney/Field", "50");
        }
        if (c.askMoney && c.giveMoney)
        {
            // Written past the panel's handlers, after the 50 was typed, so that both amounts are
            // non-zero when the offer is checked.
            t.Offer().mDeciderSliderValue = 30; // the panel itself lets money move one way only
        }
        else if (c.askMoney)
        {
            t.Tap(kOffer + "AskModeButton");
            t.TypeInto(kOffer + "AskMoney/Field", "30");
        }
        t.Tap(kOffer + "OfferButton");
        // The offer panel closes whatever the verdict. Exactly one of the decision window and the
        // invalid-trade window then opens, and only a valid offer marks the initiator as trading.
        EXPECT_FALSE(t.Shown(kOffer));
        EXPECT_EQ(t.Shown(kDecision), c.valid);
        EXPECT_EQ(t.Shown("GameScene/GameCanvas/Windows/InvalidTradeWindow"), !c.valid);
        EXPECT_EQ(t.m.Seat(0).mIsInTrade, c.valid);
        if (!c.valid)
        {
            t.Tap("GameScene/GameCanvas/Windows/InvalidTradeWindow/CloseButton");
            EXPECT_TRUE(t.m.scene.board->mOpenWindows.empty());
        }
    }
}

TEST(TradeDecision, AcceptedOfferMovesCardsAndMoneyOnTheDevice)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    const int mine = t.stations[0];
    const int theirs = t.stations[1];
    t.m.Give(0, mine);
    t.m.Give(1, theirs);
    t.Tap(kTradeButton);
    t.TapCard(mine);
    t.TapCard(theirs);
    t.TypeInto(kOffer + "SendMoney/Field", "100");
    t.Tap(kOffer + "OfferButton");

    ASSERT_TRUE(t.Shown(kDecision));
    EXPECT_TRUE(t.CardOf(mine)->mIsInTrade);
    EXPECT_TRUE(t.CardOf(theirs)->mIsInTrade);
    // The texts are written from the decider's point of view, so "YOUR CARDS" is now on the
    // decider's side. The card contents keep their sides: the initiator's card is still under the
    // initiator.
    EXPECT_EQ(t.Text(kDecision + "DeciderCount"), "YOUR CARDS 1/1");
    EXPECT_EQ(t.Text(kDecision + "InitiatorCount"), "OPPN. CARDS 1/1");
    // The initiator sends 100, which the decider reads as money to receive.
    EXPECT_EQ(t.Text(kDecision + "SendOrAsk"), "RECEIVE");
    EXPECT_EQ(t.Text(kDecision + "SendOrAskValue"), "$100");
    EXPECT_TRUE(t.Listed(t.Decision(), mine, true));
    EXPECT_TRUE(t.Listed(t.Decision(), theirs, false));

    t.Tap(kDecision + "AcceptButton");
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_TRUE(t.Holds(1, mine));
    EXPECT_TRUE(t.Holds(0, theirs));
    EXPECT_FALSE(t.Holds(0, mine));
    EXPECT_EQ(t.m.Money(0), 900);
    EXPECT_EQ(t.m.Money(1), 1100);
    EXPECT_FALSE(t.CardOf(mine)->mIsInTrade);
    EXPECT_FALSE(t.m.Seat(0).mIsInTrade);
    EXPECT_FALSE(t.m.Seat(1).mIsInTrade);
    // One log line is written for each card that changes hands, here one in each direction.
    EXPECT_EQ(t.m.Count("is the new owner of"), 2);
    EXPECT_TRUE(t.Queued(NType::TradeAccepted));
    // Traded is the notice for a deal between other seats. A trade that the player on this device
    // takes part in gets TradeAccepted instead.
    EXPECT_FALSE(t.Queued(NType::Traded));
}

TEST(TradeDecision, DeclinedOfferChangesNothingButTheMarks)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    const int mine = t.stations[0];
    t.m.Give(0, mine);
    t.Tap(kTradeButton);
    t.TapCard(mine);
    t.Tap(kOffer + "AskModeButton");
    t.TypeInto(kOffer + "AskMoney/Field", "250");
    t.Tap(kOffer + "OfferButton");
    ASSERT_TRUE(t.Shown(kDecision));
    // Money the initiator asks for is money the decider has to send, so the wording turns round.
    EXPECT_EQ(t.Text(kDecision + "SendOrAsk"), "SEND");
    EXPECT_EQ(t.Text(kDecision + "SendOrAskValue"), "$250");
    // Nothing was picked from the decider's side, so a notice stands in for the empty list.
    EXPECT_TRUE(t.Shown(kDecision + "DeciderNoCards"));

    t.Tap(kDecision + "DeclineButton");
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_TRUE(t.Holds(0, mine));
    EXPECT_EQ(t.m.Money(0), 1000);
    EXPECT_EQ(t.m.Money(1), 1000);
    // The marks have to come off on a decline as well, or the card would stay out of later offers.
    EXPECT_FALSE(t.CardOf(mine)->mIsInTrade);
    EXPECT_FALSE(t.m.Seat(1).mIsInTrade);
    EXPECT_TRUE(t.Queued(NType::TradeDeclined));
}

TEST(TradeDecision, ACardInAPendingOfferIsNotListedAgainAndAGoneCardMakesAcceptanceADecline)
{
    Trade t(3);
    ASSERT_TRUE(t.m.ok);
    const int mine = t.stations[0];
    const int other = t.stations[1];
    const int theirs = t.stations[2];
    t.m.Give(0, mine);
    t.m.Give(0, other);
    t.m.Give(1, theirs);
    t.Tap(kTradeButton);
    t.TapCard(mine);
    t.TapCard(theirs);
    t.Tap(kOffer + "OfferButton");
    ASSERT_TRUE(t.Shown(kDecision));

    // A second offer built meanwhile does not list the promised cards.
    t.m.game->OnOfferTrade();
    EXPECT_FALSE(t.Listed(t.Offer(), mine, true));
    EXPECT_TRUE(t.Listed(t.Offer(), other, true));
    EXPECT_FALSE(t.Listed(t.Offer(), theirs, false));
    t.m.game->OnCancelTrade();

    // The card has left its giver before the answer: the acceptance stands as a decline.
    auto& held = t.m.Seat(0).mOwnedCards;
    // The card is taken out of seat 0's list by hand before seat 2 gets it. It was given to seat 0
    // above, so find cannot return end(), which erase does not accept.
    held.erase(std::find(held.begin(), held.end(), t.CardOf(mine)));
    t.m.Give(2, mine);
    t.Tap(kDecision + "AcceptButton");
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_TRUE(t.Holds(2, mine));
    // The trade is applied whole or not at all: seat 1 still owns its card and could have given
    // it, but it stays where it is, and no change of owner is logged.
    EXPECT_TRUE(t.Holds(1, theirs));
    EXPECT_EQ(t.m.Count("is the new owner of"), 0);
    EXPECT_FALSE(t.CardOf(theirs)->mIsInTrade);
    EXPECT_FALSE(t.m.Seat(0).mIsInTrade);
    EXPECT_TRUE(t.Queued(NType::TradeDeclined));
}

TEST(TradeSettlement, PassTheDeviceDeciderSettlesFirstThenTheInitiator)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    auto group = t.groups.begin();
    const int mine = group->second[0];
    const std::vector<int> theirs = {std::next(group)->second[0], std::next(group)->second[1]};
    GameManager& g = *t.m.game;
    // Both values are fixed so the button texts can be worked out: each mortgaged card costs 5 to
    // keep or 60 to redeem.
    g.mProperties[static_cast<std::size_t>(mine)].mMortgageValue = 55;
    g.mProperties[static_cast<std::size_t>(mine)].mRedeemValue = 60;
    for (int id : theirs)
    {
        g.mProperties[static_cast<std::size_t>(id)].mMortgageValue = 55;
        g.mProperties[static_cast<std::size_t>(id)].mRedeemValue = 60;
        t.m.Give(1, id);
        t.m.Mortgage(id);
    }
    t.m.Give(0, mine);
    t.m.Mortgage(mine);

    t.Tap(kTradeButton);
    t.TapCard(mine);
    for (int id : theirs)
    {
        t.TapCard(id);
    }
    t.Tap(kOffer + "OfferButton");
    t.Tap(kDecision + "AcceptButton");

    // The decider has the device first.
    ASSERT_TRUE(t.Shown(kSettle));
    // The local seat is switched to the decider while it settles, so the name, the costs and the
    // payment are those of seat 1. It received one card: 5 or 60.
    EXPECT_EQ(g.mLocalID, 1);
    EXPECT_EQ(t.Text(kSettle + "Name"), "Player2");
    EXPECT_EQ(t.Text(kSettle + "KeepMortgagedButton"), "KEEP IT MORTGAGED: $5");
    EXPECT_EQ(t.Text(kSettle + "RedeemAllButton"), "REDEEM MORTGAGED TILE: $60");
    EXPECT_EQ(t.m.Seat(1).mTradedMortgageDebt, 0) << "pass-the-device keeps no seat record";
    t.Tap(kSettle + "KeepMortgagedButton");
    EXPECT_EQ(t.m.Money(1), 995);
    EXPECT_EQ(t.m.Count("decided to keep the Sites mortgaged and paid $5"), 1);
    // Paying the fee keeps the card mortgaged; only redeeming puts it back in play.
    EXPECT_TRUE(t.CardOf(mine)->IsCardInMortgage());

    // Then the initiator, and the device returns to the seat on turn.
    ASSERT_TRUE(t.Shown(kSettle));
    EXPECT_EQ(g.mLocalID, 0);
    // The initiator received two cards, so both costs add up per card: 2 x 5 = 10 to keep and 2 x
    // 60 = 120 to redeem. The button's wording also changes from one tile to all tiles.
    EXPECT_EQ(t.Text(kSettle + "KeepMortgagedButton"), "KEEP IT MORTGAGED: $10");
    EXPECT_EQ(t.Text(kSettle + "RedeemAllButton"), "REDEEM ALL MORTGAGED TILES: $120");
    // This label shows the money the seat has, not the price of either choice. It is still 1000
    // because nothing has been paid yet.
    EXPECT_EQ(t.Text(kSettle + "Cost"), "$1000");
    t.Tap(kSettle + "RedeemAllButton");
    EXPECT_FALSE(t.Shown(kSettle));
    EXPECT_EQ(t.m.Money(0), 880);
    for (int id : theirs)
    {
        EXPECT_TRUE(t.CardOf(id)->IsCardInPlay());
        EXPECT_FALSE(t.CardOf(id)->mIsInTrade);
    }
    EXPECT_EQ(t.m.Count("redeemed all Sites they received from the previous trade for $120"), 1);
    EXPECT_EQ(g.mLocalID, g.mActiveID);
}

TEST(TradeSettlement, CostLabelShowsADebt)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    // 1000 - 1250 = -250, and the label keeps the minus sign inside the amount.
    t.m.game->DeductMoney(0, 1250, true);
    t.m.Give(0, t.stations[0]);
    t.m.Mortgage(t.stations[0]);
    // The settlement is opened directly, with no trade before it. It needs only the list of
    // mortgaged cards.
    t.m.game->OnTradedMortgagedTiles({t.CardOf(t.stations[0])});
    EXPECT_EQ(t.Text(kSettle + "Cost"), "$-250 in debt.");
}

TEST(TradeComputer, WithoutAnOpponentAnOfferToAComputerSeatIsDeclinedAtOnce)
{
    Trade t(2, MatchMode::Singleplayer);
    ASSERT_TRUE(t.m.ok);
    t.m.game->mAI = nullptr;
    t.m.Seat(1).mController = Player::Controller::AI;
    const int mine = t.stations[0];
    t.m.Give(0, mine);
    t.Tap(kTradeButton);
    t.TapCard(mine);
    t.Tap(kOffer + "AskModeButton");
    t.TypeInto(kOffer + "AskMoney/Field", "300");
    t.Tap(kOffer + "OfferButton");
    // No decision panel opens for a computer seat, and the answer is already in place without
    // running the match any further.
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_TRUE(t.Holds(0, mine));
    EXPECT_FALSE(t.CardOf(mine)->mIsInTrade);
    EXPECT_FALSE(t.m.Seat(0).mIsInTrade);
    EXPECT_FALSE(t.m.Seat(1).mIsInTrade);
    EXPECT_TRUE(t.Queued(NType::TradeDeclined));
}

TEST(TradeComputer, EachOfferIsAnsweredOnItsOwnCopyOnce)
{
    Trade t(3, MatchMode::Singleplayer);
    ASSERT_TRUE(t.m.ok);
    GameManager& g = *t.m.game;
    t.m.Seat(1).mController = Player::Controller::AI;
    t.m.Seat(2).mController = Player::Controller::AI;
    const int first = t.stations[0];
    const int second = t.stations[1];
    t.m.Give(0, first);
    t.m.Give(0, second);
    const int mortgageValue = g.mProperties[static_cast<std::size_t>(first)].mMortgageValue;
    // Both cards must have the same mortgage value, so that the price asked is all that differs
    // between the two offers.
    ASSERT_EQ(mortgageValue, g.mProperties[static_cast<std::size_t>(second)].mMortgageValue);

    // Seat 1 is asked for less than the card's mortgage value, seat 2 for twice as much.
    g.OfferTrade(0, {}, 0, 1, {t.CardOf(first)}, mortgageValue / 2);
    g.OfferTrade(0, {}, 0, 2, {t.CardOf(second)}, mortgageValue * 2);
    EXPECT_TRUE(t.CardOf(first)->mIsInTrade) << "promised while the computer thinks";
    // The second offer's line waits in the call queue until the first is answered.
    t.m.Run(AI::kStepSeconds + 0.1);
    EXPECT_TRUE(t.CardOf(second)->mIsInTrade);

    // Both answer after the second offer arrived, each on its own offer.
    t.m.Run(AI::kStepSeconds + 0.1);
    // The cheap offer is accepted and the dear one refused. Had both been answered from the latest
    // offer, the two results could not differ like this.
    EXPECT_TRUE(t.Holds(1, first));
    EXPECT_TRUE(t.Holds(0, second));
    EXPECT_EQ(t.m.Money(1), 1000 - mortgageValue / 2);
    EXPECT_EQ(t.m.Money(2), 1000);
    EXPECT_FALSE(t.CardOf(second)->mIsInTrade);
    const TradeOffer firstCopy{1, 0, {}, 0, 1, {t.CardOf(first)}, mortgageValue / 2};
    // The first offer is rebuilt by hand with the same contents and answered again. It is turned
    // away, so the finished trade is not undone.
    EXPECT_FALSE(g.AnswerTradeOffer(firstCopy, false)) << "a copy is answered once";
    EXPECT_TRUE(t.Holds(1, first));
}

TEST(TradeComputer, ComputerSeatsTradingShowTheTradedPanelAndKeepMortgagesFromTheirOwnRecord)
{
    Trade t(3, MatchMode::Singleplayer);
    ASSERT_TRUE(t.m.ok);
    GameManager& g = *t.m.game;
    t.m.Seat(1).mController = Player::Controller::AI;
    t.m.Seat(2).mController = Player::Controller::AI;
    const int mortgaged = t.stations[0];
    g.mProperties[static_cast<std::size_t>(mortgaged)].mMortgageValue = 100;
    t.m.Give(1, mortgaged);
    t.m.Mortgage(mortgaged);
    // The person has a settlement of its own pending on the device.
    t.m.Give(0, t.stations[1]);
    t.m.Mortgage(t.stations[1]);
    // This fills the panel's own fields with seat 0's card and fee, which the computer seats'
    // trade below must leave alone.
    g.OnTradedMortgagedTiles({t.CardOf(t.stations[1])});
    const int personFee = g.mKeepMortgagedCost;

    g.OnAcceptTrade({}, 0, 1, {t.CardOf(mortgaged)}, 50, 2, nullptr);
    EXPECT_TRUE(t.Holds(2, mortgaged));
    // Seat 2 pays the price of 50 and then the fee of 10 for keeping the card mortgaged, without a
    // tap, which leaves 940.
    EXPECT_EQ(t.m.Money(2), 1000 - 50 - 10);
    EXPECT_TRUE(t.CardOf(mortgaged)->IsCardInMortgage());
    // The debt kept on the seat is cleared once the fee is paid, so it cannot be charged twice.
    EXPECT_EQ(t.m.Seat(2).mTradedMortgageDebt, 0);
    EXPECT_TRUE(t.Shown(kSettle)) << "the person's choice stays";
    EXPECT_EQ(g.mTradedMortgagedTile, std::vector<Card*>{t.CardOf(t.stations[1])});
    EXPECT_EQ(g.mKeepMortgagedCost, personFee);
    EXPECT_TRUE(t.Queued(NType::Traded));
    const auto& q = t.m.scene.board->mNotificationQueue;
    auto traded = std::find_if(q.begin(), q.end(), [](const auto& n) { return n.type == NType::Traded; });
    EXPECT_EQ(traded->additionalOpts, (std::vector<int>{0, 1, 0, 50}));

    // A decline between computer seats is announced too, even with no cards on either side.
    g.OnDeclineTrade({}, {}, 1, 2, nullptr);
    EXPECT_TRUE(t.Queued(NType::TradeDeclined));
}

TEST(TradeOnline, ReplayedLinesMarkApplyAndCompleteOnce)
{
    Trade t(3, MatchMode::OnlineMultiplayer);
    ASSERT_TRUE(t.m.ok);
    GameManager& g = *t.m.game;
    PhotonManager& photon = *t.m.scene.photon;
    const int a = t.stations[0];
    const int b = t.stations[1];
    t.m.Give(1, a);
    t.m.Give(2, b);
    const std::string sa = std::to_string(a);
    const std::string sb = std::to_string(b);

    // An offer between two other seats: kept and marked, not shown.
    photon.OnLoadTrade(1, sb, 0, 2, sa + " 77", 40);
    // An empty queue shows that the line was completed. A line left there would hold back the ones
    // behind it.
    EXPECT_TRUE(photon.mPhotonQueue.empty());
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_TRUE(t.CardOf(a)->mIsInTrade);
    EXPECT_TRUE(t.CardOf(b)->mIsInTrade);
    EXPECT_TRUE(t.m.Seat(2).mIsInTrade);
    EXPECT_EQ(photon.mDeciderID, 2);

    // An acceptance has another order than an offer: for each side the cards and the money come
    // first and the seat last. The contents repeat the offer above, so 40 goes from seat 2 to seat
    // 1.
    photon.OnAcceptTrade(sb, 0, 1, sa, 40, 2);
    EXPECT_TRUE(photon.mPhotonQueue.empty());
    EXPECT_TRUE(t.Holds(2, a));
    EXPECT_TRUE(t.Holds(1, b));
    EXPECT_EQ(t.m.Money(2), 960);
    EXPECT_EQ(t.m.Money(1), 1040);
    EXPECT_TRUE(t.Queued(NType::Traded));

    // An offer to this device's seat opens the decision panel.
    photon.OnLoadTrade(1, "", 30, 0, std::to_string(b), 0);
    EXPECT_TRUE(photon.mPhotonQueue.empty());
    EXPECT_TRUE(t.Shown(kDecision));
    EXPECT_EQ(t.Text(kDecision + "SendOrAsk"), "RECEIVE");
    // The decline names the cards again, which tells the device whose marks to take off. It also
    // closes the decision panel.
    photon.OnDeclineTrade("", std::to_string(b), 1, 0);
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_FALSE(t.CardOf(b)->mIsInTrade);
    EXPECT_EQ(g.mLocalID, 0);
}

TEST(TradeOnline, TheMasterDeclinesForAComputerDeciderWhenNoOpponentIsWired)
{
    Trade t(2, MatchMode::OnlineMultiplayer);
    ASSERT_TRUE(t.m.ok);
    t.m.game->mAI = nullptr;
    t.m.Seat(1).mController = Player::Controller::AI;
    const int a = t.stations[0];
    t.m.Give(0, a);
    // The offer and its decline both pass through the queue within this one call, so the checks
    // below need no further run.
    t.m.game->OfferTrade(0, {}, 0, 1, {t.CardOf(a)}, 20);
    EXPECT_TRUE(t.m.scene.photon->mPhotonQueue.empty());
    EXPECT_TRUE(t.Holds(0, a));
    EXPECT_FALSE(t.CardOf(a)->mIsInTrade);
    EXPECT_FALSE(t.m.Seat(0).mIsInTrade);
    EXPECT_TRUE(t.Queued(NType::TradeDeclined));
}

TEST(TradeDecision, BankruptcyOnTheDeviceDeclinesTheShownOffer)
{
    Trade t(3);
    ASSERT_TRUE(t.m.ok);
    const int a = t.stations[0];
    t.m.Give(1, a);
    // Seat 0 is the decider here and is asked to take seat 1's card for nothing.
    t.m.game->OnLoadTrade(1, "", 0, 0, std::to_string(a), 0, nullptr);
    ASSERT_TRUE(t.Shown(kDecision));
    // The bankrupt seat can no longer answer, so its open offer ends as a decline. That also frees
    // the initiator and its card, which would otherwise stay marked.
    t.m.game->OnDeclareBankruptcy(0, false, nullptr);
    EXPECT_FALSE(t.Shown(kDecision));
    EXPECT_FALSE(t.CardOf(a)->mIsInTrade);
    EXPECT_FALSE(t.m.Seat(1).mIsInTrade);
}

TEST(TradePanels, ShowBoardFadesThePanelAndTheCoverBringsItBack)
{
    Trade t;
    ASSERT_TRUE(t.m.ok);
    t.Tap(kTradeButton);
    t.Tap(kOffer + "ShowBoardButton");
    // The cover is active at once, before the fade has finished.
    EXPECT_TRUE(t.Shown("GameScene/GameCanvas/BoardOverlayFrame/ShowBoardOverlay1"));
    // Twelve steps are enough for the fade to end. The alpha is compared exactly, so it has to
    // land on 0 and later on 1, not merely come close.
    t.d.Step(12);
    EXPECT_EQ(t.Offer().mCanvasGroup->GetAlpha(), 0.0f);
    t.Tap("GameScene/GameCanvas/BoardOverlayFrame/ShowBoardOverlay1");
    EXPECT_FALSE(t.Shown("GameScene/GameCanvas/BoardOverlayFrame/ShowBoardOverlay1"));
    t.d.Step(12);
    EXPECT_EQ(t.Offer().mCanvasGroup->GetAlpha(), 1.0f);
}

TEST(TradeOnline, TheReceiverSettlesThroughTheQueueAndOthersKeepItsRecord)
{
    Trade t(3, MatchMode::OnlineMultiplayer);
    ASSERT_TRUE(t.m.ok);
    GameManager& g = *t.m.game;
    PhotonManager& photon = *t.m.scene.photon;
    const int a = t.stations[0];
    const int b = t.stations[1];
    g.mProperties[static_cast<std::size_t>(a)].mMortgageValue = 100;
    g.mProperties[static_cast<std::size_t>(b)].mMortgageValue = 100;
    g.mProperties[static_cast<std::size_t>(b)].mRedeemValue = 110;
    t.m.Give(1, a);
    t.m.Mortgage(a);
    t.m.Give(2, b);
    t.m.Mortgage(b);

    // Seat 2 receives a mortgaged card elsewhere: only its record is kept here.
    photon.OnAcceptTrade("", 0, 1, std::to_string(a), 0, 2);
    EXPECT_FALSE(t.Shown(kSettle));
    // A mortgage value of 100 gives a keeping fee of 10. The seat stores it with the card ids as
    // text, because the choice is made on another device and arrives later as a line of its own.
    EXPECT_EQ(t.m.Seat(2).mTradedMortgageDebt, 10);
    EXPECT_EQ(t.m.Seat(2).mTradedMortgageCardsSyntax, std::to_string(a));
    // This is the receiver's answer arriving: 1000 - 10 = 990, and the record is cleared with the
    // payment.
    photon.OnKeepSitesMortgaged(2, 10, std::to_string(a));
    EXPECT_EQ(t.m.Money(2), 990);
    EXPECT_EQ(t.m.Seat(2).mTradedMortgageDebt, 0);

    // This device's seat receives one: the choice shows here and its tap goes through the queue.
    photon.OnAcceptTrade(std::to_string(b), 0, 0, "", 0, 2);
    ASSERT_TRUE(t.Shown(kSettle));
    EXPECT_EQ(t.m.Seat(0).mRedeemAllDebt, 110);
    t.m.Run(5); // the pop-up of the other seats' trade is over the window until it ends
    t.Tap(kSettle + "RedeemAllButton");
    EXPECT_TRUE(photon.mPhotonQueue.empty());
    EXPECT_FALSE(t.Shown(kSettle));
    // Redeeming costs the 110 set above: 1000 - 110 = 890.
    EXPECT_EQ(t.m.Money(0), 890);
    EXPECT_TRUE(t.CardOf(b)->IsCardInPlay());
    // The seat's record is emptied on this device as well, so nothing of the settlement is left to
    // pay.
    EXPECT_EQ(t.m.Seat(0).mTradedMortgageCardsSyntax, "");
    EXPECT_FALSE(photon.mTradedMortgage);
}
