#pragma once

// Screens (full-screen panels, one shown at a time) and windows (pop-ups over them), shown by
// id through the scene's controller. While a show or close tween runs, Game::tweeningUI is set
// and every further show, close or back request is dropped.

#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "ui/UIFramework.h"
#include "ui/UITypes.h"

#include <functional>
#include <string>
#include <vector>

class UIScreen : public engine::Cloneable<UIScreen>
{
  public:
    using ScreenTweenCallback = std::function<void()>;
    static constexpr float SCREENANIMATIONTIME = 0.4f;
    static constexpr float kExitTime = 0.2f;

    UIScreens screenName = UIScreens::SplashScreen;
    engine::Vector2 panelEntryPos{};
    engine::Vector2 panelExitPos{};
    bool hasEntryAnimation = true;
    bool hasExitAnimation = true;
    bool showBannerAd = true;
    engine::Ref<engine::Object> myRect;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    UIScreens ScreenName() const { return screenName; }
    bool hasBannerAd() const { return showBannerAd; }
    static bool tweening();
    static void tweening(bool on);
    bool IsActive() const { return GetObject().ActiveSelf(); }

    void ShowScreen(ScreenTweenCallback callback);
    void CloseScreen(bool forceClose, ScreenTweenCallback callback);
    void InitScreen();
    void ResetScreen();
    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override { FindParts(); }
    void OnDestroyed() override;

  private:
    void FindParts();
    void SetPosition(engine::Vector2 p);
    void SetAlpha(float a);
    void ReleaseTweening();
    bool mOwnsTweening = false;
};

class UIWindow : public engine::Cloneable<UIWindow>
{
  public:
    using WindowTweenCallback = std::function<void()>;
    static constexpr float WINDOWANIMATIONTIME = 0.5f;
    static constexpr float kCloseFadeTime = 0.4f;

    UIWindows windowName = UIWindows::GuestLoginWindow;
    engine::Vector2 panelEntryPos{};
    engine::Vector2 panelExitPos{};
    bool showBannerAd = true;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Object> myTrans;

    UIWindows WindowName() const { return windowName; }
    bool hasBannerAd() const { return showBannerAd; }
    static bool tweening() { return UIScreen::tweening(); }
    bool IsActive() const { return GetObject().ActiveSelf(); }

    void ShowWindow(WindowTweenCallback callback);
    void CloseWindow(bool forceClose, WindowTweenCallback callback);
    void CloseWindow(bool forceClose) { CloseWindow(forceClose, {}); }
    void InitWindow();
    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override { FindParts(); }
    void OnDestroyed() override;

  private:
    void FindParts();
    void SetPosition(engine::Vector2 p);
    void SetAlpha(float a);
    void ReleaseTweening();
    bool mOwnsTweening = false;
};

class UIController : public engine::Component
{
  public:
    std::vector<engine::Ref<UIScreen>> screens;
    std::vector<engine::Ref<UIWindow>> windows;
    int screensCount = 0;
    int windowsCount = 0;

    // Runs when the back key is released; empty here.
    virtual void HandleBack() {}
    // Once before the first frame: the common set-up; scene controllers call it first.
    virtual void InitApp();

    void ShowScreen(UIScreens id, UIScreen::ScreenTweenCallback callback, bool forceClose);
    void ShowScreen(UIScreens id, UIScreen::ScreenTweenCallback callback);
    void HideScreen(UIScreens id, bool forceClose, UIScreen::ScreenTweenCallback callback);
    UIScreen* GetScreen(UIScreens id) const;
    void ShowWindow(UIWindows id, UIWindow::WindowTweenCallback callback, bool forceClose);
    void HideWindow(UIWindows id, UIWindow::WindowTweenCallback callback);
    UIWindow* GetWindow(UIWindows id) const;
    bool IsAnyWindowOpen() const;
    void HideAllScreens();
    void HideAllWindows(bool forceClose);
    bool CheckIfConnectedToInternet(bool showDialog, std::function<void()> noInternetCallback);
    bool CheckIfLoggedInToCurrentSession(bool showDialog, std::function<void()> loginCallback);
    virtual void OnUIStateChanged(UIScreens) {}

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFirstFrame() override { InitApp(); }
    void LateTick() override;

  private:
    engine::ListenerId mStateListener = 0;
};

// A label that shows a localisation key's text in the current language.
class UILocalizedText : public engine::Cloneable<UILocalizedText>
{
  public:
    // The key as its enumeration member is named.
    std::string key;
    int index = 0;
    engine::Ref<engine::Label> textLabel;
    engine::Ref<QbxUiFramework::UIText> uiText;

    void OnLanguageChange();
    // Re-applies every live label, for the language-changed notice.
    static void OnLanguageChangeAll();
    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override;
    void OnEnabled() override { OnLanguageChange(); }
    void OnDestroyed() override;
};

// Sets the canvas reference resolution by the screen's aspect band.
class UIRootScaler : public engine::Cloneable<UIRootScaler>
{
  public:
    int tenXNinHeight = 900;
    int tenXSixtenHeight = 1000;
    int fourXThreeHeight = 1200;
    engine::Ref<engine::CanvasScaler> canvasScaler;

    void Init();
    void RefreshUI() { Init(); }
    void ChangeUIRootHeight(int height);
    // The reference resolution for an aspect (width / height), compared in float.
    void ApplyAspect(float aspect);
    void OnCloned(const engine::CloneMap& map) override { canvasScaler = map.Remap(canvasScaler); }

  protected:
    void OnEnabled() override;
};

class UIGuestAvatar : public engine::Cloneable<UIGuestAvatar>
{
  public:
    engine::Ref<engine::Image> avatarSprite;
    engine::Ref<engine::Image> bgSprite;
    int index = 0;
    void OnCloned(const engine::CloneMap& map) override
    {
        avatarSprite = map.Remap(avatarSprite);
        bgSprite = map.Remap(bgSprite);
    }
};

// Marks the menu's notification canvas.
class UINotificationCanvas : public engine::Cloneable<UINotificationCanvas>
{
};
