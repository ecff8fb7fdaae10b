#pragma once
// The private-room code entry, and the labels of the room-created, waiting and invalid-code
// screens.
#include "engine/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"

#include <string>

namespace QBX::Tessera::Landvell
{
class GameManager;
class UIManager;

class JoinRoomController : public engine::Component
{
  public:
    engine::Ref<engine::InputField> mInputField;
    engine::Ref<GameManager> mGame;
    engine::Ref<UIManager> mUIManager;

    // The join button: an empty field or anything but four digits 1-9 shows the invalid-code
    // pop-up.
    void OnJoin();

  protected:
    void OnEnabled() override;
};

class PrivateRoomCreatedController : public engine::Component
{
  public:
    engine::Ref<engine::Label> mRoomCodeLabel;
    void SetRoomCode(int roomCode);
};

class WaitingController : public engine::Component
{
  public:
    engine::Ref<engine::Label> mRoomCodeLabel;
    engine::Ref<engine::Label> mPlayersJoinedLabel;
    void SetRoomCode(int roomCode);
    void SetPlayerJoined(int count, int max);
};

class InvalidRoomController : public engine::Component
{
  public:
    engine::Ref<engine::Label> mRoomCodeLabel;
    // Every edition but the first pads a code below 1000 with one "0".
    static std::string CodeText(int roomCode, int skin);
    void SetRoomCode(int roomCode);
};
} // namespace QBX::Tessera::Landvell
