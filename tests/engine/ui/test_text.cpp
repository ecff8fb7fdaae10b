// The label markup, text measurement, wrapping, auto-size and overflow.
#include "UiFixture.h"

#include <cmath>

using namespace engine;
using namespace uitest;

namespace
{

struct PlainCase
{
    const char* markup;
    const char* plain;
};

class TextTest : public UiTest
{
  protected:
    Label* MakeLabel(Vector2 size, const std::string& text, float fontSize = 10.0f)
    {
        Object* canvas = MakeCanvas();
        Object* o = MakeRect("Label", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size});
        auto* label = o->AddComponent<Label>();
        label->SetFontSize(fontSize);
        label->SetText(text);
        return label;
    }
    static std::vector<std::string> Lines(const TextLayout& layout)
    {
        std::vector<std::string> out;
        for (const TextLine& line : layout.lines)
        {
            std::string s;
            for (const TextLayoutRun& r : line.runs)
            {
                s += r.IsSprite() ? "[sprite]" : r.text;
            }
            out.push_back(s);
        }
        return out;
    }
};

} // namespace

// Catches tags shown to the player, markup-looking text swallowed, or unclosed tags dropping text.
TEST_F(TextTest, PlainTextRemovesRecognisedTagsOnly)
{
    const PlainCase cases[] = {
        {"<b>Ann had to advance to GO.", "Ann had to advance to GO."}, // never closed
        {"<size=20>Bid round ends in </size>5", "Bid round ends in 5"},
        {"<color=#FF8800>x</color> <COLOR=red>y</color>", "x y"},
        {"<size=100><sprite=7>", ""},
        {"a < b and c > d", "a < b and c > d"},
        {"<u>under</u> <color=nocolour>z</color>", "<u>under</u> <color=nocolour>z"}, // close is stray
        {"stray</b></i></size></color> end", "stray end"},
        {"one<br>two", "one\ntwo"},
        {"<noparse><b>kept</b></noparse>", "<b>kept</b>"},
        {"<i><b>both</b></i>", "both"},
    };
    for (const PlainCase& c : cases)
    {
        EXPECT_EQ(RichText::PlainText(c.markup), c.plain) << c.markup;
    }
}

// Catches numbers in tags that no index or size can hold (seat names typed by other players reach
// the markup) turning into undefined conversions or endless layouts: such a tag is shown as written.
TEST_F(TextTest, TagsWithNumbersOutOfRangeAreShownAsWritten)
{
    const char* const cases[] = {
        "<sprite=1e10>", "<sprite=111111111110>", "<sprite=nan>",
        "<sprite=inf>",  "<sprite index=1e20>",   "<sprite=2147483648>",
        "<size=inf>",    "<size=+inf>",           "<size=nan%>",
    };
    for (const char* markup : cases)
    {
        EXPECT_EQ(RichText::PlainText(markup), markup);
        Label* label = MakeLabel({120, 40}, std::string("Ann ") + markup + " x");
        const TextLayout& layout = label->Layout();
        EXPECT_TRUE(std::isfinite(layout.width) && std::isfinite(layout.height)) << markup;
        EXPECT_TRUE(std::isfinite(label->PreferredWidth())) << markup;
    }
    const std::vector<TextRun> largest = RichText::Parse("<sprite=2147483520>");
    ASSERT_EQ(largest.size(), 1u);
    EXPECT_EQ(largest[0].spriteIndex, 2147483520);
}

// Catches styles leaking past their closing tag, or size and colour values misread.
TEST_F(TextTest, RunsCarryTheirStyles)
{
    const std::vector<TextRun> runs = RichText::Parse(
        "a<b>b<i>c</b>d</i><color=#00FF0080>e</color><size=150%>f</size><size=+4>g<sprite name=\"coin\">");
    ASSERT_EQ(runs.size(), 8u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_TRUE(runs[1].bold && !runs[1].italic);
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_TRUE(!runs[3].bold && runs[3].italic);
    EXPECT_TRUE(runs[4].hasColor);
    EXPECT_EQ(runs[4].color, Color::FromBytes(0, 255, 0, 128));
    EXPECT_FLOAT_EQ(runs[5].size.Resolve(20), 30.0f);
    EXPECT_FLOAT_EQ(runs[6].size.Resolve(20), 24.0f);
    EXPECT_EQ(runs[7].spriteName, "coin");
    EXPECT_FLOAT_EQ(runs[7].size.Resolve(20), 24.0f);

    const std::vector<TextRun> sprite = RichText::Parse("<size=100><sprite=7>");
    ASSERT_EQ(sprite.size(), 1u);
    EXPECT_EQ(sprite[0].spriteIndex, 7);
    EXPECT_FLOAT_EQ(sprite[0].size.Resolve(36), 100.0f);

    Color c;
    EXPECT_TRUE(RichText::ParseColor("#abc", c));
    EXPECT_EQ(c, Color::FromBytes(0xAA, 0xBB, 0xCC));
    EXPECT_FALSE(RichText::ParseColor("#12345", c));
}

// Catches text between tags split into several runs of one style, or characters lost or
// doubled at a bracket that starts no tag.
TEST_F(TextTest, PlainStretchesBetweenTagsFormOneRun)
{
    struct RunCase
    {
        const char* markup;
        std::vector<std::string> texts;
        std::vector<bool> bold;
    };
    const RunCase cases[] = {
        {"", {}, {}},
        {"Ann rolled a 7.", {"Ann rolled a 7."}, {false}},
        {"a < b<x>c", {"a < b<x>c"}, {false}},
        {"ab<b>cd</b>ef<", {"ab", "cd", "ef<"}, {false, true, false}},
        {"<b>x</b><b>y</b>", {"xy"}, {true}},
        {"<noparse><b>k</b></noparse>z", {"<b>k</b>z"}, {false}},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.markup);
        const std::vector<TextRun> runs = RichText::Parse(c.markup);
        ASSERT_EQ(runs.size(), c.texts.size());
        std::string plain;
        for (std::size_t i = 0; i < runs.size(); ++i)
        {
            EXPECT_EQ(runs[i].text, c.texts[i]);
            EXPECT_EQ(runs[i].bold, c.bold[i]);
            plain += runs[i].text;
        }
        EXPECT_EQ(RichText::PlainText(c.markup), plain);
    }
}

