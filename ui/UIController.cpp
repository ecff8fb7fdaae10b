/*
 * Moves the menu between full-screen panels and pop-up windows by tweening position and alpha, and
 * holds the text and canvas helpers beside them. UIController finds a panel by id and, when
 * another is open, closes that one first and shows the next from its close callback. Panels share
 * the flag Game::tweeningUI: while it is set, their show and close calls return at once without
 * running the callback. The panel whose tween raised the flag clears it on completion or
 * destruction. Labels sit in a shared list so that a language change can reach them all.
 */
#include "ui/UIController.h"

#include "engine/App.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "ui/DialogBox.h"
#include "ui/FrontEndSettings.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"

#include <algorithm>

namespace
{

void PlaySlide()
{
    // With no sound manager alive the panel simply slides in silence.
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->PlayOneShot(AudioClips::Slide, 1.0f);
    }
}

// The banner follows the screen shown last: shown when it wants one.
void BannerForActiveScreen()
{
    UIScreen* screen = Game::activeScreen.Get();
    // With no screen shown yet, or one since destroyed, the banner is hidden.
    FrontEndSettings::SetBannerVisible(screen != nullptr && screen->showBannerAd);
}

// What screens and windows share: their moving rectangle and fading group, found on their own
// object unless the scene names others, and the input guard a tween of theirs set.
void FindPanelParts(engine::Component& panel, engine::Ref<engine::Object>& rect,
                    engine::Ref<engine::CanvasGroup>& group)
{
    if (!rect)
    {
        rect = engine::Ref<engine::Object>(&panel.GetObject());
    }
    if (!group)
    {
        // A panel with no CanvasGroup leaves this empty; SetGroupAlpha then does nothing and the
        // panel slides without fading.
        group = engine::Ref<engine::CanvasGroup>(panel.GetComponent<engine::CanvasGroup>());
    }
}

void SetAnchored(const engine::Ref<engine::Object>& rect, engine::Vector2 p)
{
    if (rect && rect->Rect() != nullptr)
    {
        rect->Rect()->anchoredPosition = p;
    }
}

void SetGroupAlpha(const engine::Ref<engine::CanvasGroup>& group, float a)
{
    if (group)
    {
        group->SetAlpha(a);
    }
}

// Clears the shared flag only for the panel that raised it, so destroying an idle panel cannot let
// requests through while another panel is still moving. A second call does nothing.
void ReleaseOwnedTweening(bool& owns)
{
    if (owns)
    {
        owns = false;
        Game::tweeningUI = false;
    }
}
} // namespace

// ---- UIScreen ---------------------------------------------------------------------------------

bool UIScreen::tweening()
{
    return Game::tweeningUI;
}

void UIScreen::tweening(bool on)
{
    // No panel is marked as owner here, so a caller that sets the flag this way must also clear
    // it.
    Game::tweeningUI = on;
}

void UIScreen::FindParts()
{
    FindPanelParts(*this, myRect, canvasGroup);
}

void UIScreen::OnCloned(const engine::CloneMap& map)
{
    myRect = map.Remap(myRect);
    canvasGroup = map.Remap(canvasGroup);
    // The copy has started no tween; if it kept the original's ownership, destroying the copy
    // would clear the flag in the middle of the original's tween.
    mOwnsTweening = false;
}

void UIScreen::SetPosition(engine::Vector2 p)
{
    SetAnchored(myRect, p);
}

void UIScreen::SetAlpha(float a)
{
    SetGroupAlpha(canvasGroup, a);
}

void UIScreen::ReleaseTweening()
{
    ReleaseOwnedTweening(mOwnsTweening);
}

void UIScreen::OnDestroyed()
{
    // Its tweens die with it and never complete; the flag they set must not outlive them.
    ReleaseTweening();
}

void UIScreen::InitScreen()
{
    FrontEndSettings::SetBannerVisible(showBannerAd);
}

void UIScreen::ResetScreen()
{
    SetAlpha(0.0f);
}

