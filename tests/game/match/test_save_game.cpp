// The single-player save game: the texts it writes, the match it gives back when the person
// continues, and the saves it refuses.
#include "engine/Invoke.h"
#include "engine/Prefs.h"
#include "engine/headless/Driver.h"
#include "game/match/test_game_fixture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace game_test
{
namespace
{

// These five texts make up the save's content. The "GameSaved" marker is an int and is handled
// apart from them by the helpers below.
const std::vector<std::string> kSaveKeys = {"SaveString", "TileData", "PawnData", "LogData", "KOData"};

// Copies the texts by value, so a test can compare the save before and after a step that rewrites
// it.
std::map<std::string, std::string> SavedTexts()
{
    std::map<std::string, std::string> texts;
    for (const std::string& key : kSaveKeys)
    {
        texts[key] = engine::Prefs::GetString(key);
    }
    return texts;
}

// Puts a recorded save back as if it had just been written, with the marker last. A failed ASSERT
// leaves only this helper, so the calling test goes on and fails on its own checks.
void WriteSave(const std::map<std::string, std::string>& texts)
{
    for (const auto& [key, text] : texts)
    {
        ASSERT_TRUE(engine::Prefs::SetString(key, text));
    }
    ASSERT_TRUE(engine::Prefs::SetInt("GameSaved", 1));
}

// Builds the full scene path of a control inside a window, and H below does the same for the HUD.
// The driver finds and taps objects by such paths.
std::string W(const std::string& name)
{
    return "GameScene/GameCanvas/Windows/" + name;
}
std::string H(const std::string& name)
{
    return "GameScene/GameCanvas/HUD/" + name;
}

// What a save must give back, read from the live match.
struct Snapshot
{
    struct Seat
    {
        int money, tile, jailTurns;
        bool jail, chance, chest, bankrupt, debt;
        std::string name;
        int photo;
        std::vector<int> cards; // tile ids, sorted
        bool operator==(const Seat&) const = default;
    };
    struct Site
    {
        // The tile's owner and the card's owner are kept apart, so a restore that sets one but not
        // the other shows up. A tile without a card has -1 as its card owner.
        int owner, cardOwner, houses;
        bool mortgaged, hotel;
        bool operator==(const Site&) const = default;
    };
    std::vector<Seat> seats;
    std::vector<Site> sites;
    std::vector<std::string> log;
    std::vector<int> ko;
    // The comparison covers each member, nested ones included. A new field is compared without
    // further work, but it has to be filled in Take, or both sides hold the same default.
    bool operator==(const Snapshot&) const = default;
};

// Copies plain values and keeps no pointer into the match, so a snapshot can outlive the match it
// came from and be compared with a later one.
Snapshot Take(GameManager& game)
{
    Snapshot s;
    for (int i = 0; i < game.mPlayerCount; ++i)
    {
        const Player& p = game.mPlayers[static_cast<std::size_t>(i)];
        // Seat 0's picture is always recorded as 0, which keeps it out of the comparison; the
        // other seats' picture ids must come back exactly.
        Snapshot::Seat seat{p.mMoney,
                            p.mPiece->mTileID,
                            p.mWasInJailTurns,
                            p.mIsInJail,
                            p.mHasGetOutOfJailChanceCard,
                            p.mHasGetOutOfJailCommunityChestCard,
                            p.mIsBankrupt,
                            p.mIsInDebt,
                            p.mName,
                            i == 0 ? 0 : p.mPhotoID,
                            {}};
        for (const Card* card : p.mOwnedCards)
        {
            seat.cards.push_back(card->cardID);
        }
        // Sorted ids make two snapshots equal when the same cards are held, whatever order they
        // were bought or restored in.
        std::sort(seat.cards.begin(), seat.cards.end());
        s.seats.push_back(seat);
    }
    for (int t = 0; t < game.mBoard->TileCount(); ++t)
    {
        const Tile* tile = game.TileByID(t);
        const Card* card = tile->mCard.Get();
        // A tile without a card gives -1 and not mortgaged, which also keeps the null card from
        // being read.
        s.sites.push_back({static_cast<int>(tile->mTileOwner), card ? static_cast<int>(card->mOwner) : -1,
                           tile->mHouses, card != nullptr && card->IsCardInMortgage(), tile->mHasHotel});
    }
    s.log.assign(game.mLogLines.begin(), game.mLogLines.end());
    s.ko = game.mKOOrder;
    return s;
}

// Text for failure messages only; the verdict comes from comparing the snapshots. Of the log and
// the knock-out order it prints just the sizes, so a difference in their content shows as equal
// numbers here.
std::string Describe(const Snapshot& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.seats.size(); ++i)
    {
        const auto& p = s.seats[i];
        out += fmt::format(
            "seat {}: money {} tile {} jail {}/{} cards {}{} out {} debt {} name {} photo {} deeds", i,
            p.money, p.tile, p.jail, p.jailTurns, p.chance, p.chest, p.bankrupt, p.debt, p.name, p.photo);
        for (int c : p.cards)
        {
            out += " " + std::to_string(c);
        }
        out += "\n";
    }
    for (std::size_t t = 0; t < s.sites.size(); ++t)
    {
        const auto& site = s.sites[t];
        // Tiles that still belong to the bank are left out, which keeps the message to the few
        // tiles that matter.
        if (site.owner != static_cast<int>(Owner::Banker))
        {
            out += fmt::format("tile {}: owner {}/{} houses {} hotel {} mortgaged {}\n", t, site.owner,
                               site.cardOwner, site.houses, site.hotel, site.mortgaged);
        }
    }
    out += fmt::format("log lines {}, ko order size {}\n", s.log.size(), s.ko.size());
    return out;
}

// Every card of each deck lies once in the deck or its used pile, except a held get-out-of-jail
// card, which lies in neither.
void ExpectDecksWhole(const CardManager& cards)
{
    auto check = [](const std::vector<Card*>& deck, const std::vector<Card*>& used, const Card* held,
                    const char* which)
    {
        // A multiset keeps duplicates, so a card that lies both in the deck and in the used pile
        // counts as 2 and fails, just as a lost card fails with 0.
        std::multiset<int> ids;
        for (const Card* c : deck)
        {
            ids.insert(c->mCardID);
        }
        for (const Card* c : used)
        {
            ids.insert(c->mCardID);
        }
        for (int id = 0; id < CardManager::kCardsPerDeck; ++id)
        {
            // Only a card marked as player-owned may be absent. The mark and the decks therefore
            // have to change together, or this check fails in one direction or the other.
            const bool isHeld = held != nullptr && held->mCardID == id && held->mIsPlayerOwned;
            EXPECT_EQ(ids.count(id), isHeld ? 0u : 1u) << which << " card " << id;
        }
    };
    check(cards.mChanceCards, cards.mUsedChanceCards, cards.mGetOutOfJailChanceCard, "chance");
    check(cards.mCommunityChestCards, cards.mUsedCommunityChestCards, cards.mGetOutOfJailCommunityChestCard,
          "community chest");
}

// A single-player match launched as the menu launches it, through the board intro.
struct Session
{
    // Sets the static flags and both random sources before the scene is built, then launches and
    // steps until the board is ready. When continuing, the seats argument is ignored, and callers
    // pass 0.
    Session(int edition, int seats, std::uint64_t seed, bool continuing)
    {
        GameManager::mJailSkipDouble = false;
        GameManager::mTimedOut = false;
        engine::Random::Seed(seed);
        ExtensionUtils::SeedRng(seed);
        GameSceneOptions options;
        options.edition = edition;
        options.seed = seed;
        scene = GameSceneBuilder::Load(options);
        game = scene.game;
        game->mPlayerProfile.mName = "Ann";
        // Both the continuing flag and the mode have to be set before the launch, since the launch
        // is what starts or restores the match.
        game->mIsContinuingGame = continuing;
        game->mMode = MatchMode::Singleplayer;
        // A continued match takes its seat count from the save, so the save must be in the
        // preferences before a Session is made. Without a readable save the count is 0.
        game->LaunchSingleplayerGame(continuing ? GameManager::SavedPlayerCount() : seats);
        // Steps at most 900 frames. An intro that never ends shows up as a failed check below and
        // not as a hanging test.
        for (int frame = 0; frame < 30 * 30 && !scene.ui->mBoardReady; ++frame)
        {
            driver.Step(1);
        }
        EXPECT_TRUE(scene.ui->mBoardReady);
    }
    // These values are static and would outlive the session. Resetting them here keeps one test's
    // edition and flags from reaching the next.
    ~Session()
    {
        LandvellConstants::ResetDefaults();
        GameManager::mJailSkipDouble = false;
        GameManager::mTimedOut = false;
    }

    // Members are built in this order and destroyed in reverse. The runtime comes first so that it
    // exists before the scene and the driver and is still there while they are torn down.
    engine::Runtime runtime;
    GameScene scene;
    GameManager* game = nullptr;
    engine::headless::Driver driver;
};

// Each test starts without a save; the process's preferences outlive a test.
class SaveGame : public ::testing::Test
{
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
};

// ---- The texts, byte for byte ----

TEST_F(SaveGame, WritesEachTextInItsFixedForm)
{
    // Sets up one match in which the fields take unusual values, then compares the texts character
    // by character. A change in key order, spacing or commas fails here, because existing saves
    // have that form.
    Match m(3, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    m.Seat(0).mName = "Ann";
    // Quotes and backslashes in this name, and the tab in the next one, must be written as
    // escapes, or the text could not be read back as one string.
    m.Seat(1).mName = "Rook \"the\" \\Bold\\";
    m.Seat(1).mPhotoID = 4;
    m.Seat(2).mName = "Tab\tName";
    m.Seat(2).mPhotoID = 2;
    // Seat 0 in debt, seat 1 jailed holding the chance card, seat 2 out of the match.
    m.Seat(0).mMoney = -150;
    // The balance was assigned directly, so the debt flag has to be set by hand; the save writes
    // the flag as it stands.
    m.Seat(0).mIsInDebt = true;
    m.Seat(1).mIsInJail = true;
    m.Seat(1).mWasInJailTurns = 2;
    m.Seat(1).mHasGetOutOfJailChanceCard = true;
    m.Seat(2).mIsBankrupt = true;
    m.PlaceAt(1, m.game->JailTileID());
    m.PlaceAt(2, 5);
    m.Give(0, 1);
    m.TileAt(1)->mHouses = 4;
    m.TileAt(1)->mHasHotel = true;
    m.Give(1, 3);
    m.Mortgage(3);
    // The knock-out order names the seat marked bankrupt above. A save where the two disagree
    // would be refused on continuing.
    m.game->mKOOrder = {2};
    m.game->mLogLines = {"<b>Rook \"the\"</b> paid rent", "second line"};

    m.game->OnSave();

    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 1);
    // The trailing comma and the single closing brace belong to the fixed form. SavedPlayerCount
    // reads a 3 from this same text in the last test.
    EXPECT_EQ(engine::Prefs::GetString("SaveString"), R"({"Save":[{"PlayerCount":3,]})");
    const int jail = m.game->JailTileID();
    // Entries follow the seat order, flags are written as 0 or 1, and the jail tile's id is
    // inserted because it depends on the board.
    EXPECT_EQ(
        engine::Prefs::GetString("PawnData"),
        R"({"PawnData":[)"
        R"({"TileID":0,"Owner":0,"InJail":0,"Money":-150,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,)"
        R"("IsBankrupt":0,"IsInDebt":1,"Name":"Ann","PhotoID":0,},)"
        R"({"TileID":)" +
            std::to_string(jail) +
            R"(,"Owner":1,"InJail":1,"Money":1000,"WasInJail":2,"ChanceCard":1,"CommunityCard":0,)"
            R"("IsBankrupt":0,"IsInDebt":0,"Name":"Rook \"the\" \\Bold\\","PhotoID":4,},)"
            R"({"TileID":5,"Owner":2,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,)"
            R"("IsBankrupt":1,"IsInDebt":0,"Name":"Tab\tName","PhotoID":2,},)"
            R"(]})");
    // Markup in a log line is kept as it is; only the quotes are escaped.
    EXPECT_EQ(engine::Prefs::GetString("LogData"),
              R"({"LogData":[{"Log":"<b>Rook \"the\"</b> paid rent"},{"Log":"second line"},]})");
    EXPECT_EQ(engine::Prefs::GetString("KOData"), R"({"KOData":[{"Seat":2,},]})");

    const std::string tiles = engine::Prefs::GetString("TileData");
    // Searching backwards from position 0 can match only at the start, so this is a test of the
    // text's beginning. Tile 0 has no card and belongs to the bank, which is written as owner 6
    // and mortgage -1.
    EXPECT_EQ(tiles.rfind(R"({"TileData":[{"Tile":0,"Owned":6,"Mortgage":-1,"Houses":0,"Hotel":0,},)", 0), 0u)
        << tiles;
    // A hotel is saved together with its four houses; the reader refuses a hotel with fewer.
    EXPECT_NE(tiles.find(R"({"Tile":1,"Owned":0,"Mortgage":0,"Houses":4,"Hotel":1,},)"), std::string::npos);
    EXPECT_NE(tiles.find(R"({"Tile":3,"Owned":1,"Mortgage":1,"Houses":0,"Hotel":0,},)"), std::string::npos);
    const std::string last = fmt::format(R"({{"Tile":{},"Owned":6,)", m.scene.board->TileCount() - 1);
    EXPECT_NE(tiles.find(last), std::string::npos);
    EXPECT_EQ(tiles.substr(tiles.size() - 3), ",]}");
    // One entry per tile, in id order.
    std::size_t entries = 0;
    // Starting each search one character past the last hit moves the loop on and counts each entry
    // once.
    for (std::size_t at = tiles.find("{\"Tile\":"); at != std::string::npos;
         at = tiles.find("{\"Tile\":", at + 1))
    {
        ++entries;
    }
    EXPECT_EQ(entries, static_cast<std::size_t>(m.scene.board->TileCount()));
    EXPECT_TRUE(m.scene.ui->mGameSavedAnimator->ActiveSelf());
}

