// Text metrics the window installs, glyph sprites, and the hooks it gives back on close.
#include "window/WindowFixture.h"

#include "engine/sdl/TextEngine.h"

using namespace windowtest;
using engine::TextMeasure;
using engine::TextStyle;

// The widths are compared with each other and not with fixed numbers, so the checks don't depend
// on the exact metrics of the font in use.
TEST_F(WindowTest, MeasureGrowsWithTextAndScalesLinearly)
{
    Open();
    const TextStyle small{20.0f, false, false};
    const TextStyle large{40.0f, false, false};
    const TextStyle bold{20.0f, true, false};
    EXPECT_GT(TextMeasure::Width("a", small), 0.0f);
    EXPECT_GT(TextMeasure::Width("ab", small), TextMeasure::Width("a", small));
    EXPECT_GT(TextMeasure::Width("abc", small), TextMeasure::Width("ab", small));
    // Real metrics: a narrow letter is narrower than a wide one.
    EXPECT_LT(TextMeasure::Width("iii", small), TextMeasure::Width("WWW", small));
    EXPECT_GT(TextMeasure::Width("board", bold), TextMeasure::Width("board", small));
    // The last string is three letters in five bytes: each accented letter is a two-byte UTF-8
    // sequence, so text outside ASCII must scale too.
    for (const char* text : {"a", "board", "Hello, board!", "\xC3\xA9t\xC3\xA9"})
    {
        // Size 40 is twice size 20, so the width must double as well. Metrics rounded to whole
        // pixels at each size would miss the tolerance of a thousandth.
        EXPECT_NEAR(TextMeasure::Width(text, large), 2.0f * TextMeasure::Width(text, small), 1e-3f) << text;
    }
    EXPECT_NEAR(TextMeasure::LineHeight(40.0f), 2.0f * TextMeasure::LineHeight(20.0f), 1e-3f);
    EXPECT_GT(TextMeasure::LineHeight(20.0f), 20.0f);

    engine::Vector2 size;
    EXPECT_TRUE(engine::Image::SpriteSize("coin", size));
    EXPECT_EQ(size, (engine::Vector2{20, 10}));
}

// The readings taken before Open are the baseline, so they must come first. Closing the window has
// to bring back exactly these values, hence the plain equality below and no tolerance.
TEST_F(WindowTest, HooksAreRestoredOnClose)
{
    const TextStyle style{20.0f, false, false};
    const float headless = TextMeasure::Width("abc", style);
    const float headlessLine = TextMeasure::LineHeight(20.0f);
    const auto before = TextMeasure::Version();
    Open();
    // The version has to move when the metrics are swapped, as the same text and style now give
    // another width.
    EXPECT_NE(TextMeasure::Version(), before);
    EXPECT_NE(TextMeasure::Width("abc", style), headless);
    window.reset();
    EXPECT_EQ(TextMeasure::Width("abc", style), headless);
    EXPECT_EQ(TextMeasure::LineHeight(20.0f), headlessLine);
    engine::Vector2 size;
    // With the window gone, nothing answers for sprite sizes any more, so the lookup reports
    // failure.
    EXPECT_FALSE(engine::Image::SpriteSize("coin", size));
}

// The layout in reference units does not depend on how many pixels the window has.
TEST_F(WindowTest, LayoutIsTheSameAtEverySize)
{
    // Each call opens a window of its own and returns the width of every laid-out line. The canvas
    // is destroyed and one more step is run while the window is still open, so the next call
    // starts with a fresh scene.
    auto layoutAt = [&](int width, int height)
    {
        engine::sdl::WindowOptions o = Options();
        o.width = width;
        o.height = height;
        Open(o);
        engine::Object* canvas = uitest::MakeCanvas();
        // Both window sizes have the shape of this reference: 270x480 gives a scale of 1 and
        // 540x960 a scale of 2 on both axes.
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({270.0f, 480.0f});
        auto* label = uitest::MakeAt("Text", canvas, {10, 10, 150, 200})->AddComponent<engine::Label>();
        label->SetFontSize(18.0f);
        label->SetText("A long line of text that wraps <b>somewhere</b> in the middle of the box");
        rt.Step(1);
        std::vector<float> widths;
        for (const engine::TextLine& line : label->Layout().lines)
        {
            widths.push_back(line.width);
        }
        engine::Object::Destroy(canvas);
        rt.Step(1);
        window.reset();
        return widths;
    };
    const std::vector<float> small = layoutAt(270, 480);
    const std::vector<float> large = layoutAt(540, 960);
    // More than one line proves that the text wrapped; a single line would say nothing about where
    // it breaks. The equal counts checked next keep the indexing in the loop within both lists.
    ASSERT_GT(small.size(), 1u);
    ASSERT_EQ(small.size(), large.size());
    for (std::size_t i = 0; i < small.size(); ++i)
    {
        EXPECT_FLOAT_EQ(small[i], large[i]) << "line " << i;
    }
}

