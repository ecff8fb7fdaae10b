// The card set-up of a match: one title deed per tile linked both ways, both decks loaded in id
// order and shuffled by the fixed swap rule, the draw, refill and held get-out-of-jail cycle, the
// deck-order message, the preview, the tile options and card-id list text.
#include "test_cards_scene.h"

#include "engine/Resources.h"
#include "match/DeckData.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <string>
#include <vector>

using namespace cards_test;
using GameProvix::Group;
using GameProvix::Owner;
using GameProvix::TileTypes;

namespace
{

// The ids 0 to 15 in ascending order: what a deck looks like before shuffling, and the starting
// point for the hand-made deck orders below.
std::vector<int> IdOrder()
{
    std::vector<int> ids(16);
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}

// The deck rule written out: for i from 0 to 15 swap D[i] with D[k], k drawn in [i, 16).
void ReferenceShuffle(std::vector<int>& deck, engine::RandomStream& r)
{
    // The range is half open, so on the last pass i = 15 can only draw k = 15 and the card swaps
    // with itself. The call is still made, because the rule has sixteen draws and the same
    // generator goes on to the second deck.
    for (int i = 0; i < 16; ++i)
    {
        const int k = r.Range(i, 16);
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(k)]);
    }
}

// Compares pointers, so it finds this very card object and not another one with the same id.
bool Has(const std::vector<Card*>& list, const Card* card)
{
    return std::find(list.begin(), list.end(), card) != list.end();
}

TEST(CardSetUp, OneDeedPerPropertyTileLinkedBothWays)
{
    // Runs the set-up on two board sizes, so nothing in it may count on a fixed number of tiles.
    for (int perSide : {9, 8})
    {
        SCOPED_TRACE(perSide);
        CardsScene scene(1, perSide);
        ASSERT_TRUE(scene.cards->InitCards()) << scene.cards->mLoadError;
        const auto& props = scene.game->mProperties;
        // The card list is indexed by tile number and has an entry for each tile, null where there
        // is no deed. Leaving out the empty entries would shift the later cards to the wrong
        // tiles.
        ASSERT_EQ(scene.cards->mCards.size(), props.size());
        ASSERT_EQ(scene.cards->mCardsObject.size(), props.size());
        for (std::size_t t = 0; t < props.size(); ++t)
        {
            const TileTypes type = props[t].mType;
            // Six kinds of tile have a deed, the two taxes among them although they cannot be
            // bought in these tests. The other kinds must have neither a card nor a link from the
            // tile.
            const bool hasCard = type == TileTypes::City || type == TileTypes::Station ||
                                 type == TileTypes::ElectricCompany || type == TileTypes::Waterworks ||
                                 type == TileTypes::IncomeTax || type == TileTypes::SuperTax;
            Card* card = scene.cards->mCards[t];
            EXPECT_EQ(card != nullptr, hasCard) << "tile " << t;
            EXPECT_EQ(static_cast<bool>(scene.cards->mCardsObject[t]), hasCard);
            if (card == nullptr)
            {
                EXPECT_FALSE(scene.TileAt(static_cast<int>(t))->mCard);
                continue;
            }
            EXPECT_EQ(card->cardID, static_cast<int>(t));
            EXPECT_EQ(card->GetObject().Name(), std::to_string(t));
            EXPECT_EQ(card->mOwner, Owner::Banker);
            EXPECT_EQ(card->mGame, scene.game);
            // The card keeps the address of the game's own property entry, not a copy, so the
            // property list must not move its elements while cards refer to it.
            EXPECT_EQ(card->mProperty, &props[t]);
            EXPECT_EQ(card->mTile.Get(), scene.TileAt(static_cast<int>(t)));
            EXPECT_EQ(scene.TileAt(static_cast<int>(t))->mCard.Get(), card);
            // Views come from the owned-cards panel.
            EXPECT_EQ(card->GetObject().Parent(), scene.panel->playerCardContent.back().Get());
        }
    }
}

