#pragma once
// The two-dice view: the roll animation and the resting faces.
#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Graphic.h"
#include "match/Callbacks.h"

#include <functional>
#include <string>
#include <vector>

namespace QBX::Tessera::Landvell
{
class Dice : public engine::Component
{
  public:
    engine::Ref<engine::ClipPlayer> mDice1Animator;
    engine::Ref<engine::ClipPlayer> mDice2Animator;
    engine::Ref<engine::Object> mDice1AnimatorObject;
    engine::Ref<engine::Object> mDice2AnimatorObject;
    std::vector<std::string> mDiceSprites;    // faces 1-6, plain set
    std::vector<std::string> mDiceSprites_x2; // faces 1-6, double-size set
    engine::Ref<engine::Image> mDice1Image;
    engine::Ref<engine::Image> mDice2Image;
    engine::Color mDimOut{1.0f, 1.0f, 1.0f, 0.5f};
    engine::Color mDimIn{1.0f, 1.0f, 1.0f, 1.0f};

    // Shows the rolled faces 0.25 s later, then hands OnJobComplete to rollComplete.
    void OnRolled(int roll1, int roll2, RollAnimationComplete rollComplete, JobQueueComplete OnJobComplete);
    void ToggleDices(bool flag);

    // The face set rolls use in the current edition.
    const std::vector<std::string>& FaceSet() const;
    // Sprite entry for a die value: values are clamped to 1-6.
    static int FaceIndex(int value);

  protected:
    void OnFirstFrame() override;

  private:
    engine::Task FinishRoll(RollAnimationComplete rollComplete, JobQueueComplete OnJobComplete);
    void SetAnimating(bool on);
};
} // namespace QBX::Tessera::Landvell