void UIScreen::ShowScreen(ScreenTweenCallback callback)
{
    if (Game::tweeningUI)
    {
        return;
    }
    // OnCreated does this too; a repeat fills only what is empty and leaves the other parts as
    // they are.
    FindParts();
    // CloseScreen does not clear this, so it names the screen shown last even after that screen
    // has closed. BannerForActiveScreen relies on it when a window closes.
    Game::activeScreen = engine::Ref<UIScreen>(this);
    engine::Object* self = &GetObject();
    // The tweens run on the screen's own object and write the panel through weak references,
    // so a panel that goes mid-way still lets the tween finish and clear the flag.
    engine::Tween::CancelAll(self);
    if (!hasEntryAnimation)
    {
        Game::tweeningUI = false;
        // An earlier animated exit leaves the panel at panelExitPos with alpha 0, so both are put
        // back here. This path finishes within the call, callback included.
        SetPosition({0.0f, 0.0f});
        self->SetActive(true);
        SetAlpha(1.0f);
        Game::SetUIState(screenName);
        if (callback)
        {
            callback();
        }
        return;
    }
    // The panel is moved to its entry point and made transparent before it is switched on, so it
    // does not flash at its old place.
    SetPosition(panelEntryPos);
    if (canvasGroup)
    {
        SetAlpha(0.0f);
        engine::Tween::Value(self, 0.0f, 1.0f, SCREENANIMATIONTIME)
            .SetEase(engine::Ease::OutCirc)
            .OnUpdate([this](float a) { SetAlpha(a); });
    }
    PlaySlide();
    self->SetActive(true);
    // Copied now, so the state reported at the end is the one that belonged to the screen when the
    // show began.
    const UIScreens id = screenName;
    engine::Tween::Value(self, panelEntryPos, engine::Vector2{0.0f, 0.0f}, SCREENANIMATIONTIME)
        .SetEase(engine::Ease::OutCirc)
        .OnUpdate([this](engine::Vector2 p) { SetPosition(p); })
        .OnStart(
            [this]
            {
                InitScreen();
                Game::tweeningUI = true;
                // Raised together with the shared flag: without it ReleaseTweening would do
                // nothing and the flag would stay set after the tween.
                mOwnsTweening = true;
            })
        .OnComplete(
            [this, id, callback]
            {
                // Released before the state change and the callback, since either may ask for
                // another panel, and that request would be dropped while the flag is set.
                ReleaseTweening();
                Game::SetUIState(id);
                if (callback)
                {
                    callback();
                }
            });
}

void UIScreen::CloseScreen(bool forceClose, ScreenTweenCallback callback)
{
    if (Game::tweeningUI)
    {
        return;
    }
    FindParts();
    engine::Object* self = &GetObject();
    engine::Tween::CancelAll(self);
    // The animated exit needs all three conditions. A forced close, a screen without an exit
    // animation and one already inactive take the immediate path below, which still runs the
    // callback, so a chain of calls goes on.
    if (hasExitAnimation && !forceClose && IsActive())
    {
        if (canvasGroup)
        {
            SetAlpha(1.0f);
            engine::Tween::Value(self, 1.0f, 0.0f, kExitTime)
                .SetEase(engine::Ease::InCirc)
                .OnUpdate([this](float a) { SetAlpha(a); });
        }
        // The slide alone carries the start and completion steps, so a screen without a canvas
        // group still closes properly. The fade lasts the same kExitTime.
        engine::Tween::Value(self, engine::Vector2{0.0f, 0.0f}, panelExitPos, kExitTime)
            .SetEase(engine::Ease::InCirc)
            .OnUpdate([this](engine::Vector2 p) { SetPosition(p); })
            .OnStart(
                [this]
                {
                    Game::tweeningUI = true;
                    mOwnsTweening = true;
                })
            .OnComplete(
                [this, callback]
                {
                    ReleaseTweening();
                    // Switched off before the callback, which may look for active screens and must
                    // not find this one.
                    GetObject().SetActive(false);
                    if (callback)
                    {
                        callback();
                    }
                });
        return;
    }
    Game::tweeningUI = false;
    if (!hasExitAnimation)
    {
        SetAlpha(0.0f);
    }
    self->SetActive(false);
    if (callback)
    {
        callback();
    }
}