TEST(CardSetUp, DecksLoadInIdOrderWithTheirTexts)
{
    for (int skin : {0, 2, 5})
    {
        SCOPED_TRACE(skin);
        CardsScene scene(skin);
        // Loading alone, without the set-up's shuffle.
        ASSERT_TRUE(scene.cards->InitChanceCards());
        ASSERT_TRUE(scene.cards->InitCommunityChestCards());
        for (DeckKind kind : {DeckKind::Chance, DeckKind::CommunityChest})
        {
            const bool chance = kind == DeckKind::Chance;
            // The file is read a second time, independently of the card manager, so the card texts
            // are compared with the data and not with themselves.
            const DeckDataResult file = DeckDataReader::Load(kind, skin);
            ASSERT_TRUE(file.Ok()) << file.mError;
            const auto& deck = chance ? scene.cards->mChanceCards : scene.cards->mCommunityChestCards;
            const auto& reference =
                chance ? scene.cards->mChanceCardsReference : scene.cards->mCommunityCardsReference;
            ASSERT_EQ(deck.size(), 16u);
            // Equal lists here mean the same Card objects in the same order: the deck and its
            // reference list share their cards and do not hold copies.
            EXPECT_EQ(deck, reference);
            EXPECT_EQ(CardManager::DeckOrder(deck), IdOrder());
            for (int i = 0; i < 16; ++i)
            {
                const Card* card = deck[static_cast<std::size_t>(i)];
                // Loading adds a full stop to the description, so the data must not carry its own.
                EXPECT_EQ(card->tileName->Text(),
                          file.mDeck->mCards[static_cast<std::size_t>(i)].mDescription + ".");
                EXPECT_EQ(card->GetObject().Name(),
                          (chance ? "Chance" : "CommunityChest") + std::to_string(i));
                EXPECT_FALSE(card->mIsPlayerOwned);
            }
            const Card* held =
                chance ? scene.cards->mGetOutOfJailChanceCard : scene.cards->mGetOutOfJailCommunityChestCard;
            ASSERT_NE(held, nullptr);
            // The get-out-of-jail card is told apart by its id within the deck: 10 for chance, 11
            // for community chest.
            EXPECT_EQ(held->mCardID, chance ? 10 : 11);
        }
    }
}

TEST(CardSetUp, ShuffleFollowsTheSwapRuleWithOneGeneratorForBothDecks)
{
    for (std::uint64_t seed : {1u, 42u, 2026u})
    {
        SCOPED_TRACE(seed);
        CardsScene scene(0, 9, seed);
        ASSERT_TRUE(scene.cards->InitCards());

        // Repeats the set-up's steps: reseed the shared generator, take one value from it, and
        // seed a single stream with that value. The stream serves chance first and then the chest,
        // so swapping the two calls, or giving each deck its own stream, would change the expected
        // orders.
        ExtensionUtils::SeedRng(seed);
        engine::RandomStream r(ExtensionUtils::rng().NextBits());
        std::vector<int> chance = IdOrder();
        std::vector<int> chest = IdOrder();
        ReferenceShuffle(chance, r);
        ReferenceShuffle(chest, r);
        EXPECT_EQ(CardManager::DeckOrder(scene.cards->mChanceCards), chance);
        EXPECT_EQ(CardManager::DeckOrder(scene.cards->mCommunityChestCards), chest);
        // The reference lists keep the id order.
        EXPECT_EQ(CardManager::DeckOrder(scene.cards->mChanceCardsReference), IdOrder());
    }
}

// Each scene is set up before the next one is built, because seeding goes through a generator they
// share. The first order is copied out for the same comparison later, and a neighbouring seed, 100
// instead of 99, has to give a different one.
TEST(CardSetUp, SameSeedDealsTheSameDecks)
{
    CardsScene a(3, 9, 99);
    ASSERT_TRUE(a.cards->InitCards());
    const auto chanceA = CardManager::DeckOrder(a.cards->mChanceCards);
    CardsScene b(3, 9, 99);
    ASSERT_TRUE(b.cards->InitCards());
    EXPECT_EQ(CardManager::DeckOrder(b.cards->mChanceCards), chanceA);
    CardsScene c(3, 9, 100);
    ASSERT_TRUE(c.cards->InitCards());
    EXPECT_NE(CardManager::DeckOrder(c.cards->mChanceCards), chanceA);
}

