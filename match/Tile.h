#pragma once

// One square of the ring: its kind, owner, group and buildings, and the effects of buying,
// building, selling and mortgaging it. The widget fields are parts of the tile's view, wired by
// the scene; an absent part is skipped.

#include "common/GameTypes.h"
#include "engine/ClipPlayer.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "match/Callbacks.h"

#include <array>
#include <string>
#include <vector>

class Card;

namespace QBX::Tessera::Landvell
{

class GameManager;
class CardManager;

class Tile : public engine::Cloneable<Tile>
{
  public:
    static constexpr int kMaxHouses = 4;
    // The owner marker holds its colour through a tween of this length.
    static constexpr float kOwnerTintSeconds = 0.1f;

    int mTileID = 0;
    GameProvix::TileTypes mTileType = GameProvix::TileTypes::City;
    GameProvix::Owner mTileOwner = GameProvix::Owner::Banker;
    GameProvix::Group mGroup = GameProvix::Group::None;
    int mID = 0;
    engine::Ref<engine::Object> mTileTransform;
    engine::Ref<engine::Label> mTileValue;
    engine::Ref<engine::Label> mTileName;
    engine::Ref<engine::Image> mTileImage;
    engine::Ref<engine::Image> mTileColor;
    engine::Ref<engine::Label> mTileCityName;
    engine::Ref<engine::Image> mTileBorder;
    engine::Ref<engine::Image> mTileBackground;
    engine::Ref<engine::Image> mTileColorBorder;
    GameManager* mGame = nullptr;
    CardManager* mCardManager = nullptr;
    engine::Ref<Card> mCard;
    int mHouses = 0; // a hotel tile still counts its four
    bool mHasHotel = false;
    std::array<engine::Ref<engine::Object>, kMaxHouses> mHousesObjects;
    std::vector<engine::Ref<engine::ClipPlayer>> mHousesVFX;
    engine::Ref<engine::ClipPlayer> mHouseVFX;
    std::array<engine::Ref<engine::Image>, kMaxHouses> mHousesSprite;
    engine::Ref<engine::Object> mHotelObject;
    engine::Ref<engine::ClipPlayer> mHotelVFX;
    engine::Ref<engine::Image> mHotelSprite;
    engine::Ref<engine::Object> mTileOwnerObject;
    engine::Ref<engine::Image> mTileOwnerColor;
    engine::Ref<engine::Button> mTileButton;
    engine::Ref<engine::Object> mTileButtonImage;
    engine::Ref<engine::Object> mTileContents;
    engine::Ref<engine::Object> mTileContentsOther;
    engine::Ref<engine::ClipPlayer> mTileMortgageVFX;
    engine::Ref<engine::Object> mTileMortgagedIndicator;
    engine::Ref<engine::Object> mTileBuildSellInfo;
    engine::Ref<engine::Label> mTileBuildSellHouseLabel;
    engine::Ref<engine::Label> mTileBuildSellHotelLabel;
    engine::Ref<engine::ClipPlayer> mTileBought1VFX;
    engine::Ref<engine::ClipPlayer> mTileBought2VFX;
    engine::Ref<engine::ClipPlayer> mTileBought3VFX;
    engine::Ref<engine::Object> mConstructionObject;
    engine::Ref<engine::Image> mConstructionSprite;
    engine::Ref<engine::Label> mConstructionValue;
    engine::Ref<engine::Object> mDestructionObject;
    engine::Ref<engine::Image> mDestructionSprite;
    engine::Ref<engine::Label> mDestructionValue;
    std::string mHouseImageSprite;
    std::string mHotelImageSprite;
    engine::Color mHouseImageColor = engine::Color::White();
    engine::Color mHotelImageColor = engine::Color::White();
    engine::Ref<engine::Object> mTileOverlay;
    bool mIsAnimating = false;
    // Opacity of a bought tile's texts, a look of the tile's view (its template sets it).
    float mDimTileTextValue = 0.3f;
    VFXComplete mVFXComplete;

    // Tap handler of the tile's button: reaches the game controller only while the tile is free
    // of its overlay and no effect of it plays.
    void OnClick();
    // true blocks the tile (overlay shown), false frees it; the build and sell markers follow the
    // controller's board mode.
    void ToggleEligibility(bool isEligible);
    void DimTileText();
    void ResetTileText();
    void OnSiteBought(GameProvix::Owner player);
    void OnStationBought(GameProvix::Owner player);
    void OnUtilityBought(GameProvix::Owner player);
    void OnHouseBuilt(VFXComplete vfxComplete);
    void OnHotelBuilt(VFXComplete vfxComplete);
    void OnHouseSold();
    void OnHotelSold(int ID);
    void PutOnMortgage();
    void PaidOffMortgage();
    bool IsNotEligibleForBuild() const { return mHouses == kMaxHouses && mHasHotel; }
    void SetID(int ID) { mTileID = ID; }
    int GetID() const { return mTileID; }

    bool IsOverlayShown() const;
    // Wires the tile's button to OnClick; the scene calls it once per tile after making the view.
    void BindButton();

    void OnCloned(const engine::CloneMap& map) override;

  private:
    void MarkBought(GameProvix::Owner player);
    void PaintOwnerMarker(GameProvix::Owner player);
    // The clip's next stop runs done once, then the listener goes.
    void OnClipStopOnce(engine::ClipPlayer* clip, std::function<void()> done);
    void OnHouseEffectStopped();
    void OnHotelEffectStopped();
    void OnMortgageEffectStopped();
    bool IsOwnerGone() const;
};

} // namespace QBX::Tessera::Landvell
