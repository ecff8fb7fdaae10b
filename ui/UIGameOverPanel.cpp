/*
 * Shows the win or the lose screen and chains its two clips. Init switches the screens, registers
 * a stop listener and plays the opening once; when that stops, the listener starts the loop. A win
 * also adds one to four achievements if the account and its handler exist. The stored listener ids
 * prevent double registration and let OnDestroyed remove the listeners.
 */
#include "ui/UIGameOverPanel.h"

#include "services/AchievementsHandler.h"
#include "services/PlayFabManager.h"

namespace
{
void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}
} // namespace

void UIGameOverPanel::OnCloned(const engine::CloneMap& map)
{
    winAnimationScreen = map.Remap(winAnimationScreen);
    looseAnimationScreen = map.Remap(looseAnimationScreen);
    winAnimation = map.Remap(winAnimation);
    loseAnimation = map.Remap(loseAnimation);
    // The copied ids belong to the source panel's listeners; left non-zero they would make
    // ListenOnce skip the clone's own.
    mWinStopId = mLoseStopId = 0;
}

void UIGameOverPanel::OnCreated()
{
    SetShown(winAnimationScreen, false);
    SetShown(looseAnimationScreen, false);
}

void UIGameOverPanel::OnDestroyed()
{
    StopListening(winAnimation, mWinStopId);
    StopListening(loseAnimation, mLoseStopId);
}

void UIGameOverPanel::ListenOnce(const engine::Ref<engine::ClipPlayer>& player, int& id, const char* once,
                                 const char* loop)
{
    if (!player || id != 0)
    {
        return;
    }
    id = player->AddStopListener(
        [once, loop](engine::ClipPlayer& p)
        {
            // Stops of another sequence, the loop included, are ignored.
            if (p.Sequence() == once)
            {
                p.Play(loop, engine::ClipLoop::Loop);
            }
        });
}

void UIGameOverPanel::StopListening(const engine::Ref<engine::ClipPlayer>& player, int& id)
{
    if (player && id != 0)
    {
        player->RemoveStopListener(id);
    }
    // Zero marks the slot as free, so a later ListenOnce can register again.
    id = 0;
}

void UIGameOverPanel::Init(bool won)
{
    SetShown(winAnimationScreen, won);
    SetShown(looseAnimationScreen, !won);
    if (won)
    {
        // Registered before Play so the listener is in place whenever the opening stops.
        ListenOnce(winAnimation, mWinStopId, kWinOnce, kWinLoop);
        if (winAnimation)
        {
            winAnimation->Play(kWinOnce, engine::ClipLoop::Once, false);
        }
        PlayFabManager* account = PlayFabManager::instance.Get();
        if (AchievementsHandler* handler = account != nullptr ? account->achievements.Get() : nullptr)
        {
            for (const char* id : {"win1game", "win5games", "win10games", "win20games"})
            {
                handler->IncrementAchievement(id, 1);
            }
        }
        return;
    }
    ListenOnce(loseAnimation, mLoseStopId, kLoseOnce, kLoseLoop);
    if (loseAnimation)
    {
        loseAnimation->Play(kLoseOnce, engine::ClipLoop::Once, false);
    }
}
