#pragma once
// Keeps the tip line saying what is happening while the board's own tips are silent: whose turn
// it is when the computer or another seat plays.
#include "engine/Object.h"

#include <string>

namespace QBX::Tessera::Landvell
{
class GameManager;

class TipLine : public engine::Component
{
  public:
    GameManager* mGame = nullptr;

    // What the line says now for a turn the board's tips do not speak for; empty when they do.
    static std::string OtherSeatText(const GameManager& game);

  protected:
    void LateTick() override;

  private:
    std::string mWritten;
};
} // namespace QBX::Tessera::Landvell