// A new match clears an older save at its start and writes its own only when the person's turn
// comes round again. With two seats this takes two ended turns.
TEST_F(SaveGame, TheFirstTurnOfANewMatchIsNotSavedTheSecondIs)
{
    engine::Prefs::SetInt("GameSaved", 1); // an older save, replaced by the new match
    Session s(1, 2, 5, false);
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 0);
    EXPECT_FALSE(engine::Prefs::HasKey("SaveString"));
    // The flag is already set once the first turn has begun, although nothing was saved, so the
    // next turn start is the one that saves.
    EXPECT_TRUE(s.game->isNotFirstTurn);

    // The person's turn comes round again: the computer seat's turn is ended for it.
    s.game->OnEndTurn(false, false, nullptr);
    EXPECT_EQ(s.game->mActiveID, 1);
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 0);
    // This ends the computer seat's turn. The save happens as seat 0 becomes active, not when its
    // turn ends, so a continued match always resumes at the start of the person's turn.
    s.game->OnEndTurn(false, false, nullptr);
    EXPECT_EQ(s.game->mActiveID, 0);
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 1);
    EXPECT_EQ(engine::Prefs::GetString("SaveString"), R"({"Save":[{"PlayerCount":2,]})");
    EXPECT_EQ(GameManager::SavedPlayerCount(), 2);

    // Ending the match clears the marker: the single-player button goes straight to a new match.
    s.scene.ui->OnGameEnded(true, false);
    // Only the marker is checked here: SavedPlayerCount answers 0 without it, whatever the texts
    // hold.
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 0);
    EXPECT_EQ(GameManager::SavedPlayerCount(), 0);
}

