#pragma once

// A card view and its state: the title deed of a tile (owner, mortgage state, trade marker and the
// texts printed on it), or one chance or community-chest card (deck id and held flag). The widget
// fields are parts of the card's view, wired by its template; an absent part is skipped.

#include "common/GameTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace QBX::Tessera::Landvell
{
class GameManager;
class Tile;
struct Property;
} // namespace QBX::Tessera::Landvell

class Card : public engine::Cloneable<Card>
{
  public:
    // Card colours on showing are held through tweens of this length.
    static constexpr float kColorTintSeconds = 0.1f;

    int cardID = 0; // equal to its tile id; the card-id texts use it
    GameProvix::Owner mOwner = GameProvix::Owner::Banker;
    GameProvix::CardState mCardState = GameProvix::CardState::InPlay;
    GameProvix::TileTypes mCardType = GameProvix::TileTypes::City;
    engine::Ref<QBX::Tessera::Landvell::Tile> mTile;
    engine::Ref<engine::Label> tileName;
    engine::Ref<engine::Image> tileColor;
    engine::Ref<engine::Image> tileBackground;
    engine::Ref<engine::Image> tileLine;
    std::vector<engine::Ref<engine::Label>> titleDeeds;   // one per rent entry
    std::vector<engine::Ref<engine::Label>> tileMortgage; // construction, hotel and mortgage lines
    engine::Ref<engine::Object> tileObject;
    engine::Ref<engine::Object> tileTitle;
    engine::Ref<engine::Object> tileMortgageIndicator;
    engine::Color colorBlack = engine::Color::Black();
    engine::Color colorWhite = engine::Color::White();
    QBX::Tessera::Landvell::GameManager* mGame = nullptr;
    engine::Ref<engine::Object> outGoingTrade;
    engine::Ref<engine::Object> inComingTrade;
    bool mIsInTrade = false;
    int mCardID = 0; // deck id 0-15 of a chance or community-chest card
    bool mIsPlayerOwned = false;
    const QBX::Tessera::Landvell::Property* mProperty = nullptr;
    engine::Ref<engine::Object> mPreviewBackdrop;
    engine::Ref<engine::Label> mBuyLabel;
    engine::Color mCardColor = engine::Color::White();
    engine::Vector3 vectorZero{0.0f, 0.0f, 0.0f};
    engine::Vector3 vectorOriginal{0.0f, 47.5f, 0.0f};
    engine::Ref<engine::Object> mCardTransform;
    engine::Vector3 mVectZero{0.0f, 0.0f, 0.0f};

    // Title deeds.
    void LoadCityProperties(const std::string& name, engine::Color color, const std::vector<int>& tileRents,
                            int construction, int buyout, int index);
    void LoadStationProperties(const std::string& name, const std::vector<int>& tileRents, int buyout);
    void LoadElectricProperties(int tileMortgages);
    void LoadWaterworksProperties(int tileMortgages);
    void LoadTaxProperties(const std::string& name, const std::string& payoff);

    void Show();
    void Hide();
    void ShowBuyLabel();
    void HideBuyLabel();
    // Re-parents the view at local position zero with the given local scale.
    void SetParent(engine::Object* parent, engine::Vector3 scale);
    void SetCardState(GameProvix::CardState cardState);
    bool IsCardInPlay() const { return mCardState == GameProvix::CardState::InPlay; }
    bool IsCardInMortgage() const { return mCardState == GameProvix::CardState::InMortgage; }
    bool IsCardInTrade() const { return mIsInTrade; }
    bool HasHouses() const;
    bool HasHotel() const;
    // True while no city of this card's colour group held by the tile's owner has a building.
    bool DoGroupCardsHaveHouses() const;
    // True when the cards of this card's group held by the tile's owner carry no houses at all.
    bool IsTradable() const;
    // Tap handler while the trade-offer window is open: picks or unpicks the card.
    void OnSelectForTrade();
    GameProvix::Owner GetOwner() const { return mOwner; }
    void SetOwner(GameProvix::Owner owner) { mOwner = owner; }
    void SetCardID(int ID) { cardID = ID; }
    int GetCardID() const { return cardID; }

    // Deck-card views.
    void ShowChancePreview();
    void ShowCommunityChestPreview();
    void ShowChance(const std::string& text, bool isCardObject);
    void ShowCommunityChest(const std::string& text);
    void ShowIncomeTaxPreview();
    void ShowSuperTaxPreview();

    // "Mortgage Value - " in edition 0, "Mortgage - " elsewhere, then the amount.
    static std::string MortgageLine(int mortgageValue);

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;

  private:
    // The held cards of the tile's owner; empty when the bank holds the tile.
    std::vector<Card*> OwnerCards() const;
    void SetRentLines(const std::vector<int>& tileRents);
    void SetLine(std::size_t index, const std::string& text);
    void SetPrice(int amount);
};
