// The 32 card effects, drawn after a landing as in play, for each deck family.

#include "test_game_fixture.h"

#include "match/DeckData.h"

using namespace game_test;

namespace
{
// One expected outcome per card. Both money fields are differences from the 1000 a seat starts
// with, so a fee is negative. Chance card 7 shows how they combine: the pawn goes from tile 7 back
// to tile 4 and pays the 200 tax there, giving endTile 4 and moneyDelta -200.
struct CardCase
{
    DeckKind deck;
    int id;
    int endTile;    // where the pawn stands when everything has settled
    int moneyDelta; // of the drawing seat
    int otherDelta; // of seat 1
    bool jailed;
    CurrentState state;
};

struct EditionCard
{
    int edition;
    CardCase card;
};

// GoogleTest finds this function by argument-dependent lookup, so it must stay in the type's
// namespace. Without it a failing case would be printed as raw bytes.
void PrintTo(const EditionCard& c, std::ostream* os)
{
    *os << "edition " << c.edition << " card " << c.card.id;
}

class CardEffects : public ::testing::TestWithParam<EditionCard>
{
};

// These two tiles are tied to the table below: a card that does not move the pawn has the drawing
// tile itself, 7 or 2, as its endTile. Changing one means changing those rows too.
constexpr int kChanceTile = 7;
constexpr int kChestTile = 2;

// The standard ring: chance drawn on tile 7, community chest on tile 2, two seats with 1000.
const CardCase kCases[] = {
    {DeckKind::Chance, 0, 0, 200, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 1, 15, 0, 0, false, CurrentState::BuyTile},
    {DeckKind::Chance, 2, 7, 50, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 3, 7, 0, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 4, 7, 0, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 5, 24, 0, 0, false, CurrentState::BuyTile},
    {DeckKind::Chance, 6, 7, 100, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 7, 4, -200, 0, false, CurrentState::TurnComplete}, // back onto income tax
    {DeckKind::Chance, 8, 10, 0, 0, true, CurrentState::TurnComplete},
    {DeckKind::Chance, 9, 7, -15, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 10, 7, 0, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 11, 7, -150, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 12, 39, 0, 0, false, CurrentState::BuyTile},
    {DeckKind::Chance, 13, 7, 150, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 14, 7, -20, 0, false, CurrentState::TurnComplete},
    {DeckKind::Chance, 15, 11, 0, 0, false, CurrentState::BuyTile},
    {DeckKind::CommunityChest, 0, 2, 200, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 1, 2, 10, -10, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 2, 2, 0, 0, false, CurrentState::PayOrTakeChance},
    {DeckKind::CommunityChest, 3, 2, 10, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 4, 0, 200, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 5, 2, -50, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 6, 2, -100, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 7, 2, -50, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 8, 2, 100, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 9, 2, 50, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 10, 2, 25, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 11, 2, 0, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 12, 2, 20, 0, false, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 13, 10, 0, 0, true, CurrentState::TurnComplete},
    {DeckKind::CommunityChest, 14, 1, 0, 0, false, CurrentState::BuyTile}, // backward: no salary
    {DeckKind::CommunityChest, 15, 2, 100, 0, false, CurrentState::TurnComplete},
};

// Crosses the table with three editions, 3 x 32 = 96 cases. The same expected numbers serve all
// three, so an effect that differs between deck families shows up as a failure of one edition.
std::vector<EditionCard> AllCases()
{
    std::vector<EditionCard> out;
    for (int edition : {0, 1, 5}) // one edition per deck family
    {
        for (const CardCase& c : kCases)
        {
            out.push_back({edition, c});
        }
    }
    return out;
}

// Starts the turn, stacks the deck and lands seat 0 without a roll or a walk. The card must be on
// top before the landing, because the landing is what begins the draw. On return the card has not
// taken effect yet: the caller has to run the clock, and must keep the completion alive meanwhile,
// since its callback holds a pointer to it.
void Draw(Match& m, DeckKind deck, int id, Completion& done)
{
    m.Start();
    // Normally part of a move that was really rolled; set by hand here because the pawn is simply
    // put on the tile.
    m.game->mIsLocalPlayerMove = true;
    if (deck == DeckKind::Chance)
    {
        m.ChanceOnTop(id);
        m.PlaceAt(0, kChanceTile);
    }
    else
    {
        m.ChestOnTop(id);
        m.PlaceAt(0, kChestTile);
    }
    m.game->OnMovementComplete(m.PieceOf(0), false, done.Make());
}
} // namespace