TEST_F(WindowTest, GlyphSpriteIsOneEmHighAndAsWideAsItsAspect)
{
    Open();
    const char* sign = "\xC2\xA4"; // U+00A4
    const TextStyle style{10.0f, false, false};
    const float plainSign = TextMeasure::Width(sign, style);
    window->SetGlyphSprite(U'\u00A4', "coin");
    // The sprite is 20 by 10, so its aspect is 2; one em at font size 10 is 10 high, and 10 * 2
    // gives 20.
    EXPECT_FLOAT_EQ(TextMeasure::Width(sign, style), 20.0f);
    // The literal is split before the b because a hex escape takes every hex digit that follows:
    // unsplit, the b would be read as part of the last escape.
    EXPECT_NEAR(TextMeasure::Width("a\xC2\xA4"
                                   "b",
                                   style),
                TextMeasure::Width("a", style) + 20.0f + TextMeasure::Width("b", style), 1e-3f);

    // Drawn as the sprite: its yellow shows inside the label.
    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Back", canvas, {0, 0, 270, 480}), engine::Color::Black());
    auto* label = uitest::MakeAt("Price", canvas, {20, 20, 200, 60})->AddComponent<engine::Label>();
    label->SetFontSize(40.0f);
    label->SetText(sign);
    rt.Step(1);
    const Picture p = Shot();
    EXPECT_GT(p.CountNot({0, 0, 0}, 20, 20, 80, 60), 400);
    EXPECT_TRUE(Near(p.At(40, 50), {255, 204, 0}));

    window->SetGlyphSprite(U'\u00A4', "");
    // The width measured before the sprite was set is expected again, so the change leaves nothing
    // behind.
    EXPECT_FLOAT_EQ(TextMeasure::Width(sign, style), plainSign);
}

// Without a display the window says what to do instead of crashing.
TEST(WindowOpenTest, NoDisplayGivesAClearMessage)
{
    // The flag tells a variable that was unset from one that was set but empty; the value alone is
    // the same for both.
    struct Saved
    {
        const char* name;
        std::string value;
        bool had;
    };
    std::vector<Saved> saved;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    {
        const char* v = std::getenv(name);
        saved.push_back({name, v != nullptr ? v : "", v != nullptr});
        unsetenv(name);
    }
    std::string error;
    engine::sdl::WindowOptions o;
    o.hidden = true;
    auto window = engine::sdl::Window::Open(o, error);
    const bool opened = window != nullptr;
    window.reset();
    // The environment is put back before any check or skip, since both can leave the test early
    // and later tests need these variables.
    for (const Saved& s : saved)
    {
        if (s.had)
        {
            setenv(s.name, s.value.c_str(), 1);
        }
    }
    if (opened)
    {
        GTEST_SKIP() << "SDL found a video driver that shows windows without a display";
    }
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(error.rfind("cannot open a window: ", 0), 0u) << error;
    EXPECT_NE(error.find("DISPLAY"), std::string::npos) << error;
    EXPECT_NE(error.find("landvell-sim"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

TEST_F(WindowTest, InlineSpriteRunIsDrawn)
{
    Open();
    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Back", canvas, {0, 0, 270, 480}), engine::Color::Black());
    auto* label = uitest::MakeAt("Line", canvas, {20, 20, 230, 60})->AddComponent<engine::Label>();
    label->SetFontSize(40.0f);
    label->SetText("<sprite name=\"coin\">");
    rt.Step(1);
    const Picture p = Shot();
    // One line height tall and twice as wide, from the start of its run.
    const float h = TextMeasure::LineHeight(40.0f);
    // The label covers y from 20 to 80. The sample is half a line above its lower edge: a line
    // height of 50, for example, gives 80 - 25 = 55.
    const int midY = static_cast<int>(80.0f - h * 0.5f);
    EXPECT_TRUE(Near(p.At(40, midY), {255, 204, 0})) << "line height " << h;
}
