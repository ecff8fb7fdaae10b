/*
 * Handles the private-room code entry and writes the code and player-count labels of the related
 * screens. A join passes through three gates in order: a valid code, a game to call, and an
 * internet connection. The label setters skip an unset label.
 */
#include "scene/JoinRoomController.h"

#include "common/LandvellConstants.h"
#include "match/GameManager.h"
#include "scene/UIManager.h"

namespace QBX::Tessera::Landvell
{

void JoinRoomController::OnEnabled()
{
    // Clearing on every enable keeps a code typed earlier from showing again.
    if (mInputField)
    {
        mInputField->SetText("");
    }
}

void JoinRoomController::OnJoin()
{
    const std::string text = mInputField ? mInputField->Text() : std::string();
    // Only a code that can name a room goes on: four digits 1-9, nothing else.
    if (text.empty() || !GameManager::IsValidRoomCode(text))
    {
        if (mUIManager)
        {
            mUIManager->OnInvalidRoomCode();
        }
        return;
    }
    // Without a game the press ends silently, since both the tap sound and the connection branch
    // come after this point.
    if (!mGame)
    {
        return;
    }
    mGame->PlayButtonTapSound();
    if (GameManager::IsConnectedToInternet())
    {
        // std::stoi throws on text that is not a number; the IsValidRoomCode check above keeps
        // such text from getting here.
        mGame->OnJoinPrivateRoom(std::stoi(text));
    }
    else if (mUIManager)
    {
        mUIManager->OnNoInternet();
    }
}

void PrivateRoomCreatedController::SetRoomCode(int roomCode)
{
    if (mRoomCodeLabel)
    {
        mRoomCodeLabel->SetText("Room Code: " + std::to_string(roomCode));
    }
}

void WaitingController::SetRoomCode(int roomCode)
{
    if (mRoomCodeLabel)
    {
        mRoomCodeLabel->SetText("Room Code: " + std::to_string(roomCode));
    }
}

void WaitingController::SetPlayerJoined(int count, int max)
{
    if (mPlayersJoinedLabel)
    {
        mPlayersJoinedLabel->SetText("Players joined: " + std::to_string(count) + "/" + std::to_string(max));
    }
}

std::string InvalidRoomController::CodeText(int roomCode, int skin)
{
    // With skin 1, 999 becomes "0999" and 45 becomes "045": one zero is added, not a fill to four
    // digits. With skin 0, or for a negative code, the digits stay as they are.
    const std::string digits = std::to_string(roomCode);
    return skin != 0 && roomCode >= 0 && roomCode < 1000 ? "0" + digits : digits;
}

void InvalidRoomController::SetRoomCode(int roomCode)
{
    if (mRoomCodeLabel)
    {
        mRoomCodeLabel->SetText("Room Code: " +
                                CodeText(roomCode, static_cast<int>(LandvellConstants::Skin)));
    }
}

} // namespace QBX::Tessera::Landvell
