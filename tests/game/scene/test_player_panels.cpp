// The owned-cards panel opened from a seat's tab, the tabs' looks, money clips and game-over
// marker, and the standings row.

#include "game/match/test_game_fixture.h"

#include "engine/headless/Driver.h"
#include "scene/PlayerCardsController.h"

using namespace game_test;

namespace
{
// Serves two tests: the colour PanelMoney expects on a debt shown in red, and the standing colour
// that StandingsRow hands in and reads back.
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// Takes the edition first and the seats second, the reverse of Match, so Panel p(0) is an edition
// 0 match with four seats. The match is built for passing one device around, and Start is not
// called here.
struct Panel : Match
{
    explicit Panel(int edition = 1, int seats = 4) : Match(seats, MatchMode::LocalMultiplayer, edition)
    {
        for (int i = 0; i < seats; ++i)
        {
            scene.ui->SetPlayerName(i, Seat(i).mName, "");
        }
        // Steps the engine a little after the names are set, so that a test taps and reads a scene
        // that has already had frames.
        Run(0.1);
    }
    PlayerCardsController& cards() { return *scene.playerCards; }
    engine::Object* View() { return cards().view.Get(); }
    // A null reference counts as not shown, so an EXPECT_FALSE on this also passes when the object
    // is absent. Only the object's own flag is read, not whether its parents are active.
    bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveSelf(); }
    engine::Object* Content(int seat)
    {
        // The seat is a zero-based index and is not range-checked here.
        return cards().playerCardContent[static_cast<std::size_t>(seat)].Get();
    }
    engine::Object* Pool() { return cards().playerCardContent.back().Get(); }
    bool TapTab(int seat)
    {
        // Seats count from 0 but the tab objects count from 1: TapTab(1) taps ".../Tabs/Player2".
        // The result is false when the driver could not make the tap, and LastError then says why.
        return driver.Tap("GameScene/GameCanvas/HUD/Tabs/Player" + std::to_string(seat + 1));
    }
    // Scans the board by id, so the result is in ascending tile order. The tests index it directly
    // and rely on the board having at least three cities.
    std::vector<int> CityTiles()
    {
        std::vector<int> out;
        for (int id = 0; id < scene.board->TileCount(); ++id)
        {
            if (TileAt(id)->mTileType == TileTypes::City)
            {
                out.push_back(id);
            }
        }
        return out;
    }
    // As a member of the derived struct it is built after the Match base and destroyed before it,
    // so its whole life lies within the match's.
    engine::headless::Driver driver;
};
} // namespace

