/*
 * Keeps one board tile's state (owner, houses, hotel, mortgage) in step with the objects that
 * display it. Building and mortgaging change the state at once, start an effect and finish the
 * display in a handler that runs when the clip stops. While such an effect runs mIsAnimating is
 * set, and OnClick ignores the tile, as it also does under the overlay. OnClipStopOnce links the
 * two halves, and the build steps then hand control back through the stored mVFXComplete callback.
 */
#include "match/Tile.h"

#include "engine/Tween.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "ui/AudioManager.h"

#include <algorithm>
#include <cstddef>

namespace QBX::Tessera::Landvell
{

using GameProvix::IngameMode;
using GameProvix::Owner;

namespace
{

void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

void SetTextAlpha(const engine::Ref<engine::Label>& label, float alpha)
{
    if (label)
    {
        label->SetAlpha(alpha);
    }
}

// Picture and tint are set even when the marker is being hidden; a missing sprite only skips the
// painting.
void ShowMarker(const engine::Ref<engine::Object>& marker, const engine::Ref<engine::Image>& sprite,
                bool shown, const std::string& picture, engine::Color tint)
{
    if (!marker)
    {
        return;
    }
    marker->SetActive(shown);
    if (sprite)
    {
        sprite->SetSprite(picture);
        sprite->SetColor(tint);
    }
}

// The object is activated before the clip is played, because HideClip deactivates it after each
// effect.
void PlayFromStart(const engine::Ref<engine::ClipPlayer>& clip)
{
    if (clip)
    {
        clip->GetObject().SetActive(true);
        clip->Play(engine::ClipLoop::Once, true);
    }
}

void HideClip(const engine::Ref<engine::ClipPlayer>& clip)
{
    if (clip)
    {
        clip->GetObject().SetActive(false);
    }
}

// The match's sound effects; silent when the audio object is absent (headless tests).
template <class Fn> void PlaySound(Fn play)
{
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        play(*audio);
    }
}

template <class T> engine::Ref<T> RemapRef(const engine::CloneMap& map, const engine::Ref<T>& ref)
{
    return map.Remap(ref);
}

} // namespace

// A click during an effect is dropped, not queued. With no game controller the tile falls back to
// previewing its own card.
void Tile::OnClick()
{
    if (IsOverlayShown() || mIsAnimating)
    {
        return;
    }
    // The controller dispatches by board mode (outside the modes it shows the card).
    if (mGame != nullptr)
    {
        mGame->OnTileClick(this);
    }
    else if (mCardManager != nullptr)
    {
        mCardManager->PreviewCard(mTileID, engine::Color::White(), mTileOwner, true);
    }
}

bool Tile::IsOverlayShown() const
{
    return mTileOverlay && mTileOverlay->ActiveSelf();
}

void Tile::BindButton()
{
    if (mTileButton)
    {
        // The listener holds a checked reference instead of a bare this, so a click arriving after
        // the tile is gone does nothing.
        engine::Ref<Tile> self(this);
        mTileButton->onClick.AddListener(
            [self]
            {
                if (self)
                {
                    self->OnClick();
                }
            });
    }
}

// Passing true raises the overlay, which makes OnClick ignore the tile; passing false lifts it. In
// Build and Sell the marker is the inverse of the overlay: it appears on the tiles that can be
// clicked.
void Tile::ToggleEligibility(bool isEligible)
{
    SetShown(mTileOverlay, isEligible);
    const IngameMode mode = mGame != nullptr ? mGame->mIngameMode : IngameMode::None;
    switch (mode)
    {
    case IngameMode::None:
        // Outside the board modes both markers follow the flag directly, so passing false clears
        // the overlay and both markers together.
        SetShown(mConstructionObject, isEligible);
        SetShown(mDestructionObject, isEligible);
        break;
    case IngameMode::Build:
        // With all houses standing the next thing to build is the hotel, so the marker shows the
        // hotel picture.
        if (mHouses == kMaxHouses)
        {
            ShowMarker(mConstructionObject, mConstructionSprite, !isEligible, mHotelImageSprite,
                       mHotelImageColor);
        }
        else
        {
            ShowMarker(mConstructionObject, mConstructionSprite, !isEligible, mHouseImageSprite,
                       mHouseImageColor);
        }
        break;
    case IngameMode::Sell:
        // The test is mHasHotel and not the house count, because a hotel tile keeps its full count
        // of houses while the hotel is what gets sold first.
        if (mHasHotel)
        {
            ShowMarker(mDestructionObject, mDestructionSprite, !isEligible, mHotelImageSprite,
                       mHotelImageColor);
        }
        else
        {
            ShowMarker(mDestructionObject, mDestructionSprite, !isEligible, mHouseImageSprite,
                       mHouseImageColor);
        }
        break;
    default:
        break;
    }
}