TEST(CardSetUp, OnlineOnlyTheMasterShuffles)
{
    for (bool master : {false, true})
    {
        SCOPED_TRACE(master);
        CardsScene scene(2);
        auto* photon = ChildWith<PhotonManager>(scene.root, "Photon");
        auto client = std::make_shared<platform::RecordingRoomClient>();
        // The role is set before InitCards, since that is where it is decided whether to shuffle.
        client->SetMasterClient(master);
        photon->SetRoomClient(client);
        scene.game->mPhoton = photon;
        scene.game->mMode = GameProvix::GameMode::OnlineMultiplayer;
        ASSERT_TRUE(scene.cards->InitCards());
        // One check covers both roles: the decks are in id order exactly when this client is not
        // the master. A client that is not the master shuffling for itself would end up with an
        // order of its own.
        EXPECT_EQ(CardManager::DeckOrder(scene.cards->mChanceCards) == IdOrder(), !master);
        EXPECT_EQ(CardManager::DeckOrder(scene.cards->mCommunityChestCards) == IdOrder(), !master);
    }
}

// Each test starts from freshly shuffled decks. Because the order is not spelled out, tests that
// need a certain card on top rearrange the deck first.
class DeckCycle : public ::testing::Test
{
  protected:
    CardsScene scene;
    void SetUp() override { ASSERT_TRUE(scene.cards->InitCards()) << scene.cards->mLoadError; }
    CardManager& cm() { return *scene.cards; }
};

TEST_F(DeckCycle, DrawsGoToTheUsedPileAndRefillKeepsTheirOrder)
{
    const std::vector<int> dealt = CardManager::DeckOrder(cm().mChanceCards);
    std::vector<int> used;
    for (int i = 0; i < 16; ++i)
    {
        // The front id is noted before the draw, because the draw removes that card. The
        // get-out-of-jail card is left out of the expected pile, so sixteen draws leave fifteen
        // used cards.
        if (cm().mChanceCards.front()->mCardID != CardManager::kGetOutOfJailChanceID)
        {
            used.push_back(cm().mChanceCards.front()->mCardID);
        }
        cm().UsedChanceCard();
    }
    EXPECT_TRUE(cm().mChanceCards.empty());
    EXPECT_EQ(CardManager::DeckOrder(cm().mUsedChanceCards), used);
    // The get-out-of-jail card went nowhere.
    EXPECT_EQ(used.size(), 15u);
    EXPECT_FALSE(Has(cm().mUsedChanceCards, cm().mGetOutOfJailChanceCard));

    // Drawing does not refill by itself. This call on the empty deck must neither fail nor add to
    // the pile.
    cm().UsedChanceCard(); // an empty deck draws nothing
    cm().RefillChanceCards();
    // The refill moves the pile back in the order it was used, without shuffling. The result
    // differs from the first deal because the get-out-of-jail card is missing from it.
    EXPECT_EQ(CardManager::DeckOrder(cm().mChanceCards), used);
    EXPECT_TRUE(cm().mUsedChanceCards.empty());
    EXPECT_NE(CardManager::DeckOrder(cm().mChanceCards), dealt);
}

TEST_F(DeckCycle, HeldGetOutOfJailCardLeavesTheDeckAndReturnsWhenUsed)
{
    struct Case
    {
        DeckKind kind;
        int heldID;
    };
    for (const Case c : {Case{DeckKind::Chance, 10}, Case{DeckKind::CommunityChest, 11}})
    {
        const bool chance = c.kind == DeckKind::Chance;
        // These are references to the manager's own lists, so the checks further down see each
        // draw and refill without fetching them again.
        auto& deck = chance ? cm().mChanceCards : cm().mCommunityChestCards;
        auto& used = chance ? cm().mUsedChanceCards : cm().mUsedCommunityChestCards;
        Card* held = chance ? cm().mGetOutOfJailChanceCard : cm().mGetOutOfJailCommunityChestCard;
        // Bring it to the top by the deck-order message.
        std::vector<int> order = IdOrder();
        // For chance this puts id 10 first and id 0 at position 10. It remains a full set of
        // sixteen ids, which the deck-order check demands.
        std::swap(order[0], order[static_cast<std::size_t>(c.heldID)]);
        ASSERT_TRUE(chance ? cm().ArrangeChanceCards(order) : cm().ArrangeCommunityChestCards(order));
        ASSERT_EQ(deck.front(), held);

        // Drawing takes the card out of the deck without putting it on the used pile. The test
        // then marks it as owned itself, standing in for the seat that keeps it.
        chance ? cm().UsedChanceCard() : cm().UsedCommunityCard();
        held->mIsPlayerOwned = true;
        EXPECT_FALSE(Has(deck, held));
        EXPECT_FALSE(Has(used, held));
        EXPECT_EQ(deck.size(), 15u);

        // Refills while it is held leave it out.
        chance ? cm().UsedChanceCard() : cm().UsedCommunityCard();
        // At this point 14 cards are left in the deck and one lies on the pile, so the refill
        // brings it to 15, still without the held card.
        chance ? cm().RefillChanceCards() : cm().RefillCommunityCards();
        EXPECT_FALSE(Has(deck, held));

        held->mIsPlayerOwned = false;
        // Handing the card back puts it on the used pile, not into the deck. The next refill
        // appends it behind the 15 cards already there, which makes it the last of 16.
        chance ? cm().UsedGetOutOfJailChanceCard() : cm().UsedGetOutOfJailCommunityCard();
        EXPECT_EQ(used.back(), held);
        chance ? cm().RefillChanceCards() : cm().RefillCommunityCards();
        EXPECT_EQ(deck.back(), held);
        EXPECT_EQ(deck.size(), 16u);
    }
}

