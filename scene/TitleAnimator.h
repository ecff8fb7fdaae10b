#pragma once
// The title screen's mode clips, replayed in turn: one every half second, each every 2 s.
#include "engine/ClipPlayer.h"
#include "engine/Object.h"

namespace QBX::Tessera::Landvell
{
class TitleAnimator : public engine::Component
{
  public:
    engine::Ref<engine::ClipPlayer> mVSComputerVFX;
    engine::Ref<engine::ClipPlayer> mPassDeviceVFX;
    engine::Ref<engine::ClipPlayer> mOnlineMultiplayerVFX;
    engine::Ref<engine::ClipPlayer> mPlayWithFriendsVFX;

    static constexpr float kPeriod = 2.0f;

    void StartVsComputerVFX() { Replay(mVSComputerVFX); }
    void StartPassDeviceVFX() { Replay(mPassDeviceVFX); }
    void StartOnlineMultiplayerVFX() { Replay(mOnlineMultiplayerVFX); }
    void StartPlayWithFriendsVFX() { Replay(mPlayWithFriendsVFX); }

  protected:
    void OnFirstFrame() override;

  private:
    static void Replay(const engine::Ref<engine::ClipPlayer>& clip);
};
} // namespace QBX::Tessera::Landvell