void Tile::DimTileText()
{
    // The view decides how far an owned tile's texts fade; its owner's bar tells who holds it.
    const float alpha = mDimTileTextValue;
    SetTextAlpha(mTileValue, alpha);
    SetTextAlpha(mTileCityName, alpha);
    SetTextAlpha(mTileName, alpha);
}

void Tile::ResetTileText()
{
    SetTextAlpha(mTileValue, 1.0f);
    SetTextAlpha(mTileCityName, 1.0f);
    SetTextAlpha(mTileName, 1.0f);
}

void Tile::OnSiteBought(Owner player)
{
    // The sound, the three purchase effects and the card's owner belong to this method; the
    // station and utility variants touch only the tile's owner and its marker.
    PlaySound([](AudioManager& a) { a.PlayBoughtSite(); });
    MarkBought(player);
    if (mCard)
    {
        mCard->mOwner = player;
    }
    PlayFromStart(mTileBought1VFX);
    PlayFromStart(mTileBought2VFX);
    PlayFromStart(mTileBought3VFX);
    PaintOwnerMarker(player);
}

void Tile::OnStationBought(Owner player)
{
    MarkBought(player);
    PaintOwnerMarker(player);
}

void Tile::OnUtilityBought(Owner player)
{
    MarkBought(player);
    PaintOwnerMarker(player);
}

void Tile::MarkBought(Owner player)
{
    mTileOwner = player;
    SetShown(mTileOwnerObject, true);
}

void Tile::PaintOwnerMarker(Owner player)
{
    // The owner's value is used as the seat index into mPlayers. The banker has no seat, so it
    // must be turned away before the lookup.
    if (!mTileOwnerColor || mGame == nullptr || player == Owner::Banker)
    {
        return;
    }
    const engine::Color colour = mGame->mPlayers[static_cast<std::size_t>(player)].mColor;
    mTileOwnerColor->SetColor(colour);
    // The tween runs from the colour to the same colour, so it holds the tint for
    // kOwnerTintSeconds by writing it again on each update. It captures the image reference rather
    // than the tile, and checks it before each write.
    engine::Ref<engine::Image> marker = mTileOwnerColor;
    engine::Tween::Value(&GetObject(), colour, colour, kOwnerTintSeconds)
        .OnUpdate(
            [marker](engine::Color c)
            {
                if (marker)
                {
                    marker->SetColor(c);
                }
            });
}

// Runs done once, when the clip next stops. With a null clip done runs before this method returns,
// so callers must finish setting their state, including mIsAnimating and mVFXComplete, before
// calling it.
void Tile::OnClipStopOnce(engine::ClipPlayer* clip, std::function<void()> done)
{
    if (clip == nullptr)
    {
        // Without an effect the step ends at once.
        done();
        return;
    }
    // The listener needs its own id to remove itself, but the id is known only after
    // AddStopListener returns. The shared int lets the lambda read the value assigned afterwards.
    auto id = std::make_shared<int>(0);
    engine::Ref<Tile> self(this);
    *id = clip->AddStopListener(
        [self, id, done = std::move(done)](engine::ClipPlayer& player)
        {
            player.RemoveStopListener(*id);
            // The callbacks passed in capture a bare this, so they may run only while the tile
            // still exists.
            if (self)
            {
                done();
            }
        });
}

// A tile counts as ownerless when the bank holds it or its seat is bankrupt. Without a game
// controller only the first test applies.
bool Tile::IsOwnerGone() const
{
    if (mTileOwner == Owner::Banker)
    {
        return true;
    }
    return mGame != nullptr && mGame->mPlayers[static_cast<std::size_t>(mTileOwner)].mIsBankrupt;
}

