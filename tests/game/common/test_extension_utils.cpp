// Text, number, list and random helpers of ExtensionUtils.
#include "common/ExtensionUtils.h"
#include "common/GameTypes.h"
#include "engine/App.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace
{

// Pins down the helpers mostly with tables of inputs and expected results, whose loops print the
// failing input. IntCase is one row of the ordinal table. The random tests depend on call order:
// they seed a stream, call the helper, repeat the same draws on a separate engine::RandomStream
// with the same seed and compare. Two streams are involved: Shuffle draws from the one seeded by
// SeedRng, while RandomItem, GetRandomAndRemove and RandomElement draw from the global
// engine::Random. Adding, dropping or reordering a draw in a helper therefore breaks these tests
// even if the results still look random.
struct IntCase
{
    int number;
    const char* expected;
};

TEST(ExtensionUtilsText, OrdinalSuffixFollowsTheLastTwoDigits)
{
    // The last two digits decide first: 111 and 211 end in 11 and take th, while 101 ends in 01
    // and takes st. Negative numbers take th throughout, even -1 and -21.
    const IntCase cases[] = {
        {0, "0th"},     {1, "1st"},     {2, "2nd"},     {3, "3rd"},     {4, "4th"},
        {10, "10th"},   {11, "11th"},   {12, "12th"},   {13, "13th"},   {14, "14th"},
        {21, "21st"},   {22, "22nd"},   {23, "23rd"},   {101, "101st"}, {102, "102nd"},
        {111, "111th"}, {112, "112th"}, {113, "113th"}, {211, "211th"}, {1001, "1001st"},
        {-1, "-1th"},   {-2, "-2th"},   {-3, "-3th"},   {-11, "-11th"}, {-21, "-21th"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ExtensionUtils::Ordinal(c.number), c.expected) << c.number;
    }
}

TEST(ExtensionUtilsText, TruncateKeepsShortTextsAndCutsByCharacter)
{
    struct Case
    {
        const char* text;
        int maxLength;
        const char* expected;
    };
    // Lengths count characters, not UTF-8 bytes: the last row asks for 2 and keeps five bytes, one
    // for the letter and four for the emoji. Zero and negative lengths give an empty text.
    const Case cases[] = {
        {"abc", 3, "abc"},
        {"abcdef", 2, "ab"},
        {"", 4, ""},
        {"abc", 10, "abc"},
        {"abc", 0, ""},
        {"abc", -5, ""},
        // Six characters of a name, never half a character.
        {"Zoë Müller", 6, "Zoë Mü"},
        {"日本語のなまえ", 3, "日本語"},
        {"a😀b", 2, "a😀"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ExtensionUtils::Truncate(c.text, c.maxLength), c.expected)
            << c.text << " / " << c.maxLength;
    }
}

TEST(ExtensionUtilsText, IsValidUrlWantsAWellFormedAbsoluteUri)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    // Any scheme will do, not just web ones, but it must start with a letter. The rejected rows
    // each break one rule, such as a web address without the two slashes, a port that is not a
    // number, or a percent sign without two hex digits after it.
    const Case cases[] = {
        {"https://example.com/a/b?c=d&e=f#top", true},
        {"http://example.com", true},
        {"http://user:pw@example.com:8080/x", true},
        {"http://[::1]:80/", true},
        {"ftp://files.example.org/pub", true},
        {"mailto:someone@example.com", true},
        {"file:///tmp/picture.png", true},
        {"https://example.com/%E2%82%AC", true},
        {"", false},
        {"example.com/path", false},
        {"/relative/path", false},
        {"www.example.com", false},
        {"1http://example.com", false},
        {"ht tp://example.com", false},
        {"http://exa mple.com", false},
        {"http://", false},
        {"https:example.com", false},
        {"http://example.com:80x/", false},
        {"http://example.com/%zz", false},
        {"http://example.com/%4", false},
        {"http://example.com/a#b#c", false},
        {"http://example.com/<script>", false},
        {"C:\\Users\\pic.png", false},
        {"mailto:", false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(ExtensionUtils::IsValidURL(c.text), c.valid) << c.text;
    }
}

TEST(ExtensionUtilsText, AddSpacesForCamelCaseSplitsBeforeCapitalsNotAfterBlanks)
{
    // Every capital is split off, so XYZ becomes three words, but no blank is added at the very
    // start or where one already stands.
    const std::pair<const char*, const char*> cases[] = {
        {"GameOverScreen", "Game Over Screen"},
        {"XYZ", "X Y Z"},
        {"Hello World", "Hello World"},
        {"A", "A"},
        {"a", "a"},
        {"", ""},
        {"mainMenu", "main Menu"},
    };
    for (const auto& [in, out] : cases)
    {
        EXPECT_EQ(ExtensionUtils::AddSpacesForCamelCase(in), out) << in;
    }
}

TEST(ExtensionUtilsText, RemoveWhitespaceDropsUnicodeSpacesAndKeepsTheRest)
{
    // The literal in the next call is cut after each escape because a \x escape swallows all hex
    // digits that follow: \xA02 would be read as one escape, not as a byte and the digit 2.
    EXPECT_EQ(ExtensionUtils::RemoveWhitespace(" a\tb\nc\r\vd\fe "), "abcde");
    // No-break space, ideographic space, line separator, em space.
    EXPECT_EQ(ExtensionUtils::RemoveWhitespace("1\xC2\xA0"
                                               "2\xE3\x80\x80"
                                               "3\xE2\x80\xA8"
                                               "4\xE2\x80\x83"
                                               "5"),
              "12345");
    // Letters and symbols of several bytes must come through whole; only the blank between them
    // goes.
    EXPECT_EQ(ExtensionUtils::RemoveWhitespace("Zoë 😀"), "Zoë😀");
    EXPECT_EQ(ExtensionUtils::RemoveWhitespace(""), "");
}

TEST(ExtensionUtilsText, ConvertStringArrayToStringEndsEveryElementWithABlank)
{
    // The blank after the last element is part of the result, so callers that join texts this way
    // get a trailing one.
    EXPECT_EQ(ExtensionUtils::ConvertStringArrayToString({"a", "b"}), "a b ");
    EXPECT_EQ(ExtensionUtils::ConvertStringArrayToString({"one"}), "one ");
    EXPECT_EQ(ExtensionUtils::ConvertStringArrayToString({}), "");
}

TEST(ExtensionUtilsText, EnumerationNamesAreTheDeclaredNames)
{
    using namespace GameProvix;
    EXPECT_EQ(ExtensionUtils::convertToString(TileTypes::GotoJail), "GotoJail");
    EXPECT_EQ(ExtensionUtils::convertToString(Group::Utility), "Utility");
    EXPECT_EQ(ExtensionUtils::convertToString(Owner::Banker), "Banker");
    EXPECT_EQ(ExtensionUtils::convertToString(LogType::Chance15), "Chance15");
    EXPECT_EQ(ExtensionUtils::convertToString(LogType::CommunityChest0), "CommunityChest0");
    EXPECT_EQ(ExtensionUtils::convertToString(LogType::TimedOut), "TimedOut");
    // There are two enumerations called GameMode, and the using directive above makes both
    // visible. An unqualified name would be ambiguous, so each is written with its scope.
    EXPECT_EQ(ExtensionUtils::convertToString(::GameMode::Offline), "Offline");
    EXPECT_EQ(ExtensionUtils::convertToString(GameProvix::GameMode::PrivateMultiplayer),
              "PrivateMultiplayer");
    // A value that is no member has no name.
    EXPECT_EQ(ExtensionUtils::convertToString(static_cast<Owner>(7)), "");
    EXPECT_EQ(ExtensionUtils::convertToString(static_cast<LogType>(-1)), "");

    // ParseEnum returns an optional, which compares directly with a plain value; unknown names
    // give an empty one.
    EXPECT_EQ(ExtensionUtils::ParseEnum<Group>("Blue"), Group::Blue);
    EXPECT_EQ(ExtensionUtils::ParseEnum<TileTypes>("Waterworks"), TileTypes::Waterworks);
    EXPECT_FALSE(ExtensionUtils::ParseEnum<Group>("blue").has_value()); // names match exactly
    EXPECT_FALSE(ExtensionUtils::ParseEnum<Group>("").has_value());
    // These two checks pin the declaration: a new LogType member changes the count, and a state
    // added after DeclaredBankruptcy changes the last element.
    EXPECT_EQ(EnumNames::Members<LogType>().size(), 68u);
    EXPECT_EQ(EnumNames::Members<CurrentState>().back(), CurrentState::DeclaredBankruptcy);
}

TEST(ExtensionUtilsNumbers, TruncateDecimalCutsTowardZero)
{
    struct Case
    {
        float value;
        int places;
        float expected;
    };
    // Negative values show the direction: -2.567 to one place is -2.5, where rounding down would
    // give -2.6, and -0.99 to none is 0, not -1.
    const Case cases[] = {
        {3.14159f, 2, 3.14f}, {-2.567f, 1, -2.5f},   {2.999f, 0, 2.0f}, {-0.99f, 0, 0.0f},
        {1.5f, 3, 1.5f},      {123.456f, 1, 123.4f}, {0.0f, 4, 0.0f},
    };
    for (const auto& c : cases)
    {
        // EXPECT_FLOAT_EQ allows a few units of rounding error, needed because a value such as
        // 3.14 has no exact float form. It also treats -0 and 0 as equal.
        EXPECT_FLOAT_EQ(ExtensionUtils::TruncateDecimal(c.value, c.places), c.expected)
            << c.value << " to " << c.places;
    }
}

TEST(ExtensionUtilsText, DateFormatsUseTwelveAndTwentyFourHourClocks)
{
    // These three hours cover the special cases of the 12-hour clock: hour 0 is 12 AM, hour 12 is
    // 12 PM, and hour 23 is 11 PM.
    const engine::DateTime morning{2024, 3, 9, 0, 5, 7};
    const engine::DateTime evening{2024, 12, 31, 23, 59, 1};
    const engine::DateTime noon{2024, 7, 4, 12, 0, 0};
    EXPECT_EQ(ExtensionUtils::ToFormat12h(morning), "2024/03/09, 12:05:07 AM");
    EXPECT_EQ(ExtensionUtils::ToFormat12h(evening), "2024/12/31, 11:59:01 PM");
    EXPECT_EQ(ExtensionUtils::ToFormat12h(noon), "2024/07/04, 12:00:00 PM");
    EXPECT_EQ(ExtensionUtils::ToFormat24h(morning), "2024/03/09, 00:05:07");
    EXPECT_EQ(ExtensionUtils::ToFormat24h(evening), "2024/12/31, 23:59:01");
}

TEST(ExtensionUtilsLists, DistinctByKeepsTheFirstOfEachKeyInOrder)
{
    struct Item
    {
        int key;
        char tag;
    };
    // Key 1 occurs twice with different tags, so the tag shows which of the two was kept: a stays
    // and c goes.
    const std::vector<Item> items{{1, 'a'}, {2, 'b'}, {1, 'c'}, {3, 'd'}};
    const auto kept = ExtensionUtils::DistinctBy(items, [](const Item& i) { return i.key; });
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].tag, 'a');
    EXPECT_EQ(kept[1].tag, 'b');
    EXPECT_EQ(kept[2].tag, 'd');
    EXPECT_TRUE(ExtensionUtils::DistinctBy(std::vector<Item>{}, [](const Item& i) { return i.key; }).empty());
}

