// Per-edition styles: the data files and their checks, the styled widgets, the button, the
// animator and the visibility switches.
#include "test_ui_fixture.h"

#include "common/EnumNames.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"
#include "ui/UIFramework.h"
#include "ui/UIStyles.h"

#include "engine/Resources.h"
#include "engine/Tween.h"

#include <gtest/gtest.h>

#include <locale>
#include <ostream>
#include <set>

using namespace QbxUiFramework;
using uitest::Bench;

namespace
{

// Fills entries 0 to editions - 1 with the same values, so a test can pick an edition at or past
// that count and meet a style that has no entry for it.
std::shared_ptr<UIButtonStyle> ButtonStyle(std::size_t editions = 6)
{
    auto style = std::make_shared<UIButtonStyle>();
    // Starts from an empty list, so the loop alone decides which editions have an entry.
    style->styles.clear();
    for (std::size_t i = 0; i < editions; ++i)
    {
        ButtonStyleEntry e;
        e.sprite = "UI_Button";
        e.normalColor = {0.2f, 0.4f, 0.6f, 1.0f};
        e.disabledColor = {0.5f, 0.5f, 0.5f, 1.0f};
        e.pressedColor = {0.1f, 0.1f, 0.1f, 1.0f};
        e.buttonHeight = 100;
        e.verticalPivot = 0.5f;
        e.buttonTapAudioClip = AudioClips::CoinTick;
        style->Set(i, e);
    }
    return style;
}

// Fields set before the created hook, as a scene file sets them.
struct StyledButton : UIButton
{
    explicit StyledButton(std::shared_ptr<const UIButtonStyle> s)
    {
        style = StyleRef<UIButtonStyle>(std::move(s));
    }
};

// A button with a background image, a caption and an icon, run in the given edition with a style
// of the given number of entries. The image and both children are made before the button
// component, so they are already there when its created hook runs.
struct ButtonScene : Bench
{
    explicit ButtonScene(int edition = 0, std::size_t entries = 6) : Bench(edition)
    {
        object = Widget("Button");
        image = object->AddComponent<engine::Image>();
        caption = engine::Object::Create("Caption", object)->AddComponent<engine::Label>();
        icon = engine::Object::Create("Icon", object)->AddComponent<engine::Image>();
        button = object->AddComponent<StyledButton>(ButtonStyle(entries));
        clicks = 0;
        // The listener captures this, so the scene must stay where it was built; the tests use it
        // as a local and never copy or move it.
        button->onButtonPressAction.AddListener([this] { ++clicks; });
        engine::Object::Create("SoundManager")->AddComponent<SoundManager>();
        rt.StepSeconds(1.0); // past the appear animation
        // Drops whatever was played while the scene was being set up, so a test counts just the
        // sounds of its own taps, down to an expected zero.
        audio->ClearPlayed();
    }
    engine::Object* object = nullptr;
    engine::Image* image = nullptr;
    engine::Label* caption = nullptr;
    engine::Image* icon = nullptr;
    UIButton* button = nullptr;
    int clicks = 0;
};

} // namespace

