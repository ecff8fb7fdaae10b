// The test driver plays a small menu scene the way a player would.
#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Widgets.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

Object* Box(const std::string& name, Object* parent, Rect r)
{
    Object* o = Object::Create(name, parent);
    RectTransform& rt = o->AddRect();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = {r.x, r.y};
    rt.sizeDelta = {r.width, r.height};
    return o;
}

Button* MakeButton(const std::string& name, Object* parent, Rect r, const std::string& caption)
{
    Object* o = Box(name, parent, r);
    o->AddComponent<Image>();
    Object* text = Box("Text", o, {0, 0, r.width, r.height});
    text->AddComponent<Label>()->SetText(caption);
    return o->AddComponent<Button>();
}

// Closes the settings panel on the back key, as screens do.
struct BackCloser : Component
{
    Object* panel = nullptr;
    void Tick() override
    {
        if (panel->ActiveSelf() && Runtime::Current().Input().TakeBackKey())
        {
            panel->SetActive(false);
        }
    }
};

// The menu: a play button, a settings panel with a name field, and a popup that can cover
// everything. Reference layout 540x960 on the 1080x1920 screen.
void BuildMenu(Scene&)
{
    Object* canvas = Object::Create("Canvas");
    canvas->AddRect();
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->SetReferenceResolution({540, 960});
    Object* menu = Box("Menu", canvas, {0, 0, 540, 960});
    Button* play = MakeButton("Play", menu, {170, 400, 200, 80}, "<b>PLAY</b>");
    Button* settingsButton = MakeButton("SettingsButton", menu, {170, 300, 200, 80}, "Settings");
    Object* status = Box("Status", menu, {0, 900, 540, 60});
    auto* statusLabel = status->AddComponent<Label>();
    statusLabel->SetText("Ready");

    Object* settings = Box("Settings", canvas, {70, 200, 400, 600});
    settings->AddComponent<Image>();
    Object* fieldObject = Box("Name", settings, {50, 400, 300, 80});
    fieldObject->AddComponent<Image>();
    Object* fieldText = Box("Text", fieldObject, {0, 0, 300, 80});
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(fieldText->AddComponent<Label>());
    field->SetContentType(InputContentType::Name);
    field->SetCharacterLimit(12);
    field->onEndEdit.AddListener([statusLabel](const std::string& name)
                                 { statusLabel->SetText("Hello " + name); });
    settings->SetActive(false);

    Object* popup = Box("Popup", canvas, {0, 0, 540, 960});
    popup->AddComponent<Image>()->SetColor({0, 0, 0, 0.5f});
    MakeButton("Ok", popup, {170, 100, 200, 80}, "OK")
        ->onClick.AddListener([popup] { popup->SetActive(false); });
    popup->SetActive(false);

    play->onClick.AddListener([statusLabel] { statusLabel->SetText("<color=#00FF00>Playing</color>"); });
    settingsButton->onClick.AddListener([settings] { settings->SetActive(true); });
    canvas->AddComponent<BackCloser>()->panel = settings;
}

class DriverTest : public ::testing::Test
{
  protected:
    DriverTest()
    {
        App::Reset();
        rt.Scenes().Register("Menu", 0, BuildMenu);
        rt.Scenes().LoadScene("Menu");
        rt.Step(1);
    }
    ~DriverTest() override { App::Reset(); }

    Runtime rt;
    headless::Driver driver;
};

} // namespace

// Catches a driver that calls handlers directly instead of tapping the screen where the
// widget is (the reference layout is scaled 2x here), or reads labels with their tags.
TEST_F(DriverTest, TapsFindWidgetsThroughTheScaledLayout)
{
    ASSERT_NE(driver.Find("Canvas/Menu/Play"), nullptr);
    const Vector2 centre = driver.ScreenCenter(*driver.Find("Canvas/Menu/Play"));
    EXPECT_NEAR(centre.x, 540.0f, 0.01f);
    EXPECT_NEAR(centre.y, 880.0f, 0.01f);
    EXPECT_EQ(driver.LabelPlainText("Canvas/Menu/Play"), "PLAY");

    EXPECT_TRUE(driver.Tap("Canvas/Menu/Play"));
    EXPECT_EQ(driver.LabelText("Canvas/Menu/Status"), "<color=#00FF00>Playing</color>");
    EXPECT_EQ(driver.LabelPlainText("Canvas/Menu/Status"), "Playing");
}

// Catches a driver that reaches covered or hidden widgets a player could not touch.
TEST_F(DriverTest, CoveredAndHiddenWidgetsBehaveAsForAPlayer)
{
    EXPECT_FALSE(driver.Tap("Canvas/Settings/Name"));
    EXPECT_NE(driver.LastError().find("not active"), std::string::npos);
    EXPECT_FALSE(driver.Tap("Canvas/Nowhere"));

    driver.Find("Canvas/Popup")->SetActive(true);
    EXPECT_TRUE(driver.Tap("Canvas/Menu/Play")); // the tap lands on the popup's backdrop
    EXPECT_EQ(driver.LabelText("Canvas/Menu/Status"), "Ready");
    EXPECT_EQ(driver.ObjectAt(driver.ScreenCenter(*driver.Find("Canvas/Menu/Play"))),
              driver.Find("Canvas/Popup"));
    EXPECT_TRUE(driver.Tap("Canvas/Popup/Ok"));
    EXPECT_FALSE(driver.Find("Canvas/Popup")->ActiveSelf());
    EXPECT_TRUE(driver.Tap("Canvas/Menu/Play"));
    EXPECT_EQ(driver.LabelPlainText("Canvas/Menu/Status"), "Playing");
}

// Catches typing that bypasses focus or filtering, and a back key that acts more than once.
TEST_F(DriverTest, TypingIntoAFieldAndPressingBack)
{
    ASSERT_TRUE(driver.Tap("Canvas/Menu/SettingsButton"));
    ASSERT_TRUE(driver.Find("Canvas/Settings")->ActiveSelf());
    ASSERT_TRUE(driver.Tap("Canvas/Settings/Name"));
    driver.Type("ada lovelace 1815");
    EXPECT_EQ(driver.LabelText("Canvas/Settings/Name"), "Ada Lovelace");
    driver.Backspace(4);
    driver.Submit();
    EXPECT_EQ(driver.LabelText("Canvas/Menu/Status"), "Hello Ada Love");

    driver.PressBack();
    EXPECT_FALSE(driver.Find("Canvas/Settings")->ActiveSelf());
    driver.Step(1);
    EXPECT_FALSE(rt.Input().BackKeyDown()) << "the press was used and belongs to its own frame";
}

// Catches stepping that drifts from the simulated clock.
TEST_F(DriverTest, StepsAdvanceTheSimulatedClock)
{
    const double start = Time::time;
    driver.StepSeconds(2.0);
    EXPECT_NEAR(Time::time - start, 2.0, 1e-6);
    const auto frame = rt.Frame();
    driver.Step(5);
    EXPECT_EQ(rt.Frame(), frame + 5);
}
