/*
 * Fills a card view with the texts and colours of a title deed or deck card, shows and hides its
 * parts, and answers questions about the buildings in its colour group. Most loaders write labels,
 * set mCardType and then call Show; OnEnabled later reads that type and mCardColor to hold the
 * city colours. The group checks go through mTile to the owner's held cards in mGame, while a tap
 * in the trade window uses mOwner to pick the side. A missing widget is skipped, so one class
 * serves views with different parts.
 */
#include "match/Card.h"

#include "common/LandvellConstants.h"
#include "engine/Tween.h"
#include "match/GameManager.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"

#include <cstddef>
#include <fmt/format.h>

using GameProvix::Owner;
using GameProvix::TileTypes;
using QBX::Tessera::Landvell::Tile;

namespace
{

void SetShown(const engine::Ref<engine::Object>& object, bool shown)
{
    if (object)
    {
        object->SetActive(shown);
    }
}

std::string Money(int amount)
{
    return fmt::format("{}{}", LandvellConstants::Currency, amount);
}

// Holds a colour through a tween from it to itself, so that any colour tween still running on
// the widget from an earlier showing is overridden.
void HoldColor(engine::Object* owner, const engine::Ref<engine::Image>& image, engine::Color colour)
{
    if (!image)
    {
        return;
    }
    // The colour is set at once so that it is right before the tween's first update. The callback
    // holds its own reference and tests it on each update, since the image may be gone before the
    // tween ends.
    image->SetColor(colour);
    engine::Ref<engine::Image> target = image;
    engine::Tween::Value(owner, colour, colour, Card::kColorTintSeconds)
        .OnUpdate(
            [target](engine::Color c)
            {
                if (target)
                {
                    target->SetColor(c);
                }
            });
}

// A hotel is a flag separate from the house count, so both have to be tested.
bool HasBuildings(const Tile& tile)
{
    return tile.mHouses > 0 || tile.mHasHotel;
}

} // namespace

void Card::LoadCityProperties(const std::string& name, engine::Color color, const std::vector<int>& tileRents,
                              int construction, int buyout, int /*index*/)
{
    if (tileName)
    {
        tileName->SetText(name);
    }
    for (const engine::Ref<engine::Image>* image : {&tileColor, &tileBackground, &tileLine})
    {
        if (*image)
        {
            (*image)->SetColor(color);
        }
    }
    // Colour and type are stored before Show because OnEnabled reads both when it holds the tint.
    mCardColor = color;
    mCardType = TileTypes::City;
    SetRentLines(tileRents);
    SetLine(0, fmt::format("Construction {} each", Money(construction)));
    SetLine(1, fmt::format("{} plus 4 houses", Money(construction)));
    // The mortgage value is half the price in whole numbers: a buyout of 150 prints 75, and an odd
    // 75 prints 37.
    SetLine(2, fmt::format("Mortgage {}", Money(buyout / 2)));
    SetPrice(buyout);
    if (tileName)
    {
        tileName->SetColor(colorWhite);
    }
    Show();
}

void Card::LoadStationProperties(const std::string& name, const std::vector<int>& tileRents, int buyout)
{
    if (tileName)
    {
        tileName->SetText(name);
    }
    mCardType = TileTypes::Station;
    SetRentLines(tileRents);
    SetLine(0, MortgageLine(buyout / 2));
    SetPrice(buyout);
    Show();
}

// Takes the mortgage value where the city and station loaders take the price, so the price is
// worked back by doubling: 75 gives a price of 150. The title is left as the view has it.
void Card::LoadElectricProperties(int tileMortgages)
{
    SetLine(0, MortgageLine(tileMortgages));
    mCardType = TileTypes::ElectricCompany;
    SetPrice(2 * tileMortgages);
    Show();
}

void Card::LoadWaterworksProperties(int tileMortgages)
{
    SetLine(0, MortgageLine(tileMortgages));
    mCardType = TileTypes::Waterworks;
    SetPrice(2 * tileMortgages);
    Show();
}