// Goes through the tab itself, not the controller, so that the path from tap to open window is
// covered along with what the panel shows.
TEST(PlayerCardsPanel, TappingATabShowsThatSeatsCardsAndBuildings)
{
    Panel p(1);
    const std::vector<int> cities = p.CityTiles();
    p.Give(1, cities[0]);
    p.Give(1, cities[1]);
    p.Give(1, cities[2]);
    p.TileAt(cities[0])->mHouses = 2;
    p.TileAt(cities[1])->mHouses = 4; // a hotel keeps its four houses
    p.TileAt(cities[1])->mHasHotel = true;
    Card* first = p.TileAt(cities[0])->mCard.Get();
    // Switched on beforehand so that finding it off later proves that opening the panel cleared
    // the trade marker.
    first->outGoingTrade->SetActive(true);
    p.Seat(1).mMoney = 740;

    // Stops here on a failed tap, since the checks below would otherwise read a panel that was not
    // opened.
    ASSERT_TRUE(p.TapTab(1)) << p.driver.LastError();
    PlayerCardsController& c = p.cards();
    EXPECT_TRUE(p.View()->ActiveSelf());
    EXPECT_TRUE(p.scene.board->IsWindowOpen(p.View()));
    EXPECT_EQ(c.mCurrentViewID, 1);
    EXPECT_EQ(c.mNameLabel->Text(), p.Seat(1).mName);
    EXPECT_EQ(c.mMoneyLabel->Text(), "$740");
    // The first city adds 2 houses and the second adds 1 hotel. The four houses kept under the
    // hotel are left out, so the label says 2 and not 6.
    EXPECT_EQ(c.mHouseCountLabel->Text(), "2");
    EXPECT_EQ(c.mHotelCountLabel->Text(), "1");
    EXPECT_FALSE(p.Shown(c.noTilesOwnedInformation));
    // Exactly one strip may be active, the one of the seat being viewed. The seat index is printed
    // on failure.
    for (int s = 0; s < PlayerCardsController::kSeats; ++s)
    {
        EXPECT_EQ(p.Shown(c.playerCardsObject[static_cast<std::size_t>(s)]), s == 1) << s;
    }
    ASSERT_EQ(p.Content(1)->ChildCount(), 3u);
    for (int k = 0; k < 3; ++k)
    {
        // Compares addresses: the strip holds the tile's own card object, moved there and not
        // copied, in the order the cards were given.
        EXPECT_EQ(p.Content(1)->Child(static_cast<std::size_t>(k)), &p.TileAt(cities[k])->mCard->GetObject());
    }
    // The scale depends on the edition: 2.3 here in edition 1, 2.0 in the edition 0 test below.
    EXPECT_EQ(first->GetObject().LocalScale(), (engine::Vector3{2.3f, 2.3f, 0.0f}));
    EXPECT_FALSE(first->outGoingTrade->ActiveSelf());
    EXPECT_FALSE(first->mBuyLabel->GetObject().ActiveSelf());
    // The name tab's colour is checked after a few frames, unlike the labels above, which must be
    // right as soon as the tap returns.
    p.Run(0.2);
    EXPECT_EQ(c.mNameTab->GetColor(), p.Seat(1).mColor);
    // No friend system yet: the add-friend button would do nothing, so it stays hidden.
    EXPECT_FALSE(c.mAddFriendOption->ActiveSelf());

    // The close control takes the panel off the open-window list; the views stay on the strip.
    ASSERT_TRUE(p.driver.Tap("GameScene/GameCanvas/Windows/PlayerCardsWindow/CloseButton"));
    EXPECT_FALSE(p.View()->ActiveSelf());
    EXPECT_FALSE(p.scene.board->IsWindowOpen(p.View()));
    // Closing does not hand the cards back: they stay parented to the strip until a later opening
    // sorts them again.
    EXPECT_EQ(p.Content(1)->ChildCount(), 3u);
}

TEST(PlayerCardsPanel, AnOpenPanelIgnoresOtherTabsUntilClosedAndCardsFollowTheirOwner)
{
    Panel p(0);
    const int city = p.CityTiles()[0];
    p.Give(0, city);
    Card* card = p.TileAt(city)->mCard.Get();
    // The handlers count players from 1, so this one opens seat 0.
    p.cards().OnPlayer1CardList();
    EXPECT_EQ(card->GetObject().Parent(), p.Content(0));
    EXPECT_EQ(card->GetObject().LocalScale(), (engine::Vector3{2.0f, 2.0f, 0.0f}));

    p.cards().OpenPlayerCardList(2);
    EXPECT_EQ(p.cards().mNameLabel->Text(), p.Seat(0).mName);
    // The refused request must neither replace the shown seat nor add a second entry to the
    // open-window list.
    EXPECT_EQ(p.scene.board->mOpenWindows.size(), 1u);

    p.scene.board->ClosePlayerCardBoard();
    // The card changes hands while the panel is closed.
    p.Seat(0).mOwnedCards.clear();
    // Seat 0's list was emptied by hand just before, so that the card is listed under one owner
    // when the panel next sorts the cards.
    p.Give(2, city);
    p.cards().OpenPlayerCardList(2);
    EXPECT_EQ(p.cards().mNameLabel->Text(), p.Seat(2).mName);
    // Opening the new owner's panel is what moves the card object from seat 0's content to seat
    // 2's.
    EXPECT_EQ(card->GetObject().Parent(), p.Content(2));
    p.scene.board->ClosePlayerCardBoard();
    // Seat 0 now holds nothing: the notice, no strip, and its old list emptied into the pool.
    p.cards().OpenPlayerCardList(0);
    EXPECT_TRUE(p.Shown(p.cards().noTilesOwnedInformation));
    // Covers seat 2's strip as well, which was the one showing at the previous opening.
    for (const auto& strip : p.cards().playerCardsObject)
    {
        EXPECT_FALSE(p.Shown(strip));
    }
    EXPECT_EQ(p.Content(0)->ChildCount(), 0u);
}

