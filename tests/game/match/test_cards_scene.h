/*
 * Builds a playable board in memory: plain objects are created, given components and linked by
 * hand through their public fields. The CardsScene constructor does this in a fixed order, because
 * later steps read what earlier ones set: the currency goes into the tile labels, and the loaded
 * board data and the group colours feed the tiles. Tests then reach the result through TileAt and
 * Seat, pick tiles with FirstOf and CitiesOf, and hand them out with Give. Skin and currency are
 * static values shared by the whole process, so two scenes alive at once would overwrite each
 * other's.
 */
#pragma once

// A small game scene for the tile, card and deck tests: the controller, the board with one tile
// view per entry of an edition's board data, the card manager with its eight templates, the
// decision buttons and the windows they belong to. Each view has just the parts the rules touch.

#include "common/ExtensionUtils.h"
#include "common/LandvellConstants.h"
#include "engine/ClipPlayer.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/Property.h"
#include "match/Tile.h"
#include "scene/Board.h"
#include "scene/BoardData.h"
#include "scene/Options.h"
#include "scene/Piece.h"
#include "scene/PlayerCardsController.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace cards_test
{

using namespace QBX::Tessera::Landvell;

inline engine::Object* Child(engine::Object* parent, const std::string& name, bool active = true)
{
    // The parent defaults to null inside Create, which is how the root object is made elsewhere;
    // here a parent is named each time and the active flag is set straight after creation.
    engine::Object* object = engine::Object::Create(name, parent);
    object->SetActive(active);
    return object;
}

template <class T> T* ChildWith(engine::Object* parent, const std::string& name, bool active = true)
{
    // Returns the component, not the object it sits on; callers that need the object go back
    // through GetObject().
    return Child(parent, name, active)->AddComponent<T>();
}

inline bool Shown(const engine::Ref<engine::Object>& object)
{
    // An empty reference counts as not shown. ActiveSelf is the object's own flag, so an active
    // child of an inactive parent still reads as shown here.
    return object && object->ActiveSelf();
}

// A once-played effect of the given number of frames.
inline engine::ClipPlayer* Effect(engine::Object* parent, const std::string& name, int frames)
{
    // The object starts inactive, so an effect is not shown until something turns it on. The clip
    // has a single sequence, "Play", whose length is the frame count given.
    auto* player = ChildWith<engine::ClipPlayer>(parent, name, false);
    auto clip = std::make_shared<engine::Clip>();
    clip->name = name;
    clip->sequences.push_back(engine::ClipSequence::Frames("Play", frames));
    player->SetClip(clip);
    return player;
}

struct CardsScene
{
    // Sizes both the pieces array and the player count, and MakeSeats casts each number below it
    // to an Owner.
    static constexpr int kSeats = 4;
    static constexpr int kEffectFrames = 6;

    // Declared first, so it is constructed before the other members and destroyed after them,
    // including options, whose references point at engine objects.
    engine::Runtime rt;
    engine::Object* root = nullptr;
    GameManager* game = nullptr;
    Board* board = nullptr;
    CardManager* cards = nullptr;
    PlayerCardsController* panel = nullptr;
    // The card manager keeps the address of this member, so a scene has to stay where it was
    // built; a copy's manager would still point at the first scene's options.
    Options options;
    BoardData data;
    std::array<Piece*, kSeats> pieces{};

    explicit CardsScene(int skin = 0, int tilesPerSide = 9, std::uint64_t seed = 7)
    {
        // A fixed seed makes random draws repeat from run to run. It is set before anything else
        // in the scene is built.
        ExtensionUtils::SeedRng(seed);
        // Skin and currency are set before the tiles exist, because MakeTile writes the currency
        // in front of each price.
        LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(skin);
        LandvellConstants::Currency =
            skin == 0 ? LandvellConstants::kProvixCurrency : LandvellConstants::kDollarCurrency;

        BoardDataResult loaded = BoardDataReader::Load(tilesPerSide, skin);
        // EXPECT and not ASSERT, since a fatal assertion returns from the function and cannot be
        // used in a constructor. On a failed load data stays at its default, and the steps below
        // go on with that.
        EXPECT_TRUE(loaded.Ok()) << loaded.mError;
        if (loaded.Ok())
        {
            data = *loaded.mBoard;
        }

        root = engine::Object::Create("GameScene");
        game = ChildWith<GameManager>(root, "GameController");
        board = ChildWith<Board>(root, "Board");
        cards = ChildWith<CardManager>(root, "CardManager");
        panel = ChildWith<PlayerCardsController>(root, "PlayerCards");
        panel->playerCardContent.push_back(Child(&panel->GetObject(), "Content"));
        // The controllers refer to each other, so all of them are created first and joined
        // afterwards. MakeSeats and MakeTile then copy these pointers into players and tiles.
        game->mBoard = board;
        game->mCardManager = cards;
        board->mGame = game;
        cards->mGame = game;
        cards->mPlayerCardsController = panel;
        cards->mOptions = &options;
        cards->mClosePreviewButton = Child(root, "ClosePreview", false);

        // Tiles need game, cards and board to be set already, so the joins above have to stay
        // ahead of these calls.
        MakeSeats();
        MakeWindows();
        MakeOptions();
        MakeTiles();
        MakeTemplates();
    }

    // Skin and currency outlive the scene because they are static; without the reset a test with
    // another skin would leak it into the next one.
    ~CardsScene() { LandvellConstants::ResetDefaults(); }

    void MakeSeats()
    {
        game->mPlayerCount = kSeats;
        engine::Object* pawns = Child(root, "Pawns");
        for (int i = 0; i < kSeats; ++i)
        {
            Player& p = game->mPlayers[static_cast<std::size_t>(i)];
            p.mID = i;
            // Seat number and Owner value are the same number, which Give relies on when it turns
            // a seat into an owner.
            p.mOwner = static_cast<GameProvix::Owner>(i);
            p.mGame = game;
            // Each seat gets its own red share, 0.1 for seat 0 up to 0.4 for seat 3, so a test can
            // tell from a colour whose it is.
            p.mColor = engine::Color{0.1f * static_cast<float>(i + 1), 0.5f, 0.2f, 1.0f};
            pieces[static_cast<std::size_t>(i)] = ChildWith<Piece>(pawns, "Piece" + std::to_string(i));
            pieces[static_cast<std::size_t>(i)]->PieceOwner = p.mOwner;
            p.mPiece = pieces[static_cast<std::size_t>(i)];
        }
    }

    void MakeWindows()
    {
        // The decision windows start closed, while Preview and BankCards start active. Hidden is
        // an inactive parent, so what is placed under it is out of sight whatever its own flag
        // says.
        engine::Object* windows = Child(root, "Windows");
        BoardUI& ui = board->mBoardUI;
        ui.mForSaleWindow = Child(windows, "ForSale", false);
        ui.mPayOrTakeChanceWindow = Child(windows, "PayOrTakeChance", false);
        ui.mInJailWindow = Child(windows, "InJail", false);
        ui.mTradedMortgagedAssetsWindow = Child(windows, "TradedMortgages", false);
        ui.mBankruptcyOrRepayWindow = Child(windows, "BankruptcyOrRepay", false);
        ui.mTradeOfferWindow = Child(windows, "TradeOffer", false);
        ui.mPreviewParent = Child(windows, "Preview");
        ui.mHiddenParent = Child(windows, "Hidden", false);
        ui.mBankCardList = Child(windows, "BankCards");
        // Needs mForSaleWindow from above, since the label is created as its child.
        ui.mForSaleCost = ChildWith<engine::Label>(&*ui.mForSaleWindow, "Cost");
    }

    void MakeOptions()
    {
        engine::Object* holder = Child(root, "Options");
        // Holds pointers to the reference fields, so the loop can fill the fields themselves. The
        // size has to match the list: a shorter list would leave null pointers at the end, which
        // the loop would dereference.
        std::array<engine::Ref<engine::Object>*, 14> all = {
            &options.mBuySiteButton,    &options.mBuyStationButton,
            &options.mBuyUtilityButton, &options.mAuctionButton,
            &options.mPayFineButton,    &options.mTakeAChance,
            &options.mPay100FineButton, &options.mUseCardButton,
            &options.mRollForDouble,    &options.mRedeemAllMortgagedTiles,
            &options.mKeepItMortgaged,  &options.mDeclareBankruptcy,
            &options.mRepayDebt,        &options.mTurnComplete};
        int n = 0;
        for (engine::Ref<engine::Object>* button : all)
        {
            engine::Object* object = Child(holder, "Option" + std::to_string(n++));
            // The button sits on the option object itself and its label on a child.
            object->AddComponent<engine::Button>();
            ChildWith<engine::Label>(object, "Text")->SetText("option");
            *button = object;
        }
    }

    void MakeTiles()
    {
        engine::Object* ring = Child(root, "Ring");
        board->mNumberOfTilesInEachRow = data.mTilesPerSide;
        for (int g = 0; g < 8; ++g)
        {
            // Colours are pushed in group order, so a group's number is its index here; MakeTile
            // looks the strip colour up that way and needs all eight in place first.
            board->mGroupColors.push_back(engine::Color{0.1f * static_cast<float>(g), 0.3f, 0.6f, 1.0f});
            board->mTileGroupCounts[static_cast<std::size_t>(g)] =
                data.GroupCount(static_cast<GameProvix::Group>(g));
        }
        for (const BoardTileData& entry : data.mTiles)
        {
            // Properties and tiles grow in step, so one index means the same board entry in both
            // lists. TileAt uses the tile id as that index, which needs the data to list its
            // entries in mIndex order from 0.
            game->mProperties.emplace_back(entry);
            board->mTiles.emplace_back(MakeTile(ring, entry));
        }
    }

    Tile* MakeTile(engine::Object* ring, const BoardTileData& entry)
    {
        engine::Object* o = Child(ring, "Tile" + std::to_string(entry.mIndex));
        Tile* t = o->AddComponent<Tile>();
        t->mTileID = entry.mIndex;
        t->mTileType = entry.mType;
        // Only cities carry a group; other kinds get None whatever their entry says, so they
        // cannot count towards a colour group.
        t->mGroup = entry.mType == GameProvix::TileTypes::City ? entry.mGroup : GameProvix::Group::None;
        t->mGame = game;
        t->mCardManager = cards;
        t->mTileOverlay = Child(o, "Overlay", false);
        t->mConstructionObject = Child(o, "Construction", false);
        t->mConstructionSprite = t->mConstructionObject->AddComponent<engine::Image>();
        t->mDestructionObject = Child(o, "Destruction", false);
        t->mDestructionSprite = t->mDestructionObject->AddComponent<engine::Image>();
        t->mHouseImageSprite = "house";
        t->mHotelImageSprite = "hotel";
        t->mHouseImageColor = engine::Color{0, 1, 0, 1};
        t->mHotelImageColor = engine::Color{1, 0, 0, 1};
        t->mTileValue = ChildWith<engine::Label>(o, "Value");
        // The label shows the cost when there is one and the buyout otherwise: cost 0 with buyout
        // 200 shows 200 after the currency sign, cost 60 shows 60.
        const int shown = entry.mCost > 0 ? entry.mCost : entry.mBuyout;
        t->mTileValue->SetText(LandvellConstants::Currency + std::to_string(shown));
        t->mTileName = ChildWith<engine::Label>(o, "Name");
        t->mTileName->SetText(entry.mName);
        t->mTileCityName = ChildWith<engine::Label>(o, "City");
        // Other kinds keep an empty mTileColor, so code that touches the strip has to allow for
        // that.
        if (entry.mType == GameProvix::TileTypes::City)
        {
            t->mTileColor = ChildWith<engine::Image>(o, "Strip");
            t->mTileColor->SetColor(board->mGroupColors[static_cast<std::size_t>(entry.mGroup)]);
        }
        for (std::size_t h = 0; h < Tile::kMaxHouses; ++h)
        {
            t->mHousesObjects[h] = Child(o, "House" + std::to_string(h), false);
            t->mHousesSprite[h] = t->mHousesObjects[h]->AddComponent<engine::Image>();
            // A house is hidden twice, by its inactive object and its disabled image, and both
            // have to be turned on for it to appear.
            t->mHousesSprite[h]->SetEnabled(false);
        }
        t->mHotelObject = Child(o, "Hotel", false);
        t->mHotelSprite = t->mHotelObject->AddComponent<engine::Image>();
        t->mHouseVFX = Effect(o, "HouseVFX", kEffectFrames);
        t->mHotelVFX = Effect(o, "HotelVFX", kEffectFrames);
        t->mTileMortgageVFX = Effect(o, "MortgageVFX", kEffectFrames);
        t->mTileBought1VFX = Effect(o, "Bought1", kEffectFrames);
        t->mTileOwnerObject = Child(o, "Owner", false);
        t->mTileOwnerColor = t->mTileOwnerObject->AddComponent<engine::Image>();
        t->mTileMortgagedIndicator = Child(o, "Mortgaged", false);
        t->mTileButton = ChildWith<engine::Button>(o, "Button");
        // Called once mTileButton is set, since it is this tile's button that gets bound.
        t->BindButton();
        return t;
    }

    Card* DeedTemplate(engine::Object* holder, const std::string& name)
    {
        engine::Object* o = Child(holder, name);
        Card* c = o->AddComponent<Card>();
        c->tileName = ChildWith<engine::Label>(o, "Title");
        c->tileColor = ChildWith<engine::Image>(o, "Strip");
        c->tileBackground = ChildWith<engine::Image>(o, "Background");
        c->tileLine = ChildWith<engine::Image>(o, "Line");
        // The order in the list is the order of the rent lines, Rent0 to Rent5, and code that
        // fills a deed goes by position.
        for (int i = 0; i < 6; ++i)
        {
            c->titleDeeds.emplace_back(ChildWith<engine::Label>(o, "Rent" + std::to_string(i)));
        }
        for (int i = 0; i < 3; ++i)
        {
            c->tileMortgage.emplace_back(ChildWith<engine::Label>(o, "Line" + std::to_string(i)));
        }
        c->mBuyLabel = ChildWith<engine::Label>(o, "Price");
        c->tileMortgageIndicator = Child(o, "MortgageStamp", false);
        c->outGoingTrade = Child(o, "Outgoing", false);
        c->inComingTrade = Child(o, "Incoming", false);
        c->mPreviewBackdrop = Child(o, "Backdrop", false);
        return c;
    }

    Card* DeckTemplate(engine::Object* holder, const std::string& name)
    {
        engine::Object* o = Child(holder, name);
        Card* c = o->AddComponent<Card>();
        // Deck cards have their title inside a holder object and none of the deed parts, so rent,
        // price and trade fields stay empty on them.
        c->tileTitle = Child(o, "TitleHolder");
        c->tileName = ChildWith<engine::Label>(&*c->tileTitle, "Title");
        return c;
    }

    void MakeTemplates()
    {
        // The templates are active themselves but sit under an inactive holder, which keeps them
        // off the board.
        engine::Object* holder = Child(root, "Templates", false);
        CardManager::CardTemplates& t = cards->mCardTemplates;
        t.mCityCard = &DeedTemplate(holder, "City")->GetObject();
        t.mStationCard = &DeedTemplate(holder, "Station")->GetObject();
        t.mElectricCompanyCard = &DeedTemplate(holder, "Electric")->GetObject();
        t.mWaterworksCard = &DeedTemplate(holder, "Waterworks")->GetObject();
        t.mIncomeTaxCard = &DeedTemplate(holder, "IncomeTax")->GetObject();
        t.mSuperTaxCard = &DeedTemplate(holder, "SuperTax")->GetObject();
        t.mChanceCard = &DeckTemplate(holder, "Chance")->GetObject();
        t.mCommunityChestCard = &DeckTemplate(holder, "CommunityChest")->GetObject();
    }

    // Does no range check of its own. The -1 that FirstOf returns would turn into a huge index, so
    // test for it first.
    Tile* TileAt(int id) const { return board->mTiles[static_cast<std::size_t>(id)].Get(); }
    Player& Seat(int i) { return game->mPlayers[static_cast<std::size_t>(i)]; }

    // The first tile of a kind (and, for cities, of a group), in ring order.
    int FirstOf(GameProvix::TileTypes type, GameProvix::Group group = GameProvix::Group::None) const
    {
        for (const BoardTileData& entry : data.mTiles)
        {
            // The group is compared for cities only; for a station or a tax the argument has no
            // effect. Asking for a city without naming a group looks for group None.
            if (entry.mType == type && (type != GameProvix::TileTypes::City || entry.mGroup == group))
            {
                return entry.mIndex;
            }
        }
        return -1;
    }
    // Keeps ring order, and is empty when the group has no city on this board.
    std::vector<int> CitiesOf(GameProvix::Group group) const
    {
        std::vector<int> ids;
        for (const BoardTileData& entry : data.mTiles)
        {
            if (entry.mType == GameProvix::TileTypes::City && entry.mGroup == group)
            {
                ids.push_back(entry.mIndex);
            }
        }
        return ids;
    }

    // Gives tile id to seat as a purchase does: owners, the seat's card list.
    Card* Give(int seat, int id)
    {
        // The tile's card has to exist by now; MakeTile does not set mCard itself.
        Tile* tile = TileAt(id);
        tile->mTileOwner = static_cast<GameProvix::Owner>(seat);
        // Tile and card each hold an owner, and both are set before BoughtTile so that they agree
        // when the seat takes the tile in.
        tile->mCard->mOwner = tile->mTileOwner;
        Seat(seat).BoughtTile(tile);
        return tile->mCard.Get();
    }
};

} // namespace cards_test