// ---- UIWindow ---------------------------------------------------------------------------------

void UIWindow::FindParts()
{
    FindPanelParts(*this, myTrans, canvasGroup);
}

void UIWindow::OnCloned(const engine::CloneMap& map)
{
    myTrans = map.Remap(myTrans);
    canvasGroup = map.Remap(canvasGroup);
    mOwnsTweening = false;
}

void UIWindow::SetPosition(engine::Vector2 p)
{
    SetAnchored(myTrans, p);
}

void UIWindow::SetAlpha(float a)
{
    SetGroupAlpha(canvasGroup, a);
}

void UIWindow::ReleaseTweening()
{
    ReleaseOwnedTweening(mOwnsTweening);
}

void UIWindow::OnDestroyed()
{
    // A window destroyed in mid-tween has to give the flag back, or later show and close requests
    // would go on being dropped.
    ReleaseTweening();
}

void UIWindow::InitWindow()
{
    FrontEndSettings::SetBannerVisible(showBannerAd);
}

void UIWindow::ShowWindow(WindowTweenCallback callback)
{
    if (Game::tweeningUI)
    {
        return;
    }
    FindParts();
    Game::activeWindow = engine::Ref<UIWindow>(this);
    engine::Object* self = &GetObject();
    engine::Tween::CancelAll(self);
    // The slide sound belongs to the fade, so a window without a canvas group opens silently.
    if (canvasGroup)
    {
        SetAlpha(0.0f);
        PlaySlide();
        engine::Tween::Value(self, 0.0f, 1.0f, WINDOWANIMATIONTIME)
            .SetEase(engine::Ease::OutCirc)
            .OnUpdate([this](float a) { SetAlpha(a); });
    }
    engine::Tween::Value(self, panelEntryPos, engine::Vector2{0.0f, 0.0f}, WINDOWANIMATIONTIME)
        .SetEase(engine::Ease::OutCirc)
        .OnUpdate([this](engine::Vector2 p) { SetPosition(p); })
        .OnStart(
            [this]
            {
                // Unlike a screen, a window is switched on only when its slide starts. With a
                // canvas group its alpha is already 0 by then, so it does not flash.
                GetObject().SetActive(true);
                InitWindow();
                Game::tweeningUI = true;
                mOwnsTweening = true;
            })
        .OnComplete(
            [this, callback]
            {
                // The flag goes down first so that the callback can show or close another panel.
                ReleaseTweening();
                if (callback)
                {
                    callback();
                }
            });
}

void UIWindow::CloseWindow(bool forceClose, WindowTweenCallback callback)
{
    if (Game::tweeningUI)
    {
        return;
    }
    FindParts();
    engine::Object* self = &GetObject();
    engine::Tween::CancelAll(self);
    // Windows have no exit-animation switch: an active one is animated unless the close is forced.
    if (!forceClose && IsActive())
    {
        SetAlpha(1.0f);
        // The fade takes 0.4 seconds and the slide 0.5, so the window is already transparent for
        // the last 0.1 seconds. Completion hangs on the slide, the longer of the two.
        engine::Tween::Value(self, 1.0f, 0.0f, kCloseFadeTime)
            .SetEase(engine::Ease::InCirc)
            .OnUpdate([this](float a) { SetAlpha(a); });
        engine::Tween::Value(self, engine::Vector2{0.0f, 0.0f}, panelExitPos, WINDOWANIMATIONTIME)
            .SetEase(engine::Ease::InCirc)
            .OnUpdate([this](engine::Vector2 p) { SetPosition(p); })
            .OnStart(
                [this]
                {
                    // Hands the banner back to the screen beneath, undoing what InitWindow set for
                    // this window.
                    BannerForActiveScreen();
                    Game::tweeningUI = true;
                    mOwnsTweening = true;
                })
            .OnComplete(
                [this, callback]
                {
                    ReleaseTweening();
                    GetObject().SetActive(false);
                    if (callback)
                    {
                        callback();
                    }
                });
        return;
    }
    BannerForActiveScreen();
    Game::tweeningUI = false;
    self->SetActive(false);
    if (callback)
    {
        callback();
    }
}

