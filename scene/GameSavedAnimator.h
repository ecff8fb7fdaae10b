#pragma once
// The badge that pops up after each single-player save and hides itself again: four 0.3 s
// steps (in, swell, settle, out), then the badge object goes inactive.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace QBX::Tessera::Landvell
{
class GameSavedAnimator : public engine::Component
{
  public:
    static constexpr float kStepSeconds = 0.3f;

    engine::Ref<engine::Object> mTransform; // what is scaled; the badge itself when unset
    engine::Vector3 mVectZero{0, 0, 0};
    engine::Vector3 mVectOne{1, 1, 1};
    engine::Vector3 mVectTwo{1.2f, 1.2f, 1};

    void StartAnimation();
    // A linear scale tween of the transform to the scale over the time.
    static void Animate(engine::Object* transform, engine::Vector3 scale, float time);

  protected:
    void OnEnabled() override;

  private:
    engine::Task Pop(engine::Ref<engine::Object> target);
};
} // namespace QBX::Tessera::Landvell