// ---- A save that cannot be written whole ----

// The memory store underneath, with one key that the store refuses to write while it is set.
class RefusingStore final : public engine::PrefsStore
{
  public:
    // While this names a key, Set and Delete of that key return false and never reach the inner
    // store. Other keys work as usual.
    std::string refused;

    std::optional<engine::PrefsValue> Get(std::string_view key) override { return mInner.Get(key); }
    bool Set(std::string_view key, const engine::PrefsValue& value) override
    {
        return key != refused && mInner.Set(key, value);
    }
    bool Delete(std::string_view key) override { return key != refused && mInner.Delete(key); }
    bool DeleteAll() override { return mInner.DeleteAll(); }
    bool Save() override { return mInner.Save(); }
    std::vector<std::string> Keys() override { return mInner.Keys(); }
    // Begin, Commit and Rollback pass straight through, so writes that landed before the refused
    // one can be taken back by the inner store.
    bool Begin() override { return mInner.Begin(); }
    bool Commit() override { return mInner.Commit(); }
    void Rollback() override { mInner.Rollback(); }

  private:
    engine::MemoryPrefsStore mInner;
};

// Whichever of the six writes is refused, nothing of the new save lands: the previous save stays
// whole and marked, the indicator stays hidden, and the next save that can be written replaces it.
TEST_F(SaveGame, ASaveWithARefusedWriteLeavesThePreviousSaveWhole)
{
    // The reference is taken before the pointer is moved away, because the test changes refused
    // while Prefs owns the store. It must not be used after the store is closed.
    auto owned = std::make_unique<RefusingStore>();
    RefusingStore& store = *owned;
    engine::Prefs::UseStore(std::move(owned));
    {
        Match m(3, MatchMode::Singleplayer);
        ASSERT_TRUE(m.ok);
        m.Give(1, 1);
        // A complete save has to exist first; it is the one that must survive each refused attempt
        // below.
        m.game->OnSave();
        ASSERT_EQ(engine::Prefs::GetInt("GameSaved"), 1);
        // Counts the rounds so that the house count on tile 1 differs from the round before. The
        // tile text then changes each time, and an unchanged save cannot pass by chance.
        int round = 0;
        for (const std::string key : {"SaveString", "TileData", "PawnData", "LogData", "KOData", "GameSaved"})
        {
            SCOPED_TRACE("refused: " + key);
            const std::map<std::string, std::string> previous = SavedTexts();
            // The list of keys is compared too, since a failed save could leave a key behind that
            // SavedTexts does not look at.
            const std::vector<std::string> keys = store.Keys();
            // The match moves on: a house, a payment and a log line.
            m.TileAt(1)->mHouses = ++round % (Tile::kMaxHouses + 1);
            m.game->DeductMoney(2, 10, true);
            // The new line changes the log text as well, so several of the five texts differ from
            // the previous save by the time a write is refused.
            m.game->LogEvent(LogType::Roll, Owner::Player2, "", 7);

            store.refused = key;
            // The last successful save left the indicator showing. It has to be hidden first, or
            // the check after the refused save would say nothing.
            m.scene.ui->mGameSavedAnimator->SetActive(false);
            m.game->OnSave();
            EXPECT_EQ(SavedTexts(), previous);
            EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 1);
            EXPECT_EQ(store.Keys(), keys);
            EXPECT_FALSE(m.scene.ui->mGameSavedAnimator->ActiveSelf());

            // With the refusal lifted, the same match state must be saved in full. This shows that
            // a failed attempt leaves no open transaction or other state that blocks the next one.
            store.refused.clear();
            m.game->OnSave();
            EXPECT_NE(SavedTexts(), previous);
            EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 1);
            EXPECT_TRUE(m.scene.ui->mGameSavedAnimator->ActiveSelf());
        }
    }
    engine::Prefs::Close(); // later tests open the data folder's file again
}

