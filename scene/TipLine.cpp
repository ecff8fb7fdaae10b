#include "scene/TipLine.h"

#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Tile.h"
#include "scene/Board.h"

namespace QBX::Tessera::Landvell
{

std::string TipLine::OtherSeatText(const GameManager& game)
{
    std::string text;
    OtherSeatTextInto(game, text);
    return text;
}

void TipLine::OtherSeatTextInto(const GameManager& game, std::string& text)
{
    text.clear();
    if (!game.IsInGame() || game.IsLocalPlayerTurn() || game.mActiveID < 0 ||
        game.mActiveID >= static_cast<int>(game.mPlayers.size()))
    {
        return;
    }
    const Player& seat = game.mPlayers[static_cast<std::size_t>(game.mActiveID)];
    text.append(seat.mName);
    text.append(seat.IsAI() ? " (computer) is playing" : "'s turn");
}

void TipLine::FollowBuildMode()
{
    engine::Label* hint = mBuildHint.Get();
    Board* board = mGame != nullptr ? mGame->mBoard.Get() : nullptr;
    if (hint == nullptr || board == nullptr || !hint->GetObject().ActiveInHierarchy())
    {
        return;
    }
    if (mBuildHintText.empty())
    {
        mBuildHintText = hint->Text();
    }
    // A lit tile is one whose eligibility overlay is off.
    bool anyLit = false;
    for (const auto& ref : board->mTiles)
    {
        const Tile* tile = ref.Get();
        const engine::Object* overlay = tile != nullptr ? tile->mTileOverlay.Get() : nullptr;
        if (overlay != nullptr && !overlay->ActiveSelf())
        {
            anyLit = true;
            break;
        }
    }
    const std::string& want = anyLit ? mBuildHintText : mNothingToBuildText;
    if (hint->Text() != want)
    {
        hint->SetText(want);
    }
}

void TipLine::LateTick()
{
    FollowBuildMode();
    Board* board = mGame != nullptr ? mGame->mBoard.Get() : nullptr;
    engine::Label* label = board != nullptr ? board->mBoardUI.mTipLabel.Get() : nullptr;
    if (label == nullptr)
    {
        return;
    }
    // Asked every frame: the text is made in a buffer kept from frame to frame, not allocated.
    std::string& text = mText;
    OtherSeatTextInto(*mGame, text);
    if (text.empty())
    {
        // Back to the local seat: what this line wrote gives way to the board's tips.
        if (!mWritten.empty() && label->Text() == mWritten)
        {
            label->SetText("");
        }
        mWritten.clear();
        return;
    }
    if (text != mWritten || label->Text() != text)
    {
        label->SetText(text);
        mWritten = text;
    }
}

} // namespace QBX::Tessera::Landvell
