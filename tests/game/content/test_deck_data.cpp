/*
 * Loads the game's card decks and boards through their readers and checks that card texts, fixed
 * effects and board names agree. The first tests work on the decks as stored, going by edition
 * number or by a small table of deck families, and use the card id as index into tables of
 * expected amounts. The fixture tests instead start from one valid deck, damage a copy of it and
 * feed the text back to the parser, comparing the exact error. Each damaged copy starts from the
 * same good state, which the fixture proves valid before a test body runs.
 */
#include "engine/Json.h"
#include "engine/Resources.h"
#include "match/DeckData.h"
#include "scene/BoardData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace QBX::Tessera::Landvell;

namespace
{

struct Family
{
    const char* name;
    int skin;  // an edition that plays with this family's decks
    char sign; // the edition's currency sign
    const char* board;
};

// Skins 2 to 4 have no row because they resolve to the same two decks as skin 1, which the first
// test below checks. A row covers a pair of decks, not an edition.
const Family kFamilies[] = {
    {"Provix", 0, '`', "boards/Provix_OriginalBoard"},
    {"Landvell", 1, '$', "boards/Landvell_OriginalBoard"},
    {"Tarskel", 5, '$', "boards/Tarskel_OriginalBoard"},
};

// The money each card's fixed effect names, by card id.
const std::vector<std::set<int>> kChanceAmounts = {
    {200}, {200}, {50}, {40, 115}, {25, 100}, {200}, {100}, {},
    {200}, {15},  {},   {150},     {200},     {150}, {20},  {200},
};
// An empty set is a demand too: the card's text may then hold no number at all. The position in
// the list is the card id, so entries must stay in deck order.
const std::vector<std::set<int>> kChestAmounts = {
    {200}, {10}, {10}, {10}, {200}, {50}, {100}, {50}, {100}, {50}, {25}, {}, {20}, {200}, {}, {100},
};

// The function returns a value, so it can only use EXPECT, as a fatal ASSERT needs a void
// function. After a failed load the caller goes on with an empty deck, and its own check on the
// number of cards has to catch that before any card is indexed.
DeckData LoadOrFail(DeckKind kind, int skin)
{
    const DeckDataResult result = DeckDataReader::Load(kind, skin);
    EXPECT_TRUE(result.Ok()) << result.mError;
    return result.Ok() ? *result.mDeck : DeckData{};
}

// Every number in the text, each of which must be a money amount written with the sign.
std::set<int> Amounts(const std::string& text, char sign, std::string& fault)
{
    // A set drops repeats, so a text naming one amount twice still matches a table entry that
    // lists it once.
    std::set<int> found;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold for bytes outside ASCII.
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
        {
            continue;
        }
        // The test for position 0 comes first so that text[i - 1] is not read before the start.
        // The fault is only written when found, so the caller must pass in an empty string.
        if (i == 0 || text[i - 1] != sign)
        {
            fault = "a number without the currency sign right before it";
        }
        // Collects the whole run of digits. With sign '$', "$40 and $115" gives {40, 115}, while
        // "$1,000" would give {1, 0} and a fault, because the second run follows a comma.
        std::size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
        {
            ++end;
        }
        found.insert(std::stoi(text.substr(i, end - i)));
        // The loop's own ++i then skips the character that ended the number. That loses nothing,
        // since this character is not a digit.
        i = end;
    }
    return found;
}

TEST(ShippedDecks, PassTheReaderForEveryEdition)
{
    struct Case
    {
        int skin;
        const char* chance;
        const char* chest;
    };
    // The edition number alone must select the deck. Editions 1 to 4 share one pair, so a change
    // to those two files reaches four editions.
    const Case cases[] = {
        {0, "decks/Provix_Chance", "decks/Provix_CommunityChest"},
        {1, "decks/Landvell_Chance", "decks/Landvell_CommunityChest"},
        {2, "decks/Landvell_Chance", "decks/Landvell_CommunityChest"},
        {3, "decks/Landvell_Chance", "decks/Landvell_CommunityChest"},
        {4, "decks/Landvell_Chance", "decks/Landvell_CommunityChest"},
        {5, "decks/Tarskel_Chance", "decks/Tarskel_CommunityChest"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.skin);
        EXPECT_EQ(DeckDataReader::ResourceName(DeckKind::Chance, c.skin), c.chance);
        EXPECT_EQ(DeckDataReader::ResourceName(DeckKind::CommunityChest, c.skin), c.chest);
        for (DeckKind kind : {DeckKind::Chance, DeckKind::CommunityChest})
        {
            const DeckData deck = LoadOrFail(kind, c.skin);
            EXPECT_EQ(deck.mKind, kind);
            // Fatal on purpose: the loop below indexes 16 cards, and an empty deck from a failed
            // load must not get that far.
            ASSERT_EQ(deck.mCards.size(), 16u);
            for (int id = 0; id < 16; ++id)
            {
                EXPECT_EQ(deck.mCards[static_cast<std::size_t>(id)].mCardID, id);
            }
        }
    }
    // This overload takes the resource name directly. The error starts with that name, so a failed
    // load can be traced to its file.
    EXPECT_EQ(DeckDataReader::Load("decks/NoSuchDeck", DeckKind::Chance).mError,
              "decks/NoSuchDeck: no such resource");
}