// Runs on the real data files under the resource root, not on made-up text, so a style added for
// one edition and forgotten in another fails here with its name and the edition.
TEST(StyleFilesTest, EveryEditionsFileReadsCleanAndDefinesTheSameStyles)
{
    std::vector<std::string> problems;
    const UIStyleLibrary library = UIStyleLibrary::LoadFrom(*engine::Resources::Root() / "styles", problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    // Without this check a folder with no button styles would pass, since the loop below would
    // have nothing to visit.
    ASSERT_FALSE(library.buttonStyles.empty());
    // The lambda is generic because the groups hold different style types. An ASSERT inside it
    // returns from the lambda alone, so the remaining groups are still checked after a failure.
    auto complete = [](const auto& group)
    {
        for (const auto& [name, style] : group)
        {
            // Has to be an ASSERT: the loop below indexes entries 0 to 5, which would run past the
            // end of a shorter list.
            ASSERT_EQ(style->styles.size(), 6u) << name;
            for (std::size_t e = 0; e < 6; ++e)
            {
                EXPECT_TRUE(style->styles[e].has_value()) << name << " edition " << e;
            }
        }
    };
    complete(library.buttonStyles);
    complete(library.imageStyles);
    complete(library.textStyles);
    complete(library.textDataStyles);
    complete(library.transformStyles);
}

// One file name and text that must yield exactly one problem. The faulty entry is called Bad; a
// case may add a sound neighbour called Good.
struct BadStyleCase
{
    const char* name;
    const char* file;
    const char* text;
    const char* expected; // the start of the one problem
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const BadStyleCase& c, std::ostream* os)
{
    *os << c.name;
}

// Carries no state; it exists to bind the parameter type to TEST_P.
class BadStyleTest : public ::testing::TestWithParam<BadStyleCase>
{
};

TEST_P(BadStyleTest, TheProblemNamesTheFileAndTheKeyAndTheEntryIsLeftOut)
{
    const BadStyleCase& c = GetParam();
    UIStyleLibrary library;
    std::vector<std::string> problems;
    library.AddFile(c.file, c.text, problems);
    // The exact count also catches a reader that reports the same fault twice. The message picks
    // its text by hand because back() on an empty list is undefined.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? std::string("none") : problems.back());
    // rfind with position 0 can match at the very start or not at all, so this is a starts-with
    // test. The expected text mostly ends after the key, which leaves the rest of the wording free
    // to change.
    EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    // The name is looked up in the three groups the cases put it in. Cases with no Bad entry, such
    // as the wrong file names, pass these lookups without effort and rest on the problem text.
    EXPECT_EQ(library.Find<UIButtonStyle>("Bad"), nullptr);
    EXPECT_EQ(library.Find<UITextStyle>("Bad"), nullptr);
    EXPECT_EQ(library.Find<UITransformStyle>("Bad"), nullptr);
    // The good neighbour in the same file is kept.
    if (std::string(c.text).find("\"Good\"") != std::string::npos)
    {
        // Good is looked up as a button style, so a new case that uses the name must place it
        // under buttonStyles.
        EXPECT_NE(library.Find<UIButtonStyle>("Good"), nullptr);
    }
}

// The digit in a file name is its edition, 0 to 5. The last two cases hold a valid empty object,
// so the name is the one thing wrong with them. Broken JSON is reported by line, as no key can be
// named yet. The case names become test names and therefore must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Styles, BadStyleTest,
    ::testing::Values(
        BadStyleCase{"ColourOutOfRange", "UIStyles_2_X.json",
                     R"({"buttonStyles": {"Bad": {"normalColor": [1, 2, 0, 1]}, "Good": {}}})",
                     "UIStyles_2_X.json: buttonStyles.Bad.normalColor: "},
        BadStyleCase{"ColourOfTwoParts", "UIStyles_0_X.json",
                     R"({"buttonStyles": {"Bad": {"pressedColor": [1, 0]}}})",
                     "UIStyles_0_X.json: buttonStyles.Bad.pressedColor: "},
        BadStyleCase{"NegativeHeight", "UIStyles_1_X.json",
                     R"({"buttonStyles": {"Bad": {"buttonHeight": -3}, "Good": {"buttonHeight": 3}}})",
                     "UIStyles_1_X.json: buttonStyles.Bad.buttonHeight: "},
        BadStyleCase{"UnknownSound", "UIStyles_1_X.json",
                     R"({"buttonStyles": {"Bad": {"buttonTapAudioClip": "Boom"}}})",
                     "UIStyles_1_X.json: buttonStyles.Bad.buttonTapAudioClip: "},
        BadStyleCase{"UnknownField", "UIStyles_1_X.json",
                     R"({"buttonStyles": {"Bad": {"colour": [1, 1, 1]}}})",
                     "UIStyles_1_X.json: buttonStyles.Bad.colour: unknown field"},
        BadStyleCase{"FontSizeBelowOne", "UIStyles_3_X.json", R"({"textStyles": {"Bad": {"fontSize": 0.5}}})",
                     "UIStyles_3_X.json: textStyles.Bad.fontSize: "},
        BadStyleCase{"FontStyleUnknown", "UIStyles_3_X.json",
                     R"({"textStyles": {"Bad": {"fontStyle": ["Heavy"]}}})",
                     "UIStyles_3_X.json: textStyles.Bad.fontStyle: "},
        BadStyleCase{"TransformTextWithAComma", "UIStyles_4_X.json",
                     R"({"transformStyles": {"Bad": {"transformJson": "[{\"pivot\": \"(0,5; 0,5)\"}]"}}})",
                     "UIStyles_4_X.json: transformStyles.Bad.transformJson: "},
        BadStyleCase{"TransformNotJson", "UIStyles_4_X.json",
                     R"({"transformStyles": {"Bad": {"transformJson": "pivot=1"}}})",
                     "UIStyles_4_X.json: transformStyles.Bad.transformJson: "},
        BadStyleCase{"UnknownGroup", "UIStyles_5_X.json", R"({"labelStyles": {}})",
                     "UIStyles_5_X.json: labelStyles: unknown style group"},
        BadStyleCase{"BrokenJson", "UIStyles_5_X.json", R"({"buttonStyles": {)", "UIStyles_5_X.json: line 1"},
        BadStyleCase{"EditionOutOfRange", "UIStyles_6_X.json", R"({})",
                     "UIStyles_6_X.json: the name must be"},
        BadStyleCase{"NameWithoutEdition", "Styles.json", R"({})", "Styles.json: the name must be"}),
    [](const ::testing::TestParamInfo<BadStyleCase>& info) { return std::string(info.param.name); });