TEST_P(CardEffects, MoneyMoveJailAndPhase)
{
    const EditionCard p = GetParam();
    const CardCase& c = p.card;
    Match m(2, MatchMode::LocalMultiplayer, p.edition);
    ASSERT_TRUE(m.ok);
    Completion done;
    Draw(m, c.deck, c.id, done);
    EXPECT_TRUE(m.game->mIsDrawingCard);
    // Stops just short of the draw wait, so a completion fired too early is caught. The 6 seconds
    // that follow cover the rest of the wait and the longest walk in the table, from tile 7 to
    // tile 39.
    m.Run(1.9);
    EXPECT_EQ(done.calls, 0); // the 2 s draw wait
    m.Run(6.0);
    EXPECT_EQ(done.calls, 1); // exactly once, by the draw's end or the card's walk
    EXPECT_EQ(m.PieceOf(0)->mTileID, c.endTile);
    EXPECT_EQ(m.Money(0) - 1000, c.moneyDelta);
    EXPECT_EQ(m.Money(1) - 1000, c.otherDelta);
    EXPECT_EQ(m.Seat(0).mIsInJail, c.jailed);
    EXPECT_EQ(m.game->mCurrentState, c.state);
    // The fine-or-chance card ends with a choice still open, so the flag is checked for the other
    // cards alone.
    if (c.state != CurrentState::PayOrTakeChance)
    {
        EXPECT_FALSE(m.game->mIsDrawingCard);
    }
    // Every card line is bold from its start.
    const LogType kind =
        c.deck == DeckKind::Chance ? static_cast<LogType>(20 + c.id) : static_cast<LogType>(36 + c.id);
    const std::string line = GameManager::BuildLogText(kind, "Player1", "", 0, p.edition, "");
    // Keeps the text up to and including the name, whose length is the 7 added here. "<b>Player1
    // received $10" is cut to "<b>Player1", so the bold mark is tested but amounts and wording are
    // not.
    const std::string head = line.substr(0, line.find("Player1") + 7);
    // Searches the whole log instead of its newest line, since a card that moves the pawn can be
    // followed by a line from the tile it reaches.
    EXPECT_GE(m.Count(head), 1) << head;
}

// The generator must return unique names made of letters, digits and underscores, such as
// Chance7_Edition5. Deck, id and edition are all needed to keep the 96 apart.
INSTANTIATE_TEST_SUITE_P(DeckFamilies, CardEffects, ::testing::ValuesIn(AllCases()),
                         [](const auto& info)
                         {
                             const EditionCard& p = info.param;
                             return std::string(p.card.deck == DeckKind::Chance ? "Chance" : "Chest") +
                                    std::to_string(p.card.id) + "_Edition" + std::to_string(p.edition);
                         });

TEST(CardEffects, MovingCardsOnTheShortRingUseItsOwnTargets)
{
    // The chance cards that name a fixed tile. Card 7 moves relative to the pawn and card 8 goes
    // to jail, so neither belongs here.
    for (int id : {0, 1, 5, 12, 15})
    {
        // Eight tiles per side plus the four corners make 4 x 9 = 36 tiles, against 40 for the
        // default of nine.
        Match m(2, MatchMode::LocalMultiplayer, 1, 8);
        ASSERT_TRUE(m.ok);
        Completion done;
        m.Start();
        m.game->mIsLocalPlayerMove = true;
        m.ChanceOnTop(id);
        m.PlaceAt(0, 7); // the first chance tile of the 36-tile ring
        m.game->OnMovementComplete(m.PieceOf(0), false, done.Make());
        m.Run(8.0);
        // The ring size passed here must match the board built above. Targets of the 40-tile table
        // cannot be reused: card 12 goes to 39 there, while this ring ends at tile 35.
        const auto target = DeckDataReader::FixedDestination(DeckKind::Chance, id, 36);
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(m.PieceOf(0)->mTileID, *target) << id;
        EXPECT_EQ(done.calls, 1);
    }
}

TEST(CardEffects, RepairsCountHousesWithoutTheHotelsFour)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Give(0, 1);
    m.Give(0, 3);
    m.TileAt(1)->mHouses = 2;
    m.TileAt(3)->mHouses = 4;
    // A hotel is stored as four houses plus the flag. The repair bill must therefore count two
    // houses and one hotel, 40 x 2 + 115 = 195; counting the hotel's four as well would give 355.
    m.TileAt(3)->mHasHotel = true;
    Completion done;
    Draw(m, DeckKind::Chance, 3, done);
    m.Run(2.5);
    EXPECT_EQ(m.Money(0), 1000 - (40 * 2 + 115));
    EXPECT_EQ(m.Log().front(), "<b>Player1 got assessed for STREET REPAIRS for a total of $195.");
}

