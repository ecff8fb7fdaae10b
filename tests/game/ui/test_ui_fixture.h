/*
 * Builds the scene the UI tests run in: Bench sets the process-wide services (stored settings,
 * audio backend, current edition) and adds a canvas, and its destructor puts the edition state
 * back. Widget hangs sized objects under that canvas, and OverlayTemplate uses it to assemble a
 * dialog hierarchy that a DialogBox can copy. Tests drive the scene through rt and driver and read
 * sounds back through Heard. A Bench must exist before anything is added to the scene, and its
 * pointers are good only during its lifetime.
 */
#pragma once
// Small scenes for the UI framework's tests: an edition registry, a canvas and a quiet sound
// service whose plays can be read back.

#include "common/GameSkins.h"
#include "common/LandvellConstants.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/headless/Driver.h"
#include "engine/ui/Canvas.h"
#include "ui/DialogBox.h"

#include <memory>
#include <string>
#include <vector>

namespace uitest
{

// Six editions whose skinIndex equals their place in the list, so choosing 3 makes the fourth
// entry current. The argument is not checked and should lie between 0 and 5.
inline QbxUiFramework::GameSkins Editions(int skinIndex)
{
    QbxUiFramework::GameSkins registry;
    for (int i = 0; i < 6; ++i)
    {
        QbxUiFramework::GameSkins::GameSkin skin;
        skin.gameData.skinIndex = i;
        registry.skins.push_back(skin);
    }
    registry._skinIndex = skinIndex;
    return registry;
}

// A runtime with a screen-sized canvas, the given edition and both menu sound switches on.
struct Bench
{
    explicit Bench(int edition = 0)
    {
        engine::Prefs::UseMemory();
        engine::Prefs::SetInt("isMusicEnabled", 1);
        engine::Prefs::SetInt("isSFXEnabled", 1);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // Read before the move, which empties the unique_ptr; Audio owns the backend afterwards.
        audio = backend.get();
        engine::Audio::UseBackend(std::move(backend));
        QbxUiFramework::GameSkinData::Use(Editions(edition));
        // The edition is held in two places, the skin registry and this constant, and both must
        // name the same one.
        LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(edition);
        canvasObject = engine::Object::Create("Canvas");
        canvasObject->AddRect();
        canvasObject->AddComponent<engine::Canvas>();
    }
    // These are static and would carry over into the next test. The body runs before the members
    // are destroyed, so the runtime still exists here.
    ~Bench()
    {
        QbxUiFramework::GameSkinData::Clear();
        LandvellConstants::ResetDefaults();
    }

    // A full-screen-child widget object under the canvas.
    engine::Object* Widget(const std::string& name, engine::Vector2 size = {400, 120},
                           engine::Object* parent = nullptr)
    {
        // Without a parent the widget goes directly under the canvas. It has a rect when it is
        // returned, which callers rely on to set its position.
        engine::Object* o = engine::Object::Create(name, parent != nullptr ? parent : canvasObject);
        o->AddRect().sizeDelta = size;
        return o;
    }

    // Counts plays by exact clip name since the last ClearPlayed.
    int Heard(const std::string& clip) const
    {
        int n = 0;
        for (const auto& played : audio->Played())
        {
            n += played.clip == clip ? 1 : 0;
        }
        return n;
    }

