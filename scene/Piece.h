#pragma once
// One seat's pawn on the board.
#include "common/GameTypes.h"
#include "engine/Object.h"
#include "engine/Task.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace QBX::Tessera::Landvell
{
class GameManager;

class Piece : public engine::Cloneable<Piece>
{
  public:
    GameProvix::Owner PieceOwner = GameProvix::Owner::Player1;
    int mTileID = 0;
    engine::Ref<engine::Image> pieceColor;
    engine::Ref<engine::Object> pieceTrans;
    engine::Ref<engine::Object> pieceObject;
    engine::Ref<engine::Image> piecePart1;
    engine::Ref<engine::Image> piecePart2;
    GameManager* mGame = nullptr;

    int GetTileID() const { return mTileID; }
    void SetTileID(int id) { mTileID = id; }
    void SetSkin(const std::string& pieceShape, const std::string& pieceShade);
    // Applied 0.1 s later; each call applies its own colour, so the last one made wins.
    void SetColor(engine::Color color);

    void OnCloned(const engine::CloneMap& map) override;

  private:
    engine::Task ApplyColorLater(engine::Color color);
};
} // namespace QBX::Tessera::Landvell