TEST(ShippedDecks, TextsNameTheMoneyOfEachFixedEffect)
{
    for (const Family& family : kFamilies)
    {
        SCOPED_TRACE(family.name);
        for (DeckKind kind : {DeckKind::Chance, DeckKind::CommunityChest})
        {
            const DeckData deck = LoadOrFail(kind, family.skin);
            // Both choices are const vectors, so the reference binds to the table itself and
            // nothing is copied.
            const auto& amounts = kind == DeckKind::Chance ? kChanceAmounts : kChestAmounts;
            ASSERT_EQ(deck.mCards.size(), amounts.size());
            for (const DeckCardData& card : deck.mCards)
            {
                SCOPED_TRACE(card.mDescription);
                std::string fault;
                // Compares whole sets, so a missing amount and an extra one both fail. Chance card
                // 3, for example, must name exactly 40 and 115.
                EXPECT_EQ(Amounts(card.mDescription, family.sign, fault),
                          amounts[static_cast<std::size_t>(card.mCardID)]);
                EXPECT_EQ(fault, "");
                // The card shows the text with a full stop added.
                EXPECT_NE(card.mDescription.back(), '.');
                // Looks for the sign the other families use, which would betray a text carried
                // over without changing its currency. It catches a stray sign even where no number
                // follows it.
                EXPECT_EQ(card.mDescription.find(family.sign == '$' ? '`' : '$'), std::string::npos);
            }
        }
    }
}

TEST(ShippedDecks, MovingCardsNameTheirDestinationOnTheEditionsBoards)
{
    for (const Family& family : kFamilies)
    {
        SCOPED_TRACE(family.name);
        std::vector<const char*> boards = {family.board};
        // In the table above only skin 1 passes this test, so its decks are checked against two
        // boards.
        if (family.skin != 0 && family.skin != 5)
        {
            boards.push_back("boards/8Board"); // shares the names of this family
        }
        for (const char* resource : boards)
        {
            SCOPED_TRACE(resource);
            const BoardDataResult board = BoardDataReader::Load(resource);
            ASSERT_TRUE(board.Ok()) << board.mError;
            for (DeckKind kind : {DeckKind::Chance, DeckKind::CommunityChest})
            {
                const DeckData deck = LoadOrFail(kind, family.skin);
                int moving = 0;
                for (const DeckCardData& card : deck.mCards)
                {
                    // The destination depends on the number of tiles, so one card can lead to
                    // different tile ids on boards of different size. An empty result means the
                    // card has no fixed destination.
                    const std::optional<int> target =
                        DeckDataReader::FixedDestination(kind, card.mCardID, board.mBoard->TileCount());
                    if (!target)
                    {
                        continue;
                    }
                    ++moving;
                    const std::string& place = board.mBoard->mTiles[static_cast<std::size_t>(*target)].mName;
                    EXPECT_NE(card.mDescription.find(place), std::string::npos)
                        << card.mDescription << " does not name " << place;
                }
                // Without this count the test would pass if no card reported a destination, or if
                // the deck had failed to load and the loop never ran.
                EXPECT_EQ(moving, kind == DeckKind::Chance ? 5 : 2);
            }
        }
    }
}

// Holds one valid deck both as text and as a parsed tree. A failed ASSERT in SetUp keeps the test
// body from running, so a later refusal can be put down to the change the test made.
class BrokenDeck : public testing::Test
{
  protected:
    void SetUp() override
    {
        const std::optional<std::string> text = engine::Resources::LoadText("decks/Landvell_CommunityChest");
        ASSERT_TRUE(text.has_value());
        mText = *text;
        const engine::JsonResult parsed = engine::Json::Parse(mText);
        ASSERT_TRUE(parsed.Ok());
        mTree = parsed.Value();
        ASSERT_TRUE(DeckDataReader::Parse(mText, DeckKind::CommunityChest, "decks/Test").Ok());
    }