TEST(PlayerCardsPanel, AGetOutOfJailCardAloneFillsTheStrip)
{
    Panel p(0);
    Card* jail = p.scene.cards->mGetOutOfJailCommunityChestCard;
    ASSERT_NE(jail, nullptr);
    // The seat owns no tiles, so this flag alone must bring the card into the strip and keep the
    // empty notice away.
    p.Seat(3).mHasGetOutOfJailCommunityChestCard = true;
    p.cards().OpenPlayerCardList(3);
    EXPECT_FALSE(p.Shown(p.cards().noTilesOwnedInformation));
    EXPECT_TRUE(p.Shown(p.cards().playerCardsObject[3]));
    // The count is asserted before Child(0) is read, so an empty strip ends the test instead of
    // being indexed.
    ASSERT_EQ(p.Content(3)->ChildCount(), 1u);
    EXPECT_EQ(p.Content(3)->Child(0), &jail->GetObject());
    EXPECT_EQ(jail->GetObject().LocalScale(), (engine::Vector3{1.6f, 1.6f, 0.0f}));
    // With no buildings the label reads zero, not blank.
    EXPECT_EQ(p.cards().mHouseCountLabel->Text(), "0");
}

TEST(PlayerCardsPanel, ABankruptSeatOpensNothingButTheFriendRuleStillApplies)
{
    Panel p(1);
    // The hook does nothing, but it has to be set: in the first test, where none is set, the
    // add-friend option stays hidden.
    p.cards().mFriendHooks.OnAddFriend = [](int) {};
    p.Seat(2).mIsBankrupt = true;
    // The tap itself succeeds on a bankrupt seat's tab; it is the panel that declines to open.
    ASSERT_TRUE(p.TapTab(2));
    EXPECT_FALSE(p.View()->ActiveSelf());
    EXPECT_TRUE(p.scene.board->mOpenWindows.empty());
    // Reads the option's own flag, which can be on while the window around it is hidden. The
    // friend rule is thus applied even though the opening is refused.
    EXPECT_TRUE(p.cards().mAddFriendOption->ActiveSelf());
}

TEST(PlayerCardsPanel, AddFriendShowsOnlyForOtherSeatsThatAreNotFriends)
{
    Panel p(1);
    std::vector<int> added;
    // Records the seat numbers passed to the hook, so the test can tell both which seat was added
    // and how often.
    p.cards().mFriendHooks.OnAddFriend = [&](int seat) { added.push_back(seat); };
    p.cards().OnPlayer1CardList(); // the local seat
    EXPECT_FALSE(p.cards().mAddFriendOption->ActiveSelf());
    p.scene.board->ClosePlayerCardBoard();

    p.cards().OnPlayer3CardList();
    ASSERT_TRUE(p.cards().mAddFriendOption->ActiveSelf());
    ASSERT_TRUE(p.driver.Tap("GameScene/GameCanvas/Windows/PlayerCardsWindow/AddFriendButton"));
    // The option goes away as soon as it is tapped, without waiting for IsAFriend to report a
    // friend. The hook has then run once, with seat 2.
    EXPECT_FALSE(p.cards().mAddFriendOption->ActiveSelf());
    EXPECT_EQ(added, std::vector<int>{2});
    p.scene.board->ClosePlayerCardBoard();

    // From here everyone is a friend, so the option must stay hidden for seats 1 and 3 although
    // the add hook is still set.
    p.cards().mFriendHooks.IsAFriend = [](const std::string&) { return true; };
    // The loop runs over pointers to member functions. The panel is closed after each one, because
    // an open panel ignores a request for another seat.
    for (auto open : {&PlayerCardsController::OnPlayer2CardList, &PlayerCardsController::OnPlayer4CardList})
    {
        (p.cards().*open)();
        EXPECT_FALSE(p.cards().mAddFriendOption->ActiveSelf());
        p.scene.board->ClosePlayerCardBoard();
    }
}

// One amount in one edition with the text and colour it must give. The field red has meaning only
// while unchanged is false, since the check looks at unchanged first.
struct MoneyCase
{
    int edition;
    int money;
    const char* text;
    bool red;       // else the edition's positive colour
    bool unchanged; // the label keeps its own colour
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case in
// words instead of dumping its bytes.
void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << "edition " << c.edition << " money " << c.money
        << (c.unchanged ? " keeps the label colour"
            : c.red     ? " in red"
                        : " in the positive colour");
}

class PanelMoney : public ::testing::TestWithParam<MoneyCase>
{
};

