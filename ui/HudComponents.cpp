// The HUD scene's components and the screen, window, dialog and button classes its files use.
#include "ui/HudComponents.h"

#include "common/EnumNames.h"
#include "ui/DialogBox.h"
#include "ui/GameSceneUIController.h"
#include "ui/UIChatPanel.h"
#include "ui/UIController.h"
#include "ui/UIFramework.h"
#include "ui/UIGameOverPanel.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
template <class E> void NameMembers()
{
    std::vector<std::pair<std::string, E>> names;
    for (const E member : EnumNames::Members<E>())
    {
        names.emplace_back(std::string(EnumNames::Name(member)), member);
    }
    engine::EnumNames::Register<E>(std::move(names));
}

// The framework's classes are shared with the menu scene's files; whichever declares them first
// declares them for both.
void DeclareFramework(engine::ComponentRegistry& registry)
{
    using QbxUiFramework::UIButton;
    if (!registry.Has("UIScreen"))
    {
        registry.Register<UIScreen>("UIScreen")
            .Field("screenName", &UIScreen::screenName)
            .Field("panelEntryPos", &UIScreen::panelEntryPos)
            .Field("panelExitPos", &UIScreen::panelExitPos)
            .Field("hasEntryAnimation", &UIScreen::hasEntryAnimation)
            .Field("hasExitAnimation", &UIScreen::hasExitAnimation)
            .Field("showBannerAd", &UIScreen::showBannerAd)
            .Field("myRect", &UIScreen::myRect)
            .Field("canvasGroup", &UIScreen::canvasGroup);
    }
    if (!registry.Has("UIWindow"))
    {
        registry.Register<UIWindow>("UIWindow")
            .Field("windowName", &UIWindow::windowName)
            .Field("panelEntryPos", &UIWindow::panelEntryPos)
            .Field("panelExitPos", &UIWindow::panelExitPos)
            .Field("showBannerAd", &UIWindow::showBannerAd)
            .Field("canvasGroup", &UIWindow::canvasGroup)
            .Field("myTrans", &UIWindow::myTrans);
    }
    if (!registry.Has("UIController"))
    {
        registry.Register<UIController>("UIController")
            .Field("screens", &UIController::screens)
            .Field("windows", &UIController::windows);
    }
    if (!registry.Has("UIButton"))
    {
        registry.Register<UIButton>("UIButton")
            .Field("_hasAnimationOnEnable", &UIButton::_hasAnimationOnEnable)
            .Listeners("onButtonPress", &UIButton::onButtonPress);
    }
    if (!registry.Has("UILocalizedText"))
    {
        registry.Register<UILocalizedText>("UILocalizedText").Field("key", &UILocalizedText::key);
    }
    if (!registry.Has("DialogBox"))
    {
        registry.Register<DialogBox>("DialogBox").Field("mDialogTemplate", &DialogBox::mDialogTemplate);
    }
    if (!registry.Has("Dialog"))
    {
        registry.Register<Dialog>("Dialog")
            .Field("title", &Dialog::title)
            .Field("body", &Dialog::body)
            .Field("okButton", &Dialog::okButton)
            .Field("yesButton", &Dialog::yesButton)
            .Field("noButton", &Dialog::noButton)
            .Field("okButtonText", &Dialog::okButtonText)
            .Field("yesButtonText", &Dialog::yesButtonText)
            .Field("noButtonText", &Dialog::noButtonText)
            .Field("loadingScreen", &Dialog::loadingScreen)
            .Field("toastScreen", &Dialog::toastScreen)
            .Field("loadingText", &Dialog::loadingText)
            .Field("toastText", &Dialog::toastText)
            .Field("dialogPanel", &Dialog::dialogPanel)
            .Field("cancelButton", &Dialog::cancelButton)
            .Field("loadingScreenCanvasGroup", &Dialog::loadingScreenCanvasGroup)
            .Field("dialogScreenCanvasGroup", &Dialog::dialogScreenCanvasGroup)
            .Field("toastScreenCanvasGroup", &Dialog::toastScreenCanvasGroup)
            .Field("dialogPanelAnimator", &Dialog::dialogPanelAnimator)
            .Field("loadingWheelAnimator", &Dialog::loadingWheelAnimator)
            .Field("loadingWheel", &Dialog::loadingWheel)
            .Field("cancelLoadingButton", &Dialog::cancelLoadingButton)
            .Field("dialogPanelAnimatorRect", &Dialog::dialogPanelAnimatorRect);
    }
}
} // namespace

void DeclareHudComponents(engine::ComponentRegistry& registry)
{
    NameMembers<UIScreens>();
    NameMembers<UIWindows>();
    DeclareFramework(registry);

    registry.Register<GameSceneUIController, UIController>("GameSceneUIController")
        .Field("gamePlayScreenCoinsLabel", &GameSceneUIController::gamePlayScreenCoinsLabel)
        .Field("pingLabel", &GameSceneUIController::pingLabel)
        .Field("toggleMusicTickMark", &GameSceneUIController::toggleMusicTickMark)
        .Field("toggleSFXTickMark", &GameSceneUIController::toggleSFXTickMark)
        .Field("gameOverPanel", &GameSceneUIController::gameOverPanel)
        .Method("TogglePauseScreen", &GameSceneUIController::TogglePauseScreen)
        .Method("QuitGame", &GameSceneUIController::QuitGame)
        .Method("ToggleMusic", &GameSceneUIController::ToggleMusic)
        .Method("ToggleSFX", &GameSceneUIController::ToggleSFX)
        .Method("ShowGameRulesWindow", &GameSceneUIController::ShowGameRulesWindow)
        .Method("ShowHowToPlayWindow", &GameSceneUIController::ShowHowToPlayWindow)
        .Method("ShowChatWindow", &GameSceneUIController::ShowChatWindow)
        .Method("CloseChatWindow", &GameSceneUIController::CloseChatWindow)
        .Method("CloseAllWindows", &GameSceneUIController::CloseAllWindows)
        .Method("ContinueToMenu", &GameSceneUIController::ContinueToMenu);

    registry.Register<UIGameOverPanel>("UIGameOverPanel")
        .Field("winAnimationScreen", &UIGameOverPanel::winAnimationScreen)
        .Field("looseAnimationScreen", &UIGameOverPanel::looseAnimationScreen)
        .Field("winAnimation", &UIGameOverPanel::winAnimation)
        .Field("loseAnimation", &UIGameOverPanel::loseAnimation);

    registry.Register<UIChatPanel>("UIChatPanel")
        .Field("chatPanelParentRect", &UIChatPanel::chatPanelParentRect)
        .Field("chatButtonPreset", &UIChatPanel::chatButtonPreset);
    registry.Register<UIChatPreset>("UIChatPreset")
        .Field("chatLabel", &UIChatPreset::chatLabel)
        .Method("OnChatClick", &UIChatPreset::OnChatClick)
        .CallWith<std::string>("SendSmily",
                               [](UIChatPreset&, std::string index) { UIChatPreset::SendSmily(index); });
}
