/*
 * Dresses one pawn with sprites and a delayed tint, and points a cloned pawn's references at the
 * clone's own objects.
 */
#include "scene/Piece.h"

namespace QBX::Tessera::Landvell
{
void Piece::SetSkin(const std::string& pieceShape, const std::string& pieceShade)
{
    if (piecePart1)
    {
        piecePart1->SetOverrideSprite(pieceShape);
    }
    if (piecePart2)
    {
        piecePart2->SetOverrideSprite(pieceShade);
    }
}

void Piece::SetColor(engine::Color color)
{
    StartTask(ApplyColorLater(color));
}

engine::Task Piece::ApplyColorLater(engine::Color color)
{
    co_await engine::Wait(0.1f);
    // Tested only after the wait, because the image may have gone away during those 0.1 seconds.
    if (pieceColor)
    {
        pieceColor->SetColor(color);
    }
}

void Piece::OnCloned(const engine::CloneMap& map)
{
    pieceColor = map.Remap(pieceColor);
    pieceTrans = map.Remap(pieceTrans);
    pieceObject = map.Remap(pieceObject);
    piecePart1 = map.Remap(piecePart1);
    piecePart2 = map.Remap(piecePart2);
}
} // namespace QBX::Tessera::Landvell