TEST(CardEffects, BirthdaySkipsBankruptSeatsAndWritesLabelsAtOnce)
{
    Match m(4);
    ASSERT_TRUE(m.ok);
    // Only the flag is set, so seat 2 keeps its 1000 and any wrong charge would be visible. Seats
    // 1 and 3 pay 10 each, which brings seat 0 to 1020.
    m.Seat(2).mIsBankrupt = true;
    Completion done;
    Draw(m, DeckKind::CommunityChest, 1, done);
    m.Run(2.5);
    EXPECT_EQ(m.Money(0), 1020);
    EXPECT_EQ(m.Money(1), 990);
    EXPECT_EQ(m.Money(2), 1000);
    EXPECT_EQ(m.Money(3), 990);
    EXPECT_EQ(m.Log().front(), "<b>Player1 received $10 for Birthday celebrations from each player.");
}

TEST(CardEffects, HeldJailCardDrawnAgainDoesNothing)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    // The held card is recorded twice, on the seat and on the card object, and both are set so
    // that the state is consistent. The card itself stays in the deck, which is how it can be
    // drawn again.
    m.Seat(1).mHasGetOutOfJailChanceCard = true;
    m.scene.cards->mGetOutOfJailChanceCard->mIsPlayerOwned = true;
    Completion done;
    Draw(m, DeckKind::Chance, 10, done);
    m.Run(2.5);
    EXPECT_FALSE(m.Seat(0).mHasGetOutOfJailChanceCard);
    EXPECT_EQ(m.Count("GET OUT OF JAIL FREE"), 0);
    EXPECT_EQ(done.calls, 1);
}

TEST(CardEffects, FineOrChanceLogsAtLandingThenPayOrTake)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    Completion done;
    Draw(m, DeckKind::CommunityChest, 2, done);
    // Read before any time has run: the line is written by the landing, while the window opens
    // after the draw wait.
    EXPECT_EQ(m.Log().front(), "<b>Player1 has to pay a $10 FINE or TAKE A CHANCE.");
    m.Run(2.5);
    EXPECT_TRUE(m.game->isPayorTakeChance);
    EXPECT_TRUE(m.scene.board->mBoardUI.mPayOrTakeChanceWindow->ActiveSelf());
    m.game->PayCC10Fine();
    EXPECT_EQ(m.Money(0), 990);
    EXPECT_EQ(m.Log().front(), "Player1 choose to pay the $10 FINE.");
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
}

TEST(CardEffects, TakingAChanceDrawsTheTopChanceCard)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    Completion done;
    Draw(m, DeckKind::CommunityChest, 2, done);
    m.Run(2.5);
    // Stacked after the first draw has finished, because TakeAChance starts a second draw from the
    // other deck. That draw has its own wait, hence the second run of the clock, and no fine is
    // taken: 1000 + 100 = 1100.
    m.ChanceOnTop(6);
    m.game->TakeAChance();
    EXPECT_EQ(m.Log().front(), "Player1 took a CHANCE card.");
    EXPECT_FALSE(m.game->isPayorTakeChance);
    m.Run(2.5);
    EXPECT_EQ(m.Money(0), 1100);
    EXPECT_EQ(m.game->mCurrentState, CurrentState::TurnComplete);
}

TEST(CardEffects, EmptyDeckRefillsFromTheUsedPileInOrder)
{
    Match m(2);
    ASSERT_TRUE(m.ok);
    // References, not copies, so the assertions below see what the game does to both piles.
    auto& deck = m.scene.cards->mChanceCards;
    auto& used = m.scene.cards->mUsedChanceCards;
    // Everything but card 6 has been drawn, oldest first.
    m.ChanceOnTop(6);
    used.assign(deck.begin() + 1, deck.end());
    deck.erase(deck.begin() + 1, deck.end());
    // Card 10 is taken out of both piles, so the refill has to work with an incomplete set.
    used.erase(std::remove_if(used.begin(), used.end(), [](Card* c) { return c->mCardID == 10; }),
               used.end());
    // A copy is needed, as the refill changes the used pile.
    const std::vector<Card*> before = used;
    Completion first;
    Draw(m, DeckKind::Chance, 6, first);
    m.Run(2.5);
    // With two seats, ending two turns brings seat 0 back to move.
    m.game->OnEndTurn(true, false, nullptr);
    m.game->OnEndTurn(true, false, nullptr);
    // The deck is empty now; the next landing refills it without shuffling.
    ASSERT_TRUE(deck.empty());
    m.game->mIsLocalPlayerMove = true;
    // Lands by hand instead of through Draw, which would put a chosen card on top and so disturb
    // the order under test.
    m.PlaceAt(0, kChanceTile);
    Completion second;
    m.game->OnMovementComplete(m.PieceOf(0), false, second.Make());
    // Checked right after the landing, before the new draw has run its wait. The size must be
    // asserted first, because std::equal reads as many deck entries as the copy holds.
    ASSERT_EQ(deck.size() + 0, before.size() + 1); // card 6 came back at the end
    EXPECT_TRUE(std::equal(before.begin(), before.end(), deck.begin()));
}