// ---- UIController -----------------------------------------------------------------------------

void UIController::OnEnabled()
{
    mStateListener = Game::onUIStateChangedEvent.AddListener([this](UIScreens s) { OnUIStateChanged(s); });
}

void UIController::OnDisabled()
{
    // The listener captures this controller, so it must not stay registered once the controller is
    // disabled or gone.
    Game::onUIStateChangedEvent.RemoveListener(mStateListener);
    mStateListener = 0;
}

void UIController::LateTick()
{
    if (engine::Runtime::Current().Input().TakeBackKey())
    {
        HandleBack();
    }
}

void UIController::InitApp()
{
    // The counts must be taken before the hide calls, which use them as limits; at their initial 0
    // nothing would be hidden.
    screensCount = static_cast<int>(screens.size());
    windowsCount = static_cast<int>(windows.size());
    // The localisation table loads itself on first use.
    HideAllScreens();
    // Forced closes finish within the call, so several windows can go in one pass. An animated
    // close raises the shared flag, and the closes after that would be dropped.
    HideAllWindows(true);
}

UIScreen* UIController::GetScreen(UIScreens id) const
{
    for (const auto& screen : screens)
    {
        // Empty entries are skipped, and when two screens share an id the first in the list wins.
        if (screen && screen->screenName == id)
        {
            return screen.Get();
        }
    }
    return nullptr;
}

UIWindow* UIController::GetWindow(UIWindows id) const
{
    for (const auto& window : windows)
    {
        if (window && window->windowName == id)
        {
            return window.Get();
        }
    }
    return nullptr;
}

void UIController::ShowScreen(UIScreens id, UIScreen::ScreenTweenCallback callback)
{
    // An unknown id shows nothing and does not run the callback.
    if (UIScreen* screen = GetScreen(id))
    {
        screen->ShowScreen(std::move(callback));
    }
}

void UIController::ShowScreen(UIScreens id, UIScreen::ScreenTweenCallback callback, bool forceClose)
{
    // Only the first active screen is closed, and the new one is shown from its close callback. If
    // that screen is the requested one, it closes and then opens again. If the close is dropped
    // because a tween is running, the show is dropped with it.
    for (const auto& screen : screens)
    {
        if (screen && screen->IsActive())
        {
            // The close may end some frames later, when this controller may be gone, so the
            // callback holds a reference it can test instead of a bare pointer.
            engine::Ref<UIController> self(this);
            screen->CloseScreen(forceClose,
                                [self, id, callback]
                                {
                                    if (UIController* controller = self.Get())
                                    {
                                        controller->ShowScreen(id, callback);
                                    }
                                });
            return;
        }
    }
    ShowScreen(id, std::move(callback));
}

void UIController::HideScreen(UIScreens id, bool forceClose, UIScreen::ScreenTweenCallback callback)
{
    if (UIScreen* screen = GetScreen(id))
    {
        screen->CloseScreen(forceClose, std::move(callback));
        return;
    }
    // With no such screen there is nothing to close, so the callback runs at once and the caller's
    // next step is not lost.
    if (callback)
    {
        callback();
    }
}

void UIController::ShowWindow(UIWindows id, UIWindow::WindowTweenCallback callback, bool forceClose)
{
    // Looked up before the close starts and tested again in the callback, as the target may be
    // destroyed meanwhile. An unknown id still closes the open window, and nothing follows it.
    engine::Ref<UIWindow> target(GetWindow(id));
    for (const auto& window : windows)
    {
        if (window && window->IsActive())
        {
            window->CloseWindow(forceClose,
                                [target, callback]
                                {
                                    if (UIWindow* w = target.Get())
                                    {
                                        w->ShowWindow(callback);
                                    }
                                });
            return;
        }
    }
    if (target)
    {
        target->ShowWindow(std::move(callback));
    }
}