    // The untouched text, used where the damage must break the JSON syntax itself.
    std::string mText;
    // The parsed form, for damage that leaves valid JSON with the wrong content. Tests edit copies
    // of it.
    engine::JsonValue mTree;
};

TEST_F(BrokenDeck, EachFaultIsRefusedNamingFileAndEntry)
{
    using Tree = engine::JsonValue;
    struct Case
    {
        const char* what;
        std::function<void(Tree&)> breakIt;
        const char* message;
    };
    // Each edit breaks one thing, and the message must name the file label, the card's position
    // where one card is to blame, and the kind of value found.
    const std::vector<Case> cases = {
        {"15 cards", [](Tree& t) { t["CommunityChestCards"].erase(15); },
         "decks/Test: 15 cards, a deck has 16"},
        {"17 cards", [](Tree& t) { t["CommunityChestCards"].push_back(t["CommunityChestCards"][0]); },
         "decks/Test: 17 cards, a deck has 16"},
        {"no cards", [](Tree& t) { t["CommunityChestCards"] = Tree::array(); },
         "decks/Test: 0 cards, a deck has 16"},
        {"non-text description", [](Tree& t) { t["CommunityChestCards"][4]["Description"] = 200; },
         "decks/Test: card 4: Description is a number, not a text"},
        {"description a list",
         [](Tree& t) { t["CommunityChestCards"][9]["Description"] = Tree::array({"a"}); },
         "decks/Test: card 9: Description is a list, not a text"},
        {"missing description", [](Tree& t) { t["CommunityChestCards"][15].erase("Description"); },
         "decks/Test: card 15: Description is missing"},
        {"empty description", [](Tree& t) { t["CommunityChestCards"][0]["Description"] = " "; },
         "decks/Test: card 0: Description is empty"},
        {"card not an object", [](Tree& t) { t["CommunityChestCards"][2] = "Pay a fine"; },
         "decks/Test: card 2: is a text, not an object"},
        {"the other deck's key",
         [](Tree& t)
         {
             // The copy has to come before the erase, or there would be no list left to move to
             // the other key.
             t["ChanceCards"] = t["CommunityChestCards"];
             t.erase("CommunityChestCards");
         },
         "decks/Test: \"CommunityChestCards\" is missing"},
        {"cards not a list", [](Tree& t) { t["CommunityChestCards"] = Tree::object(); },
         "decks/Test: \"CommunityChestCards\" is an object, not a list"},
        {"top level a text", [](Tree& t) { t = "cards"; },
         "decks/Test: the file holds a text, not an object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the faults from adding up.
        Tree tree = mTree;
        c.breakIt(tree);
        // Writing the tree back to text sends the case through the full parser, as a file would
        // be.
        const DeckDataResult result =
            DeckDataReader::Parse(engine::Json::Dump(tree), DeckKind::CommunityChest, "decks/Test");
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.mDeck.has_value());
        EXPECT_EQ(result.mError, c.message);
    }
}

TEST_F(BrokenDeck, OtherKeysOnACardAreIgnored)
{
    engine::JsonValue tree = mTree;
    tree["CommunityChestCards"][3]["Picture"] = "beauty";
    const DeckDataResult result =
        DeckDataReader::Parse(engine::Json::Dump(tree), DeckKind::CommunityChest, "decks/Test");
    ASSERT_TRUE(result.Ok()) << result.mError;
    // The extra key must neither cause an error nor change what is read from the card that carries
    // it.
    EXPECT_EQ(result.mDeck->mCards[3].mDescription,
              mTree["CommunityChestCards"][3]["Description"].get<std::string>());
}

TEST_F(BrokenDeck, TruncatedTextIsRefused)
{
    // Cuts the deck in half, cuts it just before its end, and stops in the middle of a string.
    for (const std::string& text : {mText.substr(0, mText.size() / 2), mText.substr(0, mText.size() - 3),
                                    std::string("{\"CommunityChestCards\":[{\"Description\":\"Pay")})
    {
        SCOPED_TRACE(text.size());
        const DeckDataResult result = DeckDataReader::Parse(text, DeckKind::CommunityChest, "decks/Test");
        EXPECT_FALSE(result.Ok());
        // rfind with start 0 can only match at the beginning, so this is a prefix test. What
        // follows the prefix depends on where the text was cut.
        EXPECT_EQ(result.mError.rfind("decks/Test: not valid JSON: line ", 0), 0u) << result.mError;
    }
}

} // namespace
