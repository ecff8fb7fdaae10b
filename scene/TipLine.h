#pragma once
// Keeps the tip line saying what is happening while the board's own tips are silent: whose turn
// it is when the computer or another seat plays, and, in the build window, that nothing can be
// built when no tile lights up.
#include "engine/Object.h"
#include "engine/ui/Label.h"

#include <string>

namespace QBX::Tessera::Landvell
{
class GameManager;

class TipLine : public engine::Component
{
  public:
    GameManager* mGame = nullptr;
    engine::Ref<engine::Label> mBuildHint;
    std::string mNothingToBuildText =
        "Nothing to build yet: own every street of a colour group and have the money for a house.";

    // What the line says now for a turn the board's tips do not speak for; empty when they do.
    static std::string OtherSeatText(const GameManager& game);

  protected:
    void LateTick() override;

  private:
    void FollowBuildMode();
    std::string mWritten;       // what this line last wrote
    std::string mBuildHintText; // the hint as the scene wrote it
};
} // namespace QBX::Tessera::Landvell
