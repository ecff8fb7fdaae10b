/*
 * Turns the game skin's phrases into buttons and reports each press through one static event.
 * CreateChatPresetItems clones the template for every phrase and ties the clone's click to its own
 * UIChatPreset, which raises the event with its text. The panel listens only while it is enabled
 * and answers a press by asking the HUD controller to close the chat window.
 */
#include "ui/UIChatPanel.h"

#include "common/GameSkins.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "ui/GameSceneUIController.h"

// ---- UIChatPreset -----------------------------------------------------------------------------

void UIChatPreset::UpdateData(const std::string& text)
{
    // Kept apart from the label, so OnChatClick still sends the phrase when no label was found.
    chatPreset = text;
    if (!chatLabel)
    {
        chatLabel = engine::Ref<engine::Label>(GetObject().GetComponentInChildren<engine::Label>());
    }
    if (chatLabel)
    {
        chatLabel->SetText(text);
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(chatLabel->GetObject());
    }
}

void UIChatPreset::OnChatClick()
{
    onButtonClick.Invoke(chatPreset);
}

std::string UIChatPreset::SmilyText(const std::string& index)
{
    // An index of "3" gives "<size=100><sprite=3>".
    return "<size=100><sprite=" + index + ">";
}

void UIChatPreset::SendSmily(const std::string& index)
{
    onButtonClick.Invoke(SmilyText(index));
}

// ---- UIChatPanel ------------------------------------------------------------------------------

void UIChatPanel::OnCloned(const engine::CloneMap& map)
{
    chatPanelParentRect = map.Remap(chatPanelParentRect);
    chatButtonPreset = map.Remap(chatButtonPreset);
    // A clone builds its own buttons and adds its own listener; with a copied id, disabling the
    // clone could remove the original's.
    mCreated = false;
    mClickListener = 0;
}

void UIChatPanel::OnEnabled()
{
    // The buttons are made the first time the panel shows, from the edition's phrases.
    if (!mCreated)
    {
        mCreated = true;
        // Read once, so a later change of game data does not reach buttons already made.
        chatPreset = QbxUiFramework::GameSkinData::CurrentGameData().chatPresets;
        CreateChatPresetItems();
    }
    mClickListener = UIChatPreset::onButtonClick.AddListener([this](const std::string& text)
                                                             { OnChatPresetButtonClick(text); });
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(GetObject());
}

void UIChatPanel::OnDisabled()
{
    // The listener captures this panel, and the static event outlives it, so the listener must go
    // when the panel is disabled.
    UIChatPreset::onButtonClick.RemoveListener(mClickListener);
    mClickListener = 0;
}

void UIChatPanel::CreateChatPresetItems()
{
    if (!chatButtonPreset || !chatPanelParentRect)
    {
        return;
    }
    for (const std::string& text : chatPreset)
    {
        engine::Object* button = engine::Object::Instantiate(*chatButtonPreset, chatPanelParentRect.Get());
        button->SetActive(true);
        // Going last each time keeps the buttons in the order of the phrases.
        button->SetAsLastSibling();
        if (auto* preset = button->GetComponent<UIChatPreset>())
        {
            preset->UpdateData(text);
            // A copy's click must reach its own preset; listeners set in data point at the template's.
            if (auto* press = button->GetComponent<engine::Button>())
            {
                engine::Ref<UIChatPreset> target(preset);
                press->onClick.AddListener(
                    [target]
                    {
                        if (UIChatPreset* p = target.Get())
                        {
                            p->OnChatClick();
                        }
                    });
            }
        }
    }
}

void UIChatPanel::OnChatPresetButtonClick(const std::string&)
{
    // The text plays no part here; any press closes the window.
    if (GameSceneUIController* hud = GameSceneUIController::Current())
    {
        hud->CloseChatWindow();
    }
}