void Tile::OnHouseBuilt(VFXComplete vfxComplete)
{
    // The callback and the animating flag are set before the effect starts, because without a clip
    // the handler runs inside this call.
    mVFXComplete = std::move(vfxComplete);
    mIsAnimating = true;
    // The old count is the index of the new house: with two houses standing, holder 2 is shown and
    // the count becomes 3. At kMaxHouses nothing is added, yet the effect still plays and the
    // callback still runs.
    if (mHouses < kMaxHouses)
    {
        SetShown(mHousesObjects[static_cast<std::size_t>(mHouses)], true);
        ++mHouses;
    }
    PlayFromStart(mHouseVFX);
    OnClipStopOnce(mHouseVFX.Get(), [this] { OnHouseEffectStopped(); });
}

void Tile::OnHouseEffectStopped()
{
    PlaySound([](AudioManager& a) { a.PlayBuildHouse(); });
    // The count can have dropped to zero while the effect played; then there is no house image to
    // reveal and only the clip is hidden.
    if (mHouses > 0)
    {
        const engine::Ref<engine::Image>& house = mHousesSprite[static_cast<std::size_t>(mHouses - 1)];
        if (house)
        {
            house->SetEnabled(true);
        }
        HideClip(mHouseVFX);
        // The owner may have gone bankrupt or lost the tile during the effect, in which case the
        // image just enabled is switched off again.
        if (house && IsOwnerGone())
        {
            house->SetEnabled(false);
        }
    }
    else
    {
        HideClip(mHouseVFX);
    }
    mIsAnimating = false;
    // The callback is moved out and the member cleared before the call, because the callback may
    // start the next build on this tile and store a new one. Clearing afterwards would wipe that
    // one.
    VFXComplete done = std::move(mVFXComplete);
    mVFXComplete = nullptr;
    if (done)
    {
        done();
    }
}

// Hides the house holders but leaves mHouses unchanged. The build marker, the sell marker and
// OnHotelSold all depend on that count staying full under a hotel.
void Tile::OnHotelBuilt(VFXComplete vfxComplete)
{
    mHasHotel = true;
    mIsAnimating = true;
    for (const auto& holder : mHousesObjects)
    {
        SetShown(holder, false);
    }
    mVFXComplete = std::move(vfxComplete);
    SetShown(mHotelObject, true);
    // The hotel's holder is shown now, but its image stays disabled until OnHotelEffectStopped
    // enables it, so the building appears only when the effect ends.
    if (mHotelSprite)
    {
        mHotelSprite->SetEnabled(false);
    }
    PlayFromStart(mHotelVFX);
    OnClipStopOnce(mHotelVFX.Get(), [this] { OnHotelEffectStopped(); });
}

void Tile::OnHotelEffectStopped()
{
    PlaySound([](AudioManager& a) { a.PlayBuildHouse(); });
    if (mHotelSprite)
    {
        mHotelSprite->SetEnabled(true);
    }
    HideClip(mHotelVFX);
    mIsAnimating = false;
    // Same order as for a house: the flag is down and the member empty before the callback runs,
    // so it can begin another step.
    VFXComplete done = std::move(mVFXComplete);
    mVFXComplete = nullptr;
    if (done)
    {
        done();
    }
}

void Tile::OnHouseSold()
{
    if (mHouses >= 1)
    {
        // Houses go from the highest index down: with four standing, holder 3 is hidden and three
        // remain. The min keeps the index within the holders should the count exceed kMaxHouses.
        SetShown(mHousesObjects[static_cast<std::size_t>(std::min(mHouses, kMaxHouses) - 1)], false);
        --mHouses;
    }
    else
    {
        // With no house left the count stays at zero rather than going negative; the first holder
        // is hidden and the owner marker kept visible.
        SetShown(mHousesObjects[0], false);
        SetShown(mTileOwnerObject, true);
    }
}

// All house holders come back at once, since the tile still counts the houses it had before the
// hotel. No effect plays and mIsAnimating is not touched.
void Tile::OnHotelSold(int /*ID*/)
{
    mHasHotel = false;
    for (const auto& holder : mHousesObjects)
    {
        SetShown(holder, true);
    }
    SetShown(mHotelObject, false);
}