// ---- Continuing ----

// The edge cases of a restore on one saved match: a hotel, seat 0 in debt, a computer pawn
// visiting the jail tile and a jailed one on it, a quoted name in the log, a held card, the
// knock-out order.
TEST_F(SaveGame, ContinuingRestoresTheSavedMatch)
{
    // Declared outside the block because they are all that is carried from the first match to the
    // second, apart from the preferences.
    Snapshot before;
    std::map<std::string, std::string> texts;
    {
        Match m(4, MatchMode::Singleplayer, 2);
        ASSERT_TRUE(m.ok);
        m.Seat(0).mName = "Ann";
        m.Seat(1).mName = "Rook \"the\" Bold";
        m.Seat(1).mPhotoID = 4;
        m.Seat(2).mName = "Bea";
        m.Seat(2).mPhotoID = 1;
        m.Seat(3).mName = "Cy";
        m.Seat(3).mPhotoID = 5;
        // The starting 1000 less 1150 leaves -150, so the continued match has to open the window
        // for paying or declaring bankruptcy.
        m.game->DeductMoney(0, 1150, true);
        m.Seat(0).mIsInDebt = true;
        const int jail = m.game->JailTileID();
        m.PlaceAt(1, jail);
        // Two pawns share the jail tile, but only seat 2 is marked as jailed. The tile id alone
        // therefore cannot tell the restore where on the tile a pawn belongs.
        m.PlaceAt(2, jail);
        m.Seat(2).mIsInJail = true;
        m.Seat(2).mWasInJailTurns = 1;
        m.Seat(2).mHasGetOutOfJailCommunityChestCard = true;
        m.Seat(3).mIsBankrupt = true;
        m.game->mKOOrder = {3};
        m.Give(1, 1);
        m.Give(1, 3);
        m.TileAt(1)->mHouses = 4;
        m.TileAt(1)->mHasHotel = true;
        m.TileAt(3)->mHouses = 4;
        m.TileAt(3)->mHasHotel = true;
        m.Give(0, 5);
        m.Mortgage(5);
        m.game->LogEvent(LogType::Roll, Owner::Player2, "", 7);
        m.game->LogEvent(LogType::Salary, Owner::Player1, "", 200);
        m.game->OnSave();
        // Taken right after the save and before the block ends. The first match is gone when the
        // second is built, so a restored value can come only from the saved texts.
        before = Take(*m.game);
        texts = SavedTexts();
    }
    // Checks the test's own ground: the log line compared further down must hold the quoted name,
    // or the escaping in the log would go untested.
    ASSERT_NE(before.log[1].find("Rook \"the\" Bold"), std::string::npos);

    // Another seed than before and a seat count of 0: the result must come from the save and not
    // from these arguments.
    Session s(2, 0, 99, true);
    GameManager& game = *s.game;
    EXPECT_EQ(Take(game), before) << Describe(Take(game)) << "---\n" << Describe(before);
    // The turn start of the continued match writes the same save again.
    EXPECT_EQ(SavedTexts(), texts);
    EXPECT_TRUE(game.isNotFirstTurn);
    EXPECT_EQ(game.mActiveID, 0);

    // The tile still counts four houses, but only the hotel may be visible; the loop below checks
    // that each house object is hidden.
    const Tile* hotel = game.TileByID(1);
    EXPECT_TRUE(hotel->mHotelObject->ActiveSelf());
    for (const auto& house : hotel->mHousesObjects)
    {
        EXPECT_FALSE(house->ActiveSelf());
    }
    EXPECT_TRUE(hotel->mTileOwnerObject->ActiveSelf());
    EXPECT_TRUE(game.mBoard->mBoardUI.mBankruptcyOrRepayWindow->ActiveSelf()) << "seat 0 is in debt";

    const int jail = game.JailTileID();
    const Tile* jailTile = game.TileByID(jail);
    // A visitor goes under mTileContentsOther and a jailed pawn under mTileContents. The jail flag
    // has to be restored before or together with the pawn's place for this to come out right.
    EXPECT_EQ(game.mPlayers[1].mPiece->pieceTrans->Parent(), jailTile->mTileContentsOther.Get());
    EXPECT_EQ(game.mPlayers[2].mPiece->pieceTrans->Parent(), jailTile->mTileContents.Get());
    EXPECT_FALSE(game.mPlayers[3].mPiece->pieceObject->ActiveSelf());
    EXPECT_EQ(s.scene.ui->mPlayerObject[1]->mNameLabel->Text(), "Rook \"the\" Bold");
    // The picture id 4 picks the sprite "Guest_4", so the seat's tab must be drawn again after the
    // restore and not keep what the launch gave it.
    EXPECT_EQ(s.scene.ui->mPlayerObject[1]->mProfilePicture->Sprite(), "Guest_4");
    EXPECT_TRUE(s.scene.ui->mPlayerObject[3]->mGameOverIndicator->ActiveSelf());
    game.mBoard->DisplayLogBoard();
    // The log board's rows are counted after it is displayed. There must be one row per restored
    // line, in the saved order.
    ASSERT_EQ(game.mLogParent->ChildCount(), before.log.size());
    EXPECT_EQ(game.mLogParent->Child(1)->GetComponent<EventLog>()->logEventLabel->Text(), before.log[1]);

    // The held card is out of the fresh deck, and comes back once when it is used.
    CardManager& cards = *s.scene.cards;
    EXPECT_TRUE(cards.mGetOutOfJailCommunityChestCard->mIsPlayerOwned);
    ExpectDecksWhole(cards);
    cards.UsedGetOutOfJailCommunityCard();
    // The caller clears the mark after using the card. Until then the check expects the card in
    // neither pile; afterwards it must lie in exactly one place.
    cards.mGetOutOfJailCommunityChestCard->mIsPlayerOwned = false;
    ExpectDecksWhole(cards);
}