void UIController::HideWindow(UIWindows id, UIWindow::WindowTweenCallback callback)
{
    if (UIWindow* window = GetWindow(id))
    {
        window->CloseWindow(false, std::move(callback));
        return;
    }
    // As in HideScreen, an unknown id counts as already closed and the callback runs.
    if (callback)
    {
        callback();
    }
}

bool UIController::IsAnyWindowOpen() const
{
    return std::any_of(windows.begin(), windows.end(), [](const auto& w) { return w && w->IsActive(); });
}

void UIController::HideAllScreens()
{
    // The smaller of the list size and the count limits the loop: five screens with a count of 3
    // gives three passes. A negative count is raised to 0 first, because the cast to an unsigned
    // type would turn it into a huge number.
    const std::size_t count = std::min(screens.size(), static_cast<std::size_t>(std::max(0, screensCount)));
    for (std::size_t i = 0; i < count; ++i)
    {
        if (screens[i] && screens[i]->IsActive())
        {
            screens[i]->CloseScreen(true, {});
        }
    }
}

void UIController::HideAllWindows(bool forceClose)
{
    // Limited in the same way as HideAllScreens, so a list that has shrunk since InitApp is not
    // read past its end.
    const std::size_t count = std::min(windows.size(), static_cast<std::size_t>(std::max(0, windowsCount)));
    for (std::size_t i = 0; i < count; ++i)
    {
        if (windows[i] && windows[i]->IsActive())
        {
            windows[i]->CloseWindow(forceClose);
        }
    }
}

bool UIController::CheckIfConnectedToInternet(bool showDialog, std::function<void()> noInternetCallback)
{
    // The callback is tied to the dialog: with showDialog false it is never called, and the caller
    // has just the return value.
    if (!Game::isConnectedToInternet() && showDialog)
    {
        DialogBox::Show(
            FrontEndSettings::LocText("NONET"), FrontEndSettings::LocText("CHECKCONNECTION"),
            FrontEndSettings::LocText("OK"),
            [cb = std::move(noInternetCallback)](bool, bool)
            {
                // Calling an empty std::function throws, so this test lets a caller pass none.
                if (cb)
                {
                    cb();
                }
            },
            false, false, 2.0f, false);
    }
    // Asked again after the dialog is raised, so the answer can differ from the test above if the
    // connection changed in between.
    return Game::isConnectedToInternet();
}

bool UIController::CheckIfLoggedInToCurrentSession(bool showDialog, std::function<void()> loginCallback)
{
    // Read once, so the dialog and the returned value always agree.
    const bool loggedIn = FrontEndSettings::IsLoggedInThisRun();
    if (!loggedIn && showDialog)
    {
        DialogBox::Show(
            FrontEndSettings::LocText("ALERT"), FrontEndSettings::LocText("NOTLOGGEDINMESSAGE"),
            FrontEndSettings::LocText("OK"),
            [cb = std::move(loginCallback)](bool, bool)
            {
                if (cb)
                {
                    cb();
                }
            },
            false, false, 2.0f, false);
    }
    return loggedIn;
}

// ---- UILocalizedText --------------------------------------------------------------------------

namespace
{
std::vector<engine::Ref<UILocalizedText>>& LiveLabels()
{
    // A function-local static is built on first use, so labels can register without depending on
    // the order in which globals are initialised.
    static std::vector<engine::Ref<UILocalizedText>> labels;
    return labels;
}
} // namespace

void UILocalizedText::OnCreated()
{
    if (!textLabel)
    {
        textLabel = engine::Ref<engine::Label>(GetComponent<engine::Label>());
    }
    if (!uiText)
    {
        uiText = engine::Ref<QbxUiFramework::UIText>(GetComponent<QbxUiFramework::UIText>());
    }
    auto& labels = LiveLabels();
    // Entries whose label is gone are swept out before each addition, so the list does not keep
    // growing as labels come and go.
    std::erase_if(labels, [](const auto& l) { return !l; });
    labels.emplace_back(this);
}

