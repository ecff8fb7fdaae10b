// Buttons, toggles, sliders, input fields and scroll views driven through real input events.
#include "UiFixture.h"

#include "engine/headless/Driver.h"

using namespace engine;
using namespace uitest;

namespace
{

class WidgetTest : public UiTest
{
  protected:
    WidgetTest() : canvas(MakeCanvas()) {}

    Button* MakeButton(const std::string& name, Rect r, Object* parent = nullptr)
    {
        Object* o = MakeAt(name, parent != nullptr ? parent : canvas, r);
        AddImage(o);
        return o->AddComponent<Button>();
    }

    Object* canvas;
    headless::Driver driver;
};

Color TintOf(const Button* b)
{
    return b->TargetGraphic()->Tint();
}

} // namespace

// Catches colour states that stick (pressed after release) or ignore interactable switches.
TEST_F(WidgetTest, ButtonTintsItsGraphicByState)
{
    Button* button = MakeButton("Button", {100, 100, 200, 100});
    ColorBlock colors;
    colors.normal = Color(1, 1, 1);
    colors.highlighted = Color(0.9f, 0.9f, 0.9f);
    colors.pressed = Color(0.5f, 0.5f, 0.5f);
    colors.disabled = Color(0.2f, 0.2f, 0.2f, 0.5f);
    button->SetColors(colors);
    EXPECT_EQ(TintOf(button), colors.normal);

    driver.PointerMove({150, 150});
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);
    EXPECT_EQ(TintOf(button), colors.highlighted);
    driver.PointerDown({150, 150});
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    EXPECT_EQ(TintOf(button), colors.pressed);
    driver.PointerMove({500, 500}); // still held, slid off
    EXPECT_EQ(button->CurrentState(), SelectionState::Normal);
    driver.PointerMove({150, 150});
    EXPECT_EQ(button->CurrentState(), SelectionState::Pressed);
    driver.PointerUp({150, 150});
    EXPECT_EQ(button->CurrentState(), SelectionState::Highlighted);

    button->SetInteractable(false);
    EXPECT_EQ(TintOf(button), colors.disabled);
    button->SetInteractable(true);
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(button->CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(TintOf(button), colors.disabled);
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    driver.TapAt({150, 150});
    EXPECT_EQ(clicks, 0) << "a group that is not interactable silences the buttons inside";
    group->SetInteractable(true);
    EXPECT_EQ(TintOf(button), colors.highlighted);
    driver.TapAt({150, 150});
    EXPECT_EQ(clicks, 1);

    // The draw list shows the tinted colour.
    for (const DrawItem& item : DrawList::Build())
    {
        if (item.object == &button->GetObject())
        {
            EXPECT_EQ(item.color, colors.highlighted);
        }
    }
}

// Catches clicks on press, clicks when released elsewhere, and listeners that cannot be removed.
TEST_F(WidgetTest, ButtonClicksOnlyWhenReleasedOverIt)
{
    Button* a = MakeButton("A", {100, 100, 200, 100});
    Button* b = MakeButton("B", {100, 300, 200, 100});
    int clicksA = 0;
    int clicksB = 0;
    std::vector<std::string> pointer;
    const ListenerId id = a->onClick.AddListener([&] { ++clicksA; });
    b->onClick.AddListener([&] { ++clicksB; });
    a->onPointerDown.AddListener([&] { pointer.push_back("down"); });
    a->onPointerUp.AddListener([&] { pointer.push_back("up"); });
    a->onPointerEnter.AddListener([&] { pointer.push_back("enter"); });
    a->onPointerExit.AddListener([&] { pointer.push_back("exit"); });

    driver.PointerDown({150, 150});
    EXPECT_EQ(clicksA, 0) << "a press alone is no click";
    driver.PointerUp({150, 150});
    EXPECT_EQ(clicksA, 1);

    driver.PointerDown({150, 150});
    driver.PointerUp({150, 350}); // released over B
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 0);
    // The pointer stays over A between taps (as a mouse does), so no second enter.
    EXPECT_EQ(pointer, (std::vector<std::string>{"enter", "down", "up", "down", "up", "exit"}));

    // A label over the button passes the tap up to it.
    Object* caption = MakeAt("Caption", &a->GetObject(), {10, 10, 100, 50});
    caption->AddComponent<Label>()->SetText("Go");
    driver.TapAt({120, 120});
    EXPECT_EQ(clicksA, 2);

    EXPECT_TRUE(a->onClick.RemoveListener(id));
    EXPECT_FALSE(a->onClick.RemoveListener(id));
    driver.TapAt({150, 150});
    EXPECT_EQ(clicksA, 2);

    // A disabled button on top takes the tap and does nothing: the one below never hears it.
    b->onClick.RemoveAllListeners();
    Button* cover = MakeButton("Cover", {100, 300, 200, 100});
    int coverClicks = 0;
    cover->onClick.AddListener([&] { ++coverClicks; });
    b->onClick.AddListener([&] { ++clicksB; });
    cover->SetInteractable(false);
    driver.TapAt({150, 350});
    EXPECT_EQ(coverClicks, 0);
    EXPECT_EQ(clicksB, 0);
}

