#pragma once
// A screen's slide-in: each time the screen is shown, its panel slides back into place from an
// offset. Closing is not animated.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace QBX::Tessera::Landvell
{
class GameManager;

class ScreenAnimator : public engine::Component
{
  public:
    engine::Ref<engine::Object> mTarget; // the panel's rectangle
    engine::Vector2 mAdditionalVector{}; // start offset from the resting place
    float mTimer = 0.0f;                 // slide time, seconds
    engine::Vector2 mFinalPosition{};    // the resting place, read at each show
    // The game controller whose transitioning flag is raised while the screen slides in; unset,
    // the slide still runs and raises nothing.
    engine::Ref<GameManager> mGame;

    void StartTransition();
    void EndTransition();
    void ExitAnimation() {}

  protected:
    void OnEnabled() override;

  private:
    engine::TweenHandle<engine::Vector2> mSlide;
};
} // namespace QBX::Tessera::Landvell