    engine::Runtime rt;
    // Holds on to rt, so it must be declared after it: members are built in this order and
    // destroyed in reverse.
    engine::headless::Driver driver{rt};
    engine::NullAudioBackend* audio = nullptr;
    engine::Object* canvasObject = nullptr;
};

// The overlay as a scene would author it: dialog panel with title, body, OK, yes, no and close;
// loading screen with wheel, status and cancel; toast. Inactive, under the canvas.
inline engine::Object* OverlayTemplate(Bench& b)
{
    // The object names matter here and below: tests look parts up by paths such as
    // "DialogTemplate/DialogScreen/Panel/OK", so renaming or moving one breaks those lookups.
    engine::Object* templ = b.Widget("DialogTemplate", {1080, 1920});
    templ->SetActive(false);
    auto* dialog = templ->AddComponent<Dialog>();

    engine::Object* screen = b.Widget("DialogScreen", {1080, 1920}, templ);
    dialog->dialogScreenCanvasGroup =
        engine::Ref<engine::CanvasGroup>(screen->AddComponent<engine::CanvasGroup>());
    engine::Object* panel = b.Widget("Panel", {900, 900}, screen);
    // Hidden like the loading screen and the toast, so each appears only when it is asked for.
    panel->SetActive(false);
    dialog->dialogPanel = engine::Ref<engine::Object>(panel);
    dialog->dialogPanelAnimator = engine::Ref<engine::ClipPlayer>(panel->AddComponent<engine::ClipPlayer>());
    dialog->dialogPanelAnimatorRect = engine::Ref<engine::Object>(panel);
    dialog->title =
        engine::Ref<engine::Label>(b.Widget("Title", {800, 100}, panel)->AddComponent<engine::Label>());
    dialog->body =
        engine::Ref<engine::Label>(b.Widget("Body", {800, 300}, panel)->AddComponent<engine::Label>());
    // Makes a button with a text child and stores both in the dialog's fields, which come in by
    // reference.
    auto button = [&](const char* name, float x, engine::Ref<QbxUiFramework::UIButton>& field,
                      engine::Ref<engine::Label>& text)
    {
        engine::Object* o = b.Widget(name, {250, 120}, panel);
        o->Rect()->anchoredPosition = {x, -300.0f};
        o->AddComponent<engine::Image>();
        field = engine::Ref<QbxUiFramework::UIButton>(o->AddComponent<QbxUiFramework::UIButton>());
        text = engine::Ref<engine::Label>(b.Widget("Text", {250, 120}, o)->AddComponent<engine::Label>());
    };
    // OK overlaps the other two: the buttons are 250 wide but only 200 apart. That is fine while
    // OK and the yes/no pair are not shown together.
    button("OK", 0.0f, dialog->okButton, dialog->okButtonText);
    button("Yes", -200.0f, dialog->yesButton, dialog->yesButtonText);
    button("No", 200.0f, dialog->noButton, dialog->noButtonText);
    // A bare object without image or button, enough for checking whether it is shown but not for
    // tapping.
    dialog->cancelButton = engine::Ref<engine::Object>(b.Widget("Close", {80, 80}, panel));

    engine::Object* loading = b.Widget("Loading", {1080, 1920}, templ);
    loading->SetActive(false);
    dialog->loadingScreen = engine::Ref<engine::Object>(loading);
    dialog->loadingScreenCanvasGroup =
        engine::Ref<engine::CanvasGroup>(loading->AddComponent<engine::CanvasGroup>());
    engine::Object* wheel = b.Widget("Wheel", {100, 100}, loading);
    dialog->loadingWheel = engine::Ref<engine::Object>(wheel);
    dialog->loadingWheelAnimator = engine::Ref<engine::ClipPlayer>(wheel->AddComponent<engine::ClipPlayer>());
    dialog->loadingText =
        engine::Ref<engine::Label>(b.Widget("Status", {800, 100}, loading)->AddComponent<engine::Label>());
    engine::Object* cancel = b.Widget("Cancel", {200, 100}, loading);
    cancel->AddComponent<engine::Image>();
    dialog->cancelLoadingButton =
        engine::Ref<QbxUiFramework::UIButton>(cancel->AddComponent<QbxUiFramework::UIButton>());

    engine::Object* toast = b.Widget("Toast", {800, 120}, templ);
    toast->SetActive(false);
    dialog->toastScreen = engine::Ref<engine::Object>(toast);
    dialog->toastScreenCanvasGroup =
        engine::Ref<engine::CanvasGroup>(toast->AddComponent<engine::CanvasGroup>());
    dialog->toastText =
        engine::Ref<engine::Label>(b.Widget("Text", {800, 120}, toast)->AddComponent<engine::Label>());

    return templ;
}

} // namespace uitest
