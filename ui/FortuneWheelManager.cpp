#include "ui/FortuneWheelManager.h"

#include "ui/UIController.h"

void FortuneWheelManager::Init() {}
void FortuneWheelManager::OnPlayfabSetupComplete(bool)
{
    Init();
}
void FortuneWheelManager::ShowPanel() {}
void FortuneWheelManager::ClosePanel() {}
void FortuneWheelManager::TurnWheelButtonClick() {}
void FortuneWheelManager::TurnWheel(bool) {}
void FortuneWheelManager::RewardCoins(int) {}
bool FortuneWheelManager::freeSpinIsReady()
{
    return false;
}
void FortuneWheelManager::SetNextFreeTime() {}
void FortuneWheelManager::ShowTurnButtons() {}
void FortuneWheelManager::ShowFreeTurnButton() {}
void FortuneWheelManager::ShowPaidTurnButton() {}
void FortuneWheelManager::EnableFreeTurnButton() {}
void FortuneWheelManager::DisableFreeTurnButton() {}
void FortuneWheelManager::EnablePaidTurnButton() {}
void FortuneWheelManager::DisablePaidTurnButton() {}
void FortuneWheelManager::UpdateFreeTurnTimer() {}
void FortuneWheelManager::ResetSpin() {}
void FortuneWheelManager::EnableButton(engine::Button*) {}
void FortuneWheelManager::DisableButton(engine::Button*) {}
void FortuneWheelManager::ResetTimer() {}
int FortuneWheelManager::SectorAngle(int index, int count)
{
    return count > 0 ? (360 / count) * (index + 1) : 0;
}
int FortuneWheelManager::SectorForDraw(const std::vector<FortuneWheelSector>&, int)
{
    return 0;
}
int FortuneWheelManager::DrawSector(const std::vector<FortuneWheelSector>&)
{
    return -1;
}
void FortuneWheelManager::OnCloned(const engine::CloneMap&) {}
void FortuneWheelManager::OnEnabled() {}
void FortuneWheelManager::OnDisabled() {}
void FortuneWheelManager::LateTick() {}
std::int64_t FortuneWheelManager::IntervalTicks() const
{
    return 0;
}
void FortuneWheelManager::StepSpin() {}
void FortuneWheelManager::SetButton(engine::Button*, const engine::Ref<engine::Image>&, bool,
                                    const std::string&)
{
}
void FortuneWheelManager::ShowCoins(int) {}
void FortuneWheelManager::ShowDelta(const std::string&) {}
void FortuneWheelManager::StartCounter() {}
void FortuneWheelManager::StartDeltaHide() {}
engine::Task FortuneWheelManager::CounterTask()
{
    co_return;
}
engine::Task FortuneWheelManager::DeltaHideTask()
{
    co_return;
}