void Tile::PutOnMortgage()
{
    mIsAnimating = true;
    PlayFromStart(mTileMortgageVFX);
    // The card is in mortgage from this moment, while the indicator on the tile waits for the
    // effect to stop.
    if (mCard)
    {
        mCard->SetCardState(GameProvix::CardState::InMortgage);
    }
    OnClipStopOnce(mTileMortgageVFX.Get(), [this] { OnMortgageEffectStopped(); });
}

void Tile::OnMortgageEffectStopped()
{
    PlaySound([](AudioManager& a) { a.PlayMortgageProperty(); });
    mIsAnimating = false;
    SetShown(mTileMortgagedIndicator, true);
    HideClip(mTileMortgageVFX);
    // The tile may have gone back to the bank while the effect played.
    if (mTileOwner == Owner::Banker)
    {
        SetShown(mTileMortgagedIndicator, false);
    }
}

// Takes effect immediately, with no clip to wait for, so the tile stays clickable throughout.
void Tile::PaidOffMortgage()
{
    PlaySound([](AudioManager& a) { a.PlaySuccess(); });
    SetShown(mTileMortgagedIndicator, false);
    if (mCard)
    {
        mCard->SetCardState(GameProvix::CardState::InPlay);
    }
}

// Points the copy's references at the copy's own objects. A new reference field needs a line here
// too, or the copy would keep the original's reference and changes to one tile would show on the
// other. The game controller and card manager are left alone, so both tiles work with the same
// ones.
void Tile::OnCloned(const engine::CloneMap& map)
{
    mTileTransform = RemapRef(map, mTileTransform);
    mTileValue = RemapRef(map, mTileValue);
    mTileName = RemapRef(map, mTileName);
    mTileImage = RemapRef(map, mTileImage);
    mTileColor = RemapRef(map, mTileColor);
    mTileCityName = RemapRef(map, mTileCityName);
    mTileBorder = RemapRef(map, mTileBorder);
    mTileBackground = RemapRef(map, mTileBackground);
    mTileColorBorder = RemapRef(map, mTileColorBorder);
    mCard = RemapRef(map, mCard);
    for (auto& holder : mHousesObjects)
    {
        holder = RemapRef(map, holder);
    }
    for (auto& clip : mHousesVFX)
    {
        clip = RemapRef(map, clip);
    }
    mHouseVFX = RemapRef(map, mHouseVFX);
    for (auto& sprite : mHousesSprite)
    {
        sprite = RemapRef(map, sprite);
    }
    mHotelObject = RemapRef(map, mHotelObject);
    mHotelVFX = RemapRef(map, mHotelVFX);
    mHotelSprite = RemapRef(map, mHotelSprite);
    mTileOwnerObject = RemapRef(map, mTileOwnerObject);
    mTileOwnerColor = RemapRef(map, mTileOwnerColor);
    mTileButton = RemapRef(map, mTileButton);
    mTileButtonImage = RemapRef(map, mTileButtonImage);
    mTileContents = RemapRef(map, mTileContents);
    mTileContentsOther = RemapRef(map, mTileContentsOther);
    mTileMortgageVFX = RemapRef(map, mTileMortgageVFX);
    mTileMortgagedIndicator = RemapRef(map, mTileMortgagedIndicator);
    mTileBuildSellInfo = RemapRef(map, mTileBuildSellInfo);
    mTileBuildSellHouseLabel = RemapRef(map, mTileBuildSellHouseLabel);
    mTileBuildSellHotelLabel = RemapRef(map, mTileBuildSellHotelLabel);
    mTileBought1VFX = RemapRef(map, mTileBought1VFX);
    mTileBought2VFX = RemapRef(map, mTileBought2VFX);
    mTileBought3VFX = RemapRef(map, mTileBought3VFX);
    mConstructionObject = RemapRef(map, mConstructionObject);
    mConstructionSprite = RemapRef(map, mConstructionSprite);
    mConstructionValue = RemapRef(map, mConstructionValue);
    mDestructionObject = RemapRef(map, mDestructionObject);
    mDestructionSprite = RemapRef(map, mDestructionSprite);
    mDestructionValue = RemapRef(map, mDestructionValue);
    mTileOverlay = RemapRef(map, mTileOverlay);
    // A copy starts with no effect in progress.
    mIsAnimating = false;
    mVFXComplete = nullptr;
}

} // namespace QBX::Tessera::Landvell