// A control counts only if it exists, it and its parents are active, and its button accepts taps.
// A missing path answers false and is no error, so callers can ask for windows that may not be
// there.
bool Offered(engine::headless::Driver& driver, const std::string& path)
{
    engine::Object* o = driver.Find(path);
    if (o == nullptr || !o->ActiveInHierarchy())
    {
        return false;
    }
    const auto* button = o->GetComponent<engine::Button>();
    return button != nullptr && button->IsInteractable();
}

// The person taps what the screen offers: the jail and card windows, a purchase, building on a
// whole group, mortgaging a station or utility now and then, the roll and the done button.
class Person
{
  public:
    explicit Person(Session& s) : mS(s) {}

    // Makes at most one tap per call and returns whether it did, so the caller can let the screen
    // react. The order of the blocks is the priority: requests from other seats, a chosen tile,
    // open windows, a board mode, then rolling or ending the turn.
    bool Act()
    {
        GameManager& game = *mS.game;
        // Outside its own turn the person still answers what the computer seats ask of it.
        for (const char* path : {"AuctionHouseWindow/FoldButton", "TradeDecisionWindow/DeclineButton",
                                 "TradedMortgagedAssetsWindow/KeepMortgagedButton"})
        {
            if (Offered(mS.driver, W(path)))
            {
                return mS.driver.Tap(W(path));
            }
        }
        if (game.mActiveID != 0)
        {
            // Forgetting the opened modes while another seat is active allows each mode once more
            // in the person's next turn.
            mOpened.clear();
            return false;
        }
        if (mPendingMode != GameProvix::IngameMode::None)
        {
            const auto mode = mPendingMode;
            // Cleared before it is used, so there is one attempt at a tile per opened mode. If no
            // tile fits, the call goes on to the buttons below and does not wait for ever.
            mPendingMode = GameProvix::IngameMode::None;
            if (game.mIngameMode == mode)
            {
                for (Card* card : game.mPlayers[0].mOwnedCards)
                {
                    Tile* tile = card->mTile.Get();
                    // A shown overlay means that the mode has blocked the tile, and a tile in
                    // animation would be tapped too early. Wanted then limits the choice to what
                    // this person cares about.
                    if (tile != nullptr && !tile->IsOverlayShown() && !tile->mIsAnimating &&
                        Wanted(mode, *tile) && mS.driver.Tap(tile->mTileButton->GetObject()))
                    {
                        // Returns right after the tap, because the tap may change the list of
                        // cards that the loop is walking.
                        return true;
                    }
                }
            }
        }
        // The first control on offer wins. In jail a card is used before a fine is paid, and a
        // fine comes before rolling for a double; the auction is last, so it is taken only when no
        // buy button can be tapped.
        for (const char* path :
             {"BankruptcyOrRepayWindow/DeclareBankruptcyButton", "InJailWindow/UseCardButton",
              "InJailWindow/Pay100FineButton", "InJailWindow/RollForDoubleButton",
              "PayOrTakeChanceWindow/PayFineButton", "ForSaleWindow/BuySiteButton",
              "ForSaleWindow/BuyStationButton", "ForSaleWindow/BuyUtilityButton",
              "AuctionHouseWindow/FoldButton", "ForSaleWindow/AuctionButton"})
        {
            if (Offered(mS.driver, W(path)))
            {
                return mS.driver.Tap(W(path));
            }
        }
        if (game.mCurrentState == CurrentState::NewTurn)
        {
            for (auto [button, mode] : {std::pair{"MortgageButton", GameProvix::IngameMode::Mortgage},
                                        std::pair{"BuildButton", GameProvix::IngameMode::Build}})
            {
                const auto& own = game.mPlayers[0].mOwnedCards;
                // Looks for a useful tile before opening a mode, so the person does not open a
                // mode in which it would tap nothing.
                const bool wanted = std::any_of(own.begin(), own.end(),
                                                [&](Card* c) { return c->mTile && Wanted(mode, *c->mTile); });
                // The order of these conditions matters. The mode is noted as opened only when it
                // is wanted, and it is noted even if the button is not on offer, so it is not
                // tried again in the same turn.
                if (wanted && mOpened.insert(mode).second && Offered(mS.driver, H(button)) &&
                    mS.driver.Tap(H(button)))
                {
                    mPendingMode = mode;
                    return true;
                }
            }
        }
        for (const char* path : {"RollButton", "DoneButton"})
        {
            if (Offered(mS.driver, H(path)))
            {
                return mS.driver.Tap(H(path));
            }
        }
        return false;
    }

  private:
    // Goes over the whole board and answers false at the first city of the tile's group that has
    // no card or belongs to another seat. Mortgages are not looked at here.
    bool OwnsGroup(const Tile& tile) const
    {
        for (const auto& ref : mS.scene.board->mTiles)
        {
            const Tile* t = AsTile(ref);
            if (t->mTileType == TileTypes::City && t->mGroup == tile.mGroup &&
                (!t->mCard || t->mCard->mOwner != Owner::Player1))
            {
                return false;
            }
        }
        return true;
    }

    bool Wanted(GameProvix::IngameMode mode, const Tile& tile) const
    {
        if (mode == GameProvix::IngameMode::Build)
        {
            // Owning the whole group is asked as well, because Wanted is also used before the mode
            // opens, when the overlays do not yet show what can be built.
            return tile.mTileType == TileTypes::City && !tile.IsNotEligibleForBuild() && OwnsGroup(tile);
        }
        // A station or utility goes on mortgage once the person has a few cards.
        return tile.mTileType != TileTypes::City && tile.mCard && tile.mCard->IsCardInPlay() &&
               mS.game->mPlayers[0].GetOwnedCards() >= 3;
    }

    // Only a reference: the session has to outlive the person playing in it.
    Session& mS;
    GameProvix::IngameMode mPendingMode = GameProvix::IngameMode::None;
    std::set<GameProvix::IngameMode> mOpened; // the modes opened this turn
};

