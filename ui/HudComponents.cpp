// The HUD scene's components.
#include "ui/HudComponents.h"

#include "ui/GameSceneUIController.h"
#include "ui/UIChatPanel.h"
#include "ui/UIGameOverPanel.h"

// Ties the HUD scene's UI classes to the string names under which scene data refers to them. Each
// Register call opens a chain in which Field pairs a string with a data member and Method pairs
// one with a member function. The compiler checks the member pointers but not the strings, so a
// renamed member must have its string and the scene data changed along with it by hand.
// GameSceneUIController also names UIController as a second template argument; the other classes
// give none.
void DeclareHudComponents(engine::ComponentRegistry& registry)
{
    // The screen, window, dialog and button classes its files use are the menu's declarations.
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

    // The members themselves are spelled looseAnimationScreen and loseAnimation, and the strings
    // repeat both letter for letter.
    registry.Register<UIGameOverPanel>("UIGameOverPanel")
        .Field("winAnimationScreen", &UIGameOverPanel::winAnimationScreen)
        .Field("looseAnimationScreen", &UIGameOverPanel::looseAnimationScreen)
        .Field("winAnimation", &UIGameOverPanel::winAnimation)
        .Field("loseAnimation", &UIGameOverPanel::loseAnimation);

    registry.Register<UIChatPanel>("UIChatPanel")
        .Field("chatPanelParentRect", &UIChatPanel::chatPanelParentRect)
        .Field("chatButtonPreset", &UIChatPanel::chatButtonPreset);
    // SendSmily is called on the class, not on an object, so a small lambda adapts it: it takes
    // the preset it is given, ignores it and passes on only the text argument.
    registry.Register<UIChatPreset>("UIChatPreset")
        .Field("chatLabel", &UIChatPreset::chatLabel)
        .Method("OnChatClick", &UIChatPreset::OnChatClick)
        .CallWith<std::string>("SendSmily",
                               [](UIChatPreset&, std::string index) { UIChatPreset::SendSmily(index); });
}