TEST(ExtensionUtilsLists, ForEachVisitsEveryPairInOrder)
{
    // std::map iterates in key order, which makes the joined text predictable.
    const std::map<std::string, int> dictionary{{"a", 1}, {"b", 2}, {"c", 3}};
    std::string seen;
    ExtensionUtils::ForEach(dictionary, [&](const std::string& k, int v) { seen += k + std::to_string(v); });
    EXPECT_EQ(seen, "a1b2c3");
}

TEST(ExtensionUtilsRandom, ShuffleIsFisherYatesFromTheBackOnItsOwnSeededStream)
{
    std::vector<int> list(10);
    std::iota(list.begin(), list.end(), 0);
    ExtensionUtils::SeedRng(1234);
    ExtensionUtils::Shuffle(list);

    // The same steps by hand on a stream with the same seed.
    std::vector<int> expected(10);
    std::iota(expected.begin(), expected.end(), 0);
    engine::RandomStream reference(1234);
    // n is the number of items not yet placed. The first pass draws k from 0 to 9, lowers n to 9
    // and swaps slots k and 9, so nine draws settle ten items. The draw comes before the decrement
    // so that k may equal the last slot and an item can stay where it is.
    for (std::size_t n = expected.size(); n > 1;)
    {
        const auto k = static_cast<std::size_t>(reference.Range(0, static_cast<int>(n)));
        --n;
        std::swap(expected[k], expected[n]);
    }
    EXPECT_EQ(list, expected);

    // Sorting must give back 0 to 9, which shows that the shuffle neither lost nor repeated an
    // item.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> identity(10);
    std::iota(identity.begin(), identity.end(), 0);
    EXPECT_EQ(sorted, identity);

    // The global stream is not touched: a shuffle never shifts the dice.
    engine::Random::Seed(77);
    ExtensionUtils::Shuffle(list);
    engine::RandomStream dice(77);
    // The global stream must still be at its first draw after seeding, although a shuffle ran in
    // between.
    EXPECT_EQ(engine::Random::Range(0, 1000000), dice.Range(0, 1000000));
}

