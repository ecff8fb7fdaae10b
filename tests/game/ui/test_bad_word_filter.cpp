// The player-name filter: whole words, case ignored, rows in list order, and masking.
#include "ui/BadWordFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stdexcept>
#include <string>

namespace
{

// Runs sample names through BadWordFilter's static calls, then tests ProfanityFilter objects built
// from rows given here, and last the built-in list. For each table row ContainsBadWord and
// EvaluateText must give the same verdict, and the masked text must match exactly. The table
// depends on the order of the built-in list, which the last test checks for one pair of rows.
struct NameCase
{
    const char* name;
    const char* text;
    bool bad;
    const char* masked;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NameCase; a failure then prints the row's name.
void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class NameFilterTest : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(NameFilterTest, FindsAndMasksWholeWordsOnly)
{
    const NameCase& c = GetParam();
    EXPECT_EQ(BadWordFilter::ContainsBadWord(c.text), c.bad);
    const auto [bad, masked] = BadWordFilter::EvaluateText(c.text);
    EXPECT_EQ(bad, c.bad);
    EXPECT_EQ(masked, c.masked);
}

// Masking keeps the length in characters: "F u c k" gives seven asterisks, spaces included, and
// "ENCULÉ" gives six although É takes two bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Names, NameFilterTest,
    ::testing::Values(NameCase{"CaseIgnored", "Bob Hell", true, "Bob ****"},
                      NameCase{"InsideAWord", "Shellfish", false, "Shellfish"},
                      NameCase{"AtTheStartOfAWord", "Hello", false, "Hello"},
                      NameCase{"AtTheEndOfAWord", "Classic", false, "Classic"},
                      NameCase{"DigitIsAWordCharacter", "FUCK123", false, "FUCK123"},
                      NameCase{"UnderscoreIsAWordCharacter", "shit_happens", false, "shit_happens"},
                      NameCase{"PunctuationBounds", "(crap)!", true, "(****)!"},
                      NameCase{"SpacedRow", "F u c k", true, "*******"},
                      NameCase{"OneWordRow", "DumbAss", true, "*******"},
                      NameCase{"ShortRowMasksFirst", "dumb ass", true, "dumb ***"},
                      NameCase{"EveryOccurrence", "what the hell, hell", true, "what the ****, ****"},
                      NameCase{"AccentedCapitals", "ENCULÉ", true, "******"},
                      NameCase{"AccentedWordNotSplit", "Hölle", false, "Hölle"},
                      NameCase{"OtherLanguage", "Tu Cazzo", true, "Tu *****"},
                      NameCase{"PhraseRow", "filho da puta", true, "filho da ****"},
                      NameCase{"Clean", "Marit Ilse", false, "Marit Ilse"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return info.param.name; });

TEST(ProfanityFilter, WildcardRowsMatchTheShortestRunWithinWholeWords)
{
    // The star may stand for nothing, so "boo" matches, but the run has to end with the word,
    // which "booom" breaks. The question mark needs exactly one character: "XÄZ" fits and "xz"
    // does not.
    const BadWordFilter::ProfanityFilter filter({"bo*o", "x?z"});
    EXPECT_TRUE(filter.ValidateTextContainsProfanity("a booo b"));
    EXPECT_FALSE(filter.ValidateTextContainsProfanity("booom"));
    EXPECT_TRUE(filter.ValidateTextContainsProfanity("XÄZ"));
    EXPECT_FALSE(filter.ValidateTextContainsProfanity("xz"));
    EXPECT_EQ(filter.CleanTextProfanity("boo and xyz"), "*** and ***");
}

TEST(ProfanityFilter, AnEmptyTextIsRefused)
{
    const BadWordFilter::ProfanityFilter filter({"hell"});
    // The inner catch checks the message and rethrows, because EXPECT_THROW by itself sees just
    // the type.
    EXPECT_THROW(
        {
            try
            {
                filter.ValidateTextContainsProfanity("");
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_STREQ(e.what(), "Text is required");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(filter.CleanTextProfanity(""), std::invalid_argument);
    // The static call answers false for an empty text where the filter object throws.
    EXPECT_FALSE(BadWordFilter::ContainsBadWord(""));
}

TEST(ProfanityFilter, TheBuiltInListIsReadInOrderWithoutCommentsOrBlanks)
{
    const std::vector<std::string> rows = BadWordFilter::GetBlackList();
    ASSERT_FALSE(rows.empty());
    for (const std::string& row : rows)
    {
        EXPECT_FALSE(row.empty());
        EXPECT_NE(row.front(), '#');
        EXPECT_NE(row.back(), ' ');
    }
    const auto ass = std::find(rows.begin(), rows.end(), "ass");
    const auto dumbAss = std::find(rows.begin(), rows.end(), "dumb ass");
    ASSERT_NE(dumbAss, rows.end());
    // A missing "ass" fails here too, since find would return end(), which is not before dumbAss.
    // This order is why "dumb ass" is masked as "dumb ***".
    EXPECT_LT(ass, dumbAss);
}

} // namespace