// Catches wrapping that splits inside words needlessly, keeps blanks at line ends, or loses words.
TEST_F(TextTest, LabelWrapsAtBlanksAndBreaksOverlongWords)
{
    // 5 units a character at size 10; lines of 12.
    Label* label = MakeLabel({60, 100}, "one two three abcdefghijklmno");
    const TextLayout& layout = label->Layout();
    EXPECT_EQ(Lines(layout), (std::vector<std::string>{"one two", "three", "abcdefghijkl", "mno"}));
    EXPECT_FLOAT_EQ(layout.lines[0].width, 35.0f);
    EXPECT_FLOAT_EQ(layout.height, 48.0f);
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 29 * 5.0f);

    label->SetAlignment(Alignment::MiddleCenter);
    const TextLayout& centred = label->Layout();
    EXPECT_FLOAT_EQ(centred.lines[1].x, (60 - 25) * 0.5f);
    EXPECT_FLOAT_EQ(centred.lines[0].y, (100 - 48) * 0.5f);

    label->SetWordWrap(false);
    EXPECT_EQ(label->Layout().lines.size(), 1u);
}

// Catches auto-size that picks a size that does not fit, or ignores its bounds.
TEST_F(TextTest, AutoSizePicksTheLargestSizeThatFits)
{
    Label* label = MakeLabel({100, 30}, "abcdefghij");
    label->SetWordWrap(false);
    label->SetAutoSize(true, 4, 40);
    // Ten characters at 0.5 each: width fits up to 20; height 1.2 per size fits up to 25.
    EXPECT_FLOAT_EQ(label->DisplayFontSize(), 20.0f);
    label->SetText("ab");
    EXPECT_FLOAT_EQ(label->DisplayFontSize(), 25.0f);
    label->SetAutoSize(true, 4, 12);
    EXPECT_FLOAT_EQ(label->DisplayFontSize(), 12.0f);
    label->SetText(std::string(500, 'x'));
    EXPECT_FLOAT_EQ(label->DisplayFontSize(), 4.0f); // nothing fits: the minimum
}

// Catches overflow modes that draw past the rectangle or cut without showing it.
TEST_F(TextTest, OverflowTruncatesOrEllipsises)
{
    Label* label = MakeLabel({40, 30}, "aaaa bbbb cccc dddd"); // 8 characters a line, 2 lines
    EXPECT_EQ(label->Layout().lines.size(), 4u);               // overflow: all lines
    label->SetOverflow(TextOverflow::Truncate);
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"aaaa", "bbbb"}));
    EXPECT_TRUE(label->Layout().truncated);
    label->SetOverflow(TextOverflow::Ellipsis);
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"aaaa", "bbbb..."}));
    label->SetWordWrap(false);
    label->SetText("abcdefghijklmnop");
    EXPECT_EQ(Lines(label->Layout()), (std::vector<std::string>{"abcde..."}));
    EXPECT_LE(label->Layout().lines[0].width, 40.0f);
}

// Catches layout that keeps measuring with the headless advance after the window swaps fonts in.
TEST_F(TextTest, MeasureHookReplacesTheHeadlessAdvance)
{
    Label* label = MakeLabel({1000, 100}, "<b>ab</b>cd");
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 20.0f);
    TextMeasure::SetHooks(
        [](std::string_view text, const TextStyle& style)
        { return static_cast<float>(text.size()) * style.size * (style.bold ? 2.0f : 1.0f); },
        [](float size) { return size * 2.0f; });
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 2 * 20.0f + 2 * 10.0f);
    EXPECT_FLOAT_EQ(label->Layout().height, 20.0f);
    TextMeasure::SetHooks({}, {});
    EXPECT_FLOAT_EQ(label->PreferredWidth(), 20.0f);
}
