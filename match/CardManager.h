#pragma once

// Every card of a match: one title deed per tile, the chance and community-chest decks with their
// used piles and the two get-out-of-jail cards, the enlarged card preview and the decision buttons
// of the tile under the pawn.

#include "common/GameTypes.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "match/DeckData.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

class Card;
class PlayerCardsController;

namespace QBX::Tessera::Landvell
{

class GameManager;
class Options;
class Piece;
class Tile;

class CardManager : public engine::Component
{
  public:
    static constexpr int kCardsPerDeck = DeckDataReader::kCardsPerDeck;
    static constexpr int kGetOutOfJailChanceID = 10;
    static constexpr int kGetOutOfJailCommunityChestID = 11;
    // The two tax tiles of the standard ring keep their printed titles in the preview.
    static constexpr int kIncomeTaxTileID = 4;
    static constexpr int kSuperTaxTileID = 38;

    // The eight card view templates, in this order.
    struct CardTemplates
    {
        engine::Ref<engine::Object> mCityCard;
        engine::Ref<engine::Object> mStationCard;
        engine::Ref<engine::Object> mElectricCompanyCard;
        engine::Ref<engine::Object> mWaterworksCard;
        engine::Ref<engine::Object> mIncomeTaxCard;
        engine::Ref<engine::Object> mSuperTaxCard;
        engine::Ref<engine::Object> mChanceCard;
        engine::Ref<engine::Object> mCommunityChestCard;
    };

    GameManager* mGame = nullptr;
    engine::Ref<PlayerCardsController> mPlayerCardsController;
    Options* mOptions = nullptr;
    CardTemplates mCardTemplates;
    std::vector<Card*> mCards; // by tile id; null for a tile without a card
    std::vector<engine::Ref<engine::Object>> mCardsObject;
    std::vector<Card*> mChanceCards; // element 0 is the top card
    std::vector<Card*> mCommunityChestCards;
    std::vector<Card*> mUsedChanceCards; // oldest first
    std::vector<Card*> mUsedCommunityChestCards;
    Card* mGetOutOfJailChanceCard = nullptr;
    Card* mGetOutOfJailCommunityChestCard = nullptr;
    engine::RandomStream r{0};
    std::vector<Card*> mChanceCardsReference; // id order, never reordered
    std::vector<Card*> mCommunityCardsReference;
    engine::Vector2 mVectTwo{2.0f, 2.0f};
    engine::Vector2 mVectOne{0.0f, 0.0f};
    engine::Vector2 mVectTwoAndHalf{2.5f, 2.5f};
    engine::Ref<engine::Object> mClosePreviewButton;

    // Why the last set-up stopped (file and entry), empty when it did not.
    std::string mLoadError;

    // The card set-up of a match. False, with mLoadError set and logged, when a deck file is
    // missing or refused; the decks are then left empty.
    bool InitCards();
    void StartCardManager();
    void InitPropertyCards();
    bool InitChanceCards();
    bool InitCommunityChestCards();
    Card* GenerateCard(int ID, engine::Color tileColor);
    void OnCardGenerated(engine::Object* cardObject, Card* card, int cardIndex);

    void ShuffleChanceCards();
    void ShuffleCommunityChestCards();
    void ShuffleCards();
    void UsedChanceCard();
    void UsedCommunityCard();
    void RefillChanceCards();
    void RefillCommunityCards();
    void UsedGetOutOfJailChanceCard();
    void UsedGetOutOfJailCommunityCard();
    // A continued match's seat already holds the card: it is marked held and leaves the fresh
    // deck and used pile, to come back when its holder uses it.
    void HoldGetOutOfJailChanceCard();
    void HoldGetOutOfJailCommunityCard();

    // The deck-order message: position by position, the id of the card that belongs there, taken
    // from the id-ordered reference list. False (deck untouched) unless it names each of the ids
    // 0-15 exactly once.
    bool ArrangeChanceCards(std::span<const int> order);
    bool ArrangeCommunityChestCards(std::span<const int> order);
    // The deck's ids, top first.
    static std::vector<int> DeckOrder(const std::vector<Card*>& deck);

    void PreviewCard(int ID, engine::Color tileColor, GameProvix::Owner owner, bool isPreviewMode);
    void ClosePreview();
    void HidePreviewCard();
    void Hide();

    void OnShowTileOptions(Piece* piece, Tile* tile, GameProvix::TileTypes tileType);
    void PullUpCityTileOptions(Tile* tile);
    void PullUpStationTileOptions(Tile* tile);
    void PullUpEEWWTileOptions(Tile* tile);
    void HideTileOptions();

    int GetConstructionCost(int id) const;
    int GetMortgageCost(int id) const;
    Card* OnPlayerSiteBought(int playerActive, int id) const;
    void SetCardsPlayable(const std::vector<Card*>& cards);
    void SetCardsTrade(const std::vector<Card*>& cards);
    void MortgageCard(Card* card, int ID);
    void RedeemCard(Card* card, int ID);

    // Card-id list text: ids in list order joined by one blank, "" for none.
    static std::string CardListToText(const std::vector<Card*>& cards);
    // Pieces that are not an index of mCards (or name a tile without a card) are skipped.
    std::vector<Card*> CardListFromText(std::string_view text) const;

    Card* GetCard(int id) const;

  private:
    // A new view from a template, made through the owned-cards panel.
    engine::Object* MakeView(const engine::Ref<engine::Object>& templ);
    bool InitDeck(DeckKind kind);
    void Shuffle(std::vector<Card*>& deck);
    bool Arrange(std::vector<Card*>& deck, const std::vector<Card*>& reference, std::span<const int> order);
    void SetBuyButton(const engine::Ref<engine::Object>& button, Tile* tile);
};

} // namespace QBX::Tessera::Landvell
