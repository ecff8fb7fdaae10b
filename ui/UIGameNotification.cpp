/*
 * Queues incoming messages and shows them one after another on a sliding banner. While enabled,
 * the component listens for the game's notification event; messages join messagesStack, and
 * handlingStack keeps a second HandleMessages task from starting while one runs. That task awaits
 * ShowMessage for each entry, so banners do not overlap.
 */
#include "ui/UIGameNotification.h"

#include "engine/Tween.h"
#include "ui/Game.h"
#include "ui/SoundManager.h"

#include <algorithm>

void UIGameNotification::OnCreated()
{
    if (notificationRoot && notificationRoot->Rect() != nullptr)
    {
        notificationRoot->Rect()->anchoredPosition = {0.0f, hideYPosition};
    }
}

void UIGameNotification::OnEnabled()
{
    mListener = Game::onGameNotificationEvent.AddListener([this](const std::string& message)
                                                          { OnGameNotification(message); });
}

void UIGameNotification::OnDisabled()
{
    Game::onGameNotificationEvent.RemoveListener(mListener);
    mListener = 0;
    // Its tasks stopped with the object; a later message starts a fresh run.
    handlingStack = false;
}

void UIGameNotification::OnGameNotification(const std::string& message)
{
    messagesStack.push_back(message);
    if (!handlingStack && IsActiveAndEnabled())
    {
        StartTask(HandleMessages());
    }
}

engine::Task UIGameNotification::HandleMessages()
{
    handlingStack = true;
    while (!messagesStack.empty())
    {
        // Walks a copy because messages can arrive during the awaits, and a push_back could move
        // the vector's storage under the loop. With two queued and a third arriving meanwhile, the
        // first two are erased and the while loop then picks up the third.
        const std::vector<std::string> copy = messagesStack;
        for (const std::string& message : copy)
        {
            co_await ShowMessage(message);
        }
        messagesStack.erase(messagesStack.begin(),
                            messagesStack.begin() +
                                static_cast<std::ptrdiff_t>(std::min(copy.size(), messagesStack.size())));
    }
    handlingStack = false;
}

engine::Task UIGameNotification::ShowMessage(std::string message)
{
    if (SoundManager* sound = SoundManager::instance.Get())
    {
        sound->PlayOneShot(AudioClips::ButtonTap, 1.0f);
    }
    Slide(hideYPosition, 0.0f);
    if (statusLabel)
    {
        statusLabel->SetText(message);
    }
    // Counted from the Slide call, so it includes the slide in: with 0.2 of delay and 0.5 of
    // travel, a hideDelay of 3.0 leaves about 2.3 at rest.
    co_await engine::Wait(hideDelay);
    HidePanel();
    co_await engine::Wait(kGapAfter);
}

void UIGameNotification::HidePanel()
{
    Slide(0.0f, hideYPosition);
}

void UIGameNotification::Slide(float fromY, float toY)
{
    if (!notificationRoot || notificationRoot->Rect() == nullptr)
    {
        return;
    }
    engine::Tween::MoveAnchored(notificationRoot.Get(), {0.0f, fromY}, {0.0f, toY}, kSlideTime)
        .SetDelay(kSlideDelay)
        .SetEase(engine::Ease::OutBack);
}