TEST(ExtensionUtilsRandom, ShufflingNoneOrOneItemDrawsNothing)
{
    ExtensionUtils::SeedRng(99);
    std::vector<std::string> empty;
    std::vector<std::string> one{"only"};
    ExtensionUtils::Shuffle(empty);
    ExtensionUtils::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<std::string>{"only"});
    engine::RandomStream untouched(99);
    // A single draw by either shuffle would have moved this stream on, and its next bits would
    // differ from the first bits of a fresh one.
    EXPECT_EQ(ExtensionUtils::rng().NextBits(), untouched.NextBits());
}

TEST(ExtensionUtilsRandom, RandomPicksDrawFromTheGlobalStreamAndRefuseEmptyLists)
{
    const std::vector<int> list{10, 20, 30, 40, 50};
    engine::Random::Seed(5);
    engine::RandomStream reference(5);
    // The upper bound of Range is exclusive, so Range(0, 5) covers exactly the positions of a list
    // of five.
    EXPECT_EQ(ExtensionUtils::RandomItem(list), list[static_cast<std::size_t>(reference.Range(0, 5))]);

    std::vector<int> pool = list;
    // The second draw of the reference matches the second draw of the global stream. Both have to
    // stay in step, so this line cannot move above the check before it.
    const auto index = static_cast<std::size_t>(reference.Range(0, 5));
    const int removed = ExtensionUtils::GetRandomAndRemove(pool);
    EXPECT_EQ(removed, list[index]);
    EXPECT_EQ(pool.size(), 4u);
    // A count of zero proves the removal only because the values in the list are all different.
    EXPECT_EQ(std::count(pool.begin(), pool.end(), removed), 0);

    std::vector<int> none;
    // Written as try and catch because EXPECT_THROW checks only the type, and here the message
    // counts as well. The failure line is reached only if nothing was thrown.
    try
    {
        (void)ExtensionUtils::RandomItem(none);
        ADD_FAILURE() << "an empty list was accepted";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try
    {
        (void)ExtensionUtils::GetRandomAndRemove(none);
        ADD_FAILURE() << "an empty list was accepted";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
    engine::RandomStream generator(3);
    EXPECT_THROW((void)ExtensionUtils::RandomElementUsing(none, generator), std::out_of_range);
    EXPECT_THROW((void)ExtensionUtils::RandomElement(none), std::out_of_range);
}

TEST(ExtensionUtilsRandom, RandomElementIsReproducibleUnderASeed)
{
    const std::map<int, char> sequence{{1, 'a'}, {2, 'b'}, {3, 'c'}, {4, 'd'}};
    engine::Random::Seed(2024);
    // The result is a whole key and value pair, so the comparison after reseeding covers both.
    const auto first = ExtensionUtils::RandomElement(sequence);
    engine::Random::Seed(2024);
    EXPECT_EQ(ExtensionUtils::RandomElement(sequence), first);

    engine::RandomStream generator(8);
    engine::RandomStream reference(8);
    const auto picked = ExtensionUtils::RandomElementUsing(sequence, generator);
    // Keys 1 to 4 sit at positions 0 to 3 in map order, so the key is the drawn position plus one:
    // a draw of 2 picks key 3.
    EXPECT_EQ(picked.first, 1 + reference.Range(0, 4));
}

TEST(ExtensionUtilsClipboard, CopyPutsTheTextOnTheClipboard)
{
    // The clipboard is static state of the engine, so it is reset before the copy and again at the
    // end, keeping the text from reaching other tests.
    engine::App::Reset();
    ExtensionUtils::CopyStringToClipboard("PLAYER-42");
    EXPECT_EQ(engine::App::ClipboardText(), "PLAYER-42");
    engine::App::Reset();
}

} // namespace