// Pairs the saved texts with the state at that moment, so that each save can later be continued
// and checked by itself.
struct Recorded
{
    std::map<std::string, std::string> texts;
    Snapshot state;
};

// Plays a single-player match and keeps every save its person's turns write, with the match as
// it stood then.
std::vector<Recorded> PlayAndRecord(int edition, int seats, std::uint64_t seed, int turns)
{
    std::vector<Recorded> saves;
    Session s(edition, seats, seed, false);
    GameManager& game = *s.game; // the computer opponent plays the other seats
    for (int i = 1; i < seats; ++i)
    {
        // Seat 1 gets a name with quotes, so the saves and log lines of a played match go through
        // the escaping too.
        game.mPlayers[static_cast<std::size_t>(i)].mName =
            i == 1 ? "Rook \"the\" Bold" : "Seat " + std::to_string(i);
        game.mPlayers[static_cast<std::size_t>(i)].mPhotoID = i;
    }
    // A rich person and poor opponents: buildings, mortgages and bankruptcies come early.
    game.CreditMoney(0, 2500, true);
    for (int i = 1; i < seats; ++i)
    {
        // Each opponent keeps 1000 - 920 = 80, below the 100 at which a player counts as needing
        // money, while the person starts with 3500.
        game.DeductMoney(i, 920, true);
    }
    Person person(s);
    int lastActive = 0;
    int turnStarts = 0;
    int cooldown = 0;
    // Ends at the wanted number of turns, when the match is over, or after 900 frames per turn.
    // The last limit stops a match that is stuck on a window nobody answers.
    for (int frame = 0; frame < turns * 900 && game.IsInGame() && turnStarts < turns; ++frame)
    {
        // A turn start is seen as a change of the active seat. A seat that goes on after a double
        // does not change it and is not counted.
        if (game.mActiveID != lastActive)
        {
            lastActive = game.mActiveID;
            ++turnStarts;
            if (lastActive == 0 && engine::Prefs::GetInt("GameSaved") == 1)
            {
                // Recorded before the person acts in this frame, so the snapshot still matches the
                // save that the turn start has just written. Moving this below Act would mix in
                // the first move.
                saves.push_back({SavedTexts(), Take(game)});
            }
        }
        if (cooldown > 0)
        {
            --cooldown;
        }
        else if (person.Act())
        {
            // After a tap the person waits eight frames, so that windows and animations get time
            // to move on before the next look at the screen.
            cooldown = 8;
        }
        s.driver.Step(1);
    }
    return saves;
}

class SaveGameInEveryEdition : public ::testing::TestWithParam<int>
{
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
};

// Plays one match per edition and then continues each of its saves in a new session. It covers
// states that come up in play and not only those set by hand.
TEST_P(SaveGameInEveryEdition, EachSavedTurnContinuesAsTheSameMatch)
{
    const int edition = GetParam();
    // Three or four seats: a knock-out leaves the match going.
    const int seats = 3 + edition % 2;
    // The seed depends on the edition, for example 43 for edition 3, so a failing match can be
    // repeated exactly.
    const std::vector<Recorded> saves =
        PlayAndRecord(edition, seats, 40 + static_cast<std::uint64_t>(edition), 250);
    // With too few saves the loop at the end would check next to nothing and still pass, so a
    // short match is a failure.
    ASSERT_GE(saves.size(), 5u);

    bool built = false, mortgaged = false, jailed = false, out = false;
    // Gathers over the whole match whether the interesting states came up at all. If a change in
    // play makes the match miss one of them, the check below reports it, and the remedy may be
    // another seed.
    for (const Recorded& r : saves)
    {
        for (const auto& site : r.state.sites)
        {
            built = built || site.houses > 0;
            mortgaged = mortgaged || site.mortgaged;
        }
        for (const auto& seat : r.state.seats)
        {
            jailed = jailed || seat.jail;
        }
        out = out || !r.state.ko.empty();
    }
    EXPECT_TRUE(built && mortgaged && jailed && out)
        << "the match should reach buildings " << built << ", mortgages " << mortgaged << ", jail " << jailed
        << " and a knock-out " << out;

    for (std::size_t i = 0; i < saves.size(); ++i)
    {
        SCOPED_TRACE(fmt::format("edition {}, save {} of {}", edition, i + 1, saves.size()));
        // Has to come before the session, whose constructor reads the seat count from the save.
        WriteSave(saves[i].texts);
        // A different seed for each save: if the restored match took anything from the random
        // source, the comparison with the recorded state would show it.
        Session s(edition, 0, 1000 + i, true);
        const Snapshot restored = Take(*s.game);
        EXPECT_EQ(restored, saves[i].state) << Describe(restored) << "---\n" << Describe(saves[i].state);
        EXPECT_EQ(SavedTexts(), saves[i].texts);
        ExpectDecksWhole(*s.scene.cards);
    }
}

// The range leaves out its end, so the editions run from 0 to 5.
INSTANTIATE_TEST_SUITE_P(Editions, SaveGameInEveryEdition, ::testing::Range(0, 6));

// ---- Refused saves ----