// Unlike the other loaders this one neither sets a price nor shows the view; ShowIncomeTaxPreview
// or ShowSuperTaxPreview does the showing.
void Card::LoadTaxProperties(const std::string& name, const std::string& payoff)
{
    // The title is what the preview keeps for a tax card.
    if (tileName)
    {
        tileName->SetText(name);
    }
    SetLine(0, payoff);
    mCardType = TileTypes::IncomeTax;
}

std::string Card::MortgageLine(int mortgageValue)
{
    const char* lead =
        LandvellConstants::Skin == LandvellConstants::Skins::Provix ? "Mortgage Value - " : "Mortgage - ";
    return lead + Money(mortgageValue);
}

void Card::SetRentLines(const std::vector<int>& tileRents)
{
    // A view with fewer rent lines than the rent list shows what fits.
    for (std::size_t i = 0; i < tileRents.size() && i < titleDeeds.size(); ++i)
    {
        if (titleDeeds[i])
        {
            titleDeeds[i]->SetText(Money(tileRents[i]));
        }
    }
}

void Card::SetLine(std::size_t index, const std::string& text)
{
    if (index < tileMortgage.size() && tileMortgage[index])
    {
        tileMortgage[index]->SetText(text);
    }
}

// Changes the text alone; whether the label is visible is up to ShowBuyLabel and HideBuyLabel.
void Card::SetPrice(int amount)
{
    if (mBuyLabel)
    {
        mBuyLabel->SetText(Money(amount));
    }
}

void Card::Show()
{
    SetShown(tileObject, true);
}

void Card::Hide()
{
    SetShown(tileObject, false);
}

void Card::ShowBuyLabel()
{
    if (mBuyLabel)
    {
        mBuyLabel->GetObject().SetActive(true);
    }
}

void Card::HideBuyLabel()
{
    if (mBuyLabel)
    {
        mBuyLabel->GetObject().SetActive(false);
    }
}

void Card::SetParent(engine::Object* parent, engine::Vector3 scale)
{
    engine::Object& view = GetObject();
    view.SetParent(parent, false);
    // Scale and position are relative to the parent, so they are set after the view has moved
    // under the new one.
    view.SetLocalScale(scale);
    view.SetLocalPosition(mVectZero);
    SetShown(mPreviewBackdrop, false);
}

void Card::SetCardState(GameProvix::CardState cardState)
{
    mCardState = cardState;
    // Any state other than InMortgage hides the indicator, so lifting a mortgage needs no separate
    // call.
    SetShown(tileMortgageIndicator, cardState == GameProvix::CardState::InMortgage);
}

bool Card::HasHouses() const
{
    return mTile && mTile->mHouses > 0;
}

bool Card::HasHotel() const
{
    return mTile && mTile->mHasHotel;
}

std::vector<Card*> Card::OwnerCards() const
{
    // The bank is turned away before the owner value is used as an index into mPlayers. The result
    // is a copy of the pointer list, and an empty one makes both group checks below return true.
    if (!mTile || mGame == nullptr || mTile->mTileOwner == Owner::Banker)
    {
        return {};
    }
    return mGame->mPlayers[static_cast<std::size_t>(mTile->mTileOwner)].mOwnedCards;
}

// Read the result with care: true means the group is free of buildings, and the first house or
// hotel found gives false. A card without a tile also gives true.
bool Card::DoGroupCardsHaveHouses() const
{
    if (!mTile)
    {
        return true;
    }
    for (const Card* card : OwnerCards())
    {
        if (card == nullptr || !card->mTile)
        {
            continue;
        }
        const Tile& tile = *card->mTile;
        if (tile.mTileType == TileTypes::City && tile.mGroup == mTile->mGroup && HasBuildings(tile))
        {
            return false;
        }
    }
    return true;
}

// Adds up the house counts of the group, this card's tile included when its owner holds it. Counts
// of 0, 2 and 1 make 3, so none of the three cards can be traded.
bool Card::IsTradable() const
{
    if (!mTile)
    {
        return true;
    }
    int houses = 0;
    for (const Card* card : OwnerCards())
    {
        if (card != nullptr && card->mTile && card->mTile->mGroup == mTile->mGroup)
        {
            houses += card->mTile->mHouses;
        }
    }
    return houses == 0;
}

