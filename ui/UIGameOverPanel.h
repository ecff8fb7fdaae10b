#pragma once

// The game-over screen's win or lose animation: a once-played opening, then a loop; a win also
// counts towards the winning achievements.

#include "engine/ClipPlayer.h"
#include "engine/Object.h"

class UIGameOverPanel : public engine::Cloneable<UIGameOverPanel>
{
  public:
    static constexpr const char* kWinOnce = "win_once";
    static constexpr const char* kWinLoop = "win_after_once_loop";
    static constexpr const char* kLoseOnce = "lost_once";
    static constexpr const char* kLoseLoop = "lost_loop";

    engine::Ref<engine::Object> winAnimationScreen;
    engine::Ref<engine::Object> looseAnimationScreen;
    engine::Ref<engine::ClipPlayer> winAnimation;
    engine::Ref<engine::ClipPlayer> loseAnimation;

    void Init(bool won);

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    // Each animation gets its follow-up handler once, however often the panel is shown.
    void ListenOnce(const engine::Ref<engine::ClipPlayer>& player, int& id, const char* once,
                    const char* loop);
    void StopListening(const engine::Ref<engine::ClipPlayer>& player, int& id);

    int mWinStopId = 0;
    int mLoseStopId = 0;
};
