#pragma once

// The menu's notification banner: drops in from the top with a message, one message at a time.

#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Event.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

class UIGameNotification : public engine::Component
{
  public:
    engine::Ref<engine::Object> notificationRoot;
    engine::Ref<engine::Label> statusLabel;
    float hideDelay = 3.0f;
    // The banner's anchored y while hidden.
    float hideYPosition = 200.0f;
    std::vector<std::string> messagesStack;
    bool handlingStack = false;

    static constexpr float kSlideTime = 0.5f;
    static constexpr float kSlideDelay = 0.2f;
    static constexpr float kGapAfter = 1.0f;

    void OnGameNotification(const std::string& message);
    void HidePanel();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    engine::Task HandleMessages();
    engine::Task ShowMessage(std::string message);
    void Slide(float fromY, float toY);

    engine::ListenerId mListener = 0;
};