TEST(StyleTest, AnEditionPastTheEntriesHasNoStyleAndTheButtonKeepsItsSceneLook)
{
    // The style holds entries 0, 1 and 2 while the scene runs in edition 3, the first index past
    // the end.
    ButtonScene s(3, 3);
    EXPECT_EQ(s.button->style.Get()->currentStyle(), nullptr);
    EXPECT_EQ(s.image->Sprite(), "");
    EXPECT_EQ(s.image->GetColor(), engine::Color::White());
    // The style's entries ask for a height of 100, so 120 shows that the widget's own height was
    // left alone.
    EXPECT_FLOAT_EQ(s.object->Rect()->sizeDelta.y, 120.0f);
    s.button->ChangeButtonState(UIButton::ButtonState::Disabled);
    EXPECT_EQ(s.button->state(), UIButton::ButtonState::Disabled) << "the state is stored";
    EXPECT_EQ(s.image->GetColor(), engine::Color::White()) << "but nothing is recoloured";
}

TEST(StyledButtonTest, TheStyleSetsSpriteHeightPivotAndTheStatesColours)
{
    ButtonScene s;
    EXPECT_EQ(s.image->Sprite(), "UI_Button");
    EXPECT_FLOAT_EQ(s.object->Rect()->sizeDelta.y, 100.0f);
    EXPECT_EQ(s.image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    // Sets the tag explicitly, since the tag decides whether a child follows the button's state;
    // the second half of the test changes it.
    s.icon->GetObject().SetTag("Untagged");
    s.button->ChangeButtonState(UIButton::ButtonState::Disabled);
    EXPECT_EQ(s.image->GetColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    // The style's disabled colour has an alpha of 1, so the 0.5 on the caption and icon is not
    // copied from it: the background takes the style's colour while the children are faded.
    EXPECT_FLOAT_EQ(s.caption->GetColor().a, 0.5f);
    EXPECT_FLOAT_EQ(s.icon->GetColor().a, 0.5f);
    s.button->ChangeButtonState(UIButton::ButtonState::Enabled);
    EXPECT_FLOAT_EQ(s.caption->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(s.icon->GetColor().a, 1.0f);

    s.icon->GetObject().SetTag("NonButtonChild");
    // 0.8 differs from both the enabled alpha of 1 and the disabled 0.5, so an icon that was
    // touched in either way would be noticed.
    s.icon->SetColor({1, 1, 1, 0.8f});
    s.button->ChangeButtonState(UIButton::ButtonState::Disabled);
    EXPECT_FLOAT_EQ(s.icon->GetColor().a, 0.8f) << "a non-button child keeps its alpha";
}

TEST(StyledButtonTest, AReleaseInsideClicksOnceAfterThePressAnimationAndSound)
{
    ButtonScene s;
    const engine::Vector2 centre = s.driver.ScreenCenter(*s.object);
    // The pointer moves over the button first, because a release gives a click only while the
    // pointer is known to be inside.
    s.driver.PointerMove(centre);
    s.driver.PointerDown(centre);
    EXPECT_EQ(s.Heard("FX/CoinTick"), 1) << "the style's tap sound on press";
    EXPECT_EQ(s.clicks, 0) << "never a click on press";
    // Two frames are enough for the press animation to have begun, but the check asks only for a
    // scale below 1, not for a certain value.
    s.rt.Step(2);
    EXPECT_LT(s.object->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(s.object->LocalScale().z, 1.0f) << "the depth scale stays 1";
    s.driver.PointerUp(centre);
    // The click is held back to a later frame, so it cannot be checked straight after the release.
    s.rt.Step(2);
    EXPECT_EQ(s.clicks, 1);
    // Leaves time for the animation back to full size. The colour check then shows that the
    // pressed colour of 0.1 has given way to the enabled one.
    s.rt.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(s.object->LocalScale().x, 1.0f);
    EXPECT_EQ(s.image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 1.0f})) << "the state's colour is back";
}

TEST(StyledButtonTest, TwoReleasesInOneFrameGiveOneClick)
{
    ButtonScene s;
    engine::PointerEventData e;
    // The handlers are called directly, which puts both releases into the same frame with no step
    // between them. The enter call comes first because a release outside gives no click; no press
    // is needed for one.
    s.button->OnPointerEnter(e);
    s.button->OnPointerUp(e);
    s.button->OnPointerUp(e);
    EXPECT_EQ(s.clicks, 0) << "the click waits for the next frame";
    s.rt.Step(3);
    EXPECT_EQ(s.clicks, 1);
}

TEST(StyledButtonTest, PressDragOutAndReleaseSoundsButDoesNotClick)
{
    ButtonScene s;
    const engine::Vector2 centre = s.driver.ScreenCenter(*s.object);
    s.driver.PointerMove(centre);
    s.driver.PointerDown(centre);
    // 500 away from the centre is far outside a button 100 high, so the release finds the pointer
    // gone. The sound belongs to the press and has already been played by then.
    s.driver.PointerMove({centre.x, centre.y + 500.0f});
    s.driver.PointerUp({centre.x, centre.y + 500.0f});
    s.rt.Step(3);
    EXPECT_EQ(s.Heard("FX/CoinTick"), 1);
    EXPECT_EQ(s.clicks, 0);
}

TEST(StyledButtonTest, ADisabledButtonNeitherScalesRecoloursSoundsNorClicks)
{
    ButtonScene s;
    s.button->ChangeButtonState(UIButton::ButtonState::Disabled);
    // Read after the state change, so the last check compares against the disabled look and would
    // catch a pressed colour that stayed behind.
    const engine::Color disabled = s.image->GetColor();
    // If the tap never arrived, the zero counts below would prove nothing, so a failed tap ends
    // the test.
    ASSERT_TRUE(s.driver.Tap(*s.object)) << s.driver.LastError();
    s.rt.Step(3);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_EQ(s.audio->Played().size(), 0u);
    EXPECT_FLOAT_EQ(s.object->LocalScale().x, 1.0f);
    EXPECT_EQ(s.image->GetColor(), disabled);
}

TEST(StyledButtonTest, TheAppearAnimationGrowsTheHeightWithTheDepthKeptAtOne)
{
    ButtonScene s;
    s.object->SetActive(false);
    // Switching the object back on restarts the appear animation at once: the height is already 0
    // before a frame has run.
    s.object->SetActive(true);
    EXPECT_FLOAT_EQ(s.object->LocalScale().y, 0.0f);
    s.rt.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(s.object->LocalScale().z, 1.0f);
    // Together with the 0.2 seconds before it this makes 0.7, by which time the height must have
    // reached 1. The depth is checked once halfway and once at the end.
    s.rt.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(s.object->LocalScale().y, 1.0f);
    EXPECT_FLOAT_EQ(s.object->LocalScale().z, 1.0f);
}

TEST(StyledImageTest, TheEditionsKeepColourSpritesKeepTheirColour)
{
    struct Case
    {
        int edition;
        const char* sprite;
        // True when the image's own colour must survive; false when the style's colour replaces
        // it.
        bool keeps;
    };
    // Whether a sprite keeps its colour depends on the sprite and the edition together: Tile_1
    // keeps it in edition 2 but not in 0, and player_panel in 0 but not in 1. An image without a
    // sprite is recoloured.
    const Case cases[] = {{2, "Tile_1", true},        {0, "Tile_1", false},    {0, "player_panel", true},
                          {1, "player_panel", false}, {5, "pawn_color", true}, {4, "", false}};
    for (const Case& c : cases)
    {
        // The edition is chosen when the bench is built, so each case gets a new one.
        Bench b(c.edition);
        auto style = std::make_shared<UIImageStyle>();
        for (std::size_t e = 0; e < 6; ++e)
        {
            style->Set(e, ImageStyleEntry{"Other", {0.1f, 0.2f, 0.3f, 1.0f}});
        }
        engine::Object* o = b.Widget("Image");
        auto* image = o->AddComponent<engine::Image>();
        image->SetSprite(c.sprite);
        image->SetColor({0.9f, 0.9f, 0.9f, 1.0f});
        auto* widget = o->AddComponent<UIImage>();
        widget->style = StyleRef<UIImageStyle>(style);
        // With the sprite overridden, the style's sprite Other must not show, and the case's
        // sprite stays in place to decide about the colour.
        widget->overrideSprite = true;
        // The style is assigned after the component was created, so a frame has to pass before its
        // effect can be seen.
        b.rt.Step(1);
        EXPECT_EQ(image->GetColor() == (engine::Color{0.9f, 0.9f, 0.9f, 1.0f}), c.keeps)
            << "edition " << c.edition << " sprite " << c.sprite;
        EXPECT_EQ(image->Sprite(), c.sprite) << "an overridden sprite stays";
    }
}

TEST(StyledTextTest, OtherLanguagesAreFivePointsSmallerAndNeverBelowOne)
{
    struct Case
    {
        const char* language;
        float styled;
        float shown;
    };
    // French at 40 gives 40 - 5 = 35. German at 3 would give -2 and is raised to 1. English is
    // shown as styled, so 1 stays 1.
    const Case cases[] = {{"en", 40, 40}, {"fr", 40, 35}, {"pt", 40, 35}, {"de", 3, 1}, {"en", 1, 1}};
    for (const Case& c : cases)
    {
        Bench b;
        Game::SetLanguage(EnumNames::Parse<LangCode>(c.language).value());
        auto style = std::make_shared<UITextStyle>();
        TextStyleEntry entry;
        entry.fontSize = c.styled;
        entry.normalColor = {0, 0, 0, 1};
        entry.fontStyle.bold = true;
        style->Set(0, entry);
        engine::Object* o = b.Widget("Text");
        auto* label = o->AddComponent<engine::Label>();
        // Turned on beforehand so that the check below proves the style turns it off; a label that
        // sizes itself would not keep the font size just set.
        label->SetAutoSize(true);
        auto* text = o->AddComponent<UIText>();
        text->style = StyleRef<UITextStyle>(style);
        text->ApplyStyle();
        EXPECT_FLOAT_EQ(label->FontSize(), c.shown) << c.language << " " << c.styled;
        EXPECT_FALSE(label->AutoSize());
        EXPECT_TRUE(label->Bold());
        EXPECT_EQ(label->GetColor(), (engine::Color{0, 0, 0, 1}));
    }
    // The language was set through a static call and outlives the benches, so the game's state is
    // reset before other tests run.
    Game::ResetRun();
}

TEST(StyledTextTest, EditionTextReplacesTheLabelOnlyWhenLocalisationIsOverridden)
{
    for (const bool overridden : {false, true})
    {
        Bench b;
        auto style = std::make_shared<UITextDataStyle>();
        style->Set(0, TextDataStyleEntry{"Edition text"});
        engine::Object* o = b.Widget("Text");
        auto* label = o->AddComponent<engine::Label>();
        label->SetText("localised");
        auto* text = o->AddComponent<UIText>();
        // The flag sits on the text component, while the edition's text is applied by the separate
        // data component on the same object. Both must be there for the override to take effect.
        text->overrideLocalization = overridden;
        auto* data = o->AddComponent<UITextData>();
        data->style = StyleRef<UITextDataStyle>(style);
        data->ApplyStyle();
        EXPECT_EQ(label->Text(), overridden ? "Edition text" : "localised");
    }
}

namespace
{
// A locale whose decimal point is a comma, as on many players' phones.
struct CommaDecimal : std::numpunct<char>
{
    // Streams ask this facet for the decimal point when they read or write floating-point numbers.
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST(StyledTransformTest, TheTransformTextRoundTripsWithAPointWhateverTheLocale)
{
    // The locale takes ownership of the facet, so it is not deleted here. global() returns the
    // previous locale, which is kept for restoring. Streams built from now on start with the
    // comma.
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    Bench b;
    engine::Object* source = b.Widget("Source", {640.5f, 300.0f});
    source->Rect()->anchoredPosition = {-12.25f, 48.0f};
    source->Rect()->pivot = {0.5f, 1.0f};
    source->SetLocalScale({1.5f, 0.5f, 1.0f});
    source->SetLocalEulerAngles({0.0f, 0.0f, -30.0f});
    auto* copier = source->AddComponent<UITransform>();
    const std::string text = copier->CopyTransform();
    // With the comma in use this would read (640,5, 300,0), where the decimal mark and the
    // separator could no longer be told apart.
    EXPECT_NE(text.find("\"sizeDelta\":\"(640.5, 300.0)\""), std::string::npos) << text;
    // The text has one decimal. -12.25 is exact in binary and lies halfway between two candidates;
    // the tie goes to the even digit and gives -12.2, not -12.3.
    EXPECT_NE(text.find("\"anchoredPosition\":\"(-12.2, 48.0)\""), std::string::npos) << text;

    auto style = std::make_shared<UITransformStyle>();
    style->Set(0, TransformStyleEntry{text});
    engine::Object* target = b.Widget("Target");
    auto* restorer = target->AddComponent<UITransform>();
    restorer->style = StyleRef<UITransformStyle>(style);
    b.rt.Step(1);
    // Restored after the step, so the text is also read back under the comma. The checks above are
    // EXPECTs and do not return, so this line is reached even if one fails; an ASSERT there would
    // leave the comma to later tests.
    std::locale::global(before);
    EXPECT_FLOAT_EQ(target->Rect()->sizeDelta.x, 640.5f);
    EXPECT_FLOAT_EQ(target->Rect()->pivot.y, 1.0f);
    EXPECT_FLOAT_EQ(target->LocalScale().x, 1.5f);
    // The angle comes back as the -30 that was written, not as 330.
    EXPECT_FLOAT_EQ(target->LocalEulerAngles().z, -30.0f);
}

TEST(StyledTransformTest, VectorTextsReadEmptyAsZeroAndRefuseMalformedOnes)
{
    // These two readers return an optional: empty text counts as zero, but text with letters or
    // too few numbers gives no value. Parentheses may be missing, and a fourth number is ignored
    // by the three-part reader.
    EXPECT_EQ(StringToVector2(""), (engine::Vector2{0, 0}));
    EXPECT_EQ(StringToVector2("(1.5, -2)"), (engine::Vector2{1.5f, -2.0f}));
    EXPECT_EQ(StringToVector3("1, 2, 3"), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(StringToVector3("(1, 2, 3, 4)"), (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(StringToVector3("(1, 2)").has_value());
    EXPECT_FALSE(StringToVector2("(a, b)").has_value());
    EXPECT_EQ(UILayout::StringToVector2("(x)"), (engine::Vector2{0, 0})) << "the snapshot reader never fails";

    Bench b;
    engine::Object* o = b.Widget("Target");
    o->Rect()->pivot = {0.25f, 0.25f};
    // The pivot is valid and stands before the malformed size, so the members must be read before
    // any is written, or the pivot would already be 1. The raw string needs the delimiter j
    // because the text itself contains a closing parenthesis followed by a quote.
    EXPECT_FALSE(UITransform::ApplyTransformJson(*o, R"j([{"pivot":"(1.0, 1.0)","sizeDelta":"(x, 1)"}])j"));
    EXPECT_FLOAT_EQ(o->Rect()->pivot.x, 0.25f) << "a bad member changes nothing";
}

TEST(AnimatorTest, ToCurrentPositionTweensFromTheStartBackToWhereTheElementWasCreated)
{
    Bench b;
    engine::Object* o = b.Widget("Animated");
    o->Rect()->anchoredPosition = {30.0f, 40.0f};
    // Inactive while the animator is added, so creation and the start of the animation can be
    // checked apart.
    o->SetActive(false);
    struct SceneAnimator : UIAnimator
    {
        SceneAnimator()
        {
            translate = true;
            translateToCurrentPostion = true;
            translateFrom = {0.0f, -500.0f};
            translateTime = 0.5f;
            scale = true;
            scaleFrom = {0.5f, 0.5f};
            scaleTo = {1.0f, 1.0f};
            scaleTime = 0.5f;
        }
    };
    auto* animator = o->AddComponent<SceneAnimator>();
    // The target is recorded at creation, before the element is moved to its start. Read any
    // later, it could be the start position, and the tween would go nowhere.
    EXPECT_EQ(animator->translateToCurPos, (engine::Vector2{30.0f, 40.0f}));
    o->SetActive(true);
    EXPECT_EQ(o->Rect()->anchoredPosition, (engine::Vector2{0.0f, -500.0f}));
    EXPECT_EQ(o->LocalScale(), (engine::Vector3{0.5f, 0.5f, 1.0f}));
    // Both tweens last 0.5 seconds, so 0.6 lies just past their end.
    b.rt.StepSeconds(0.6);
    EXPECT_EQ(o->Rect()->anchoredPosition, (engine::Vector2{30.0f, 40.0f}));
    EXPECT_EQ(o->LocalScale(), (engine::Vector3{1.0f, 1.0f, 1.0f}));
    o->SetActive(false);
    EXPECT_EQ(o->Rect()->anchoredPosition, (engine::Vector2{0.0f, -500.0f})) << "disabling resets the start";
}

TEST(VisibilityTest, TheEditionsEntryAndTheAndroidRowDecide)
{
    using P = PlatformSpecificVisibility;
    struct Case
    {
        const char* name;
        P::SkinVisibilityData entry;
        bool startActive;
        bool active;
    };
    // An entry is a list of platform rows and the edition's own flag. A hidden edition hides the
    // element; a visible one without rows shows it; an Android row decides by its own flag. With
    // rows but none for Android the active state is left as it was, hence that case in both start
    // states. In the other cases the start state is the opposite of the expected one, so doing
    // nothing would fail.
    const Case cases[] = {
        {"hidden edition", {{}, false}, true, false},
        {"visible, no platform rows", {{}, true}, false, true},
        {"only an iOS row", {{{P::Platform::IOS, false}}, true}, false, false},
        {"only an iOS row, active", {{{P::Platform::IOS, false}}, true}, true, true},
        {"an Android row says hidden",
         {{{P::Platform::IOS, true}, {P::Platform::ANDROID, false}}, true},
         true,
         false},
        {"an Android row says shown", {{{P::Platform::ANDROID, true}}, true}, false, true},
    };
    for (const Case& c : cases)
    {
        Bench b(2);
        engine::Object* o = b.Widget("Element");
        o->SetActive(c.startActive);
        struct SceneVisibility : P
        {
            // The entry is third in the list, index 2, to match the bench's edition; the two
            // before it are defaults.
            explicit SceneVisibility(SkinVisibilityData entry) { _skinVisibilityData = {{}, {}, entry}; }
        };
        // The decision is made while the component is added: no frame is run, and it also works on
        // an object that starts inactive.
        o->AddComponent<SceneVisibility>(c.entry);
        EXPECT_EQ(o->ActiveSelf(), c.active) << c.name;
    }
}

TEST(VisibilityTest, ServicesShowOrHideByTheirFlagAndAnUnknownServiceHides)
{
    struct SceneService : ServiceSpecificVisibility
    {
        SceneService(Service which, bool visible) { service = {which, visible}; }
    };
    Bench b;
    // Service, its flag, and whether the element must be active afterwards. The value 7 has its
    // flag set and still hides, so the flag counts only for a known service.
    const std::tuple<ServiceSpecificVisibility::Service, bool, bool> cases[] = {
        {ServiceSpecificVisibility::Service::FACEBOOK, true, true},
        {ServiceSpecificVisibility::Service::PHOTON, false, false},
        {ServiceSpecificVisibility::Service::PLAYFAB, true, true},
        {static_cast<ServiceSpecificVisibility::Service>(7), true, false},
    };
    for (auto [which, visible, shown] : cases)
    {
        engine::Object* o = b.Widget("Element");
        o->AddComponent<SceneService>(which, visible);
        EXPECT_EQ(o->ActiveSelf(), shown) << static_cast<int>(which);
    }
}

TEST(MenuButtonHelperTest, OtherEditionsResizeTheBarAndTheFirstKeepsTheSceneLayout)
{
    for (const int edition : {0, 2})
    {
        Bench b(edition);
        engine::Object* bar = b.Widget("Bar", {1000, 200});
        // Position, spacing and button size are given values that differ from those expected for
        // edition 2, so each check tells a changed layout from an untouched one.
        bar->SetLocalPosition({10.0f, 20.0f, 0.0f});
        auto* group = bar->AddComponent<engine::HorizontalLayoutGroup>();
        group->SetSpacing(12.0f);
        auto* helper = bar->AddComponent<MenuButtonHelper>();
        helper->group = engine::Ref<engine::HorizontalLayoutGroup>(group);
        for (int i = 0; i < 6; ++i)
        {
            helper->mButtons.emplace_back(b.Widget("B" + std::to_string(i), {100, 100}, bar));
        }
        b.rt.Step(1);
        if (edition == 0)
        {
            EXPECT_FLOAT_EQ(group->Spacing(), 12.0f);
            EXPECT_EQ(bar->LocalPosition(), (engine::Vector3{10.0f, 20.0f, 0.0f}));
            EXPECT_EQ(helper->mButtons[3]->Rect()->sizeDelta, (engine::Vector2{100, 100}));
        }
        else
        {
            EXPECT_FLOAT_EQ(group->Spacing(), -41.0f);
            EXPECT_EQ(bar->LocalPosition(), (engine::Vector3{-65.0f, 8.0f, 0.0f}));
            EXPECT_EQ(helper->mButtons[3]->Rect()->sizeDelta, (engine::Vector2{230, 120}));
        }
    }
}

TEST(TransparentButtonTest, ItDrawsNothingButTakesTheTap)
{
    Bench b;
    engine::Object* area = b.Widget("Area");
    area->AddComponent<UITransparentButton>();
    // The hit test finds the element although its image has an alpha of 0, so being invisible does
    // not take it out of the way of taps.
    EXPECT_EQ(b.driver.ObjectAt(b.driver.ScreenCenter(*area)), area);
    EXPECT_FLOAT_EQ(area->GetComponent<engine::Image>()->GetColor().a, 0.0f);
}

TEST(FlashAnimationTest, TheEditionsClipAndTheKeyAreSetAndDisablingJumpsToTheEnd)
{
    Bench b(1);
    auto style = std::make_shared<UIFlashStyle>();
    // Just the entry for edition 1 is given, the one this bench runs in.
    style->Set(1, FlashStyleEntry{"Coins_Halvane"});
    engine::Object* o = b.Widget("Flash");
    auto* player = o->AddComponent<engine::ClipPlayer>();
    auto clip = std::make_shared<engine::Clip>();
    clip->name = "Coins";
    clip->sequences = {engine::ClipSequence::Frames("Idle", 10), engine::ClipSequence::Frames("Spin", 20)};
    player->SetClip(clip);
    auto* flash = o->AddComponent<UIFlashAnimation>();
    flash->style = StyleRef<UIFlashStyle>(style);
    flash->animationKey = "Spin";
    flash->jumpToEndFrameOnDisable = true;
    b.rt.Step(1);
    ASSERT_NE(player->GetClip(), nullptr);
    EXPECT_EQ(player->GetClip()->name, "Coins_Halvane");
    EXPECT_EQ(player->Sequence(), "Spin");
    player->Play();
    b.rt.Step(2);
    o->SetActive(false);
    // Frames count from 0, so 19 is the last of twenty. After two frames of play the position can
    // only come from the jump made on disabling.
    EXPECT_EQ(player->Frame(), 19);
}

TEST(StyledButtonTest, ASwappedStyleIsAppliedAtOnce)
{
    ButtonScene s;
    auto other = ButtonStyle();
    // A copy of the entry for edition 0, the one the scene runs in. Changing two fields and
    // setting it back leaves the rest as it was.
    ButtonStyleEntry e = *other->styles[0];
    e.sprite = "UI_Pill";
    e.buttonHeight = 64;
    other->Set(0, e);
    s.button->SwapStyle(other);
    // No frame runs between the swap and the checks, so the swap itself must apply the new entry.
    EXPECT_EQ(s.image->Sprite(), "UI_Pill");
    EXPECT_FLOAT_EQ(s.object->Rect()->sizeDelta.y, 64.0f);
}
