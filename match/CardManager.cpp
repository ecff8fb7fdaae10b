/*
 * Builds the deed cards and both decks of a match, then serves draws, previews, buy options and
 * card lists from them. InitCards drives the set-up: it reseeds r, adds one mCards entry for each
 * tile, loads both decks through DeckDataReader and shuffles them where this seat decides the
 * order. A drawn card goes from the front of its deck to the used pile until a refill appends that
 * pile again. The reference lists keep id order, so Arrange can rebuild a deck from ids. Preview,
 * cost and list methods find deeds by tile id through GetCard.
 */
#include "match/CardManager.h"

#include "common/Debugger.h"
#include "common/ExtensionUtils.h"
#include "common/LandvellConstants.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "match/Card.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/Options.h"
#include "scene/PlayerCardsController.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <fmt/format.h>
#include <utility>

namespace QBX::Tessera::Landvell
{

using GameProvix::CardState;
using GameProvix::GameMode;
using GameProvix::Owner;
using GameProvix::TileTypes;

namespace
{

constexpr float kDisabledLabelAlpha = 0.5f;

// Accepts an empty reference, so callers can pass buttons and backdrops that a scene or template
// does not have.
void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

// A missing window counts as closed, so HideTileOptions then hides the buttons that belong to it.
bool IsShown(const engine::Ref<engine::Object>& window)
{
    return window && window->ActiveSelf();
}

// The decision buttons are view objects with a button and a text label.
void SetButtonEnabled(const engine::Ref<engine::Object>& button, bool enabled)
{
    if (!button)
    {
        return;
    }
    // Button and label are looked up separately, so a view with just one of them still gets the
    // half it has.
    if (auto* widget = button->GetComponent<engine::Button>())
    {
        widget->SetInteractable(enabled);
    }
    if (auto* label = button->GetComponentInChildren<engine::Label>(true))
    {
        label->SetAlpha(enabled ? 1.0f : kDisabledLabelAlpha);
    }
}

// Gives null both when there is no game and when the game has no board, so callers need a single
// test before they touch the board.
Board* BoardOf(GameManager* game)
{
    return game != nullptr ? game->mBoard.Get() : nullptr;
}

} // namespace

// Order matters here. StartCardManager seeds r before any shuffle draws from it, and both decks
// must load before either is shuffled. A refused deck ends the set-up with false, at a point where
// the property cards already exist.
bool CardManager::InitCards()
{
    mLoadError.clear();
    StartCardManager();
    InitPropertyCards();
    if (!InitChanceCards() || !InitCommunityChestCards())
    {
        return false;
    }
    // Without a game the mode falls back to Singleplayer, so the decks are shuffled locally.
    const GameMode mode = mGame != nullptr ? mGame->mMode : GameMode::Singleplayer;
    const bool shuffles =
        mode == GameMode::Singleplayer || mode == GameMode::LocalMultiplayer ||
        (mode == GameMode::OnlineMultiplayer && mGame != nullptr && mGame->IsMasterClient());
    // Every other online seat keeps the id order until the master's deck order arrives.
    if (shuffles)
    {
        // Both decks draw from the same stream r, so swapping these two calls would deal different
        // decks for the same seed.
        ShuffleChanceCards();
        ShuffleCommunityChestCards();
    }
    return true;
}

void CardManager::StartCardManager()
{
    // Drawn from the shuffle stream so that a seeded run deals the same decks.
    r.Seed(ExtensionUtils::rng().NextBits());
    HidePreviewCard();
    HideTileOptions();
}

// Adds one slot to mCards for each tile, in tile order, which is what lets GetCard use a tile id
// as an index. It appends and does not clear, so it expects empty lists.
void CardManager::InitPropertyCards()
{
    if (mGame == nullptr)
    {
        return;
    }
    Board* board = BoardOf(mGame);
    const int tiles = mGame->NumberOfTiles();
    for (int t = 0; t < tiles; ++t)
    {
        engine::Color colour = engine::Color::White();
        // The game's tile count and the board's are checked separately. A tile the board does not
        // have, or one without a colour object, keeps the white set above.
        if (board != nullptr && t < board->TileCount())
        {
            const Tile* tile = board->mTiles[static_cast<std::size_t>(t)].Get();
            if (tile != nullptr && tile->mTileColor)
            {
                colour = tile->mTileColor->GetColor();
            }
        }
        Card* card = GenerateCard(t, colour);
        // Runs for a null card as well. If a tile without a card were skipped, the card of the
        // next tile would slide into its slot and every later tile id would point at the wrong
        // card.
        OnCardGenerated(card != nullptr ? &card->GetObject() : nullptr, card, t);
        if (board != nullptr)
        {
            board->LinkCardToTile(t, card);
        }
        if (card != nullptr)
        {
            // Points into the game's own property entry instead of copying it, so cost and price
            // lookups read current values. The entries of mProperties must stay in place while
            // cards are in use.
            card->mProperty = &mGame->mProperties[static_cast<std::size_t>(t)];
        }
    }
}

// Works in two passes over the tile type: the first picks the template, the second fills the new
// view. A type handled in the first switch needs a case in the second too, or its card shows the
// bare template. Null means an id out of range, a tile type without a card, or a view that could
// not be made.
Card* CardManager::GenerateCard(int ID, engine::Color tileColor)
{
    if (mGame == nullptr || ID < 0 || ID >= mGame->NumberOfTiles())
    {
        return nullptr;
    }
    const Property& property = mGame->mProperties[static_cast<std::size_t>(ID)];
    const engine::Ref<engine::Object>* templ = nullptr;
    switch (property.mType)
    {
    case TileTypes::City:
        templ = &mCardTemplates.mCityCard;
        break;
    case TileTypes::Station:
        templ = &mCardTemplates.mStationCard;
        break;
    case TileTypes::IncomeTax:
        templ = &mCardTemplates.mIncomeTaxCard;
        break;
    case TileTypes::ElectricCompany:
        templ = &mCardTemplates.mElectricCompanyCard;
        break;
    case TileTypes::Waterworks:
        templ = &mCardTemplates.mWaterworksCard;
        break;
    case TileTypes::SuperTax:
        templ = &mCardTemplates.mSuperTaxCard;
        break;
    // Not an error: tiles of other types simply have no deed, so this returns without a log line
    // and leaves a null slot in mCards.
    default:
        return nullptr;
    }
    engine::Object* view = MakeView(*templ);
    Card* card = view != nullptr ? view->GetComponent<Card>() : nullptr;
    if (card == nullptr)
    {
        Debugger::Log(fmt::format("No card view for tile {}", ID), Debugger::UI);
        return nullptr;
    }
    // The empty list is static so that the reference below has a lasting object to bind to when
    // the property has no rent values.
    static const std::vector<int> kNoRent;
    const std::vector<int>& rents = property.mRentValues ? *property.mRentValues : kNoRent;
    std::string payoff;
    if (Board* board = BoardOf(mGame); board != nullptr && ID < board->TileCount())
    {
        const Tile* tile = board->mTiles[static_cast<std::size_t>(ID)].Get();
        if (tile != nullptr && tile->mTileValue)
        {
            // The amount on a tax card is the text already shown on the board tile. It stays empty
            // without a board or a value label.
            payoff = tile->mTileValue->Text();
        }
    }
    switch (property.mType)
    {
    case TileTypes::City:
        card->LoadCityProperties(property.mName, tileColor, rents, property.mConstruction, property.mBuyout,
                                 ID);
        break;
    case TileTypes::Station:
        card->LoadStationProperties(property.mName, rents, property.mBuyout);
        break;
    case TileTypes::IncomeTax:
        card->LoadTaxProperties("INCOME TAX", payoff);
        break;
    case TileTypes::ElectricCompany:
        // Integer division drops a remainder: a buyout of 150 passes 75, and 75 would pass 37. The
        // waterworks case does the same.
        card->LoadElectricProperties(property.mBuyout / 2);
        break;
    case TileTypes::Waterworks:
        card->LoadWaterworksProperties(property.mBuyout / 2);
        break;
    case TileTypes::SuperTax:
        card->LoadTaxProperties("SUPER TAX", payoff);
        break;
    default:
        break;
    }
    return card;
}

// Registers a card under its tile index and gives it to the Banker. Both lists grow on each call,
// with a null entry for a missing card, so they keep the same length and the same indices.
void CardManager::OnCardGenerated(engine::Object* cardObject, Card* card, int cardIndex)
{
    if (card != nullptr && cardObject != nullptr)
    {
        cardObject->SetName(std::to_string(cardIndex));
        card->tileObject = cardObject;
        card->cardID = cardIndex;
        card->mOwner = Owner::Banker;
        card->mGame = mGame;
    }
    mCards.push_back(card);
    mCardsObject.push_back(card != nullptr ? engine::Ref<engine::Object>(cardObject)
                                           : engine::Ref<engine::Object>());
}

// Prefers the owned-cards controller and otherwise instantiates the template with this component's
// object as the second argument. An empty template gives null, which GenerateCard and InitDeck
// both treat as a missing card view.
engine::Object* CardManager::MakeView(const engine::Ref<engine::Object>& templ)
{
    if (!templ)
    {
        return nullptr;
    }
    if (mPlayerCardsController)
    {
        return mPlayerCardsController->GenerateCard(templ.Get());
    }
    return engine::Object::Instantiate(*templ, &GetObject());
}

bool CardManager::InitChanceCards()
{
    return InitDeck(DeckKind::Chance);
}

bool CardManager::InitCommunityChestCards()
{
    return InitDeck(DeckKind::CommunityChest);
}

// Loads one deck, makes a view for each entry and stores the same card pointer in the playing deck
// and in the reference list. Entries arrive in id order from DeckDataReader, so the card with id 7
// lands at reference index 7; Arrange depends on that.
bool CardManager::InitDeck(DeckKind kind)
{
    const bool chance = kind == DeckKind::Chance;
    const int skin = static_cast<int>(LandvellConstants::Skin);
    DeckDataResult loaded = DeckDataReader::Load(kind, skin);
    if (!loaded.Ok())
    {
        mLoadError = loaded.mError;
        // The categorised logger is silent by design; refused data must reach whoever runs the game.
        engine::Log::Error("Cards: " + mLoadError);
        return false;
    }
    const engine::Ref<engine::Object>& templ =
        chance ? mCardTemplates.mChanceCard : mCardTemplates.mCommunityChestCard;
    std::vector<Card*>& deck = chance ? mChanceCards : mCommunityChestCards;
    std::vector<Card*>& reference = chance ? mChanceCardsReference : mCommunityCardsReference;
    const char* prefix = chance ? "Chance" : "CommunityChest";
    const int heldID = chance ? kGetOutOfJailChanceID : kGetOutOfJailCommunityChestID;
    for (const DeckCardData& entry : loaded.mDeck->mCards)
    {
        engine::Object* view = MakeView(templ);
        Card* card = view != nullptr ? view->GetComponent<Card>() : nullptr;
        if (card == nullptr)
        {
            mLoadError = fmt::format("{}: card {}: no card view to show it",
                                     DeckDataReader::ResourceName(kind, skin), entry.mCardID);
            engine::Log::Error("Cards: " + mLoadError);
            return false;
        }
        if (card->tileName)
        {
            // The full stop is added here, so a description in the deck file that already ends in
            // one would show two.
            card->tileName->SetText(entry.mDescription + ".");
        }
        card->mCardID = entry.mCardID;
        card->mGame = mGame;
        // The view itself is the body shown and hidden, unless the template names a part of it.
        if (!card->tileObject)
        {
            card->tileObject = view;
        }
        view->SetName(fmt::format("{}{}", prefix, entry.mCardID));
        // The held card is recognised by its id alone, 10 for Chance and 11 for Community Chest.
        // Moving entries in a deck file therefore changes which card can be kept by a player.
        if (entry.mCardID == heldID)
        {
            (chance ? mGetOutOfJailChanceCard : mGetOutOfJailCommunityChestCard) = card;
        }
        deck.push_back(card);
        reference.push_back(card);
    }
    return true;
}

void CardManager::Shuffle(std::vector<Card*>& deck)
{
    // Positions 0-15 are fixed by the deck format; a short list only swaps what it has.
    const int n = std::min<int>(kCardsPerDeck, static_cast<int>(deck.size()));
    for (int i = 0; i < n; ++i)
    {
        // Forward Fisher-Yates: position i receives a random card from those not yet placed. This
        // relies on Range leaving out its upper bound, since k == n would index past the end. With
        // 16 cards and i = 14, k is 14 or 15; at i = 15 the card swaps with itself.
        const int k = r.Range(i, n);
        std::swap(deck[static_cast<std::size_t>(i)], deck[static_cast<std::size_t>(k)]);
    }
}

void CardManager::ShuffleChanceCards()
{
    Shuffle(mChanceCards);
}

void CardManager::ShuffleCommunityChestCards()
{
    Shuffle(mCommunityChestCards);
}

void CardManager::ShuffleCards()
{
    ShuffleChanceCards();
    ShuffleCommunityChestCards();
}

// Takes the top card off the deck after it was drawn. An empty deck is left alone and not refilled
// here, so the caller decides when to call RefillChanceCards.
void CardManager::UsedChanceCard()
{
    if (mChanceCards.empty())
    {
        return;
    }
    Card* top = mChanceCards.front();
    mChanceCards.erase(mChanceCards.begin());
    // A get-out-of-jail card stays out until its holder uses it.
    if (top != mGetOutOfJailChanceCard)
    {
        mUsedChanceCards.push_back(top);
    }
}

void CardManager::UsedCommunityCard()
{
    if (mCommunityChestCards.empty())
    {
        return;
    }
    Card* top = mCommunityChestCards.front();
    mCommunityChestCards.erase(mCommunityChestCards.begin());
    // As with Chance, the held card enters neither list here; UsedGetOutOfJailCommunityCard puts
    // it back in the used pile.
    if (top != mGetOutOfJailCommunityChestCard)
    {
        mUsedCommunityChestCards.push_back(top);
    }
}

void CardManager::RefillChanceCards()
{
    // Used cards go below whatever is left and keep their order, without a shuffle. A deck of 4
    // with used cards 9 and 2 becomes 4, 9, 2, so the card used first is drawn first again.
    mChanceCards.insert(mChanceCards.end(), mUsedChanceCards.begin(), mUsedChanceCards.end());
    mUsedChanceCards = {};
}

void CardManager::RefillCommunityCards()
{
    mCommunityChestCards.insert(mCommunityChestCards.end(), mUsedCommunityChestCards.begin(),
                                mUsedCommunityChestCards.end());
    mUsedCommunityChestCards = {};
}

namespace
{

// A used card goes back to the used pile once, even when it is found in the deck or pile already.
void ReturnHeldCard(Card* card, const std::vector<Card*>& deck, std::vector<Card*>& used)
{
    // Three cases end here: no such card was loaded, the card was never drawn, or it was already
    // returned. Without the two searches a repeated call would put the same card in the deck twice
    // after a refill.
    if (card == nullptr || std::find(deck.begin(), deck.end(), card) != deck.end() ||
        std::find(used.begin(), used.end(), card) != used.end())
    {
        return;
    }
    used.push_back(card);
}

} // namespace

void CardManager::UsedGetOutOfJailChanceCard()
{
    ReturnHeldCard(mGetOutOfJailChanceCard, mChanceCards, mUsedChanceCards);
}

void CardManager::UsedGetOutOfJailCommunityCard()
{
    ReturnHeldCard(mGetOutOfJailCommunityChestCard, mCommunityChestCards, mUsedCommunityChestCards);
}

namespace
{

// The card may sit in either list or in neither; std::erase does nothing when it finds no match,
// so calling this again is harmless.
void TakeOutHeldCard(Card* card, std::vector<Card*>& deck, std::vector<Card*>& used)
{
    if (card == nullptr)
    {
        return;
    }
    card->mIsPlayerOwned = true;
    std::erase(deck, card);
    std::erase(used, card);
}

} // namespace

void CardManager::HoldGetOutOfJailChanceCard()
{
    TakeOutHeldCard(mGetOutOfJailChanceCard, mChanceCards, mUsedChanceCards);
}

void CardManager::HoldGetOutOfJailCommunityCard()
{
    TakeOutHeldCard(mGetOutOfJailCommunityChestCard, mCommunityChestCards, mUsedCommunityChestCards);
}

// Replaces the deck with the reference cards in the given order: an order starting 5, 0 puts card
// 5 on top and card 0 below it. All 16 cards come back into the deck while the used pile is not
// touched, so this belongs before the first draw.
bool CardManager::Arrange(std::vector<Card*>& deck, const std::vector<Card*>& reference,
                          std::span<const int> order)
{
    if (order.size() != reference.size() || reference.size() != static_cast<std::size_t>(kCardsPerDeck))
    {
        return false;
    }
    // Sixteen ids, each within 0-15 and none repeated, must name every card once, so no separate
    // test for a missing id is needed.
    std::array<bool, kCardsPerDeck> seen{};
    for (int id : order)
    {
        if (id < 0 || id >= kCardsPerDeck || seen[static_cast<std::size_t>(id)])
        {
            return false;
        }
        seen[static_cast<std::size_t>(id)] = true;
    }
    std::vector<Card*> arranged;
    arranged.reserve(order.size());
    for (int id : order)
    {
        arranged.push_back(reference[static_cast<std::size_t>(id)]);
    }
    // The deck changes only at this point, after the whole order was checked, which is why a
    // refused order leaves it as it was.
    deck = std::move(arranged);
    return true;
}

bool CardManager::ArrangeChanceCards(std::span<const int> order)
{
    return Arrange(mChanceCards, mChanceCardsReference, order);
}

bool CardManager::ArrangeCommunityChestCards(std::span<const int> order)
{
    return Arrange(mCommunityChestCards, mCommunityCardsReference, order);
}

std::vector<int> CardManager::DeckOrder(const std::vector<Card*>& deck)
{
    std::vector<int> ids;
    ids.reserve(deck.size());
    for (const Card* card : deck)
    {
        // A null entry is written as -1, so positions stay aligned with the deck. Arrange refuses
        // such a list because -1 is out of range.
        ids.push_back(card != nullptr ? card->mCardID : -1);
    }
    return ids;
}

// Null has two meanings here: the id is outside mCards, or that tile has no card. Callers handle
// both the same way.
Card* CardManager::GetCard(int id) const
{
    if (id < 0 || id >= static_cast<int>(mCards.size()))
    {
        return nullptr;
    }
    return mCards[static_cast<std::size_t>(id)];
}

void CardManager::PreviewCard(int ID, engine::Color /*tileColor*/, Owner /*owner*/, bool isPreviewMode)
{
    // Clears the last preview before the id is checked, so an id without a card leaves the preview
    // area empty instead of showing the old card.
    ClosePreview();
    Card* card = GetCard(ID);
    if (card == nullptr)
    {
        return;
    }
    if (ID != kIncomeTaxTileID && ID != kSuperTaxTileID && card->mProperty != nullptr && card->tileName)
    {
        card->tileName->SetText(card->mProperty->mName);
    }
    Board* board = BoardOf(mGame);
    const bool provix = LandvellConstants::Skin == LandvellConstants::Skins::Provix;
    const engine::Vector2 scale = provix ? mVectTwo : mVectTwoAndHalf;
    engine::Object* parent = board != nullptr ? board->mBoardUI.mPreviewParent.Get() : nullptr;
    card->SetParent(parent, engine::Vector3{scale.x, scale.y, 0.0f});
    card->HideBuyLabel();
    SetShown(card->inComingTrade, false);
    SetShown(card->outGoingTrade, false);
    if (isPreviewMode)
    {
        SetShown(mClosePreviewButton, true);
        SetShown(card->mPreviewBackdrop, true);
    }
    else
    {
        // The same view is used for each preview of a card, so a backdrop left on by an earlier
        // preview must be switched off. The close button is already hidden by ClosePreview.
        SetShown(card->mPreviewBackdrop, false);
    }
}

void CardManager::ClosePreview()
{
    HidePreviewCard();
    SetShown(mClosePreviewButton, false);
}

void CardManager::HidePreviewCard()
{
    if (Board* board = BoardOf(mGame); board != nullptr && board->mBoardUI.mPreviewParent)
    {
        engine::Object* preview = board->mBoardUI.mPreviewParent.Get();
        engine::Object* hidden = board->mBoardUI.mHiddenParent.Get();
        std::vector<engine::Object*> shown;
        // The children are gathered first because moving a view to another parent changes the
        // child list, which must not happen while it is being walked.
        for (const auto& child : preview->Children())
        {
            shown.push_back(child.get());
        }
        for (engine::Object* view : shown)
        {
            view->SetParent(hidden, false);
        }
    }
    SetShown(mClosePreviewButton, false);
}

void CardManager::Hide()
{
    HidePreviewCard();
    HideTileOptions();
}

// Hides the old buttons first, then shows the one buy button that fits the tile type. Other types
// get no buy button, yet the auction button is shown for them as well.
void CardManager::OnShowTileOptions(Piece* /*piece*/, Tile* tile, TileTypes tileType)
{
    HideTileOptions();
    switch (tileType)
    {
    case TileTypes::ElectricCompany:
    case TileTypes::Waterworks:
        PullUpEEWWTileOptions(tile);
        break;
    case TileTypes::Station:
        PullUpStationTileOptions(tile);
        break;
    case TileTypes::City:
        PullUpCityTileOptions(tile);
        break;
    default:
        break;
    }
    if (mOptions != nullptr)
    {
        SetShown(mOptions->mAuctionButton, true);
    }
}

void CardManager::SetBuyButton(const engine::Ref<engine::Object>& button, Tile* tile)
{
    SetShown(button, true);
    if (tile == nullptr)
    {
        return;
    }
    const Card* card = GetCard(tile->mTileID);
    // A tile without a card or property counts as price 0, so the button is enabled for any
    // balance that is not negative.
    const int price = card != nullptr && card->mProperty != nullptr ? card->mProperty->mBuyout : 0;
    const int money =
        mGame != nullptr ? mGame->mPlayers[static_cast<std::size_t>(mGame->mActiveID)].mMoney : 0;
    // Having exactly the price is enough: 200 against a buyout of 200 enables the button, 199
    // shows it dimmed and not clickable.
    SetButtonEnabled(button, money >= price);
    if (Board* board = BoardOf(mGame); board != nullptr && board->mBoardUI.mForSaleCost && tile->mTileValue)
    {
        board->mBoardUI.mForSaleCost->SetText(tile->mTileValue->Text());
    }
}

void CardManager::PullUpCityTileOptions(Tile* tile)
{
    if (mOptions != nullptr)
    {
        SetBuyButton(mOptions->mBuySiteButton, tile);
    }
}

void CardManager::PullUpStationTileOptions(Tile* tile)
{
    if (mOptions != nullptr)
    {
        SetBuyButton(mOptions->mBuyStationButton, tile);
    }
}

void CardManager::PullUpEEWWTileOptions(Tile* tile)
{
    if (mOptions != nullptr)
    {
        SetBuyButton(mOptions->mBuyUtilityButton, tile);
    }
}

void CardManager::HideTileOptions()
{
    Debugger::Log("HideTileOptions", Debugger::UI);
    Board* board = BoardOf(mGame);
    if (board == nullptr || mOptions == nullptr)
    {
        return;
    }
    const BoardUI& ui = board->mBoardUI;
    const Options& o = *mOptions;
    // Buttons go away only when their window is closed. With the jail window open its three
    // buttons stay as they are, while those of the closed windows are hidden. The list holds
    // pointers so that no references are copied.
    const auto hideUnlessOpen = [](const engine::Ref<engine::Object>& window,
                                   std::initializer_list<const engine::Ref<engine::Object>*> buttons)
    {
        if (IsShown(window))
        {
            return;
        }
        for (const engine::Ref<engine::Object>* button : buttons)
        {
            SetShown(*button, false);
        }
    };
    hideUnlessOpen(ui.mForSaleWindow,
                   {&o.mBuySiteButton, &o.mBuyStationButton, &o.mBuyUtilityButton, &o.mAuctionButton});
    hideUnlessOpen(ui.mPayOrTakeChanceWindow, {&o.mPayFineButton, &o.mTakeAChance});
    hideUnlessOpen(ui.mInJailWindow, {&o.mPay100FineButton, &o.mUseCardButton, &o.mRollForDouble});
    hideUnlessOpen(ui.mTradedMortgagedAssetsWindow, {&o.mRedeemAllMortgagedTiles, &o.mKeepItMortgaged});
    hideUnlessOpen(ui.mBankruptcyOrRepayWindow, {&o.mDeclareBankruptcy, &o.mRepayDebt});
}

// Returns 0 for a tile without a card or property too, so 0 does not prove that building there is
// free.
int CardManager::GetConstructionCost(int id) const
{
    const Card* card = GetCard(id);
    return card != nullptr && card->mProperty != nullptr ? card->mProperty->mConstruction : 0;
}

int CardManager::GetMortgageCost(int id) const
{
    const Card* card = GetCard(id);
    return card != nullptr && card->mProperty != nullptr ? card->mProperty->mMortgageValue : 0;
}

// Only looks the card up; owner and money are not changed here.
Card* CardManager::OnPlayerSiteBought(int /*playerActive*/, int id) const
{
    return GetCard(id);
}

// Clears the trade mark that SetCardsTrade sets. Null entries are skipped.
void CardManager::SetCardsPlayable(const std::vector<Card*>& cards)
{
    for (Card* card : cards)
    {
        if (card != nullptr)
        {
            card->mIsInTrade = false;
        }
    }
}

void CardManager::SetCardsTrade(const std::vector<Card*>& cards)
{
    for (Card* card : cards)
    {
        if (card != nullptr)
        {
            card->mIsInTrade = true;
        }
    }
}

void CardManager::MortgageCard(Card* card, int /*ID*/)
{
    if (card != nullptr)
    {
        card->SetCardState(CardState::InMortgage);
    }
}

void CardManager::RedeemCard(Card* card, int /*ID*/)
{
    if (card != nullptr)
    {
        card->SetCardState(CardState::InPlay);
    }
    // The board call does not depend on the card, so tile eligibility is switched off even when
    // card is null.
    if (Board* board = BoardOf(mGame))
    {
        board->ToggleTilesEligibility(false);
    }
}

// Writes cardID, the tile index given by OnCardGenerated, and not the deck id mCardID. Null
// entries leave no gap: cards 3, null and 17 give "3 17", which CardListFromText turns back into
// the two deeds.
std::string CardManager::CardListToText(const std::vector<Card*>& cards)
{
    std::string text;
    for (const Card* card : cards)
    {
        if (card == nullptr)
        {
            continue;
        }
        if (!text.empty())
        {
            text += ' ';
        }
        text += std::to_string(card->cardID);
    }
    return text;
}

std::vector<Card*> CardManager::CardListFromText(std::string_view text) const
{
    std::vector<Card*> cards;
    std::size_t start = 0;
    // Uses <= so that text ending in a blank gets one last, empty piece: for "3 " start becomes 2,
    // equal to the size, and substr still accepts that.
    while (start <= text.size())
    {
        const std::size_t blank = text.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
        const std::string_view piece = text.substr(start, end - start);
        int id = -1;
        const auto [at, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The number must fill the whole piece, so "12a" is dropped instead of being read as 12.
        // Empty pieces from double blanks and values too large for int fail here as well, while -1
        // parses and is then turned down by GetCard.
        if (!piece.empty() && ec == std::errc{} && at == piece.data() + piece.size())
        {
            if (Card* card = GetCard(id))
            {
                cards.push_back(card);
            }
        }
        if (blank == std::string_view::npos)
        {
            break;
        }
        start = blank + 1;
    }
    return cards;
}

} // namespace QBX::Tessera::Landvell
