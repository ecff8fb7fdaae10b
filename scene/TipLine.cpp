#include "scene/TipLine.h"

#include "match/GameManager.h"
#include "match/Player.h"
#include "match/Tile.h"
#include "scene/Board.h"

namespace QBX::Tessera::Landvell
{

namespace
{

// The seat whose turn the line speaks for; null while the board's tips speak.
const Player* SpokenSeat(const GameManager& game)
{
    if (!game.IsInGame() || game.IsLocalPlayerTurn() || game.mActiveID < 0 ||
        game.mActiveID >= static_cast<int>(game.mPlayers.size()))
    {
        return nullptr;
    }
    return &game.mPlayers[static_cast<std::size_t>(game.mActiveID)];
}

std::string_view SuffixOf(const Player& seat)
{
    return seat.IsAI() ? " (computer) is playing" : "'s turn";
}

bool Says(std::string_view text, std::string_view name, std::string_view suffix)
{
    return text.size() == name.size() + suffix.size() && text.starts_with(name) && text.ends_with(suffix);
}

} // namespace

std::string TipLine::OtherSeatText(const GameManager& game)
{
    std::string text;
    if (const Player* seat = SpokenSeat(game))
    {
        text.append(seat->mName);
        text.append(SuffixOf(*seat));
    }
    return text;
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
    const Player* seat = SpokenSeat(*mGame);
    if (seat == nullptr)
    {
        // Back to the local seat: what this line wrote gives way to the board's tips.
        if (!mWritten.empty() && label->Text() == mWritten)
        {
            label->SetText("");
        }
        mWritten.clear();
        return;
    }
    // Asked every frame and nearly always the same: checked against what was written, in place,
    // and made again only when the seat, its name or its kind changed.
    const std::string_view suffix = SuffixOf(*seat);
    if (!Says(mWritten, seat->mName, suffix))
    {
        mWritten.assign(seat->mName).append(suffix);
        label->SetText(mWritten);
    }
    else if (label->Text() != mWritten)
    {
        label->SetText(mWritten);
    }
}

} // namespace QBX::Tessera::Landvell