// A save is written by a small match, then one text is broken; continuing refuses it before
// changing anything, clears the marker, tells the person, and starts a new match.
TEST_F(SaveGame, BrokenSavesAreRefusedAndANewMatchStarts)
{
    // Holds the intact texts. The cases below are each made from a copy, so one case cannot affect
    // another.
    std::map<std::string, std::string> good;
    {
        Match m(3, MatchMode::Singleplayer);
        ASSERT_TRUE(m.ok);
        m.Seat(0).mName = "Ann";
        m.Seat(1).mName = "Bo";
        m.Seat(1).mPhotoID = 0;
        // The cases count on this setup: seat 1 owns tile 1, seat 2 is out and stands in the
        // knock-out order, and seat 0 is the person.
        m.Give(1, 1);
        m.Seat(2).mIsBankrupt = true;
        m.game->mKOOrder = {2};
        m.game->mLogLines = {"a line"};
        m.game->OnSave();
        good = SavedTexts();
    }
    // Changes the first match only, so replacing "Money":1000 touches seat 0. If the pattern is
    // not found, the test fails and the text is returned unchanged, which points to a save format
    // that has moved on.
    auto replaceIn = [](std::string text, const std::string& from, const std::string& to)
    {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    auto replace = [&good, &replaceIn](const std::string& key, const std::string& from, const std::string& to)
    { return replaceIn(good.at(key), from, to); };
    auto dropLastSeat = [&good]
    {
        std::string text = good.at("PawnData");
        // Finds the entry of seat 2, whose pawn still stands on tile 0, and cuts it out. The last
        // two characters, the closing bracket and brace, are kept, so the text stays well formed
        // and only the seat is missing.
        const std::size_t at = text.find(R"({"TileID":0,"Owner":2,)");
        EXPECT_NE(at, std::string::npos);
        return at == std::string::npos ? text : text.erase(at, text.size() - 2 - at);
    };
    // Cuts characters off the end, as a write that stopped early would. Dropping 2 removes the
    // closing bracket and brace; dropping more cuts into the last entry.
    auto cut = [&good](const std::string& key, std::size_t drop)
    { return good.at(key).substr(0, good.at(key).size() - drop); };

    struct Case
    {
        const char* what;
        std::string key;
        std::optional<std::string> text; // nullopt: the key is missing
    };
    // Each case breaks one rule and leaves the other texts intact. Seats are 0 to 2 here, so owner
    // 4 is no seat, and owner 2 is refused because that seat is out. Five houses, or a hotel
    // without four, cannot be reached in play. The card held twice needs two replacements, one
    // inside the other, because each seat alone would be valid. New checks in the reader should
    // get a case here.
    const std::vector<Case> cases = {
        {"seat count other than the match's", "SaveString", R"({"Save":[{"PlayerCount":4,]})"},
        {"seat count missing", "SaveString", R"({"Save":[]})"},
        {"save string cut off", "SaveString", R"({"Save":[{"PlayerCount":)"},
        {"tile data missing", "TileData", std::nullopt},
        {"tile data cut off", "TileData", cut("TileData", 2)},
        {"tile data cut inside an entry", "TileData", cut("TileData", 40)},
        {"one tile short", "TileData",
         replace("TileData", R"({"Tile":0,"Owned":6,"Mortgage":-1,"Houses":0,"Hotel":0,},)", "")},
        {"tile out of order", "TileData", replace("TileData", R"("Tile":1,)", R"("Tile":2,)")},
        {"owner not a seat", "TileData",
         replace("TileData", R"("Tile":1,"Owned":1)", R"("Tile":1,"Owned":4)")},
        {"owner negative", "TileData",
         replace("TileData", R"("Tile":1,"Owned":1)", R"("Tile":1,"Owned":-1)")},
        {"owned by the seat that is out", "TileData",
         replace("TileData", R"("Tile":1,"Owned":1)", R"("Tile":1,"Owned":2)")},
        {"tile without a card owned", "TileData",
         replace("TileData", R"("Tile":0,"Owned":6)", R"("Tile":0,"Owned":1)")},
        {"five houses", "TileData",
         replace("TileData", R"("Owned":1,"Mortgage":0,"Houses":0)", R"("Owned":1,"Mortgage":0,"Houses":5)")},
        {"hotel without four houses", "TileData",
         replace("TileData", R"("Owned":1,"Mortgage":0,"Houses":0,"Hotel":0)",
                 R"("Owned":1,"Mortgage":0,"Houses":0,"Hotel":1)")},
        {"houses on the bank's tile", "TileData",
         replace("TileData", R"("Tile":3,"Owned":6,"Mortgage":0,"Houses":0)",
                 R"("Tile":3,"Owned":6,"Mortgage":0,"Houses":2)")},
        {"mortgage value 2", "TileData",
         replace("TileData", R"("Owned":1,"Mortgage":0)", R"("Owned":1,"Mortgage":2)")},
        {"houses as text", "TileData",
         replace("TileData", R"("Owned":1,"Mortgage":0,"Houses":0)",
                 R"("Owned":1,"Mortgage":0,"Houses":"0")")},
        {"pawn data missing", "PawnData", std::nullopt},
        {"pawn data cut off", "PawnData", cut("PawnData", 3)},
        {"pawn data not a list", "PawnData", R"({"PawnData":{},})"},
        {"one seat short", "PawnData", dropLastSeat()},
        {"pawn off the board", "PawnData",
         replace("PawnData", R"({"TileID":0,"Owner":1)", R"({"TileID":400,"Owner":1)")},
        {"pawn of another seat", "PawnData", replace("PawnData", R"("Owner":1)", R"("Owner":0)")},
        {"money missing", "PawnData", replace("PawnData", R"("Money":1000,)", "")},
        {"money beyond a whole number", "PawnData",
         replace("PawnData", R"("Money":1000,)", R"("Money":99999999999,)")},
        {"money as a fraction", "PawnData", replace("PawnData", R"("Money":1000,)", R"("Money":10.5,)")},
        {"jail turns 7", "PawnData", replace("PawnData", R"("WasInJail":0)", R"("WasInJail":7)")},
        {"avatar id past the pictures", "PawnData",
         replace(
             "PawnData",
             R"("Owner":1,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,"IsBankrupt":0,"IsInDebt":0,"Name":"Bo","PhotoID":0)",
             R"("Owner":1,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,"IsBankrupt":0,"IsInDebt":0,"Name":"Bo","PhotoID":20)")},
        {"name not a text", "PawnData", replace("PawnData", R"("Name":"Ann")", R"("Name":5)")},
        {"the person out of the match", "PawnData",
         replace(
             "PawnData",
             R"("Owner":0,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,"IsBankrupt":0)",
             R"("Owner":0,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,"IsBankrupt":1)")},
        {"no opponent left", "PawnData",
         replace(
             "PawnData",
             R"("Owner":1,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,"IsBankrupt":0)",
             R"("Owner":1,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0,"CommunityCard":0,"IsBankrupt":1)")},
        {"a jail card held twice", "PawnData",
         replaceIn(replace("PawnData", R"("Owner":0,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0)",
                           R"("Owner":0,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":1)"),
                   R"("Owner":1,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":0)",
                   R"("Owner":1,"InJail":0,"Money":1000,"WasInJail":0,"ChanceCard":1)")},
        {"log data missing", "LogData", std::nullopt},
        {"log data cut off", "LogData", cut("LogData", 5)},
        {"log line not a text", "LogData", R"({"LogData":[{"Log":3},]})"},
        {"log line without its text", "LogData", R"({"LogData":[{},]})"},
        {"knock-out of a seat still playing", "KOData", R"({"KOData":[{"Seat":1,},]})"},
        {"knock-out seat not in the match", "KOData", R"({"KOData":[{"Seat":5,},]})"},
        {"knock-out seat twice", "KOData", R"({"KOData":[{"Seat":2,},{"Seat":2,},]})"},
        {"knock-out data cut off", "KOData", cut("KOData", 2)},
        {"knock-out data not a list", "KOData", R"({"KOData":3})"},
    };
    // A case that replaces nothing would test nothing.
    for (const Case& c : cases)
    {
        // Compares each changed text with the intact one; cases that delete the key have no text
        // and are passed over.
        if (c.text && good.at(c.key) == *c.text)
        {
            ADD_FAILURE() << c.what << " leaves the save as it is";
        }
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A match of the save's seat count, continued once its board is set up.
        Session s(1, 3, 3, false);
        GameManager& game = *s.game;
        // Written after the session is made, because launching a new match clears an older save.
        // In the other order there would be nothing left to refuse.
        WriteSave(good);
        if (c.text)
        {
            ASSERT_TRUE(engine::Prefs::SetString(c.key, *c.text));
        }
        else
        {
            ASSERT_TRUE(engine::Prefs::DeleteKey(c.key));
        }
        // Set by hand because this session was launched as a new match; the launch would otherwise
        // have set it for a continued one.
        game.mIsContinuingGame = true;
        // Taken after the save is in place and just before OnContinue, so any difference
        // afterwards comes from the refused restore. A reader that fills seats while it is still
        // checking would fail here.
        const Snapshot fresh = Take(game);
        game.OnContinue();
        EXPECT_EQ(Take(game), fresh) << "a refused save changes nothing";
        EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 0);
        EXPECT_FALSE(game.mIsContinuingGame);
        EXPECT_TRUE(game.mShowToastObject->ActiveSelf());
        EXPECT_EQ(game.mToastText->Text(), "The saved game could not be loaded. A new game has started.");
        // The message has to be gone after 2.1 seconds without the person doing anything.
        s.driver.StepSeconds(2.1);
        EXPECT_FALSE(game.mShowToastObject->ActiveSelf());
        ExpectDecksWhole(*s.scene.cards);
    }
}

