#pragma once
// The seat-count screen: a slider of seats and the play button that launches the chosen mode;
// also the continue button of the new-or-continue screen.
#include "engine/Object.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace QBX::Tessera::Landvell
{
class GameManager;
class UIManager;

class SelectPlayerController : public engine::Component
{
  public:
    static constexpr const char* kNumberOfPlayersKey = "NumberOfPlayers";

    engine::Ref<engine::Slider> playerSlider;
    engine::Ref<engine::Label> playerText;
    engine::Ref<engine::Label> mPlayText;
    GameManager* mGame = nullptr;
    UIManager* mUIManager = nullptr;
    int sliderValue = 2;

    void UpdateSlider();
    void OnPlay();
    void OnContinue();

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
};
} // namespace QBX::Tessera::Landvell