// Catches a toggle group that allows two on, or lets the last one switch off.
TEST_F(WidgetTest, TogglesInAGroupKeepExactlyOneOn)
{
    Object* groupObject = MakeAt("Group", canvas, {0, 0, 600, 100});
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i)
    {
        Object* o = MakeAt("T" + std::to_string(i), groupObject, {i * 200.0f, 0, 200, 100});
        AddImage(o);
        Object* check = MakeAt("Check", o, {50, 25, 50, 50});
        auto* mark = AddImage(check);
        auto* t = o->AddComponent<Toggle>();
        t->SetCheckGraphic(mark);
        t->SetGroup(group);
        t->onValueChanged.AddListener([&changes, i](bool on)
                                      { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    driver.TapAt({250, 50});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_FLOAT_EQ(toggles[0]->CheckGraphic()->CrossFadeAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(toggles[1]->CheckGraphic()->CrossFadeAlpha(), 1.0f);

    driver.TapAt({250, 50}); // the only one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    group->SetAllowSwitchOff(true);
    driver.TapAt({250, 50});
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_FALSE(group->AnyTogglesOn());
}

// Catches sliders that leave the range, keep fractions in whole-number mode, or ignore drags.
TEST_F(WidgetTest, SliderClampsRoundsAndFollowsTheFinger)
{
    Object* o = MakeAt("Slider", canvas, {100, 100, 400, 40});
    AddImage(o);
    Object* fillArea = MakeRect("Fill Area", o, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    Object* fill = MakeRect("Fill", fillArea, {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* slider = o->AddComponent<Slider>();
    slider->SetFillRect(fill);
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 3.0f);
    slider->SetValue(25);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_NEAR(WidgetSpace::ScreenRect(*fill).width, 400.0f, 0.01f);
    slider->SetMaxValue(-5); // a range that shrinks below the value pulls it back
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    slider->SetMaxValue(10);

    driver.Drag({120, 120}, {300, 130}, 6);
    EXPECT_FLOAT_EQ(slider->Value(), 5.0f);
    EXPECT_NEAR(WidgetSpace::ScreenRect(*fill).width, 200.0f, 0.01f);
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_EQ(values.front(), 3.0f);
    EXPECT_EQ(values.back(), 5.0f);
    slider->SetValueWithoutNotify(8);
    EXPECT_EQ(values.back(), 5.0f);
}

namespace
{

struct FilterCase
{
    InputContentType type;
    const char* typed;
    const char* kept;
};

} // namespace

// Catches content types that let through what they should refuse (or refuse valid input).
TEST_F(WidgetTest, InputFieldFiltersTypedCharactersByContentType)
{
    const FilterCase cases[] = {
        {InputContentType::Standard, "Hi there!\n", "Hi there!"},
        {InputContentType::IntegerNumber, "-12-3a4", "-1234"},
        {InputContentType::DecimalNumber, "3.1.4-", "3.14"},
        {InputContentType::Alphanumeric, "ab_c 12!", "abc12"},
        {InputContentType::Name, " jOHN  o'neil's 2", "John O'neils "},
        {InputContentType::EmailAddress, "a..b@@c.d e", "a.b@c.de"},
        {InputContentType::Pin, "12ab34", "1234"},
        {InputContentType::Password, "p4ss word", "p4ss word"},
    };
    for (const FilterCase& c : cases)
    {
        EXPECT_EQ(InputField::Filter(c.type, "", c.typed, 0, false), c.kept) << c.typed;
    }
    EXPECT_EQ(InputField::Filter(InputContentType::Standard, "ab", "cdef", 4, false), "abcd");
    EXPECT_EQ(InputField::Filter(InputContentType::Standard, "", "\xC3\xA9t\xC3\xA9!", 3, false),
              "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(InputField::Filter(InputContentType::Standard, "a", "\nb", 0, true), "a\nb");
}

// Catches fields that take keys without focus, lose the limit on paste, or miss their events.
TEST_F(WidgetTest, InputFieldTakesFocusTypingAndEndsEditing)
{
    Object* o = MakeAt("Field", canvas, {100, 100, 400, 80});
    AddImage(o);
    Object* textObject = MakeRect("Text", o, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* text = textObject->AddComponent<Label>();
    Object* placeholderObject = MakeRect("Placeholder", o, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* placeholder = placeholderObject->AddComponent<Label>();
    placeholder->SetText("Enter a name");
    auto* field = o->AddComponent<InputField>();
    field->SetTextComponent(text);
    field->SetPlaceholder(placeholder);
    field->SetCharacterLimit(6);
    std::vector<std::string> changed;
    std::vector<std::string> ended;
    std::vector<std::string> submitted;
    field->onValueChanged.AddListener([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ended.push_back(s); });
    field->onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });
    EXPECT_TRUE(placeholder->Enabled());

    driver.Type("ignored"); // not focused yet
    EXPECT_EQ(field->Text(), "");
    driver.TapAt({200, 140});
    EXPECT_TRUE(field->IsFocused());
    driver.Type("<b>");
    driver.Type("Sam Reed");
    EXPECT_EQ(field->Text(), "<b>Sam");
    EXPECT_EQ(text->Text(), "<b>Sam");
    EXPECT_FALSE(text->RichTextEnabled()) << "typed text is never read as markup";
    EXPECT_FALSE(placeholder->Enabled());
    driver.Backspace(2);
    EXPECT_EQ(field->Text(), "<b>S");
    driver.Submit();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(changed, (std::vector<std::string>{"<b>", "<b>Sam", "<b>Sa", "<b>S"}));
    EXPECT_EQ(submitted, (std::vector<std::string>{"<b>S"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"<b>S"}));

    // A tap elsewhere ends the edit too; typing then goes nowhere.
    driver.TapAt({200, 140});
    driver.Type("x");
    driver.TapAt({900, 900});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended.back(), "<b>Sx");
    driver.Type("y");
    EXPECT_EQ(field->Text(), "<b>Sx");

    // Set from code: filtered and cut like typing; password shows stars.
    field->SetContentType(InputContentType::Pin);
    EXPECT_EQ(field->Text(), "");
    field->SetText("1234567890");
    EXPECT_EQ(field->Text(), "123456");
    EXPECT_EQ(text->Text(), "******");
    EXPECT_EQ(changed.back(), "123456");
    EXPECT_TRUE(placeholder->Enabled() == false);

    // Not interactable: a tap does not focus.
    field->SetInteractable(false);
    driver.TapAt({200, 140});
    EXPECT_FALSE(field->IsFocused());
}

namespace
{

class ScrollTest : public WidgetTest
{
  protected:
    // A 300x400 viewport at (100, 100) over a 300x1000 content pinned at its top.
    ScrollTest()
    {
        viewport = MakeAt("Viewport", canvas, {100, 100, 300, 400});
        AddImage(viewport);
        viewport->AddComponent<Mask>();
        content = MakeRect("Content", viewport, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}});
        scroll = viewport->AddComponent<ScrollRect>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        scroll->onValueChanged.AddListener([this](Vector2 v) { changes.push_back(v.y); });
        rt.Step(2);
    }
    float ContentTop() { return WidgetSpace::ScreenRect(*content).YMax(); }

    Object* viewport;
    Object* content;
    ScrollRect* scroll;
    std::vector<float> changes;
};

} // namespace

// Catches normalised positions measured from the wrong end, or not told to listeners.
TEST_F(ScrollTest, NormalisedPositionMapsContentEnds)
{
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f); // top showing
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(WidgetSpace::ScreenRect(*content).YMin(), 100.0f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(ContentTop(), 500 + 0.75f * 600, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);
    rt.Step(1);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.25f, 1e-4f);
    const std::size_t told = changes.size();
    rt.Step(3);
    EXPECT_EQ(changes.size(), told) << "no news while nothing moves";

    // A vertical scrollbar follows the view and drives it back.
    Object* barObject = MakeAt("Bar", canvas, {400, 100, 20, 400});
    AddImage(barObject);
    auto* bar = barObject->AddComponent<Scrollbar>();
    bar->SetDirection(ScrollbarDirection::BottomToTop);
    scroll->SetVerticalScrollbar(bar);
    rt.Step(1);
    EXPECT_NEAR(bar->Value(), 0.25f, 1e-4f);
    EXPECT_NEAR(bar->Size(), 0.4f, 1e-4f);
    bar->SetValue(1.0f);
    EXPECT_NEAR(ContentTop(), 500.0f, 0.01f);
}

// Catches drags that do not scroll, overscroll that never returns, or clamping that overshoots.
TEST_F(ScrollTest, DraggingScrollsAndElasticOverscrollSpringsBack)
{
    driver.Drag({250, 300}, {250, 500}, 10); // pull the list up by 200
    EXPECT_NEAR(ContentTop(), 700.0f, 0.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 200.0f / 600.0f, 1e-3f);

    // Pulled down past its top: it follows with resistance, then springs back over time.
    scroll->SetVerticalNormalizedPosition(1.0f);
    driver.Drag({250, 300}, {250, 100}, 10);
    const float pulled = ContentTop();
    EXPECT_LT(pulled, 500.0f);
    EXPECT_GT(pulled, 500.0f - 200.0f + 1.0f) << "rubber-banding resists the pull";
    driver.StepSeconds(0.1);
    EXPECT_GT(ContentTop(), pulled);
    driver.StepSeconds(1.0);
    EXPECT_NEAR(ContentTop(), 500.0f, 0.01f);
    EXPECT_EQ(scroll->Overscroll(), Vector2{});

    scroll->SetMovement(MovementType::Clamped);
    driver.Drag({250, 300}, {250, 100}, 10);
    EXPECT_NEAR(ContentTop(), 500.0f, 0.01f);

    // The wheel turned towards the player shows what is below; clamped at the bottom end.
    driver.Scroll({250, 300}, {0, -2});
    EXPECT_NEAR(ContentTop(), 500.0f + 2 * scroll->ScrollSensitivity(), 0.01f);
    driver.Scroll({250, 300}, {0, -100});
    EXPECT_NEAR(ContentTop(), 1100.0f, 0.01f);
}

// Catches a button inside a list firing when the player only meant to scroll the list.
TEST_F(ScrollTest, DragOverAButtonScrollsWithoutClicking)
{
    Object* rowObject = MakeAt("Row", content, {0, 800, 300, 100});
    AddImage(rowObject);
    auto* row = rowObject->AddComponent<Button>();
    int clicks = 0;
    row->onClick.AddListener([&] { ++clicks; });
    const Vector2 onRow = driver.ScreenCenter(*rowObject);
    driver.Drag(onRow, onRow + Vector2{0, 100}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(row->IsPressed());
    EXPECT_NEAR(ContentTop(), 600.0f, 0.5f);
    driver.TapAt(driver.ScreenCenter(*rowObject));
    EXPECT_EQ(clicks, 1);
}

// Catches clones whose references still point into the template.
TEST_F(WidgetTest, InstantiatedTemplatesReferToTheirOwnParts)
{
    Object* templ = MakeAt("Template", canvas, {0, 0, 300, 300});
    Object* background = MakeAt("Background", templ, {0, 0, 300, 300});
    auto* image = AddImage(background);
    auto* button = templ->AddComponent<Button>();
    button->SetTargetGraphic(image);
    Object* inner = MakeAt("Inner", templ, {0, 0, 300, 300});
    Object* innerContent = MakeRect("Content", inner);
    auto* scroll = inner->AddComponent<ScrollRect>();
    scroll->SetContent(innerContent);
    auto* group = templ->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(7);

    Object* copy = Object::Instantiate(*templ, canvas);
    auto* copyButton = copy->GetComponent<Button>();
    ASSERT_NE(copyButton, nullptr);
    EXPECT_EQ(copyButton->TargetGraphic(), copy->FindChild("Background")->GetComponent<Image>());
    EXPECT_EQ(copy->FindChild("Inner")->GetComponent<ScrollRect>()->Content(),
              copy->FindChild("Inner/Content"));
    EXPECT_FLOAT_EQ(copy->GetComponent<VerticalLayoutGroup>()->Spacing(), 7.0f);
    EXPECT_NE(copy->GetComponent<Button>(), button);
}
