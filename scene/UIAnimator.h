#pragma once
// A button's tap pulse: it stretches up and settles back.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/Tween.h"

namespace QBX::Tessera::Landvell
{
class UIAnimator : public engine::Component
{
  public:
    engine::Vector2 mVectButtonMid{1.0f, 1.3f};
    engine::Vector2 mVectButtonFinal{1.0f, 1.0f};
    float mMidPointTimer = 0.05f;
    float mFinalPointTimer = 0.05f;

    void AnimateButton(engine::Object* button);
    // Linear scale tween of the width and height; the depth scale is left as it is.
    engine::TweenHandle<engine::Vector3> AnimateScale(engine::Object* trans, engine::Vector2 scale,
                                                      float time);

  private:
    engine::Task Pulse(engine::Ref<engine::Object> button);
};
} // namespace QBX::Tessera::Landvell