// Calls LoadProfile directly, without opening the panel, so only the text and colour of the money
// label are at stake.
TEST_P(PanelMoney, TextAndColourByEdition)
{
    const MoneyCase& c = GetParam();
    Panel p(c.edition);
    // Differs from red, white and the green of edition 0, so a label that keeps its colour cannot
    // be mistaken for one that was painted.
    const engine::Color own{0.3f, 0.3f, 0.9f, 1.0f};
    p.cards().mMoneyLabel->SetColor(own);
    p.Seat(1).mMoney = c.money;
    p.cards().LoadProfile(1);
    EXPECT_EQ(p.cards().mMoneyLabel->Text(), c.text);
    // Edition 0 paints a positive amount green; the other editions that paint one use white.
    const engine::Color positive =
        c.edition == 0 ? engine::Color{0.16f, 0.6f, 0.09f, 1.0f} : engine::Color::White();
    EXPECT_EQ(p.cards().mMoneyLabel->GetColor(), c.unchanged ? own : (c.red ? kRed : positive));
}

// The sign's place varies: editions 1 and 2 write "$-50" and leave the colour alone, while
// editions 3 and 5 write "-$50" in red. Edition 0 has its own currency character and a space after
// the minus.
INSTANTIATE_TEST_SUITE_P(
    Editions, PanelMoney,
    ::testing::Values(MoneyCase{0, -50, "- `50", true, false}, MoneyCase{0, 120, "`120", false, false},
                      MoneyCase{1, -50, "$-50", false, true}, MoneyCase{2, -50, "$-50", false, true},
                      MoneyCase{2, 0, "$0", false, true}, MoneyCase{3, -50, "-$50", true, false},
                      MoneyCase{4, 75, "$75", false, false}, MoneyCase{5, -50, "-$50", true, false}));

// The background sprite expected on a tab in its two states. Which property holds it depends on
// the edition, as the test below works out.
struct LookCase
{
    int edition;
    const char* activeSprite;
    const char* inactiveSprite;
};

void PrintTo(const LookCase& c, std::ostream* os)
{
    *os << "edition " << c.edition << " active " << c.activeSprite << " inactive " << c.inactiveSprite;
}

class TabLook : public ::testing::TestWithParam<LookCase>
{
};

// Drives one tab through the active look and then the inactive one, so the second half also shows
// that the active look is undone.
TEST_P(TabLook, ActiveAndInactiveByEdition)
{
    const LookCase& c = GetParam();
    Panel p(c.edition);
    PlayerProfileHandler& tab = *p.scene.ui->mPlayerObject[0];
    // Any value below 1 would do: it lets the later reading of 1.0 prove that OnActivePlayer
    // refilled the turn image.
    tab.SetFill(0.3f);
    tab.OnActivePlayer();
    EXPECT_TRUE(tab.mTurnIndicator->ActiveSelf());
    EXPECT_TRUE(tab.mNameTab->Enabled());
    EXPECT_FLOAT_EQ(tab.mTurn->FillAmount(), 1.0f);
    // Edition 1 lays its state sprite over the background as an override; the other editions
    // replace the sprite itself.
    const std::string& active =
        c.edition == 1 ? tab.mBackground->OverrideSprite() : tab.mBackground->Sprite();
    EXPECT_EQ(active, c.activeSprite);
    engine::Color activeMoney = tab.mActiveMoneyLabelColor;
    // The field names count skins from 1 and the editions from 0, so edition 4 is the one that
    // uses the _Skin5 colours.
    if (c.edition == 4)
    {
        activeMoney = tab.mSelectedTextColor_Skin5;
        EXPECT_EQ(tab.mBackground->GetColor(), tab.mSelectedColor_Skin5);
    }
    EXPECT_EQ(tab.mMoneyLabel->GetColor(), activeMoney);
    if (c.edition == 3)
    {
        EXPECT_EQ(tab.mOutlineSprite->GetColor(), tab.colorActive);
    }

    // Lowered again because the active look left the fill at 1.0, which would make the second
    // check pass by itself.
    tab.SetFill(0.3f);
    tab.OnInactivePlayer();
    EXPECT_FALSE(tab.mTurnIndicator->ActiveSelf());
    EXPECT_FALSE(tab.mNameTab->Enabled());
    EXPECT_FLOAT_EQ(tab.mTurn->FillAmount(), 1.0f);
    const std::string& inactive =
        c.edition == 1 ? tab.mBackground->OverrideSprite() : tab.mBackground->Sprite();
    EXPECT_EQ(inactive, c.inactiveSprite);
    // Each case checks what sets its edition apart. Editions 0 and 2 share the default, where the
    // money label takes the inactive colour.
    switch (c.edition)
    {
    case 1:
        // Under the override, the plain sprite of edition 1 is the inactive image.
        EXPECT_EQ(tab.mBackground->Sprite(), tab.mInactiveBackgroundImage);
        EXPECT_EQ(tab.mOutlineSprite->GetColor(), engine::Color::White());
        break;
    case 3:
        EXPECT_EQ(tab.mBackground->GetColor(), tab.colorInactive);
        EXPECT_EQ(tab.mOutlineSprite->GetColor(), tab.mUnselectedColor);
        EXPECT_EQ(tab.mMoneyLabel->GetColor(), tab.mInactiveMoneyLabelColor);
        break;
    case 4:
        EXPECT_EQ(tab.mBackground->GetColor(), tab.mUnselectedColor_Skin5);
        EXPECT_EQ(tab.mMoneyLabel->GetColor(), tab.mUnselectedTextColor_Skin5);
        break;
    case 5:
        // Edition 5 tells its states apart by sprite, so the background's tint must be plain
        // white.
        EXPECT_EQ(tab.mBackground->GetColor(), engine::Color::White());
        break;
    default:
        EXPECT_EQ(tab.mMoneyLabel->GetColor(), tab.mInactiveMoneyLabelColor);
        break;
    }
}

