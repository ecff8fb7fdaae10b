// Tiles and title deeds: the board-mode overlay, taps, building, selling and mortgage effects, and
// the deed texts per kind and edition.
#include "test_cards_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace cards_test;
using GameProvix::CardState;
using GameProvix::Group;
using GameProvix::IngameMode;
using GameProvix::Owner;
using GameProvix::TileTypes;

namespace
{

// Each test gets its own scene. A fatal failure in SetUp makes googletest skip the test body, so
// no test goes on to use deeds that failed to load.
class TileTest : public ::testing::Test
{
  protected:
    CardsScene scene;
    void SetUp() override { ASSERT_TRUE(scene.cards->InitCards()) << scene.cards->mLoadError; }
    Tile* City() { return scene.TileAt(scene.FirstOf(TileTypes::City, Group::Brown)); }
    // A card counts as previewed when its view hangs under the board's preview parent. The id
    // indexes mCards directly and its entry is dereferenced, so it must belong to a tile that has
    // a deed; tiles without one hold a null entry.
    bool Previewing(int id) const
    {
        Card* card = scene.cards->mCards[static_cast<std::size_t>(id)];
        return card->GetObject().Parent() == scene.board->mBoardUI.mPreviewParent.Get();
    }
};

// The flag reads the other way round from its name: ToggleEligibility(true) puts the overlay up,
// which blocks the tile, and false takes it down. In Build and Sell mode the marker therefore
// shows on the false rows, while in None mode both markers follow the flag itself.
TEST_F(TileTest, EligibilityOverlayAndMarkersFollowTheBoardMode)
{
    struct Case
    {
        IngameMode mode;
        bool eligible;
        int houses;
        bool hotel;
        bool construction; // shown afterwards
        bool destruction;
        const char* sprite; // of the marker the mode uses; "" for none
    };
    // The sprite depends on what the next step would be. Building on 2 houses gives a house marker
    // and building on 4 gives the hotel; selling from 3 houses shows a house, and selling with the
    // hotel standing shows the hotel. The sprite is expected on blocked rows too, where the marker
    // itself stays hidden.
    const Case cases[] = {
        {IngameMode::None, true, 0, false, true, true, ""},
        {IngameMode::None, false, 0, false, false, false, ""},
        {IngameMode::Build, true, 2, false, false, false, "house"},
        {IngameMode::Build, false, 2, false, true, false, "house"},
        {IngameMode::Build, false, 4, false, true, false, "hotel"},
        {IngameMode::Sell, false, 3, false, false, true, "house"},
        {IngameMode::Sell, false, 4, true, false, true, "hotel"},
        {IngameMode::Sell, true, 4, true, false, false, "hotel"},
        {IngameMode::Mortgage, false, 0, false, false, false, ""},
        {IngameMode::Redeem, true, 0, false, false, false, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SCOPED_TRACE(c.eligible);
        Tile* tile = City();
        // The rows share one tile, so both markers and sprites are cleared first. Otherwise a
        // marker left on by the previous row could decide the result of this one.
        tile->mConstructionObject->SetActive(false);
        tile->mDestructionObject->SetActive(false);
        tile->mConstructionSprite->SetSprite("");
        tile->mDestructionSprite->SetSprite("");
        tile->mHouses = c.houses;
        tile->mHasHotel = c.hotel;
        scene.game->mIngameMode = c.mode;

        tile->ToggleEligibility(c.eligible);

        EXPECT_EQ(Shown(tile->mTileOverlay), c.eligible);
        EXPECT_EQ(Shown(tile->mConstructionObject), c.construction);
        EXPECT_EQ(Shown(tile->mDestructionObject), c.destruction);
        if (c.mode == IngameMode::Build)
        {
            EXPECT_EQ(tile->mConstructionSprite->Sprite(), c.sprite);
            // The expected sprite is wrapped in std::string because comparing two char pointers
            // with == would compare addresses, not text.
            EXPECT_EQ(tile->mConstructionSprite->GetColor(),
                      std::string(c.sprite) == "hotel" ? tile->mHotelImageColor : tile->mHouseImageColor);
        }
        if (c.mode == IngameMode::Sell)
        {
            EXPECT_EQ(tile->mDestructionSprite->Sprite(), c.sprite);
        }
    }
}

// The two blocking conditions are tried one at a time, first the overlay, then a running
// animation. The last press, with neither in force, must open the preview; without it the two
// earlier checks would also pass on a button that does nothing.
TEST_F(TileTest, BlockedOrAnimatingTileIgnoresTaps)
{
    Tile* tile = City();
    const int id = tile->mTileID;

    tile->ToggleEligibility(true);
    tile->mTileButton->Press();
    EXPECT_FALSE(Previewing(id));

    tile->ToggleEligibility(false);
    tile->mIsAnimating = true;
    tile->mTileButton->Press();
    EXPECT_FALSE(Previewing(id));

    tile->mIsAnimating = false;
    tile->mTileButton->Press();
    EXPECT_TRUE(Previewing(id));
}

// The loop covers the whole board, including tiles that have no deed, so the overlay must not
// depend on a card being linked.
TEST_F(TileTest, BoardBlocksEveryTileAndLiftsAll)
{
    scene.board->ToggleTilesEligibility(true);
    for (const auto& tile : scene.board->mTiles)
    {
        EXPECT_TRUE(tile->IsOverlayShown());
    }
    scene.board->ToggleTilesEligibility(false);
    for (const auto& tile : scene.board->mTiles)
    {
        EXPECT_FALSE(tile->IsOverlayShown());
    }
}

TEST_F(TileTest, HousesThenHotelThenSellingBack)
{
    Tile* tile = City();
    tile->mTileOwner = Owner::Player1;
    int completions = 0;
    // House h lives at index h - 1, so the third house is holder 2 and sprite 2. The holder
    // appears at once, but its sprite stays disabled until the effect has finished.
    for (int h = 1; h <= Tile::kMaxHouses; ++h)
    {
        tile->OnHouseBuilt([&] { ++completions; });
        EXPECT_EQ(tile->mHouses, h);
        EXPECT_TRUE(Shown(tile->mHousesObjects[static_cast<std::size_t>(h - 1)]));
        EXPECT_TRUE(tile->mIsAnimating);
        EXPECT_FALSE(tile->mHousesSprite[static_cast<std::size_t>(h - 1)]->Enabled());
        // A tap while the effect plays is ignored.
        tile->mTileButton->Press();
        EXPECT_FALSE(Previewing(tile->mTileID));
        // One frame more than the effect length, so the effect's end has been handled before the
        // checks. The callback total must then equal h, which shows it ran exactly once per house.
        scene.rt.Step(CardsScene::kEffectFrames + 1);
        EXPECT_FALSE(tile->mIsAnimating);
        EXPECT_EQ(completions, h);
        EXPECT_TRUE(tile->mHousesSprite[static_cast<std::size_t>(h - 1)]->Enabled());
        EXPECT_FALSE(tile->mHouseVFX->GetObject().ActiveSelf());
    }
    // Four houses do not close the tile for building, since the hotel can still follow.
    // IsNotEligibleForBuild turns true once the hotel stands.
    EXPECT_FALSE(tile->IsNotEligibleForBuild());

    tile->OnHotelBuilt([&] { ++completions; });
    // The hotel hides the house holders but leaves the count at 4. Selling the hotel relies on
    // this: the tile falls back to four houses without having to restore a number.
    EXPECT_EQ(tile->mHouses, 4);
    EXPECT_TRUE(tile->mHasHotel);
    EXPECT_TRUE(tile->IsNotEligibleForBuild());
    for (const auto& holder : tile->mHousesObjects)
    {
        EXPECT_FALSE(Shown(holder));
    }
    EXPECT_TRUE(Shown(tile->mHotelObject));
    EXPECT_FALSE(tile->mHotelSprite->Enabled());
    scene.rt.Step(CardsScene::kEffectFrames + 1);
    // Four houses and one hotel give five completions.
    EXPECT_EQ(completions, 5);
    EXPECT_TRUE(tile->mHotelSprite->Enabled());

    // Selling takes effect at once, with no frames stepped in between. The hotel goes first and
    // brings the four holders back; the house sale then drops the count from 4 to 3 and hides the
    // last holder, index 3, leaving index 2 shown.
    tile->OnHotelSold(tile->mTileID);
    EXPECT_FALSE(tile->mHasHotel);
    EXPECT_EQ(tile->mHouses, 4);
    EXPECT_FALSE(Shown(tile->mHotelObject));
    for (const auto& holder : tile->mHousesObjects)
    {
        EXPECT_TRUE(Shown(holder));
    }
    tile->OnHouseSold();
    EXPECT_EQ(tile->mHouses, 3);
    EXPECT_FALSE(Shown(tile->mHousesObjects[3]));
    EXPECT_TRUE(Shown(tile->mHousesObjects[2]));
}

// The owner is looked at when the effect ends, not when it starts. The tile changes hands halfway,
// so the sprite must stay disabled, yet the callback still has to run or a caller waiting for it
// would never go on.
TEST_F(TileTest, HouseOnATileThatWentToTheBankStaysDark)
{
    Tile* tile = City();
    tile->mTileOwner = Owner::Player2;
    bool done = false;
    tile->OnHouseBuilt([&] { done = true; });
    tile->mTileOwner = Owner::Banker;
    scene.rt.Step(CardsScene::kEffectFrames + 1);
    EXPECT_TRUE(done);
    EXPECT_FALSE(tile->mHousesSprite[0]->Enabled());
}

// The card changes state and shows its own indicator immediately, while the marker on the tile
// waits for the effect to end. Paying off clears both at once, with no frames needed.
TEST_F(TileTest, MortgageMarkerFollowsTheOwnerWhenTheEffectEnds)
{
    Tile* tile = City();
    tile->mTileOwner = Owner::Player1;
    tile->PutOnMortgage();
    EXPECT_TRUE(tile->mCard->IsCardInMortgage());
    EXPECT_TRUE(Shown(tile->mCard->tileMortgageIndicator));
    EXPECT_TRUE(tile->mIsAnimating);
    EXPECT_FALSE(Shown(tile->mTileMortgagedIndicator));
    scene.rt.Step(CardsScene::kEffectFrames + 1);
    EXPECT_FALSE(tile->mIsAnimating);
    EXPECT_TRUE(Shown(tile->mTileMortgagedIndicator));

    tile->PaidOffMortgage();
    EXPECT_TRUE(tile->mCard->IsCardInPlay());
    EXPECT_FALSE(Shown(tile->mTileMortgagedIndicator));
    EXPECT_FALSE(Shown(tile->mCard->tileMortgageIndicator));

    // Handed back to the bank before its effect ends: no marker remains.
    tile->PutOnMortgage();
    tile->mTileOwner = Owner::Banker;
    scene.rt.Step(CardsScene::kEffectFrames + 1);
    EXPECT_FALSE(Shown(tile->mTileMortgagedIndicator));
}

TEST_F(TileTest, PurchasesSetOwnersMarkerAndColour)
{
    Tile* city = City();
    // Seats count from 0 and owners from Player1, so Player3's colour is found at Seat(2) and
    // Player2's at Seat(1). A site purchase sets the owner on the tile and on its card in one
    // call.
    city->OnSiteBought(Owner::Player3);
    EXPECT_EQ(city->mTileOwner, Owner::Player3);
    EXPECT_EQ(city->mCard->mOwner, Owner::Player3);
    EXPECT_TRUE(Shown(city->mTileOwnerObject));
    EXPECT_EQ(city->mTileOwnerColor->GetColor(), scene.Seat(2).mColor);
    EXPECT_TRUE(city->mTileBought1VFX->IsPlaying());

    // The purchase rule sets a station's card owner itself.
    Tile* station = scene.TileAt(scene.FirstOf(TileTypes::Station));
    // Unlike OnSiteBought, this call leaves the card with the bank, so whoever uses it has to set
    // the card's owner as well. The colour is read after a few frames here, where the city's was
    // read straight away.
    station->OnStationBought(Owner::Player2);
    EXPECT_EQ(station->mTileOwner, Owner::Player2);
    EXPECT_EQ(station->mCard->mOwner, Owner::Banker);
    EXPECT_TRUE(Shown(station->mTileOwnerObject));
    scene.rt.Step(5);
    EXPECT_EQ(station->mTileOwnerColor->GetColor(), scene.Seat(1).mColor);
}

// No deeds are set up here, because dimming works on the tile's own labels. The opacity comes from
// mDimTileTextValue, and resetting returns the labels to full opacity instead of to an earlier
// value.
TEST(TileText, DimmedOpacityIsTheViewsOwnInEveryEdition)
{
    for (int skin : {0, 3})
    {
        CardsScene scene(skin);
        Tile* tile = scene.TileAt(1);
        tile->mDimTileTextValue = 0.45f;
        tile->DimTileText();
        const float expected = 0.45f;
        EXPECT_FLOAT_EQ(tile->mTileValue->GetAlpha(), expected);
        EXPECT_FLOAT_EQ(tile->mTileName->GetAlpha(), expected);
        EXPECT_FLOAT_EQ(tile->mTileCityName->GetAlpha(), expected);
        tile->ResetTileText();
        EXPECT_FLOAT_EQ(tile->mTileValue->GetAlpha(), 1.0f);
        EXPECT_FLOAT_EQ(tile->mTileName->GetAlpha(), 1.0f);
    }
}

// Which line carries the mortgage depends on the kind of deed: index 2 on a city, after the two
// construction lines, but index 0 on a station. A tax deed uses index 0 for its amount.
std::string LineText(const Card& card, std::size_t i)
{
    return card.tileMortgage[i]->Text();
}

TEST(TitleDeeds, TextsPerKindAndEdition)
{
    for (int skin : {0, 3})
    {
        SCOPED_TRACE(skin);
        CardsScene scene(skin);
        ASSERT_TRUE(scene.cards->InitCards());
        // The two editions differ in the currency character and in the words leading a station's
        // mortgage line. The city's mortgage line has the same wording in both, so it does not use
        // lead.
        const std::string s = skin == 0 ? "`" : "$";
        const char* lead = skin == 0 ? "Mortgage Value - " : "Mortgage - ";

        const int cityID = scene.FirstOf(TileTypes::City, Group::Brown);
        const Property& cp = scene.game->mProperties[static_cast<std::size_t>(cityID)];
        const Card& city = *scene.cards->mCards[static_cast<std::size_t>(cityID)];
        EXPECT_EQ(city.mCardType, TileTypes::City);
        EXPECT_EQ(city.tileName->Text(), cp.mName);
        // The first and the sixth rent are checked, so a city's rent list must be present and hold
        // at least six values.
        EXPECT_EQ(city.titleDeeds[0]->Text(), s + std::to_string((*cp.mRentValues)[0]));
        EXPECT_EQ(city.titleDeeds[5]->Text(), s + std::to_string((*cp.mRentValues)[5]));
        EXPECT_EQ(LineText(city, 0), "Construction " + s + std::to_string(cp.mConstruction) + " each");
        EXPECT_EQ(LineText(city, 1), s + std::to_string(cp.mConstruction) + " plus 4 houses");
        // The deed prints half the purchase price as the mortgage: a price of 60 would read 30.
        EXPECT_EQ(LineText(city, 2), "Mortgage " + s + std::to_string(cp.mBuyout / 2));
        EXPECT_EQ(city.mBuyLabel->Text(), s + std::to_string(cp.mBuyout));
        EXPECT_EQ(city.tileColor->GetColor(), scene.TileAt(cityID)->mTileColor->GetColor());
        EXPECT_EQ(city.mCardColor, city.tileColor->GetColor());

        const int stationID = scene.FirstOf(TileTypes::Station);
        const Property& sp = scene.game->mProperties[static_cast<std::size_t>(stationID)];
        const Card& station = *scene.cards->mCards[static_cast<std::size_t>(stationID)];
        EXPECT_EQ(station.mCardType, TileTypes::Station);
        EXPECT_EQ(LineText(station, 0), lead + s + std::to_string(sp.mBuyout / 2));

        const int taxID = scene.FirstOf(TileTypes::IncomeTax);
        const Card& tax = *scene.cards->mCards[static_cast<std::size_t>(taxID)];
        EXPECT_EQ(tax.mCardType, TileTypes::IncomeTax);
        // The tax deed repeats the text on the board tile, so the two cannot show different
        // amounts.
        EXPECT_EQ(LineText(tax, 0), scene.TileAt(taxID)->mTileValue->Text());
        EXPECT_EQ(tax.tileName->Text(), "INCOME TAX");
    }
}

TEST(TitleDeeds, UtilityPriceIsTwiceItsMortgageValue)
{
    CardsScene scene(3);
    engine::Object* view =
        engine::Object::Instantiate(*scene.cards->mCardTemplates.mElectricCompanyCard, scene.root);
    Card* utility = view->GetComponent<Card>();
    // The argument is the mortgage value and the price is worked out from it: 75 gives a price of
    // 150, and 60 gives 120. The same view is then loaded as the other utility, which must replace
    // both the type and the price.
    utility->LoadElectricProperties(75);
    EXPECT_EQ(utility->mBuyLabel->Text(), "$150");
    EXPECT_EQ(utility->tileMortgage[0]->Text(), "Mortgage - $75");
    EXPECT_EQ(utility->mCardType, TileTypes::ElectricCompany);
    utility->LoadWaterworksProperties(60);
    EXPECT_EQ(utility->mCardType, TileTypes::Waterworks);
    EXPECT_EQ(utility->mBuyLabel->Text(), "$120");
}

TEST(TitleDeeds, ShowingACardHidesItsPriceAndHoldsItsColours)
{
    for (int skin : {1, 5})
    {
        CardsScene scene(skin);
        ASSERT_TRUE(scene.cards->InitCards());
        Card* city =
            scene.cards->mCards[static_cast<std::size_t>(scene.FirstOf(TileTypes::City, Group::Red))];
        city->ShowBuyLabel();
        // Both colours are wiped while the card is up, so the values found later must have been
        // put back by Show. Stepping a few frames checks that they also last. Edition 5 expects a
        // black background where edition 1 uses the card's colour.
        city->tileColor->SetColor(engine::Color::Clear());
        city->tileBackground->SetColor(engine::Color::Clear());
        city->Hide();
        city->Show();
        scene.rt.Step(5);
        EXPECT_FALSE(city->mBuyLabel->GetObject().ActiveSelf());
        EXPECT_EQ(city->tileColor->GetColor(), city->mCardColor);
        EXPECT_EQ(city->tileBackground->GetColor(), skin == 5 ? engine::Color::Black() : city->mCardColor);
    }
}

// DoGroupCardsHaveHouses returns true when none of the owner's cards in the group has a building,
// the reverse of what its name suggests. IsTradable goes with it: a hotel on one red city blocks
// the other red city too, although that one has no houses itself.
TEST_F(TileTest, GroupHouseTestsLookAtTheOwnersCards)
{
    const std::vector<int> reds = scene.CitiesOf(Group::Red);
    ASSERT_GE(reds.size(), 2u);
    Card* a = scene.Give(0, reds[0]);
    Card* b = scene.Give(0, reds[1]);
    Card* station = scene.Give(0, scene.FirstOf(TileTypes::Station));
    EXPECT_TRUE(a->DoGroupCardsHaveHouses());
    EXPECT_TRUE(a->IsTradable());

    b->mTile->mHouses = 4;
    b->mTile->mHasHotel = true;
    EXPECT_FALSE(a->DoGroupCardsHaveHouses());
    EXPECT_FALSE(a->IsTradable());
    EXPECT_FALSE(a->HasHouses());
    EXPECT_TRUE(b->HasHouses());
    EXPECT_TRUE(b->HasHotel());
    // No city shares a station's group, so it stays mortgageable.
    EXPECT_TRUE(station->DoGroupCardsHaveHouses());
    EXPECT_TRUE(station->IsTradable());

    // Another seat's buildings do not count.
    b->mTile->mHouses = 0;
    b->mTile->mHasHotel = false;
    // A red city with two houses held by seat 1 leaves seat 0's result true, so the group test
    // goes by owner as well as by colour.
    Card* other = scene.Give(1, reds.back());
    other->mTile->mHouses = 2;
    EXPECT_TRUE(a->DoGroupCardsHaveHouses());
}

TEST_F(TileTest, TradePickTogglesOnlyWhileTheOfferWindowIsOpen)
{
    Card* mine = scene.Give(0, scene.FirstOf(TileTypes::City, Group::Blue));
    Card* theirs = scene.Give(1, scene.FirstOf(TileTypes::Station));
    // The local seat decides the side: its own card gets the outgoing marker, and a card held by
    // another seat gets the incoming one.
    scene.game->mLocalID = 0;

    // With the offer window closed the pick must do nothing. Once it is open, each pick flips the
    // marker, so the second pick of the same card takes it off again.
    mine->OnSelectForTrade();
    EXPECT_FALSE(Shown(mine->outGoingTrade));

    scene.board->mBoardUI.mTradeOfferWindow->SetActive(true);
    mine->OnSelectForTrade();
    theirs->OnSelectForTrade();
    EXPECT_TRUE(Shown(mine->outGoingTrade));
    EXPECT_FALSE(Shown(mine->inComingTrade));
    EXPECT_TRUE(Shown(theirs->inComingTrade));
    mine->OnSelectForTrade();
    EXPECT_FALSE(Shown(mine->outGoingTrade));
}

} // namespace