TEST_F(DeckCycle, ReturningAHeldCardThatStillLiesInItsDeckDoesNotCopyIt)
{
    // A continued game deals complete decks while a seat still holds its card.
    Card* held = cm().mGetOutOfJailChanceCard;
    held->mIsPlayerOwned = true;
    ASSERT_TRUE(Has(cm().mChanceCards, held));
    held->mIsPlayerOwned = false;
    // The card is still in the deck, so returning it must change nothing. Putting it on the pile
    // would give the deck two copies after the next refill.
    cm().UsedGetOutOfJailChanceCard();
    EXPECT_FALSE(Has(cm().mUsedChanceCards, held));
    EXPECT_EQ(std::count(cm().mChanceCards.begin(), cm().mChanceCards.end(), held), 1);
    // Nor twice onto the pile.
    while (cm().mChanceCards.front() != held)
    {
        // Draws until the card is on top. The loop ends because the check above found the card in
        // the deck, and each draw takes one off the front.
        cm().UsedChanceCard();
    }
    cm().UsedChanceCard();
    // The first return puts the card on the pile; the second finds it there and must not add it
    // again.
    cm().UsedGetOutOfJailChanceCard();
    cm().UsedGetOutOfJailChanceCard();
    EXPECT_EQ(std::count(cm().mUsedChanceCards.begin(), cm().mUsedChanceCards.end(), held), 1);
}

TEST_F(DeckCycle, DeckOrderMessageIsCheckedBeforeUse)
{
    const std::vector<int> before = CardManager::DeckOrder(cm().mChanceCards);
    std::vector<int> reversed = IdOrder();
    std::reverse(reversed.begin(), reversed.end());
    std::vector<int> duplicate = IdOrder();
    // Three ways to break the order while the rest stays right: id 4 twice with 3 missing, id 16
    // just past the last valid one, and only fifteen entries.
    duplicate[3] = 4;
    std::vector<int> outside = IdOrder();
    outside[15] = 16;
    std::vector<int> shortList = IdOrder();
    shortList.pop_back();
    for (const std::vector<int>* bad : {&duplicate, &outside, &shortList})
    {
        // A refused order must leave the deck exactly as it was, so the whole list has to be
        // checked before the first card moves.
        EXPECT_FALSE(cm().ArrangeChanceCards(*bad));
        EXPECT_EQ(CardManager::DeckOrder(cm().mChanceCards), before);
    }
    EXPECT_TRUE(cm().ArrangeChanceCards(reversed));
    EXPECT_EQ(CardManager::DeckOrder(cm().mChanceCards), reversed);
    EXPECT_TRUE(cm().ArrangeCommunityChestCards(IdOrder()));
    // An order of 0 to 15 puts the chest back to its reference list, card object for card object.
    EXPECT_EQ(cm().mCommunityChestCards, cm().mCommunityCardsReference);
}