// The last argument names the instances Edition0 to Edition5. GoogleTest needs such names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Editions, TabLook,
                         ::testing::Values(LookCase{0, "Tab_Active", "Tab_Inactive"},
                                           LookCase{1, "Tab_Active_Skin2", "Tab_Inactive_Skin2"},
                                           LookCase{2, "Tab_Active_Skin3", "Tab_Inactive_Skin3"},
                                           LookCase{3, "Tab_Active_Skin4", "Tab_Inactive_Skin4"},
                                           // the inactive look keeps the active sprite
                                           LookCase{4, "Tab_Active_Skin5", "Tab_Active_Skin5"},
                                           LookCase{5, "Tab_Active_Skin6", "Tab_Inactive_Skin6"}),
                         [](const ::testing::TestParamInfo<LookCase>& info)
                         { return "Edition" + std::to_string(info.param.edition); });

TEST(PlayerTab, MoneyClipsPlayOnlyForNonZeroAmountsAndHideWhenDone)
{
    Panel p(1);
    PlayerProfileHandler& tab = *p.scene.ui->mPlayerObject[1];
    // Zero amounts come first, while neither clip has played, so an active clip here could only
    // come from them.
    p.game->CreditMoney(1, 0, true);
    p.game->DeductMoney(1, 0, true);
    EXPECT_FALSE(tab.mEarnedMoney->GetObject().ActiveSelf());
    EXPECT_FALSE(tab.mSpentMoney->GetObject().ActiveSelf());
    p.game->CreditMoney(1, 40, true);
    EXPECT_TRUE(tab.mEarnedMoney->GetObject().ActiveSelf());
    EXPECT_FALSE(tab.mSpentMoney->GetObject().ActiveSelf());
    // Long enough for the clip to reach its end and hide its own object.
    p.Run(0.6);
    EXPECT_FALSE(tab.mEarnedMoney->GetObject().ActiveSelf());
    p.game->DeductMoney(1, 40, true);
    p.game->DeductMoney(1, 10, true); // played again from the start before it stopped
    EXPECT_TRUE(tab.mSpentMoney->GetObject().ActiveSelf());
    // Counted from the second deduction. The clip must still end and hide after being restarted in
    // mid-play.
    p.Run(0.6);
    EXPECT_FALSE(tab.mSpentMoney->GetObject().ActiveSelf());
}

// The last argument of the money calls picks how the tab is written: true puts the balance there
// at once, false counts towards it.
TEST(PlayerTab, ANewMoneyUpdateStopsTheRunningCountSoTheTabEndsOnTheBalance)
{
    Panel p(1);
    engine::Label& label = *p.scene.ui->mPlayerObject[1]->mMoneyLabel;
    ASSERT_EQ(p.Money(1), 1000);
    p.game->DeductMoney(1, 200, false); // counts down over half a second
    p.Run(0.1);
    p.game->CreditMoney(1, 400, true); // written at once
    // 1000 - 200 + 400 = 1200. The count towards 800 was only 0.1 s into its half second when this
    // was written.
    EXPECT_EQ(label.Text(), "$1200");
    p.Run(1.0);
    // A count left running would have ended on $800 by now.
    EXPECT_EQ(label.Text(), "$1200") << "the earlier count must not finish on its stale balance";

    // A count that replaces a running one runs alone to the newest balance.
    p.game->DeductMoney(1, 1000, false);
    // The balance is 1200 - 1000 = 200, and the next credit makes it 250 while the label is still
    // on its way down.
    p.Run(0.2);
    p.game->CreditMoney(1, 50, false);
    p.Run(0.1);
    // Drops the leading "$" so that the rest can be read as a number.
    const int shown = std::stoi(label.Text().substr(1));
    // The new count lies between the balances 200 and 250. A replaced count still coming down from
    // 1200 would show up as a value above that range.
    EXPECT_TRUE(shown >= 200 && shown <= 250) << "only the newest count writes: " << label.Text();
    p.Run(1.0);
    EXPECT_EQ(label.Text(), "$250");
}

