#pragma once

// The HUD chat window's contents: one button per preset phrase of the edition, and emoji
// buttons. A press raises the shared click event with the text; the panel then closes the chat
// window.

#include "engine/Object.h"
#include "engine/ui/Event.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

class UIChatPreset : public engine::Cloneable<UIChatPreset>
{
  public:
    // Shared by every preset and emoji button.
    static inline engine::Event<const std::string&> onButtonClick;

    engine::Ref<engine::Label> chatLabel;
    std::string chatPreset;

    void UpdateData(const std::string& text);
    void OnChatClick();
    // The inline sprite of that number, large.
    static void SendSmily(const std::string& index);
    static std::string SmilyText(const std::string& index);

    void OnCloned(const engine::CloneMap& map) override { chatLabel = map.Remap(chatLabel); }
};

class UIChatPanel : public engine::Cloneable<UIChatPanel>
{
  public:
    std::vector<std::string> chatPreset;
    engine::Ref<engine::Object> chatPanelParentRect;
    engine::Ref<engine::Object> chatButtonPreset;

    void CreateChatPresetItems();
    void OnChatPresetButtonClick(const std::string& text);

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    bool mCreated = false;
    engine::ListenerId mClickListener = 0;
};