TEST_F(DeckCycle, CardIdListTextBothWays)
{
    const int a = scene.FirstOf(TileTypes::City, Group::Blue);
    const int b = scene.FirstOf(TileTypes::Station);
    const int c = scene.FirstOf(TileTypes::City, Group::Brown);
    const std::vector<Card*> list = {cm().GetCard(a), cm().GetCard(b), cm().GetCard(c)};
    const std::string text = CardManager::CardListToText(list);
    EXPECT_EQ(text, std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    // The text is tile numbers separated by single spaces, and reading it back must give the same
    // cards in the same order. An empty list and an empty text stand for each other.
    EXPECT_EQ(cm().CardListFromText(text), list);
    EXPECT_EQ(CardManager::CardListToText({}), "");
    EXPECT_TRUE(cm().CardListFromText("").empty());

    // Pieces that name no card are skipped: junk, negatives, out of range, a tile without a card.
    const int chanceTile = scene.FirstOf(TileTypes::Chance);
    // Two valid numbers sit among the junk, with a double space in between. They must come back in
    // the order of the text, 4.5 must not be taken for tile 4, and -1 and 999 must not be used as
    // indexes.
    const std::string messy =
        "x " + std::to_string(b) + "  -1 999 4.5 " + std::to_string(chanceTile) + " " + std::to_string(a);
    EXPECT_EQ(cm().CardListFromText(messy), (std::vector<Card*>{cm().GetCard(b), cm().GetCard(a)}));
}

TEST_F(DeckCycle, PreviewKeepsTaxTitlesAndScalesByEdition)
{
    Card* tax = cm().GetCard(CardManager::kIncomeTaxTileID);
    ASSERT_NE(tax, nullptr);
    // The last argument decides whether the preview can be closed by hand: with true the close
    // button and the card's backdrop appear, with false both are hidden, as the second preview
    // shows.
    cm().PreviewCard(CardManager::kIncomeTaxTileID, engine::Color::White(), Owner::Banker, true);
    EXPECT_EQ(tax->tileName->Text(), "INCOME TAX");
    EXPECT_EQ(tax->GetObject().Parent(), scene.board->mBoardUI.mPreviewParent.Get());
    EXPECT_EQ(tax->GetObject().LocalScale(), (engine::Vector3{2, 2, 0}));
    EXPECT_TRUE(Shown(cm().mClosePreviewButton));
    EXPECT_TRUE(Shown(tax->mPreviewBackdrop));

    const int cityID = scene.FirstOf(TileTypes::City, Group::Green);
    Card* city = cm().GetCard(cityID);
    // Spoils the title and leaves a trade marker on. Opening the preview must write the property's
    // name again and clear the marker, so a card does not carry over what an earlier screen did to
    // it.
    city->tileName->SetText("changed");
    city->outGoingTrade->SetActive(true);
    cm().PreviewCard(cityID, engine::Color::White(), Owner::Banker, false);
    // Opening a second preview moves the first card to the hidden parent, so there is never more
    // than one card on show.
    EXPECT_EQ(tax->GetObject().Parent(), scene.board->mBoardUI.mHiddenParent.Get());
    EXPECT_EQ(city->tileName->Text(), scene.game->mProperties[static_cast<std::size_t>(cityID)].mName);
    EXPECT_FALSE(Shown(city->outGoingTrade));
    EXPECT_FALSE(Shown(city->mPreviewBackdrop));
    EXPECT_FALSE(Shown(cm().mClosePreviewButton));

    cm().ClosePreview();
    EXPECT_EQ(scene.board->mBoardUI.mPreviewParent->ChildCount(), 0u);

    // A tile without a card previews nothing.
    cm().PreviewCard(scene.FirstOf(TileTypes::Chance), engine::Color::White(), Owner::Banker, true);
    EXPECT_FALSE(Shown(cm().mClosePreviewButton));
}

TEST(CardPreview, LargerInTheOtherEditions)
{
    CardsScene scene(4);
    ASSERT_TRUE(scene.cards->InitCards());
    scene.cards->PreviewCard(1, engine::Color::White(), Owner::Banker, true);
    // Edition 4 enlarges the card by 2.5, where the preview test above expects 2. Scale z is 0 in
    // both.
    EXPECT_EQ(scene.cards->GetCard(1)->GetObject().LocalScale(), (engine::Vector3{2.5f, 2.5f, 0}));
}

float LabelAlpha(const engine::Ref<engine::Object>& button)
{
    return button->GetComponentInChildren<engine::Label>(true)->GetAlpha();
}

bool Interactable(const engine::Ref<engine::Object>& button)
{
    return button->GetComponent<engine::Button>()->Interactable();
}

TEST_F(DeckCycle, TileOptionsOfferTheBuyButtonTheSeatCanPay)
{
    Options& o = scene.options;
    const int cityID = scene.FirstOf(TileTypes::City, Group::Blue);
    const int price = scene.game->mProperties[static_cast<std::size_t>(cityID)].mBuyout;
    Tile* city = scene.TileAt(cityID);
    scene.game->mActiveID = 1;

    struct Case
    {
        int money;
        bool enabled;
    };
    // The two amounts sit on either side of the limit: with a price of 400, a seat with 399 gets
    // the button disabled and its label at half opacity, and a seat with exactly 400 can buy.
    for (const Case c : {Case{price - 1, false}, Case{price, true}})
    {
        // The money is set on seat 1, the seat made active above and the one whose piece is passed
        // in.
        scene.Seat(1).mMoney = c.money;
        cm().OnShowTileOptions(scene.pieces[1], city, TileTypes::City);
        EXPECT_TRUE(Shown(o.mBuySiteButton));
        EXPECT_TRUE(Shown(o.mAuctionButton));
        EXPECT_FALSE(Shown(o.mBuyStationButton));
        EXPECT_EQ(Interactable(o.mBuySiteButton), c.enabled);
        EXPECT_FLOAT_EQ(LabelAlpha(o.mBuySiteButton), c.enabled ? 1.0f : 0.5f);
        EXPECT_EQ(scene.board->mBoardUI.mForSaleCost->Text(), city->mTileValue->Text());
    }

    Tile* utility = scene.TileAt(scene.FirstOf(TileTypes::Waterworks));
    // Nothing hides the options between the two calls, so showing them for the utility must itself
    // take the site button away.
    cm().OnShowTileOptions(scene.pieces[1], utility, TileTypes::Waterworks);
    EXPECT_TRUE(Shown(o.mBuyUtilityButton));
    EXPECT_FALSE(Shown(o.mBuySiteButton));
}

TEST_F(DeckCycle, HidingTileOptionsLeavesAnOpenWindowsButtonsAlone)
{
    Options& o = scene.options;
    BoardUI& ui = scene.board->mBoardUI;
    ui.mInJailWindow->SetActive(true);
    // The buttons are all switched on first, so each one found hidden afterwards was hidden by the
    // call under test.
    for (auto* button : {&o.mBuySiteButton, &o.mAuctionButton, &o.mPayFineButton, &o.mPay100FineButton,
                         &o.mUseCardButton, &o.mDeclareBankruptcy, &o.mTurnComplete})
    {
        (*button)->SetActive(true);
    }
    cm().HideTileOptions();
    EXPECT_FALSE(Shown(o.mBuySiteButton));
    EXPECT_FALSE(Shown(o.mAuctionButton));
    EXPECT_FALSE(Shown(o.mPayFineButton));
    EXPECT_FALSE(Shown(o.mDeclareBankruptcy));
    // With the jail window open, the 100 fine and the card button must survive the clean-up, or
    // the seat would lose these two choices in that window. The plain fine button is still hidden.
    EXPECT_TRUE(Shown(o.mPay100FineButton));
    EXPECT_TRUE(Shown(o.mUseCardButton));
    // The Done button belongs to no decision window.
    EXPECT_TRUE(Shown(o.mTurnComplete));
}

TEST_F(DeckCycle, MortgageRedeemAndTradeMarkers)
{
    Card* card = cm().GetCard(scene.FirstOf(TileTypes::Station));
    EXPECT_EQ(cm().GetMortgageCost(card->cardID), card->mProperty->mMortgageValue);
    const int cityID = scene.FirstOf(TileTypes::City, Group::Pink);
    EXPECT_EQ(cm().GetConstructionCost(cityID),
              scene.game->mProperties[static_cast<std::size_t>(cityID)].mConstruction);
    // An id outside the board costs 0 and must not be used as an index.
    EXPECT_EQ(cm().GetConstructionCost(-1), 0);
    EXPECT_EQ(cm().OnPlayerSiteBought(0, cityID), cm().GetCard(cityID));

    cm().MortgageCard(card, 0);
    EXPECT_TRUE(card->IsCardInMortgage());
    EXPECT_TRUE(Shown(card->tileMortgageIndicator));
    // The overlays are raised by hand so that RedeemCard has something to lift. Tile 0 is checked
    // because it is not the redeemed card's own tile, so the call has to clear more than that one.
    scene.board->ToggleTilesEligibility(true);
    cm().RedeemCard(card, 0);
    EXPECT_TRUE(card->IsCardInPlay());
    EXPECT_FALSE(Shown(card->tileMortgageIndicator));
    EXPECT_FALSE(scene.TileAt(0)->IsOverlayShown());

    const std::vector<Card*> offer = {card, cm().GetCard(cityID)};
    // Trade state is set for the whole list, and SetCardsPlayable takes it off again, which is how
    // an offer that is over releases its cards.
    cm().SetCardsTrade(offer);
    EXPECT_TRUE(card->IsCardInTrade());
    EXPECT_TRUE(offer[1]->IsCardInTrade());
    cm().SetCardsPlayable(offer);
    EXPECT_FALSE(card->IsCardInTrade());
}

TEST(DeckDeal, DeckCardViewsShowAndPreview)
{
    CardsScene scene;
    ASSERT_TRUE(scene.cards->InitCards());
    Card* card = scene.cards->mChanceCardsReference[3];
    // The small preview moves the title to vectorZero and hides the description. ShowChance has to
    // undo both, because the same view is used for either form.
    card->ShowChancePreview();
    EXPECT_EQ(card->tileTitle->LocalPosition(), card->vectorZero);
    EXPECT_FALSE(card->tileName->GetObject().ActiveSelf());
    card->Hide();
    // The second argument sets whether the view becomes visible. With false, the text and the
    // title position are still prepared while the card stays hidden. The full stop is added here
    // as well, so callers pass the text without one.
    card->ShowChance("Advance", false);
    EXPECT_EQ(card->tileName->Text(), "Advance.");
    EXPECT_EQ(card->tileTitle->LocalPosition(), card->vectorOriginal);
    EXPECT_FALSE(card->GetObject().ActiveSelf());
    card->ShowChance("Advance", true);
    EXPECT_TRUE(card->GetObject().ActiveSelf());
    EXPECT_TRUE(card->tileName->GetObject().ActiveSelf());
}

// A resources folder whose chance deck of edition 0 is refused; the rest is the shipped data.
class RefusedDeck : public ::testing::Test
{
  protected:
    std::filesystem::path dir;
    void SetUp() override
    {
        const auto shipped = engine::Resources::Root();
        ASSERT_TRUE(shipped.has_value());
        // The fixture's address and the test seed go into the folder name, which makes it unlikely
        // that two fixtures alive at the same time share a folder.
        dir = std::filesystem::temp_directory_path() /
              ("landvell-decks-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(dir);
        // The whole resources folder is copied and a single file replaced, so a failing set-up can
        // be put down to that one deck.
        std::filesystem::copy(*shipped, dir, std::filesystem::copy_options::recursive);
        std::string cards;
        for (int i = 0; i < 15; ++i)
        {
            // The comma goes in front of each entry but the first. The text is well-formed JSON
            // with 15 cards, one fewer than the 16 of a full deck.
            cards += std::string(i ? "," : "") + "{\"Description\":\"Card " + std::to_string(i) + "\"}";
        }
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the variable below points the loader at the folder.
        std::ofstream(dir / "decks" / "Provix_Chance.json", std::ios::trunc)
            << "{\"ChanceCards\":[" << cards << "]}";
        ::setenv("LANDVELL_RESOURCES", dir.c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("LANDVELL_RESOURCES");
        // The variable is cleared before the folder goes, so later tests do not look for resources
        // in a deleted place. With an error code passed in, a failed removal is ignored and does
        // not throw out of the teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
};

TEST_F(RefusedDeck, SetUpStopsNamingTheFile)
{
    CardsScene scene(0);
    EXPECT_FALSE(scene.cards->InitCards());
    EXPECT_NE(scene.cards->mLoadError.find("Provix_Chance"), std::string::npos) << scene.cards->mLoadError;
    // A failed load must leave both decks empty, including the community chest, whose file was not
    // touched. The error text carries the name of the refused file.
    EXPECT_TRUE(scene.cards->mChanceCards.empty());
    EXPECT_TRUE(scene.cards->mCommunityChestCards.empty());
    // Editions with their own, good decks are unaffected.
    CardsScene other(2);
    EXPECT_TRUE(other.cards->InitCards()) << other.cards->mLoadError;
}

} // namespace
