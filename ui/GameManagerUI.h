#pragma once

// The persistent app object: the first one of a run counts the launch and sets the frame rate,
// the log switch and screen sleep; later copies (a scene loaded again) destroy themselves.

#include "common/SingletonTemplate.h"

class UIController;

class GameManagerUI : public SingletonTemplate<GameManagerUI>
{
  public:
    static constexpr int kTargetFrameRate = 30;

    // Each scene controller enters itself here when it initialises.
    engine::Ref<UIController> gameSceneUIController;
    engine::Ref<UIController> introScreenUIController;

    void Init() {}

  protected:
    void OnCreated() override;
};

// The launch count as the settings store keeps it.
namespace LaunchCounter
{
int Read();
void Write(int count);
} // namespace LaunchCounter