TEST(PlayerTab, GameOverMarkerCarriesTheCause)
{
    Panel p(1);
    PlayerProfileHandler& tab = *p.scene.ui->mPlayerObject[2];
    EXPECT_FALSE(tab.mGameOverIndicator->ActiveSelf());
    // Called on the tab alone, without a bankruptcy in the match, so the text must be the one
    // handed in here.
    tab.OnBankrupt("Removed");
    EXPECT_TRUE(tab.mGameOverIndicator->ActiveSelf());
    EXPECT_EQ(tab.mGameOverReasonText->Text(), "Removed");
}

// Builds a row by hand with just the parts it needs, so no match or scene is involved. Editions 0
// and 1 stand for the two treatments of the background.
TEST(StandingsRow, FillsTheRowAndMarksTheLocalPlayer)
{
    for (int edition : {0, 1})
    {
        engine::Runtime runtime;
        // The skin is a global and is set before the row exists. The reset at the end of the loop
        // body keeps it from leaking into later tests.
        LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(edition);
        engine::Object* o = engine::Object::Create("Row");
        auto* row = o->AddComponent<EndGamePlayerProfileHandler>();
        auto image = [&](const char* name)
        { return engine::Object::Create(name, o)->AddComponent<engine::Image>(); };
        row->mCircleBackground = image("Circle");
        row->mProfilePicture = image("Photo");
        row->mPawnPart1 = image("Pawn");
        row->mNameTagImage = image("NameTag");
        row->mBackground = image("Background");
        row->mStandingLabel = engine::Object::Create("Standing", o)->AddComponent<engine::Label>();
        row->mNameLabel = engine::Object::Create("Name", o)->AddComponent<engine::Label>();
        row->mYouIndicator = engine::Object::Create("You", o);
        row->mYourPlayerColor = engine::Color{0.1f, 0.8f, 0.1f, 1.0f};
        row->mRemotePlayerColor = engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
        const engine::Color seat{0.9f, 0.2f, 0.2f, 1.0f};
        const engine::Color gold{1.0f, 0.85f, 0.2f, 1.0f};
        // Edition 0 must leave the background as it was, so its colour is noted before the first
        // call.
        const engine::Color before = row->mBackground->GetColor();

        row->SetProperties(gold, "1st", kRed, "Avatar_3", true, seat, "Ada");
        runtime.StepSeconds(0.2);
        EXPECT_EQ(row->mCircleBackground->GetColor(), gold);
        EXPECT_EQ(row->mStandingLabel->Text(), "1st");
        EXPECT_EQ(row->mStandingLabel->GetColor(), kRed);
        EXPECT_EQ(row->mProfilePicture->Sprite(), "Avatar_3");
        EXPECT_EQ(row->mPawnPart1->GetColor(), seat);
        EXPECT_EQ(row->mNameTagImage->GetColor(), seat);
        EXPECT_EQ(row->mNameLabel->Text(), "Ada");
        // The name stays white although the tag behind it takes the seat's colour.
        EXPECT_EQ(row->mNameLabel->GetColor(), engine::Color::White());
        EXPECT_TRUE(row->mYouIndicator->ActiveSelf());
        EXPECT_EQ(row->mBackground->GetColor(), edition == 1 ? row->mYourPlayerColor : before);

        // Reuses the same row, so the local player's mark and background have to be taken back,
        // not merely left unset.
        row->SetProperties(gold, "2nd", kRed, "Avatar_1", false, seat, "Bo");
        EXPECT_FALSE(row->mYouIndicator->ActiveSelf());
        EXPECT_EQ(row->mBackground->GetColor(), edition == 1 ? row->mRemotePlayerColor : before);
        LandvellConstants::ResetDefaults();
    }
}