// Through the launch: the refused save leaves a new match whose first turn is not saved.
TEST_F(SaveGame, ContinuingARefusedSaveStartsANewMatch)
{
    {
        Match m(3, MatchMode::Singleplayer);
        ASSERT_TRUE(m.ok);
        m.Give(1, 1);
        m.game->LogEvent(LogType::Roll, Owner::Player2, "", 7);
        m.game->OnSave();
    }
    // Only the tile text is cut short; the seat count and the marker stay readable, so the launch
    // still sees a save and tries to continue it.
    ASSERT_TRUE(engine::Prefs::SetString("TileData", R"({"TileData":[{"Tile":0,"Owned":6,]})"));
    Session s(1, 0, 3, true);
    GameManager& game = *s.game;
    // The seat count still comes from the save, since the session was given 0. The new match has
    // as many seats as the refused one.
    EXPECT_EQ(game.mPlayerCount, 3);
    EXPECT_EQ(game.mPlayers[1].GetOwnedCards(), 0);
    EXPECT_TRUE(game.mLogLines.empty());
    EXPECT_EQ(engine::Prefs::GetInt("GameSaved"), 0);
    EXPECT_TRUE(game.mShowToastObject->ActiveSelf());
    EXPECT_EQ(game.mActiveID, 0);
    // The person can play on at once: it is seat 0's turn, and the roll button accepts taps.
    EXPECT_TRUE(Offered(s.driver, H("RollButton")));
}

// The knock-out order is the one text that may be missing. It is refused only when it is there and
// wrong, unlike the tile, pawn and log texts, whose absence refuses the save.
TEST_F(SaveGame, ASaveWithoutAKnockOutOrderStartsWithAnEmptyOne)
{
    {
        Match m(3, MatchMode::Singleplayer);
        ASSERT_TRUE(m.ok);
        m.Seat(2).mIsBankrupt = true;
        m.game->mKOOrder = {2};
        m.game->OnSave();
    }
    ASSERT_TRUE(engine::Prefs::DeleteKey("KOData"));
    Session s(1, 0, 3, true);
    // The bankrupt seat shows that the save was really restored, since a new match would have it
    // playing. The order stays empty and is not rebuilt from the flags.
    EXPECT_TRUE(s.game->mPlayers[2].mIsBankrupt);
    EXPECT_TRUE(s.game->isNotFirstTurn);
    EXPECT_TRUE(s.game->mKOOrder.empty());
    EXPECT_FALSE(s.game->mShowToastObject->ActiveSelf());
}

// Without a readable seat count there is nothing to continue.
TEST_F(SaveGame, SavedPlayerCountReadsOnlyAMarkedReadableSave)
{
    // Counts of 3 and 6 are accepted, while 1 and 7 give 0. A number written as text, a cut-off
    // text and plain nonsense also count as no save.
    const std::vector<std::pair<std::string, int>> cases = {
        {R"({"Save":[{"PlayerCount":3,]})", 3},
        {R"({"Save":[{"PlayerCount":6,]})", 6},
        {R"({"Save":[{"PlayerCount":1,]})", 0},
        {R"({"Save":[{"PlayerCount":7,]})", 0},
        {R"({"Save":[{"PlayerCount":"3",]})", 0},
        {R"({"Save":[)", 0},
        {"", 0},
        {"garbage", 0},
    };
    for (const auto& [text, count] : cases)
    {
        ASSERT_TRUE(engine::Prefs::SetString("SaveString", text));
        ASSERT_TRUE(engine::Prefs::SetInt("GameSaved", 1));
        EXPECT_EQ(GameManager::SavedPlayerCount(), count) << text;
        // The same text is read again without the marker. Even a well-formed count must then give
        // 0, so the marker alone can switch a save off.
        ASSERT_TRUE(engine::Prefs::SetInt("GameSaved", 0));
        EXPECT_EQ(GameManager::SavedPlayerCount(), 0) << text;
    }
}

} // namespace
} // namespace game_test