void UILocalizedText::OnDestroyed()
{
    // Takes out this label along with any entry that is already empty.
    std::erase_if(LiveLabels(), [this](const auto& l) { return !l || l.Get() == this; });
}

void UILocalizedText::OnCloned(const engine::CloneMap& map)
{
    textLabel = map.Remap(textLabel);
    uiText = map.Remap(uiText);
}

void UILocalizedText::OnLanguageChange()
{
    // Looked up again in case the label was missing when this object was created.
    if (!textLabel)
    {
        textLabel = engine::Ref<engine::Label>(GetComponent<engine::Label>());
    }
    if (!textLabel)
    {
        return;
    }
    // When the UIText has its own localisation set, the text is left alone here; the font size
    // below is still applied.
    if (!uiText || !uiText->hasInspectorLocalization())
    {
        textLabel->SetText(FrontEndSettings::LocText(key));
    }
    const QbxUiFramework::UITextStyle* style = uiText ? uiText->style.Get() : nullptr;
    const QbxUiFramework::TextStyleEntry* entry = style != nullptr ? style->currentStyle() : nullptr;
    // Without a UIText, a style or a current entry the label keeps the font size it has.
    if (entry != nullptr)
    {
        textLabel->SetFontSize(QbxUiFramework::UIText::LocalizedFontSize(entry->fontSize));
    }
}

void UILocalizedText::OnLanguageChangeAll()
{
    const auto labels = LiveLabels(); // a refresh may create or destroy labels
    for (const auto& label : labels)
    {
        // The copied list can hold a label that an earlier refresh destroyed, so each reference is
        // tested just before use.
        if (label)
        {
            label->OnLanguageChange();
        }
    }
}

// ---- UIRootScaler -----------------------------------------------------------------------------

void UIRootScaler::OnEnabled()
{
    if (!canvasScaler)
    {
        canvasScaler = engine::Ref<engine::CanvasScaler>(GetComponent<engine::CanvasScaler>());
    }
    Init();
}

void UIRootScaler::Init()
{
    ApplyAspect(engine::App::Screen().Aspect());
}

void UIRootScaler::ChangeUIRootHeight(int height)
{
    if (canvasScaler)
    {
        // Only the height changes: a reference of 1600 by 900 given a height of 1000 becomes 1600
        // by 1000.
        canvasScaler->SetReferenceResolution(
            {canvasScaler->ReferenceResolution().x, static_cast<float>(height)});
    }
}

// Picks one of five bands, tested in order. 16:9 (about 1.78) and its portrait form 9:16 (0.5625)
// both give 1600 by 900, and a portrait 9:17 (about 0.53) gives 1600 by 1200. The other bands set
// only the height: 5:3 (about 1.67) uses tenXNinHeight, 1280 by 800 is exactly 1.6 and uses
// tenXSixtenHeight, and 4:3 uses fourXThreeHeight.
void UIRootScaler::ApplyAspect(float a)
{
    // Float literals throughout: a float aspect of exactly 1.6 must match the 1.6 band.
    if (a >= 1.7f || (a > 0.55f && a < 0.6f))
    {
        if (canvasScaler)
        {
            canvasScaler->SetReferenceResolution({1600.0f, 900.0f});
        }
    }
    else if (a > 0.5f && a < 0.55f)
    {
        if (canvasScaler)
        {
            canvasScaler->SetReferenceResolution({1600.0f, 1200.0f});
        }
    }
    else if (a > 1.6f)
    {
        ChangeUIRootHeight(tenXNinHeight);
    }
    else if (a == 1.6f)
    {
        ChangeUIRootHeight(tenXSixtenHeight);
    }
    else
    {
        // Takes everything the bands above leave out, including aspects of 0.5 and below, exactly
        // 0.55, and those from 0.6 up to just under 1.6.
        ChangeUIRootHeight(fourXThreeHeight);
    }
}
