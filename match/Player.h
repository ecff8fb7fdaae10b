#pragma once

// One seat of a match, and the rules that look only at what a seat holds. A plain record: the game
// controller keeps six of them, one per seat.

#include "common/GameTypes.h"
#include "engine/Math.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace engine
{
class Image;
class Label;
} // namespace engine

class Card;

namespace QBX::Tessera::Landvell
{

class GameManager;
class Piece;
class Tile;

// What the holding rules read of one held title deed: its tile, its state and its price record.
// The card-based operations fill one per held card, in list order, and hand them over.
struct HoldingView
{
    GameProvix::TileTypes mType = GameProvix::TileTypes::City;
    GameProvix::Group mGroup = GameProvix::Group::Brown;
    int mHouses = 0; // a hotel tile keeps its four
    bool mHasHotel = false;
    GameProvix::CardState mCardState = GameProvix::CardState::InPlay;
    bool mIsInTrade = false;
    int mBuyout = 0;
    int mConstruction = 0;
    int mRedeemValue = 0;

    bool IsPlayable() const { return mCardState == GameProvix::CardState::InPlay; }
};

class Player
{
  public:
    enum class Controller
    {
        Player = 0,
        AI = 1,
    };

    static constexpr int kStartingMoney = 1000;
    // No balance, debt or amount of a match comes near this (a long match moves a few hundred
    // thousand in all), and twice it still fits an int: saves and peers are held to it, and the
    // money operations keep every balance within it, so money arithmetic cannot overflow.
    static constexpr int kMaxMoney = 100'000'000;
    static constexpr int kNeedsMoneyBelow = 100;
    static constexpr int kCloseToDebtBelow = 20;
    static constexpr int kTimeOutsToKick = 3;
    static constexpr int kTradePacing = 3;
    // The even-build and even-sell rules count a hotel as level 5 (four houses plus the hotel).
    static constexpr int kHotelLevel = 5;

    std::string mName = "Player";
    std::string mPicture; // sprite name; empty for none
    Piece* mPiece = nullptr;
    int mID = 0;
    int mPhotoID = 0;
    std::string mode;
    std::string id;
    std::string deviceID;
    Controller mController = Controller::Player;
    GameProvix::Owner mOwner = GameProvix::Owner::Player1;
    int mMoney = kStartingMoney;
    bool mIsInJail = false;
    int mWasInJailTurns = 0;
    bool mIsInAuction = false;
    std::vector<Card*> mOwnedCards;
    bool mHasGetOutOfJailChanceCard = false;
    bool mHasGetOutOfJailCommunityChestCard = false;
    engine::Color mColor = engine::Color::Clear();
    int mTradedMortgageDebt = 0;
    std::vector<Card*> mTradedMortgageCards;
    std::string mTradedMortgageCardsSyntax;
    int mRedeemAllDebt = 0;
    bool mIsBankrupt = false;
    bool mIsInDebt = false;
    bool mIsInTrade = false;
    GameManager* mGame = nullptr;
    bool mIsReadyForMatch = false;
    engine::Vector3 mVectOne = engine::Vector3::One();
    int countSinceTrade = 0;
    int afkCount = 0;

    bool IsAI() const { return mController == Controller::AI; }
    bool IsPlayer() const { return mController == Controller::Player; }
    // Appends the tile's card unless it is held already.
    void BoughtTile(Tile* tile);
    int GetOwnedCards() const { return static_cast<int>(mOwnedCards.size()); }
    // A hotel tile still counts its four houses.
    int GetHouseCount() const;
    int GetHotelCount() const;
    // The seat holds cardInGroupCount unmortgaged cards of the group (by the tile's group).
    bool IsOwnerOfAllCardsInGroup(int cardInGroupCount, GameProvix::Group group) const;
    bool CanRepayDebt(int overloadDebt) const;
    // Every held card and get-out-of-jail card back to the bank, and the pawn off the board. Money,
    // the bankrupt flag and the log are the caller's.
    void OnBankrupt();
    // Lifts the board mode's overlay from the tiles this seat may act on; the mode operation has
    // blocked every tile first.
    void LoadEligibleProperties(GameProvix::IngameMode mode);
    static bool IsHouseBuildSymmetricallyValid(const Card* card, const std::vector<Card*>& groupCards);
    static bool IsHouseSellSymmetricallyValid(const Card* card, const std::vector<Card*>& groupCards);
    bool HasRedeemableProperties() const;
    bool IsBuildingHousesFeasible() const;
    bool IsGroupableCardsOwnedByOtherPlayers() const;
    std::vector<Card*> GetCardsNeededFromOtherPlayers() const;

    // What the holding rules read of one card; a card without a tile reads as a bare card.
    static HoldingView ViewOf(const Card& card);
    std::vector<HoldingView> HeldViews() const;
    // The board's city count per colour group, one entry per group colour of the board.
    std::vector<int> GroupCityCounts() const;
    void ToggleAuctionMode(bool flag) { mIsInAuction = flag; }

    bool NeedsMoney() const { return mMoney < kNeedsMoneyBelow; }
    bool IsCloseToFallingInDebt() const { return mMoney >= 0 && mMoney < kCloseToDebtBelow; }

    // Trade pacing of the computer opponent: every third question answers false.
    bool HasRecentlyTraded();

    void OnAFK() { ++afkCount; }
    int GetAFKCount() const { return afkCount; }
    void SetAFKCount(int count) { afkCount = count; }
    void ResetAFK() { afkCount = 0; }
    bool IsEligibleForKick() const { return afkCount == kTimeOutsToKick; }

    void LoadProfile(engine::Label* label, engine::Image* picture) const;
    void LoadProfileName(engine::Label* label) const;
    void LoadProfilePicture(engine::Image* picture) const;

    // Even-build rule: a house (or the hotel on four houses) only on a tile at the group's lowest
    // level; when every tile has a hotel none passes.
    static bool IsHouseBuildSymmetricallyValid(const HoldingView& card,
                                               std::span<const HoldingView> groupCards);
    // Even-sell rule: while any tile of the group has a hotel only hotels go, else only a tile with
    // the most houses loses one.
    static bool IsHouseSellSymmetricallyValid(const HoldingView& card,
                                              std::span<const HoldingView> groupCards);

    // Indices into held of the cards this seat may act on in a board mode. groupCityCounts[g] is
    // the board's number of city tiles of colour group g, one entry per colour group of the board.
    static std::vector<std::size_t> EligibleHoldings(GameProvix::IngameMode mode,
                                                     std::span<const HoldingView> held,
                                                     std::span<const int> groupCityCounts);

    // Whether selling every building and mortgaging every playable card would raise more than the
    // debt: overloadDebt, or the cash when it is -1.
    bool CanRepayDebt(int overloadDebt, std::span<const HoldingView> held) const;
    bool HasRedeemableProperties(std::span<const HoldingView> held) const;
    bool IsBuildingHousesFeasible(std::span<const HoldingView> held,
                                  std::span<const int> groupCityCounts) const;
};

} // namespace QBX::Tessera::Landvell
