#pragma once
// The loading spinner: turns about the view axis while it is shown.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Task.h"

namespace QBX::Tessera::Landvell
{
class LoadingAnimator : public engine::Component
{
  public:
    engine::Ref<engine::Object> mTrans; // the spinner
    engine::Vector3 mStartPoint{0.0f, 0.0f, 359.0f};
    engine::Vector3 mAddRotation{0.0f, 0.0f, 4.0f};

    // Stops the spinning task.
    void Disable();
    bool IsAnimating() const;

  protected:
    void OnEnabled() override;

  private:
    void StartAnimateLoading();
    engine::Task AnimateLoading();

    engine::TaskHandle mAnimateLoading;
};
} // namespace QBX::Tessera::Landvell