void Card::OnSelectForTrade()
{
    if (mGame == nullptr || !mGame->mBoard)
    {
        return;
    }
    const engine::Ref<engine::Object>& offer = mGame->mBoard->mBoardUI.mTradeOfferWindow;
    if (!offer || !offer->ActiveInHierarchy())
    {
        return;
    }
    TradeController* trade = mGame->mUIManager ? mGame->mUIManager->mTrade : nullptr;
    const bool outgoing = mGame->IsLocalPlayerOwned(mOwner);
    const engine::Ref<engine::Object>& marker = outgoing ? outGoingTrade : inComingTrade;
    // The marker's own active flag is the record of whether the card is picked. It is read before
    // the lists change and flipped at the end, so marker and trade lists stay in step as long as
    // both change here.
    const bool picked = marker && marker->ActiveSelf();
    if (trade != nullptr)
    {
        if (outgoing)
        {
            picked ? trade->OnRemoveFromOutgoingList(this) : trade->OnAddToOutgoingList(this);
        }
        else
        {
            picked ? trade->OnRemoveFromIncomingList(this) : trade->OnAddToIncomingList(this);
        }
    }
    if (marker)
    {
        marker->SetActive(!picked);
    }
}

// Moves the title to the centre and hides the text; ShowChance undoes both, so one view can go
// from preview to drawn card and back.
void Card::ShowChancePreview()
{
    if (tileTitle)
    {
        tileTitle->SetLocalPosition(vectorZero);
    }
    if (tileName)
    {
        tileName->GetObject().SetActive(false);
    }
    Show();
}

void Card::ShowCommunityChestPreview()
{
    ShowChancePreview();
}

void Card::ShowChance(const std::string& text, bool isCardObject)
{
    if (tileTitle)
    {
        tileTitle->SetLocalPosition(vectorOriginal);
    }
    if (tileName)
    {
        tileName->SetText(text + ".");
        // A preview may have hidden the title.
        tileName->GetObject().SetActive(true);
    }
    // When false, the texts are updated but the view's visibility is left alone.
    if (isCardObject)
    {
        Show();
    }
}

void Card::ShowCommunityChest(const std::string& text)
{
    ShowChance(text, true);
}

void Card::ShowIncomeTaxPreview()
{
    Show();
}

void Card::ShowSuperTaxPreview()
{
    Show();
}

void Card::OnEnabled()
{
    if (mCardType == TileTypes::City)
    {
        engine::Object* owner = &GetObject();
        HoldColor(owner, tileColor, mCardColor);
        HoldColor(owner, tileLine, mCardColor);
        // The Tarskel skin keeps a black background, while the other two images still carry the
        // group colour.
        HoldColor(owner, tileBackground,
                  LandvellConstants::Skin == LandvellConstants::Skins::Tarskel ? engine::Color::Black()
                                                                               : mCardColor);
    }
    // Each enabling hides the price again, so ShowBuyLabel has to come after it.
    HideBuyLabel();
}

// Passes each engine reference of the card through the map, so that a copy works on its own parts
// and not on those of its source. A new reference field needs a line here too. The plain pointers
// mGame and mProperty are not remapped.
void Card::OnCloned(const engine::CloneMap& map)
{
    mTile = map.Remap(mTile);
    tileName = map.Remap(tileName);
    tileColor = map.Remap(tileColor);
    tileBackground = map.Remap(tileBackground);
    tileLine = map.Remap(tileLine);
    // Taken by reference, so the remapped label replaces the entry in the list.
    for (auto& label : titleDeeds)
    {
        label = map.Remap(label);
    }
    for (auto& label : tileMortgage)
    {
        label = map.Remap(label);
    }
    tileObject = map.Remap(tileObject);
    tileTitle = map.Remap(tileTitle);
    tileMortgageIndicator = map.Remap(tileMortgageIndicator);
    outGoingTrade = map.Remap(outGoingTrade);
    inComingTrade = map.Remap(inComingTrade);
    mPreviewBackdrop = map.Remap(mPreviewBackdrop);
    mBuyLabel = map.Remap(mBuyLabel);
    mCardTransform = map.Remap(mCardTransform);
}
