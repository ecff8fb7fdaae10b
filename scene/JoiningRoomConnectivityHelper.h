#pragma once
// The watchdog of a room screen: while the match has not begun, every 10 s it checks that the
// device is still in a room and reports a lost connection when it is not.
#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class GameManager;

class JoiningRoomConnectivityHelper : public engine::Component
{
  public:
    static constexpr float kCheckPeriod = 10.0f;
    engine::Ref<GameManager> mGame;

    void StartCheckForInRoom();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Schedule();
};
} // namespace QBX::Tessera::Landvell
