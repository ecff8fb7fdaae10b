/*
 * Keeps the seat count in step between the slider, its label and the stored preference, then
 * launches a match with it. While the screen is open the slider decides; the preference is read on
 * enable and written on disable and on play. Continuing a game bypasses the slider and takes the
 * count from the save.
 */
#include "scene/SelectPlayerController.h"

#include "engine/Log.h"
#include "engine/Prefs.h"
#include "match/GameManager.h"
#include "scene/UIManager.h"

#include <algorithm>
#include <cmath>

namespace QBX::Tessera::Landvell
{
void SelectPlayerController::OnEnabled()
{
    const int stored = engine::Prefs::GetInt(kNumberOfPlayersKey, 0);
    // Zero doubles as "nothing stored" and becomes two seats.
    sliderValue = stored == 0 ? 2 : stored;
    if (playerSlider)
    {
        // The slider holds a stored count outside its range to its ends.
        playerSlider->SetValueWithoutNotify(static_cast<float>(sliderValue));
    }
    // Reads the slider back, so a stored 9 on a slider ending at 6 becomes 6 here and in the
    // label; the silent set above triggers no update itself.
    UpdateSlider();
}

void SelectPlayerController::OnDisabled()
{
    engine::Prefs::SetInt(kNumberOfPlayersKey, sliderValue);
}

void SelectPlayerController::UpdateSlider()
{
    if (playerSlider)
    {
        // Rounds to the nearest seat: 3.6 gives 4, where a plain cast would give 3.
        sliderValue = static_cast<int>(std::lround(playerSlider->Value()));
    }
    if (playerText)
    {
        playerText->SetText(std::to_string(sliderValue));
    }
}

void SelectPlayerController::OnPlay()
{
    engine::Prefs::SetInt(kNumberOfPlayersKey, sliderValue);
    if (mGame == nullptr)
    {
        return;
    }
    mGame->PlayButtonTapSound();
    switch (mGame->mMode)
    {
    case GameProvix::GameMode::LocalMultiplayer:
        mGame->LaunchLocalMultiplayerGame(sliderValue);
        break;
    case GameProvix::GameMode::OnlineMultiplayer:
    case GameProvix::GameMode::PrivateMultiplayer:
        if (mUIManager != nullptr)
        {
            // Both online modes share this branch; mIsPrivateRoom, not the mode, picks between
            // creating a room and searching.
            if (!GameManager::IsConnectedToInternet())
            {
                mUIManager->OnNoInternet();
            }
            else if (mGame->mIsPrivateRoom)
            {
                mGame->OnCreatPrivateRoom(sliderValue);
            }
            else
            {
                mGame->FindOnlineMatch(sliderValue);
            }
        }
        break;
    case GameProvix::GameMode::Singleplayer:
        mGame->LaunchSingleplayerGame(sliderValue);
        break;
    }
}

void SelectPlayerController::OnContinue()
{
    if (mGame == nullptr)
    {
        return;
    }
    mGame->PlayButtonTapSound();
    // Mode and flag are set before the launch call, as mMode may still hold an earlier choice.
    mGame->mMode = GameProvix::GameMode::Singleplayer;
    mGame->mIsContinuingGame = true;
    int count = GameManager::SavedPlayerCount();
    if (count == 0)
    {
        // A save without a readable seat count still launches, on the last chosen count: the
        // restore then refuses the save and tells the player, instead of a match of no seats.
        engine::Log::Warning("The saved game has no readable seat count");
        // The default covers only an absent key; the clamp also lifts a stored 0 or 1 to 2.
        count = std::clamp(engine::Prefs::GetInt(kNumberOfPlayersKey, 2), 2, GameManager::kMaxSeats);
    }
    mGame->LaunchSingleplayerGame(count);
}
} // namespace QBX::Tessera::Landvell
