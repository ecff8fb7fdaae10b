#include "scene/GameSceneBuilder.h"

#include "common/ExtensionUtils.h"
#include "common/LandvellConstants.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/ui/Widgets.h"
#include "match/AI.h"
#include "match/Card.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "match/MovementManager.h"
#include "match/Tile.h"
#include "match/TimeController.h"
#include "online/PhotonManager.h"
#include "platform/RoomClient.h"
#include "scene/AuctionHouse.h"
#include "scene/BankruptcyController.h"
#include "scene/Board.h"
#include "scene/Dice.h"
#include "scene/EventLog.h"
#include "scene/GameSceneRecords.h"
#include "scene/NotificationController.h"
#include "scene/Options.h"
#include "scene/Piece.h"
#include "scene/PlayerCardsController.h"
#include "scene/PlayerProfileHandler.h"
#include "scene/SceneStyle.h"
#include "scene/TradeController.h"
#include "scene/UIManager.h"
#include "services/PlayFabServiceManager.h"

#include <map>
#include <memory>

namespace QBX::Tessera::Landvell
{
namespace
{
using engine::Object;

GameScene gLast;

Object* Widget(const std::string& name, Object* parent, engine::Vector2 size = {100, 100},
               engine::Vector2 position = {})
{
    Object* o = Object::Create(name, parent);
    auto& rect = o->AddRect();
    rect.sizeDelta = size;
    rect.anchoredPosition = position;
    return o;
}

engine::Image* AddImage(const std::string& name, Object* parent, engine::Vector2 size = {100, 100},
                        engine::Vector2 position = {})
{
    return Widget(name, parent, size, position)->AddComponent<engine::Image>();
}

engine::Label* AddLabel(const std::string& name, Object* parent, engine::Vector2 size = {110, 40})
{
    return Widget(name, parent, size)->AddComponent<engine::Label>();
}

engine::Button* AddButton(const std::string& name, Object* parent, engine::Vector2 size,
                          engine::Vector2 position)
{
    Object* o = Widget(name, parent, size, position);
    o->AddComponent<engine::Image>();
    auto* button = o->AddComponent<engine::Button>();
    AddLabel("Text", o);
    return button;
}

Object* Window(const std::string& name, Object* parent)
{
    Object* o = Widget(name, parent, {900, 900});
    o->SetActive(false);
    return o;
}

engine::ClipPlayer* AddClip(const std::string& name, Object* parent, float seconds)
{
    Object* o = Widget(name, parent);
    auto* clip = o->AddComponent<engine::ClipPlayer>();
    clip->AddSequence(engine::ClipSequence::Seconds("Play", seconds));
    clip->SetSequence("Play");
    o->SetActive(false);
    return clip;
}

// Places an object's rectangle inside its parent.
Object* Place(Object* o, engine::Vector2 size, engine::Vector2 position)
{
    o->Rect()->sizeDelta = size;
    o->Rect()->anchoredPosition = position;
    return o;
}

// One tile view: the parts the board sizes, rotates and labels. Laid out for the bottom row: the
// colour strip faces the board's centre, the owner's strip the outside. Labels run along the
// tile's length (turned a quarter), as the board turns them again per side so that no text is
// ever upside down.
Tile* MakeTile(const std::string& name, Object* parent, engine::Vector2 size,
               const SceneStyle::Palette& palette, bool corner)
{
    using SceneStyle::Sprite;
    Object* o = Widget(name, parent, size);
    auto* tile = o->AddComponent<Tile>();
    tile->mTileTransform = o;
    tile->mTileBorder = AddImage("Border", o, size);
    tile->mTileBorder->SetColor(palette.tileBorder);
    tile->mTileBackground = AddImage("Background", o, size * 0.966f);
    tile->mTileBackground->SetColor(palette.tile);
    const float strip = 30.0f;
    const float stripY = size.y * 0.966f / 2 - strip / 2;
    tile->mTileColorBorder = AddImage("ColorBorder", o, {size.x * 0.966f, strip + 3}, {0, stripY - 1.5f});
    tile->mTileColorBorder->SetColor(palette.tileBorder);
    tile->mTileColor = AddImage("Color", o, {size.x * 0.966f, strip}, {0, stripY});
    tile->mTileImage = AddImage("Image", o, corner ? size * 0.8f : engine::Vector2{40, 40},
                                corner ? engine::Vector2{} : engine::Vector2{0, 34});
    tile->mTileImage->SetPreserveAspect(true);
    tile->mTileImage->SetRaycastTarget(false);
    auto tileLabel = [&](const std::string& labelName, float x, bool bold)
    {
        engine::Label* label = AddLabel(labelName, o, {110, 40});
        Place(&label->GetObject(), {110, 40}, {x, -16});
        label->GetObject().SetLocalEulerAngles({0, 0, 90});
        label->SetAutoSize(true, 10.0f, 19.0f);
        label->SetOverflow(engine::TextOverflow::Ellipsis);
        return SceneStyle::Text(label, 19.0f, palette.ink, engine::Alignment::MiddleCenter, bold);
    };
    tile->mTileCityName = tileLabel("CityName", -12, true);
    tile->mTileName = tileLabel("Name", -12, true);
    tile->mTileValue = tileLabel("Value", 22, false);
    Object* houses = Widget("Houses", o, {size.x, strip}, {0, stripY});
    auto* houseGrid = houses->AddComponent<engine::GridLayoutGroup>();
    houseGrid->SetCellSize({18, 18});
    houseGrid->SetSpacing({1, 1});
    houseGrid->SetChildAlignment(engine::Alignment::MiddleCenter);
    for (int h = 0; h < Tile::kMaxHouses; ++h)
    {
        Object* house = Widget("House" + std::to_string(h), houses, {18, 18});
        tile->mHousesSprite[static_cast<std::size_t>(h)] =
            Sprite(house->AddComponent<engine::Image>(), "House", engine::Color::White());
        tile->mHousesObjects[static_cast<std::size_t>(h)] = house;
        house->SetActive(false);
    }
    tile->mHotelObject = Widget("Hotel", o, {36, 24}, {0, stripY});
    tile->mHotelSprite =
        Sprite(tile->mHotelObject->AddComponent<engine::Image>(), "Hotel", engine::Color::White());
    tile->mHotelObject->SetActive(false);
    tile->mHouseImageSprite = "House";
    tile->mHotelImageSprite = "Hotel";
    tile->mHouseVFX = AddClip("HouseVFX", o, 0.5f);
    tile->mHotelVFX = AddClip("HotelVFX", o, 0.5f);
    tile->mTileMortgageVFX = AddClip("MortgageVFX", o, 0.5f);
    tile->mTileBought1VFX = AddClip("Bought1VFX", o, 0.5f);
    tile->mTileBought2VFX = AddClip("Bought2VFX", o, 0.5f);
    tile->mTileBought3VFX = AddClip("Bought3VFX", o, 0.5f);
    tile->mTileOwnerObject = Widget("Owner", o, {size.x, 12}, {0, -size.y / 2 + 4});
    tile->mTileOwnerColor = Sprite(tile->mTileOwnerObject->AddComponent<engine::Image>(), "Mark_Owner",
                                   engine::Color::White(), true);
    tile->mTileOwnerObject->SetActive(false);
    tile->mTileMortgagedIndicator = Widget("Mortgaged", o, {56, 56});
    Sprite(AddImage("Mark", tile->mTileMortgagedIndicator.Get(), {56, 56}), "Mark_Mortgaged",
           engine::Color::White())
        ->SetRaycastTarget(false);
    tile->mTileMortgagedIndicator->SetActive(false);
    tile->mTileBuildSellInfo = Widget("BuildSellInfo", o);
    auto marker = [&](const std::string& markerName, engine::Ref<engine::Image>& sprite,
                      engine::Ref<engine::Label>& value, engine::Color ink)
    {
        Object* m = Widget(markerName, o, {40, 40}, {0, 2});
        sprite = m->AddComponent<engine::Image>();
        sprite->SetPreserveAspect(true);
        sprite->SetRaycastTarget(false);
        value = AddLabel("Value", m, {110, 30});
        Place(&value->GetObject(), {110, 30}, {0, -34});
        value->SetAutoSize(true, 10.0f, 18.0f);
        SceneStyle::Text(value.Get(), 18.0f, ink, engine::Alignment::MiddleCenter, true);
        m->SetActive(false);
        return m;
    };
    tile->mConstructionObject =
        marker("Construction", tile->mConstructionSprite, tile->mConstructionValue, palette.good);
    tile->mDestructionObject =
        marker("Destruction", tile->mDestructionSprite, tile->mDestructionValue, palette.bad);
    Object* contents = Widget("Contents", o, size);
    auto* contentsGrid = contents->AddComponent<engine::GridLayoutGroup>();
    contentsGrid->SetConstraint(engine::GridConstraint::FixedColumnCount, 2);
    contentsGrid->SetCellSize({34, 34});
    contentsGrid->SetChildAlignment(engine::Alignment::MiddleCenter);
    tile->mTileContents = contents;
    tile->mTileContentsOther = Widget("ContentsOther", o, size);
    tile->mTileOverlay = Widget("Overlay", o, size);
    tile->mTileOverlay->AddComponent<engine::Image>()->SetColor({0.05f, 0.05f, 0.08f, 0.62f});
    tile->mTileOverlay->SetActive(false);
    Object* touch = Widget("Button", o, size);
    touch->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    tile->mTileButton = touch->AddComponent<engine::Button>();
    tile->mTileButtonImage = touch;
    return tile;
}

NotificationController* MakePanel(const std::string& name, Object* parent, Object* boardCenter,
                                  bool twoParties, bool trade)
{
    Object* o = Widget(name, parent, {700, 500});
    auto* panel = o->AddComponent<NotificationController>();
    panel->mObject = o;
    panel->mBoardCenter = boardCenter;
    panel->mPlayerNameLabel = AddLabel("Name", o);
    panel->mPlayerNameTabImage = AddImage("NameTab", o);
    panel->mPawnPart1 = AddImage("Pawn", o);
    panel->mCostLabel = AddLabel("Cost", o);
    panel->mTitleLabel = AddLabel("Title", o);
    panel->mCardParent = Widget("CardHolder", o);
    if (twoParties)
    {
        panel->mPlayerNameLabelx2 = AddLabel("Name2", o);
        panel->mPlayerNameTabImagex2 = AddImage("NameTab2", o);
        panel->mPawnPart1x2 = AddImage("Pawn2", o);
        for (int i = 0; i < 3; ++i)
        {
            panel->mArrowTrans.emplace_back(Widget("Arrow" + std::to_string(i), o, {20, 20}));
        }
    }
    if (trade)
    {
        panel->mParam1TextLabel = AddLabel("Money1", o);
        panel->mParam2TextLabel = AddLabel("Money2", o);
        auto line = [&](const std::string& lineName, engine::Ref<engine::Label>& count,
                        engine::Ref<engine::Label>& unit)
        {
            Object* whole = Widget(lineName, o);
            Object* inner = Widget("Inner", whole);
            count = AddLabel("Count", inner);
            unit = AddLabel("Unit", inner);
        };
        line("Cards1", panel->mParam3TextLabel, panel->mParam3AddTextLabel);
        line("Cards2", panel->mParam4TextLabel, panel->mParam4AddTextLabel);
    }
    o->SetActive(false);
    return panel;
}

engine::Label* PlacedLabel(const std::string& name, Object* parent, engine::Vector2 size,
                           engine::Vector2 position)
{
    engine::Label* label = AddLabel(name, parent, size);
    Place(&label->GetObject(), size, position);
    return label;
}

// One side's card list of a trade panel: a scroll view whose content is scaled down so that the
// cards, listed at twice their size, show four to a row and a whole seat's holding fits.
void MakeTradeCardList(const std::string& side, Object* window, float x, engine::Ref<engine::Object>& content,
                       engine::Ref<engine::ScrollRect>& scroll, engine::Ref<engine::Object>& noCards)
{
    Object* view = Widget(side + "Cards", window, {500, 1000}, {x, 80});
    auto* scrollRect = view->AddComponent<engine::ScrollRect>();
    scrollRect->SetHorizontal(false);
    Object* list = Widget("Content", view, {2500, 5000});
    // Hung from the view's top-left corner, so the first row starts at the top.
    list->Rect()->anchorMin = {0, 1};
    list->Rect()->anchorMax = {0, 1};
    list->Rect()->pivot = {0, 1};
    list->SetLocalScale({0.18f, 0.18f, 1.0f});
    auto* grid = list->AddComponent<engine::GridLayoutGroup>();
    grid->SetCellSize({240, 320});
    grid->SetSpacing({290, 370});
    grid->SetPadding(engine::Padding{150, 150, 150, 150});
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, 4);
    scrollRect->SetContent(list);
    content = list;
    scroll = scrollRect;
    engine::Label* none = PlacedLabel(side + "NoCards", window, {300, 60}, {x, 80});
    none->SetText("NO CARDS");
    noCards = &none->GetObject();
}

// The money input of one direction: slider, step buttons, typed amount and the cover shown when
// there is no money to move.
Object* MakeMoneyInput(const std::string& name, Object* window, TradeController* panel, bool sending)
{
    Object* group = Widget(name, window, {500, 200}, {260, -580});
    Object* sliderObject = Widget("Slider", group, {400, 40}, {0, 60});
    sliderObject->AddComponent<engine::Image>();
    auto* slider = sliderObject->AddComponent<engine::Slider>();
    slider->SetWholeNumbers(true);
    engine::Button* decrease = AddButton("Decrease", group, {60, 60}, {-210, -10});
    engine::Button* increase = AddButton("Increase", group, {60, 60}, {210, -10});
    Object* fieldObject = Widget("Field", group, {240, 60}, {0, -10});
    fieldObject->AddComponent<engine::Image>();
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->SetTextComponent(AddLabel("Text", fieldObject, {230, 50}));
    field->SetContentType(engine::InputContentType::IntegerNumber);
    field->SetCharacterLimit(TradeController::kAmountDigits);
    engine::Label* amount = PlacedLabel("Amount", group, {300, 40}, {0, -75});
    Object* overlay = Widget("Overlay", group, {500, 200});
    overlay->AddComponent<engine::Image>();
    overlay->SetActive(false);
    if (sending)
    {
        panel->mSendMoneySlider = slider;
        panel->mSendInputField = field;
        panel->mSendTextLabel = amount;
        panel->mSendMoneyOverlay = overlay;
        panel->mSelectSendMoneyObject = group;
        slider->onValueChanged.AddListener([panel](float) { panel->OnSlider1Change(); });
        field->onValueChanged.AddListener([panel](const std::string&) { panel->OnEditSendField(); });
        decrease->onClick.AddListener([panel] { panel->OnDecreaseSendAmount(); });
        increase->onClick.AddListener([panel] { panel->OnIncreaseSendAmount(); });
    }
    else
    {
        panel->mAskMoneySlider = slider;
        panel->mAskInputField = field;
        panel->mAskTextLabel = amount;
        panel->mAskMoneyOverlay = overlay;
        panel->mSelectAskMoneyObject = group;
        slider->onValueChanged.AddListener([panel](float) { panel->OnSlider2Change(); });
        field->onValueChanged.AddListener([panel](const std::string&) { panel->OnEditAskField(); });
        decrease->onClick.AddListener([panel] { panel->OnDecreaseRequestAmount(); });
        increase->onClick.AddListener([panel] { panel->OnIncreaseRequestAmount(); });
    }
    return group;
}

// A trade panel on its window: the offer panel (offer true) or the decision panel.
TradeController* MakeTradePanel(Object* window, GameManager* game, Object* hidden, bool offer)
{
    Place(window, {1040, 1500}, {0, 0});
    auto* panel = window->AddComponent<TradeController>();
    panel->mGame = game;
    panel->mHiddenTransform = hidden;
    panel->mCanvasGroup = window->AddComponent<engine::CanvasGroup>();
    panel->mInitiatorNameTag = AddImage("InitiatorNameTag", window, {260, 50}, {-260, 710});
    panel->mDeciderNameTag = AddImage("DeciderNameTag", window, {260, 50}, {260, 710});
    panel->mInitiatorNameLabel = PlacedLabel("InitiatorName", window, {260, 50}, {-260, 710});
    panel->mDeciderNameLabel = PlacedLabel("DeciderName", window, {260, 50}, {260, 710});
    panel->mInitiatorTotalMoneyLabel = PlacedLabel("InitiatorMoney", window, {300, 40}, {-260, 660});
    panel->mDeciderTotalMoneyLabel = PlacedLabel("DeciderMoney", window, {300, 40}, {260, 660});
    panel->mInitiatorCardsTradedLabel = PlacedLabel("InitiatorCount", window, {300, 40}, {-260, 610});
    panel->mDeciderCardsTradedLabel = PlacedLabel("DeciderCount", window, {300, 40}, {260, 610});
    MakeTradeCardList("Initiator", window, -260, panel->mInitiatorCardContent,
                      panel->mInitiatorCardContentObject, panel->mInitiatorHasNoCards);
    MakeTradeCardList("Decider", window, 260, panel->mDeciderCardContent, panel->mDeciderCardContentObject,
                      panel->mDeciderHasNoCards);
    engine::Button* board = AddButton("ShowBoardButton", window, {160, 90}, {0, -700});
    board->onClick.AddListener([panel] { panel->OnShowBoard(); });
    if (offer)
    {
        engine::Button* left = AddButton("LeftArrow", window, {60, 60}, {90, 710});
        engine::Button* right = AddButton("RightArrow", window, {60, 60}, {430, 710});
        left->onClick.AddListener([panel] { panel->LoadPreviousTrade(); });
        right->onClick.AddListener([panel] { panel->LoadNextTrade(); });
        panel->mLeftArrowObject = &left->GetObject();
        panel->mRightArrowObject = &right->GetObject();
        panel->mAddOrRemoveLabel = PlacedLabel("MoneyLine", window, {400, 40}, {0, -470});
        engine::Button* send = AddButton("SendModeButton", window, {200, 70}, {-380, -530});
        engine::Button* ask = AddButton("AskModeButton", window, {200, 70}, {-160, -530});
        send->onClick.AddListener([panel] { panel->OnSelectSendMoney(); });
        ask->onClick.AddListener([panel] { panel->OnSelectAskMoney(); });
        MakeMoneyInput("SendMoney", window, panel, true);
        MakeMoneyInput("AskMoney", window, panel, false)->SetActive(false);
        engine::Button* cancel = AddButton("CancelButton", window, {280, 90}, {-260, -700});
        engine::Button* offerButton = AddButton("OfferButton", window, {280, 90}, {260, -700});
        cancel->onClick.AddListener([panel] { panel->OnCancelTrade(); });
        offerButton->onClick.AddListener([panel] { panel->OnOffer(); });
    }
    else
    {
        panel->mSendOrAskText = PlacedLabel("SendOrAsk", window, {200, 40}, {-120, -500});
        panel->mSendOrAskValue = PlacedLabel("SendOrAskValue", window, {200, 40}, {120, -500});
        engine::Button* decline = AddButton("DeclineButton", window, {280, 90}, {-260, -700});
        engine::Button* accept = AddButton("AcceptButton", window, {280, 90}, {260, -700});
        decline->onClick.AddListener([panel] { panel->OnDeclineTradeOffer(); });
        accept->onClick.AddListener([panel] { panel->OnAcceptTradeOffer(); });
    }
    return panel;
}

const std::array<engine::Color, 6> kSeatColors = {
    engine::Color::FromBytes(220, 60, 60),  engine::Color::FromBytes(60, 120, 220),
    engine::Color::FromBytes(60, 180, 90),  engine::Color::FromBytes(230, 190, 40),
    engine::Color::FromBytes(160, 80, 200), engine::Color::FromBytes(240, 130, 40)};

const std::array<engine::Color, 8> kGroupColors = {
    engine::Color::FromBytes(130, 80, 50),  engine::Color::FromBytes(120, 200, 230),
    engine::Color::FromBytes(210, 80, 160), engine::Color::FromBytes(240, 150, 40),
    engine::Color::FromBytes(220, 40, 40),  engine::Color::FromBytes(245, 220, 40),
    engine::Color::FromBytes(40, 160, 80),  engine::Color::FromBytes(40, 70, 170)};

std::vector<std::string> SpriteSet(const std::string& prefix)
{
    static const char* kinds[] = {
        "Chance",     "Station", "CommunityChest", "IncomeTax", "ElectricCompany", "SuperTax",
        "Waterworks", "Go",      "Jail",           "Restroom",  "GotoJail"};
    std::vector<std::string> out;
    for (const char* k : kinds)
    {
        out.push_back(prefix + "_" + k);
    }
    return out;
}

engine::Label* LabelOf(Object* o)
{
    return o != nullptr ? o->GetComponentInChildren<engine::Label>(true) : nullptr;
}

engine::Button* ButtonAt(Object* window, std::string_view name)
{
    Object* o = window != nullptr ? window->FindChild(name) : nullptr;
    return o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
}

// A decision button of a window: placed, coloured and captioned.
void Decision(Object* window, std::string_view name, const std::string& caption, engine::Color face,
              engine::Color ink, engine::Vector2 size, engine::Vector2 position)
{
    engine::Button* b = ButtonAt(window, name);
    if (b == nullptr)
    {
        return;
    }
    Place(&b->GetObject(), size, position);
    SceneStyle::Button(b, caption, face, ink, 36.0f);
}

// A decision window's card: its size, a dim layer over the screen when it is modal, the backdrop
// and the title band.
void Dialog(Object* window, engine::Vector2 size, const std::string& title,
            const SceneStyle::Palette& palette, bool modal, engine::Vector2 position = {})
{
    Place(window, size, position);
    if (modal)
    {
        SceneStyle::Blocker(window);
    }
    SceneStyle::Backdrop(window, size, palette);
    SceneStyle::Header(window, title, size, palette);
}

// The card views shown in windows and pop-ups keep their proportions; a holder's scale brings the
// card scale that edition 0 and the other editions give a card there to one size on screen.
float CardHolderScale(int edition, float target, float edition0Scale, float otherScale)
{
    return target / (edition == 0 ? edition0Scale : otherScale);
}

void HolderScale(Object* holder, float scale)
{
    holder->SetLocalScale({scale, scale, 1});
}

// A mode window (build, sell, mortgage, redeem) is a banner over the board's centre: the board
// stays in reach, since the player picks the tiles there. Its button closes the mode just as the
// back key does.
void ModeBanner(Object* window, Board* board, const std::string& title, const std::string& hint,
                const SceneStyle::Palette& palette)
{
    Dialog(window, {700, 300}, title, palette, false);
    SceneStyle::Caption(window, "Hint", hint, {640, 100}, {0, 10}, 32.0f, palette.panelInk);
    engine::Button* close = AddButton("CloseButton", window, {260, 84}, {0, -94});
    SceneStyle::Button(close, "DONE", palette.neutral, engine::Color::White(), 34.0f);
    engine::Ref<engine::Object> self(window);
    close->onClick.AddListener(
        [board, self]
        {
            if (!board->mOpenWindows.empty() && board->mOpenWindows.back().Get() == self.Get())
            {
                board->OnCloseBoardWindow(static_cast<int>(board->mOpenWindows.size()));
            }
        });
}

void DressWindows(BoardUI& ui, Board* board, const SceneStyle::Palette& palette, int edition)
{
    using SceneStyle::Caption;
    const std::string money = LandvellConstants::Currency;

    // For sale: the card on the left, the price and the two choices on the right.
    {
        Object* w = ui.mForSaleWindow.Get();
        Dialog(w, {860, 560}, "FOR SALE", palette, false);
        Place(ui.mForSaleParent.Get(), {240, 320}, {-200, -40});
        HolderScale(ui.mForSaleParent.Get(), CardHolderScale(edition, 1.06f, board->mVectForSaleCard.x,
                                                             board->mVectForSaleCard_Skin2.x));
        Caption(w, "PriceCaption", "PRICE", {340, 40}, {200, 120}, 28.0f, palette.neutral, true);
        Place(&ui.mForSaleCost->GetObject(), {340, 80}, {200, 70});
        SceneStyle::Text(ui.mForSaleCost.Get(), 64.0f, palette.panelInk, engine::Alignment::MiddleCenter,
                         true);
        for (const char* buy : {"BuySiteButton", "BuyStationButton", "BuyUtilityButton"})
        {
            Decision(w, buy, "BUY", palette.good, engine::Color::White(), {320, 100}, {200, -50});
        }
        Decision(w, "AuctionButton", "AUCTION", palette.button, palette.buttonInk, {320, 100}, {200, -180});
    }
    ModeBanner(ui.mBuildWindow.Get(), board, "BUILD", "Tap a lit property to build on it.", palette);
    ModeBanner(ui.mSellWindow.Get(), board, "SELL", "Tap a lit property to sell a building.", palette);
    ModeBanner(ui.mMortgageWindow.Get(), board, "MORTGAGE", "Tap a lit property to mortgage it.", palette);
    ModeBanner(ui.mRedeemWindow.Get(), board, "REDEEM", "Tap a lit property to pay off its mortgage.",
               palette);
    {
        Object* w = ui.mPayOrTakeChanceWindow.Get();
        Dialog(w, {820, 440}, "YOUR CHOICE", palette, true);
        Caption(w, "Text", "Pay a fine of " + money + "10, or take a chance card.", {760, 100}, {0, 40},
                34.0f, palette.panelInk);
        Decision(w, "PayFineButton", "PAY " + money + "10", palette.button, palette.buttonInk, {340, 100},
                 {-190, -120});
        Decision(w, "TakeAChanceButton", "TAKE A CHANCE", palette.header, palette.headerInk, {340, 100},
                 {190, -120});
    }
    {
        Object* w = ui.mInJailWindow.Get();
        Dialog(w, {860, 520}, "IN JAIL", palette, false);
        Place(&ui.mInJailPiece->GetObject(), {90, 90}, {0, 90});
        SceneStyle::Sprite(ui.mInJailPiece.Get(), "Piece_Pawn", engine::Color::White())
            ->SetPreserveAspect(true);
        Caption(w, "Text", "Pay the fine, use a card or roll for a double.", {800, 60}, {0, 10}, 32.0f,
                palette.panelInk);
        Decision(w, "Pay100FineButton", "PAY " + money + "100", palette.button, palette.buttonInk, {250, 100},
                 {-270, -150});
        Decision(w, "UseCardButton", "USE CARD", palette.header, palette.headerInk, {250, 100}, {0, -150});
        Decision(w, "RollForDoubleButton", "ROLL", palette.good, engine::Color::White(), {250, 100},
                 {270, -150});
    }
    {
        Object* w = ui.mTradedMortgagedAssetsWindow.Get();
        Dialog(w, {860, 560}, "MORTGAGED CARDS", palette, true);
        Place(&ui.mTradedMortgagePiece->GetObject(), {70, 70}, {-300, 120});
        SceneStyle::Sprite(ui.mTradedMortgagePiece.Get(), "Piece_Pawn", engine::Color::White())
            ->SetPreserveAspect(true);
        Place(&ui.mTradedMortgageNameTab->GetObject(), {420, 60}, {20, 120});
        SceneStyle::Sprite(ui.mTradedMortgageNameTab.Get(), "UI_Pill", engine::Color::White(), true);
        Place(&ui.mTradedMortgageNameLabel->GetObject(), {400, 56}, {20, 120});
        SceneStyle::Text(ui.mTradedMortgageNameLabel.Get(), 34.0f, engine::Color::White(),
                         engine::Alignment::MiddleCenter, true);
        Place(&ui.mTradedMortgageCostLabel->GetObject(), {800, 120}, {0, 10});
        SceneStyle::Text(ui.mTradedMortgageCostLabel.Get(), 32.0f, palette.panelInk);
        Decision(w, "RedeemAllButton", "REDEEM ALL", palette.good, engine::Color::White(), {340, 100},
                 {-190, -180});
        Decision(w, "KeepMortgagedButton", "KEEP", palette.neutral, engine::Color::White(), {340, 100},
                 {190, -180});
    }
    {
        Object* w = ui.mInvalidTradeWindow.Get();
        Dialog(w, {860, 520}, "INVALID OFFER", palette, true);
        if (engine::Label* text = LabelOf(w->FindChild("Text")))
        {
            Place(&text->GetObject(), {780, 200}, {0, 30});
            SceneStyle::Text(text, 34.0f, palette.panelInk);
        }
        Decision(w, "CloseButton", "OK", palette.neutral, engine::Color::White(), {280, 100}, {0, -170});
    }
    {
        Object* w = ui.mInsufficientMoneyWindow.Get();
        Dialog(w, {820, 440}, "NOT ENOUGH MONEY", palette, false);
        Caption(w, "Text", "Sell buildings or mortgage properties to raise the money.", {760, 120}, {0, 30},
                34.0f, palette.panelInk);
        Decision(w, "OkButton", "OK", palette.neutral, engine::Color::White(), {280, 100}, {0, -130});
    }
    {
        Object* w = ui.mBankruptcyOrRepayWindow.Get();
        Dialog(w, {860, 600}, "IN DEBT", palette, true);
        if (auto* controller = w->GetComponent<BankruptcyController>())
        {
            Place(&controller->mPawn->GetObject(), {90, 90}, {0, 150});
            SceneStyle::Sprite(controller->mPawn.Get(), "Piece_Pawn", engine::Color::White())
                ->SetPreserveAspect(true);
            Caption(w, "DebtCaption", "YOU OWE", {400, 40}, {0, 80}, 28.0f, palette.neutral, true);
            Place(&controller->mDebt->GetObject(), {600, 80}, {0, 30});
            SceneStyle::Text(controller->mDebt.Get(), 60.0f, palette.bad, engine::Alignment::MiddleCenter,
                             true);
            Place(controller->mExtraInfoObject.Get(), {780, 60}, {0, -40});
            Caption(controller->mExtraInfoObject.Get(), "Text", "Repay before your turn runs out.", {780, 60},
                    {}, 28.0f, palette.panelInk);
        }
        Decision(w, "DeclareBankruptcyButton", "BANKRUPTCY", palette.bad, engine::Color::White(), {340, 100},
                 {-190, -200});
        Decision(w, "RepayDebtButton", "REPAY", palette.good, engine::Color::White(), {340, 100},
                 {190, -200});
    }
    {
        // The log is for reading alongside play: it covers the board but leaves the buttons in reach.
        Object* w = ui.mLogWindow.Get();
        Dialog(w, {900, 1100}, "GAME LOG", palette, false, {0, 40});
        Decision(w, "CloseButton", "", palette.option, palette.optionInk, {84, 84}, {390, 495});
        // Rows scrolled past the top go under the title band.
        for (const char* top : {"Header", "HeaderText", "CloseButton"})
        {
            if (Object* o = w->FindChild(top))
            {
                o->SetAsLastSibling();
            }
        }
        if (engine::Button* close = ButtonAt(w, "CloseButton"))
        {
            SceneStyle::Icon(close, "Icon_Close", palette.optionInk, {48, 48}, {});
        }
    }
    {
        Object* w = ui.mChatWindow.Get();
        Dialog(w, {800, 400}, "CHAT", palette, false);
        Caption(w, "Text", "Chat is for online matches.", {740, 100}, {0, -20}, 34.0f, palette.panelInk);
    }
}

void StyleSlider(Object* sliderObject, const SceneStyle::Palette& palette)
{
    if (sliderObject == nullptr)
    {
        return;
    }
    SceneStyle::Sprite(sliderObject->GetComponent<engine::Image>(), "UI_SliderTrack", palette.tileBorder,
                       true);
    // The slider moves the fill's and the handle's anchors along the track; across it they span
    // the track's height.
    if (Object* fill = sliderObject->FindChild("Fill"))
    {
        SceneStyle::Sprite(fill->AddComponent<engine::Image>(), "UI_SliderTrack", palette.good, true)
            ->SetRaycastTarget(false);
        fill->Rect()->anchorMin = {0, 0};
        fill->Rect()->anchorMax = {0, 1};
        fill->Rect()->sizeDelta = {0, 0};
        fill->Rect()->anchoredPosition = {0, 0};
    }
    if (Object* handle = sliderObject->FindChild("Handle"))
    {
        handle->Rect()->anchorMin = {0, 0};
        handle->Rect()->anchorMax = {0, 1};
        handle->Rect()->sizeDelta = {52, 20};
        handle->Rect()->anchoredPosition = {0, 0};
        SceneStyle::Sprite(handle->AddComponent<engine::Image>(), "UI_SliderHandle", engine::Color::White())
            ->SetRaycastTarget(false);
    }
}

void StyleField(Object* fieldObject, const SceneStyle::Palette& palette, float fontSize)
{
    if (fieldObject == nullptr)
    {
        return;
    }
    SceneStyle::Sprite(fieldObject->GetComponent<engine::Image>(), "UI_Field", engine::Color::White(), true);
    if (engine::Label* text = LabelOf(fieldObject))
    {
        SceneStyle::Text(text, fontSize, palette.panelInk, engine::Alignment::MiddleCenter, true);
    }
}

void DressAuction(Object* w, const SceneStyle::Palette& palette, int edition)
{
    auto* auction = w->GetComponent<AuctionHouse>();
    if (auction == nullptr)
    {
        return;
    }
    Dialog(w, {920, 1060}, "AUCTION", palette, true);
    Place(&auction->mBidTimerLabel->GetObject(), {600, 60}, {0, 400});
    SceneStyle::Text(auction->mBidTimerLabel.Get(), 40.0f, palette.panelInk, engine::Alignment::MiddleCenter,
                     true);
    Place(&auction->mActivePlayerBiddingImage->GetObject(), {64, 64}, {-330, 320});
    SceneStyle::Sprite(auction->mActivePlayerBiddingImage.Get(), "Piece_Pawn", engine::Color::White())
        ->SetPreserveAspect(true);
    Place(&auction->mActivePlayerBiddingLabel->GetObject(), {640, 60}, {40, 320});
    SceneStyle::Text(auction->mActivePlayerBiddingLabel.Get(), 34.0f, palette.panelInk,
                     engine::Alignment::MiddleLeft, true);
    Place(auction->mCardParent.Get(), {240, 320}, {-220, 80});
    HolderScale(auction->mCardParent.Get(), CardHolderScale(edition, 0.95f, auction->mVectAuctionCard.x,
                                                            auction->mVectAuctionCardSkin2.x));
    Place(auction->mAuctionLogParent.Get(), {400, 330}, {210, 90});
    if (auto* list = auction->mAuctionLogParent->GetComponent<engine::VerticalLayoutGroup>())
    {
        list->SetSpacing(6.0f);
        list->SetChildForceExpand(false, false);
    }
    if (Object* line = auction->mAuctionLog.Get())
    {
        SceneStyle::Sprite(line->GetComponent<engine::Image>(), "UI_Pill", palette.header, true);
        for (const char* name : {"Text", "OldText"})
        {
            if (Object* text = line->FindChild(name))
            {
                SceneStyle::Text(text->GetComponent<engine::Label>(), 28.0f, palette.headerInk,
                                 engine::Alignment::MiddleCenter, true);
            }
        }
    }
    Place(&auction->mBidAmountLabel->GetObject(), {600, 80}, {0, -150});
    SceneStyle::Text(auction->mBidAmountLabel.Get(), 60.0f, palette.panelInk, engine::Alignment::MiddleCenter,
                     true);
    Object* field = &auction->mBidInput->GetObject();
    Place(field, {320, 80}, {0, -240});
    StyleField(field, palette, 40.0f);
    Object* slider = &auction->mBidAmountSlider->GetObject();
    Place(slider, {700, 36}, {0, -320});
    StyleSlider(slider, palette);
    Place(&auction->mBidButton->GetObject(), {340, 110}, {-190, -430});
    SceneStyle::Button(auction->mBidButton.Get(), "BID", palette.good, engine::Color::White(), 44.0f);
    Place(&auction->mFoldButton->GetObject(), {340, 110}, {190, -430});
    SceneStyle::Button(auction->mFoldButton.Get(), "FOLD", palette.bad, engine::Color::White(), 44.0f);
    if (auto* show = auction->mShowBoardButton->GetComponent<engine::Button>())
    {
        Place(&show->GetObject(), {100, 100}, {390, 400});
        SceneStyle::Button(show, "", palette.option, palette.optionInk);
        SceneStyle::Icon(show, "Icon_Eye", palette.optionInk, {60, 60}, {});
    }
}

void DressPlayerCards(Object* w, PlayerCardsController* cards, const SceneStyle::Palette& palette,
                      int edition)
{
    const engine::Vector2 size{960, 900};
    Place(w, size, {0, 0});
    SceneStyle::Blocker(w);
    SceneStyle::Backdrop(w, size, palette);
    Place(&cards->mProfilePictureImage->GetObject(), {130, 130}, {-370, 330});
    cards->mProfilePictureImage->SetPreserveAspect(true);
    Place(&cards->mNameTab->GetObject(), {360, 64}, {-90, 360});
    SceneStyle::Sprite(cards->mNameTab.Get(), "UI_Pill", palette.header, true);
    Place(&cards->mNameLabel->GetObject(), {340, 60}, {-90, 360});
    cards->mNameLabel->SetAutoSize(true, 16.0f, 38.0f);
    SceneStyle::Text(cards->mNameLabel.Get(), 38.0f, engine::Color::White(), engine::Alignment::MiddleCenter,
                     true);
    cards->mNameLabel->GetObject().SetAsLastSibling();
    Place(&cards->mMoneyLabel->GetObject(), {360, 56}, {-90, 290});
    SceneStyle::Text(cards->mMoneyLabel.Get(), 40.0f, palette.panelInk, engine::Alignment::MiddleCenter,
                     true);
    auto count = [&](engine::Ref<engine::Label>& label, const char* sprite, float x)
    {
        auto* icon = AddImage(std::string(sprite) + "Icon", w, {48, 48}, {x - 40, 230});
        SceneStyle::Sprite(icon, sprite, engine::Color::White())->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        Place(&label->GetObject(), {80, 48}, {x + 20, 230});
        SceneStyle::Text(label.Get(), 34.0f, palette.panelInk, engine::Alignment::MiddleLeft, true);
    };
    count(cards->mHouseCountLabel, "House", -160);
    count(cards->mHotelCountLabel, "Hotel", 0);
    if (Object* none = cards->noTilesOwnedInformation.Get())
    {
        Place(none, {700, 80}, {0, -60});
        SceneStyle::Text(LabelOf(none), 36.0f, palette.neutral);
        Place(&LabelOf(none)->GetObject(), {700, 80}, {});
    }
    // Cards stand at twice their size in the strips: the content is scaled down to show about
    // three and a half at once, and spaced so that they do not overlap.
    const float scale =
        CardHolderScale(edition, 0.8f, cards->mVectPropertyCard.x, cards->mVectPropertyCard_Skin2.x);
    const float cardScale = edition == 0 ? cards->mVectPropertyCard.x : cards->mVectPropertyCard_Skin2.x;
    for (const auto& strip : cards->playerCardsObject)
    {
        Place(strip.Get(), {900, 560}, {0, -110});
        strip->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
        strip->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    }
    for (std::size_t i = 0; i + 1 < cards->playerCardContent.size(); ++i)
    {
        Object* content = cards->playerCardContent[i].Get();
        content->SetLocalScale({scale, scale, 1});
        if (auto* row = content->GetComponent<engine::HorizontalLayoutGroup>())
        {
            const float visual = 240.0f * cardScale;
            row->SetSpacing(visual - 240.0f + 30.0f);
            const float pad = (visual - 240.0f) / 2.0f + 30.0f;
            row->SetPadding(engine::Padding{pad, pad, 0, 0});
            row->SetChildAlignment(engine::Alignment::MiddleLeft);
            row->SetChildForceExpand(false, false);
            row->SetControlChildSize(false, false);
        }
        content->AddComponent<engine::ContentSizeFitter>()->SetHorizontalFit(engine::FitMode::PreferredSize);
        content->Rect()->pivot = {0.0f, 0.5f};
        content->Rect()->anchorMin = {0.0f, 0.5f};
        content->Rect()->anchorMax = {0.0f, 0.5f};
        content->Rect()->anchoredPosition = {0.0f, 0.0f};
        content->Rect()->sizeDelta = {900.0f / scale, 560.0f / scale};
    }
    if (engine::Button* friendButton = ButtonAt(w, "AddFriendButton"))
    {
        Place(&friendButton->GetObject(), {240, 80}, {300, 290});
        SceneStyle::Button(friendButton, "ADD FRIEND", palette.header, palette.headerInk, 28.0f);
    }
    if (engine::Button* close = ButtonAt(w, "CloseButton"))
    {
        Place(&close->GetObject(), {84, 84}, {420, 400});
        SceneStyle::Button(close, "", palette.option, palette.optionInk);
        SceneStyle::Icon(close, "Icon_Close", palette.optionInk, {48, 48}, {});
    }
}

void DressTrade(Object* w, TradeController* panel, bool offer, const SceneStyle::Palette& palette)
{
    Dialog(w, {1040, 1500}, offer ? "MAKE AN OFFER" : "TRADE OFFER", palette, true);
    // The name tags sit below the title band.
    for (auto* tag : {panel->mInitiatorNameTag.Get(), panel->mDeciderNameTag.Get()})
    {
        Object* o = &tag->GetObject();
        Place(o, {300, 60}, {o->Rect()->anchoredPosition.x, 610});
        SceneStyle::Sprite(tag, "UI_Pill", palette.header, true);
    }
    for (auto* name : {panel->mInitiatorNameLabel.Get(), panel->mDeciderNameLabel.Get()})
    {
        Object* o = &name->GetObject();
        Place(o, {280, 56}, {o->Rect()->anchoredPosition.x, 610});
        name->SetAutoSize(true, 14.0f, 34.0f);
        SceneStyle::Text(name, 34.0f, engine::Color::White(), engine::Alignment::MiddleCenter, true);
        o->SetAsLastSibling();
    }
    for (auto* label : {panel->mInitiatorTotalMoneyLabel.Get(), panel->mDeciderTotalMoneyLabel.Get()})
    {
        Object* o = &label->GetObject();
        Place(o, {320, 44}, {o->Rect()->anchoredPosition.x, 555});
        SceneStyle::Text(label, 32.0f, palette.panelInk, engine::Alignment::MiddleCenter, true);
    }
    for (auto* label : {panel->mInitiatorCardsTradedLabel.Get(), panel->mDeciderCardsTradedLabel.Get()})
    {
        Object* o = &label->GetObject();
        Place(o, {320, 40}, {o->Rect()->anchoredPosition.x, 510});
        SceneStyle::Text(label, 28.0f, palette.neutral, engine::Alignment::MiddleCenter, false);
    }
    for (const char* side : {"InitiatorCards", "DeciderCards"})
    {
        if (Object* list = w->FindChild(side))
        {
            auto* back = list->AddComponent<engine::Image>();
            SceneStyle::Sprite(back, "UI_Panel", SceneStyle::Hex(0xeeeeee), true);
            list->AddComponent<engine::Mask>();
            Place(list, {480, 900}, {list->Rect()->anchoredPosition.x, 40});
            // A whole seat's holding fits the list at this scale.
            if (Object* content = list->FindChild("Content"))
            {
                content->Rect()->anchoredPosition = {15, 0};
            }
        }
    }
    for (const char* none : {"InitiatorNoCards", "DeciderNoCards"})
    {
        if (Object* o = w->FindChild(none))
        {
            SceneStyle::Text(o->GetComponent<engine::Label>(), 32.0f, palette.neutral);
        }
    }
    if (engine::Button* board = ButtonAt(w, "ShowBoardButton"))
    {
        Place(&board->GetObject(), {110, 110}, {0, -700});
        SceneStyle::Button(board, "", palette.option, palette.optionInk);
        SceneStyle::Icon(board, "Icon_Eye", palette.optionInk, {64, 64}, {});
    }
    if (offer)
    {
        for (const char* arrow : {"LeftArrow", "RightArrow"})
        {
            if (engine::Button* b = ButtonAt(w, arrow))
            {
                Object* o = &b->GetObject();
                Place(o, {64, 64}, {std::string_view(arrow) == "LeftArrow" ? 70.0f : 450.0f, 610});
                SceneStyle::Button(b, "", palette.option, palette.optionInk);
                SceneStyle::Icon(
                    b, std::string_view(arrow) == "LeftArrow" ? "Icon_ArrowLeft" : "Icon_ArrowRight",
                    palette.optionInk, {40, 40}, {});
            }
        }
        SceneStyle::Text(panel->mAddOrRemoveLabel.Get(), 30.0f, palette.panelInk);
        Place(&panel->mAddOrRemoveLabel->GetObject(), {500, 40}, {260, -450});
        Decision(w, "SendModeButton", "SEND", palette.header, palette.headerInk, {220, 76}, {-380, -520});
        Decision(w, "AskModeButton", "ASK", palette.header, palette.headerInk, {220, 76}, {-150, -520});
        for (const char* group : {"SendMoney", "AskMoney"})
        {
            Object* g = w->FindChild(group);
            if (g == nullptr)
            {
                continue;
            }
            Place(g, {500, 200}, {260, -560});
            StyleSlider(g->FindChild("Slider"), palette);
            StyleField(g->FindChild("Field"), palette, 34.0f);
            if (Object* amount = g->FindChild("Amount"))
            {
                SceneStyle::Text(amount->GetComponent<engine::Label>(), 28.0f, palette.panelInk);
            }
            for (const char* step : {"Decrease", "Increase"})
            {
                if (engine::Button* b = ButtonAt(g, step))
                {
                    SceneStyle::Button(b, "", palette.option, palette.optionInk);
                    SceneStyle::Icon(b, std::string_view(step) == "Decrease" ? "Icon_Minus" : "Icon_Plus",
                                     palette.optionInk, {40, 40}, {});
                }
            }
            if (Object* cover = g->FindChild("Overlay"))
            {
                SceneStyle::Sprite(cover->GetComponent<engine::Image>(), "UI_Panel",
                                   SceneStyle::Hex(0xffffff, 0.85f), true);
            }
        }
        Decision(w, "CancelButton", "CANCEL", palette.neutral, engine::Color::White(), {300, 100},
                 {-300, -700});
        Decision(w, "OfferButton", "OFFER", palette.good, engine::Color::White(), {300, 100}, {300, -700});
    }
    else
    {
        SceneStyle::Text(panel->mSendOrAskText.Get(), 32.0f, palette.panelInk, engine::Alignment::MiddleRight,
                         true);
        SceneStyle::Text(panel->mSendOrAskValue.Get(), 40.0f, palette.good, engine::Alignment::MiddleLeft,
                         true);
        Place(&panel->mSendOrAskText->GetObject(), {400, 50}, {-110, -500});
        Place(&panel->mSendOrAskValue->GetObject(), {300, 50}, {262, -500});
        Decision(w, "DeclineButton", "DECLINE", palette.bad, engine::Color::White(), {300, 100},
                 {-300, -700});
        Decision(w, "AcceptButton", "ACCEPT", palette.good, engine::Color::White(), {300, 100}, {300, -700});
    }
}

// Each pop-up: a card over the board's centre with a title band, the seats' name tabs and pawns,
// and its line of text.
void DressNotifications(BoardNotifications& n, const SceneStyle::Palette& palette, int edition)
{
    struct Kind
    {
        NotificationController* panel;
        const char* title;
        const char* line; // fixed wording under the name; empty when the panel writes its own
    };
    const Kind kinds[] = {
        {n.mBoughtSite.Get(), "", ""},
        {n.mPaidRent.Get(), "RENT PAID", ""},
        {n.mChance.Get(), "CHANCE", ""},
        {n.mCommunityChest.Get(), "COMMUNITY CHEST", ""},
        {n.mPaidOffDebt.Get(), "DEBT PAID", "has paid off the debt."},
        {n.mOverspeeding.Get(), "SPEEDING", "rolled three doubles in a row."},
        {n.mGoToJail.Get(), "GO TO JAIL", "is sent to jail."},
        {n.mJustVisiting.Get(), "JUST VISITING", "is only visiting the jail."},
        {n.mPaidTax.Get(), "TAX", ""},
        {n.mPaid100Fine.Get(), "FINE PAID", ""},
        {n.mUseCard.Get(), "FREE CARD", ""},
        {n.mBankruptcy.Get(), "BANKRUPT", "has gone bankrupt."},
        {n.mDisconnected.Get(), "DISCONNECTED", "has lost the connection."},
        {n.mTimedOut.Get(), "TIMED OUT", "ran out of time."},
        {n.mKickedOut.Get(), "REMOVED", "was removed for missing turns."},
        {n.mLeftGame.Get(), "LEFT", "has left the game."},
        {n.mTraded.Get(), "TRADE", ""},
    };
    for (const Kind& kind : kinds)
    {
        NotificationController* c = kind.panel;
        if (c == nullptr)
        {
            continue;
        }
        Object* o = &c->GetObject();
        const bool twoParties = static_cast<bool>(c->mPlayerNameLabelx2);
        const bool withCard =
            c == n.mBoughtSite.Get() || c == n.mChance.Get() || c == n.mCommunityChest.Get();
        const engine::Vector2 size = withCard ? engine::Vector2{700, 640} : engine::Vector2{700, 460};
        Place(o, size, {});
        SceneStyle::Backdrop(o, size, palette);
        // The bought-site title comes with each purchase; the others are fixed.
        SceneStyle::Header(o, kind.title, size, palette)->GetObject().SetActive(kind.title[0] != '\0');
        const float top = size.y / 2 - 110;
        Place(&c->mTitleLabel->GetObject(), {660, 110}, {0, size.y / 2 - 55});
        SceneStyle::Text(c->mTitleLabel.Get(), 52.0f, palette.headerInk, engine::Alignment::MiddleCenter,
                         true);
        if (kind.title[0] != '\0')
        {
            c->mTitleLabel->GetObject().SetActive(false);
        }
        else
        {
            // The bought-site panel's own title sits on a band of its own.
            Object* band = Widget("TitleBand", o, {size.x, 110}, {0, size.y / 2 - 55});
            SceneStyle::Sprite(band->AddComponent<engine::Image>(), "UI_Panel", palette.header, true)
                ->SetRaycastTarget(false);
            band->SetSiblingIndex(o->FindChild("Backdrop")->SiblingIndex() + 1);
        }
        auto party = [&](engine::Ref<engine::Image>& pawn, engine::Ref<engine::Image>& tab,
                         engine::Ref<engine::Label>& name, float x, float y, float width)
        {
            Place(&pawn->GetObject(), {64, 64}, {x - width / 2 - 20, y});
            SceneStyle::Sprite(pawn.Get(), "Piece_Pawn", engine::Color::White())->SetPreserveAspect(true);
            Place(&tab->GetObject(), {width, 60}, {x + 20, y});
            SceneStyle::Sprite(tab.Get(), "UI_Pill", palette.header, true);
            Place(&name->GetObject(), {width - 20, 56}, {x + 20, y});
            name->GetObject().SetAsLastSibling();
            name->SetAutoSize(true, 16.0f, 34.0f);
            name->SetWordWrap(false);
            SceneStyle::Text(name.Get(), 34.0f, engine::Color::White(), engine::Alignment::MiddleCenter,
                             true);
        };
        if (withCard)
        {
            const bool bought = c == n.mBoughtSite.Get();
            Place(c->mCardParent.Get(), {240, 320},
                  bought ? engine::Vector2{-170, -40} : engine::Vector2{0, -50});
            HolderScale(c->mCardParent.Get(),
                        bought
                            ? CardHolderScale(edition, 0.8f, c->mVectArrowPeak.x, c->mVectBoughtCard_Skin2.x)
                            : CardHolderScale(edition, 1.1f, c->mVectSpecialCard.x, c->mVectSpecialCard.x));
            if (bought)
            {
                party(c->mPawnPart1, c->mPlayerNameTabImage, c->mPlayerNameLabel, 150, 60, 260);
                Place(&c->mCostLabel->GetObject(), {340, 90}, {150, -60});
                SceneStyle::Text(c->mCostLabel.Get(), 60.0f, palette.panelInk,
                                 engine::Alignment::MiddleCenter, true);
            }
            else
            {
                c->mPawnPart1->GetObject().SetActive(false);
                c->mPlayerNameTabImage->GetObject().SetActive(false);
                c->mPlayerNameLabel->GetObject().SetActive(false);
                c->mCostLabel->GetObject().SetActive(false);
            }
            continue;
        }
        Place(c->mCardParent.Get(), {10, 10}, {0, -1000});
        if (twoParties)
        {
            party(c->mPawnPart1, c->mPlayerNameTabImage, c->mPlayerNameLabel, -150, top - 40, 230);
            party(c->mPawnPart1x2, c->mPlayerNameTabImagex2, c->mPlayerNameLabelx2, 190, top - 40, 230);
            for (std::size_t i = 0; i < c->mArrowTrans.size(); ++i)
            {
                Object* arrow = c->mArrowTrans[i].Get();
                Place(arrow, {40, 40}, {-40.0f + 40.0f * static_cast<float>(i), top - 130});
                SceneStyle::Sprite(arrow->AddComponent<engine::Image>(), "Icon_ArrowRight", palette.header)
                    ->SetRaycastTarget(false);
            }
            Place(&c->mCostLabel->GetObject(), {600, 80}, {0, top - 230});
            SceneStyle::Text(c->mCostLabel.Get(), 54.0f, palette.panelInk, engine::Alignment::MiddleCenter,
                             true);
            if (c->mParam1TextLabel)
            {
                // Trade: what each side receives, under its name.
                auto amount = [&](engine::Ref<engine::Label>& label, float x)
                {
                    Place(&label->GetObject(), {300, 50}, {x, top - 200});
                    SceneStyle::Text(label.Get(), 36.0f, palette.good, engine::Alignment::MiddleCenter, true);
                };
                amount(c->mParam1TextLabel, -150);
                amount(c->mParam2TextLabel, 190);
                auto cards = [&](engine::Ref<engine::Label>& count, engine::Ref<engine::Label>& unit, float x)
                {
                    Object* inner = count->GetObject().Parent();
                    Object* whole = inner->Parent();
                    Place(whole, {300, 50}, {x, top - 260});
                    Place(inner, {300, 50}, {});
                    Place(&count->GetObject(), {80, 50}, {-60, 0});
                    Place(&unit->GetObject(), {160, 50}, {40, 0});
                    SceneStyle::Text(count.Get(), 36.0f, palette.panelInk, engine::Alignment::MiddleRight,
                                     true);
                    SceneStyle::Text(unit.Get(), 30.0f, palette.panelInk, engine::Alignment::MiddleLeft,
                                     false);
                };
                cards(c->mParam3TextLabel, c->mParam3AddTextLabel, -150);
                cards(c->mParam4TextLabel, c->mParam4AddTextLabel, 190);
                SceneStyle::Caption(o, "Gets", "receives", {600, 40}, {0, top - 150}, 26.0f, palette.neutral);
            }
            else
            {
                SceneStyle::Caption(o, "Pays", "pays rent to", {600, 40}, {0, top - 160}, 28.0f,
                                    palette.neutral);
            }
            continue;
        }
        party(c->mPawnPart1, c->mPlayerNameTabImage, c->mPlayerNameLabel, 30, top - 50, 360);
        if (kind.line[0] != '\0')
        {
            SceneStyle::Caption(o, "Line", kind.line, {640, 80}, {0, top - 170}, 36.0f, palette.panelInk);
        }
        Place(&c->mCostLabel->GetObject(), {640, 120}, {0, top - 200});
        c->mCostLabel->SetAutoSize(true, 18.0f, 38.0f);
        SceneStyle::Text(c->mCostLabel.Get(), 38.0f, palette.panelInk, engine::Alignment::MiddleCenter,
                         false);
    }
}

// Title deeds and deck cards: a frame in the group's colour, a white face, the name on a band and
// the rent table as caption and amount per line.
void DressCardTemplates(CardManager::CardTemplates& t, const SceneStyle::Palette& palette)
{
    struct Kind
    {
        Object* card;
        std::vector<const char*> rents;
        const char* picture; // deck cards and utilities
    };
    const Kind kinds[] = {
        {t.mCityCard.Get(),
         {"Rent", "With 1 house", "With 2 houses", "With 3 houses", "With 4 houses", "With a hotel"},
         ""},
        {t.mStationCard.Get(), {"1 station", "2 stations", "3 stations", "4 stations"}, ""},
        {t.mElectricCompanyCard.Get(), {}, "Provix_ElectricCompany"},
        {t.mWaterworksCard.Get(), {}, "Provix_Waterworks"},
        {t.mIncomeTaxCard.Get(), {}, "Provix_IncomeTax"},
        {t.mSuperTaxCard.Get(), {}, "Provix_SuperTax"},
        {t.mChanceCard.Get(), {}, ""},
        {t.mCommunityChestCard.Get(), {}, ""},
    };
    for (const Kind& kind : kinds)
    {
        Object* o = kind.card;
        Card* card = o != nullptr ? o->GetComponent<Card>() : nullptr;
        if (card == nullptr)
        {
            continue;
        }
        const bool deck = o == t.mChanceCard.Get() || o == t.mCommunityChestCard.Get();
        if (deck)
        {
            SceneStyle::Sprite(card->tileBackground.Get(),
                               o == t.mChanceCard.Get() ? "Card_Chance" : "Card_CommunityChest",
                               engine::Color::White(), true);
            card->tileColor->GetObject().SetActive(false);
            Place(card->tileTitle.Get(), {200, 260}, {0, 0});
            card->tileName->SetAutoSize(true, 12.0f, 24.0f);
            SceneStyle::Text(card->tileName.Get(), 24.0f, palette.ink, engine::Alignment::MiddleCenter, true);
            for (auto& line : card->titleDeeds)
            {
                line->GetObject().SetActive(false);
            }
            for (auto& line : card->tileMortgage)
            {
                line->GetObject().SetActive(false);
            }
            card->mBuyLabel->GetObject().SetActive(false);
            continue;
        }
        SceneStyle::Sprite(card->tileBackground.Get(), "Card_Deed", palette.tileBorder, true);
        // Stretched whole: nearly the card's own shape, and no seams between slices over the frame.
        auto* face = AddImage("Face", o, {224, 304});
        SceneStyle::Sprite(face, "Card_Deed", engine::Color::White());
        face->SetRaycastTarget(false);
        face->GetObject().SetAsFirstSibling();
        Place(&card->tileColor->GetObject(), {216, 62}, {0, 113});
        SceneStyle::Sprite(card->tileColor.Get(), "UI_Panel", palette.header, true)->SetRaycastTarget(false);
        Place(card->tileTitle.Get(), {204, 58}, {0, 113});
        card->tileName->SetAutoSize(true, 10.0f, 22.0f);
        SceneStyle::Text(card->tileName.Get(), 22.0f, palette.headerInk, engine::Alignment::MiddleCenter,
                         true);
        Place(&card->mBuyLabel->GetObject(), {200, 32}, {0, 66});
        SceneStyle::Text(card->mBuyLabel.Get(), 24.0f, palette.ink, engine::Alignment::MiddleCenter, true);
        float y = 40;
        for (std::size_t i = 0; i < card->titleDeeds.size(); ++i)
        {
            engine::Label* amount = card->titleDeeds[i].Get();
            Place(&amount->GetObject(), {90, 24}, {60, y});
            SceneStyle::Text(amount, 17.0f, palette.ink, engine::Alignment::MiddleRight, true);
            if (i < kind.rents.size())
            {
                engine::Label* caption =
                    SceneStyle::Caption(o, "RentCaption" + std::to_string(i), kind.rents[i], {120, 24},
                                        {-44, y}, 16.0f, palette.ink);
                caption->SetAlignment(engine::Alignment::MiddleLeft);
                y -= 22;
            }
            else
            {
                amount->GetObject().SetActive(i < kind.rents.size());
            }
        }
        if (kind.rents.empty() && kind.picture[0] != '\0')
        {
            auto* picture = AddImage("Picture", o, {110, 110}, {0, -10});
            SceneStyle::Sprite(picture, kind.picture, engine::Color::White())->SetPreserveAspect(true);
            picture->SetRaycastTarget(false);
            y = -80;
        }
        y -= 6;
        for (auto& line : card->tileMortgage)
        {
            Place(&line->GetObject(), {214, 24}, {0, y});
            line->SetAutoSize(true, 9.0f, 15.0f);
            line->SetWordWrap(false);
            SceneStyle::Text(line.Get(), 15.0f, palette.ink, engine::Alignment::MiddleCenter);
            y -= 22;
        }
        Place(card->tileMortgageIndicator.Get(), {240, 320}, {});
        auto* stamp = AddImage("Stamp", card->tileMortgageIndicator.Get(), {160, 160});
        SceneStyle::Sprite(stamp, "Mark_Mortgaged", engine::Color::White())->SetRaycastTarget(false);
        for (Object* mark : {card->outGoingTrade.Get(), card->inComingTrade.Get()})
        {
            Place(mark, {48, 48}, {90, 130});
            SceneStyle::Sprite(mark->AddComponent<engine::Image>(),
                               mark == card->outGoingTrade.Get() ? "Icon_ArrowRight" : "Icon_ArrowLeft",
                               palette.button)
                ->SetRaycastTarget(false);
        }
    }
}
} // namespace

GameScene GameSceneBuilder::Build(const GameSceneOptions& options)
{
    GameScene scene;
    // Every generator of the match follows the seed, so one seed always plays the same match.
    engine::Random::Seed(options.seed);
    ExtensionUtils::SeedRng(options.seed ^ 0x5eedDec4ULL);
    LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(options.edition);
    LandvellConstants::Currency =
        options.edition == 0 ? LandvellConstants::kProvixCurrency : LandvellConstants::kDollarCurrency;

    Object* root = Object::Create("GameScene");
    scene.root = root;
    auto* records = root->AddComponent<GameSceneRecords>();

    // Managers.
    Object* managers = Object::Create("Managers", root);
    auto* game = Object::Create("GameManager", managers)->AddComponent<GameManager>();
    auto* movement = Object::Create("MovementManager", managers)->AddComponent<MovementManager>();
    auto* timer = Object::Create("TimeController", managers)->AddComponent<TimeController>();
    auto* cards = Object::Create("CardManager", managers)->AddComponent<CardManager>();
    scene.game = game;
    scene.movement = movement;
    scene.time = timer;
    scene.cards = cards;
    timer->mGame = game;
    timer->mTimeEachRound = options.turnLength;
    timer->mTimeEachBidSession = options.bidSessionLength;
    for (std::size_t i = 0; i < kSeatColors.size(); ++i)
    {
        game->mPlayerColor[i] = kSeatColors[i];
    }

    const SceneStyle::Palette& palette = SceneStyle::ForEdition(options.edition);

    // Canvas.
    Object* canvasObject = Widget("GameCanvas", root, {1080, 1920});
    canvasObject->AddComponent<engine::Canvas>();
    auto* scaler = canvasObject->AddComponent<engine::CanvasScaler>();
    scaler->SetReferenceResolution({1080, 1920});
    // A window wider than a phone keeps the whole height in view.
    scaler->SetMatchWidthOrHeight(0.5f);
    scene.canvas = canvasObject;
    AddImage("ScreenBackground", canvasObject, {4000, 4000})->SetColor(palette.screen);
    Object* boardObject = Widget("Board", canvasObject, {1000, 1000});
    auto* board = boardObject->AddComponent<Board>();
    scene.board = board;
    board->mNumberOfTilesInEachRow = options.tilesPerSide;
    board->mGame = game;
    board->mMovement = movement;
    board->mBoardRectTransform = boardObject;
    board->mGroupColors.assign(kGroupColors.begin(), kGroupColors.end());
    board->mSpecialTileSprites = SpriteSet("Provix");
    board->mSpecialTileSprites_Halvane = SpriteSet("Halvane");
    board->mSpecialTileSprites_Ravenor = SpriteSet("Ravenor");
    board->mSpecialTileSprites_Quarnet = SpriteSet("Quarnet");
    board->mSpecialTileSprites_Velmora_ZVQ = SpriteSet("Velmora");
    board->mSpecialTileSprites_Tarskel = SpriteSet("Tarskel");

    // The ring: a square centred on the board, corner 0 bottom right, running clockwise.
    const float cornerSize = 130.0f;
    const float d = 435.0f;
    const std::array<engine::Vector2, 4> corners = {engine::Vector2{d, -d}, engine::Vector2{-d, -d},
                                                    engine::Vector2{-d, d}, engine::Vector2{d, d}};
    Object* cornersParent = Widget("Corners", boardObject, {1000, 1000});
    for (int k = 0; k < 4; ++k)
    {
        Tile* corner =
            MakeTile("Corner" + std::to_string(k), cornersParent, {cornerSize, cornerSize}, palette, true);
        corner->GetObject().SetLocalPosition(
            {corners[static_cast<std::size_t>(k)].x, corners[static_cast<std::size_t>(k)].y, 0});
        board->mCornerTiles[static_cast<std::size_t>(k)] = corner;
    }
    for (int r = 0; r < 4; ++r)
    {
        board->mRowGridTransform[static_cast<std::size_t>(r)] =
            Widget("Row" + std::to_string(r), boardObject);
    }
    Object* templates = Object::Create("Templates", root);
    templates->SetActive(false);
    Tile* tileTemplate = MakeTile("Tile", templates, {80, cornerSize}, palette, false);
    board->mTilePrefab = &tileTemplate->GetObject();

    Object* pieceObject = Widget("Piece", templates, {40, 40});
    auto* piece = pieceObject->AddComponent<Piece>();
    piece->pieceObject = pieceObject;
    piece->pieceTrans = pieceObject;
    // The pawn is tinted in its seat's colour; a skin may lay its own shape and shade over it.
    piece->pieceColor =
        SceneStyle::Sprite(AddImage("Color", pieceObject, {40, 40}), "Piece_Pawn", engine::Color::White());
    piece->piecePart1 = AddImage("Shape", pieceObject, {40, 40});
    piece->piecePart1->SetColor(engine::Color::Clear());
    piece->piecePart2 =
        SceneStyle::Sprite(AddImage("Shade", pieceObject, {40, 40}), "Piece_Shade", engine::Color::White());
    for (engine::Image* part : {piece->pieceColor.Get(), piece->piecePart1.Get(), piece->piecePart2.Get()})
    {
        part->SetPreserveAspect(true);
        part->SetRaycastTarget(false);
    }
    board->mPiecePrefab = pieceObject;

    // Board widgets.
    BoardUI& ui = board->mBoardUI;
    Object* hud = Widget("HUD", canvasObject, {1080, 1920});
    ui.mTipLabel = PlacedLabel("Tip", hud, {1000, 60}, {0, -548});
    SceneStyle::Text(ui.mTipLabel.Get(), 36.0f, engine::Color::White(), engine::Alignment::MiddleCenter,
                     true);
    ui.mBoardRectTransform = boardObject;
    Object* windows = Widget("Windows", canvasObject, {1080, 1920});
    ui.mLogWindow = Window("LogWindow", windows);
    ui.mTradeOfferWindow = Window("TradeOfferWindow", windows);
    ui.mTradeDecisionWindow = Window("TradeDecisionWindow", windows);
    ui.mPlayerCardsWindow = Window("PlayerCardsWindow", windows);
    ui.mAuctionHouseWindow = Window("AuctionHouseWindow", windows);
    ui.mForSaleWindow = Window("ForSaleWindow", windows);
    ui.mMortgageWindow = Window("MortgageWindow", windows);
    ui.mRedeemWindow = Window("RedeemWindow", windows);
    ui.mPayOrTakeChanceWindow = Window("PayOrTakeChanceWindow", windows);
    ui.mBuildWindow = Window("BuildWindow", windows);
    ui.mSellWindow = Window("SellWindow", windows);
    ui.mInJailWindow = Window("InJailWindow", windows);
    ui.mTradedMortgagedAssetsWindow = Window("TradedMortgagedAssetsWindow", windows);
    ui.mInvalidTradeWindow = Window("InvalidTradeWindow", windows);
    ui.mInsufficientMoneyWindow = Window("InsufficientMoneyWindow", windows);
    ui.mBankruptcyOrRepayWindow = Window("BankruptcyOrRepayWindow", windows);
    ui.mChatWindow = Window("ChatWindow", windows);
    ui.mLocalPlayerIndicator = AddImage("LocalPlayerIndicator", hud, {56, 56}, {-360, 880});
    SceneStyle::Sprite(ui.mLocalPlayerIndicator.Get(), "Piece_Pawn", engine::Color::White())
        ->SetPreserveAspect(true);
    ui.mHiddenParent = Window("HiddenCards", root);
    ui.mPreviewParent = Widget("Preview", windows);
    ui.mForSaleParent = Widget("ForSaleCard", ui.mForSaleWindow.Get());
    ui.mForSaleCost = AddLabel("Cost", ui.mForSaleWindow.Get());
    engine::Button* menuButton = AddButton("MenuButton", hud, {110, 110}, {-460, 880});
    ui.mMenuButton = &menuButton->GetObject();
    // The five options stand in one row under the board: a glyph over a one-word caption.
    auto optionButton =
        [&](const std::string& name, float x, const std::string& caption, const std::string& icon)
    {
        engine::Button* b = AddButton(name, hud, {196, 150}, {x, -830});
        SceneStyle::Button(b, caption, palette.option, palette.optionInk, 26.0f);
        b->GetObject().GetComponentInChildren<engine::Label>(true)->GetObject().Rect()->sizeDelta = {186, 40};
        b->GetObject().GetComponentInChildren<engine::Label>(true)->GetObject().Rect()->anchoredPosition = {
            0, -46};
        SceneStyle::Icon(b, icon, palette.optionInk, {72, 72}, {0, 18});
        return b;
    };
    ui.mBuildButton = optionButton("BuildButton", -432, "BUILD", "Icon_Build");
    ui.mSellButton = optionButton("SellButton", -216, "SELL", "Icon_Sell");
    ui.mMortgageButton = optionButton("MortgageButton", 0, "MORTGAGE", "Icon_Mortgage");
    ui.mRedeemButton = optionButton("RedeemButton", 216, "REDEEM", "Icon_Redeem");
    ui.mTradeButton = optionButton("TradeButton", 432, "TRADE", "Icon_Trade");
    ui.mBuildButton->onClick.AddListener([game] { game->BuildMode(); });
    ui.mSellButton->onClick.AddListener([game] { game->SellMode(); });
    ui.mMortgageButton->onClick.AddListener([game] { game->MortgageMode(); });
    ui.mRedeemButton->onClick.AddListener([game] { game->RedeemMode(); });
    ui.mTradeButton->onClick.AddListener([game] { game->OnOfferTrade(); });
    ui.mLogButton = AddButton("LogButton", hud, {110, 110}, {460, 880});
    ui.mChatButton = AddButton("ChatButton", hud, {110, 110}, {330, 880});
    auto roundButton = [&](engine::Button* b, const std::string& icon)
    {
        SceneStyle::Button(b, "", palette.option, palette.optionInk);
        SceneStyle::Sprite(b->GetObject().GetComponent<engine::Image>(), "UI_Circle", palette.option);
        SceneStyle::Icon(b, icon, palette.optionInk, {64, 64}, {});
    };
    roundButton(menuButton, "Icon_Menu");
    roundButton(ui.mLogButton.Get(), "Icon_Log");
    roundButton(ui.mChatButton.Get(), "Icon_Chat");
    auto* roll = AddButton("RollButton", hud, {330, 120}, {-175, -668});
    SceneStyle::Button(roll, "ROLL", palette.button, palette.buttonInk, 46.0f);
    // Nothing answers a tap before the first turn starts at the end of the board intro.
    roll->SetInteractable(false);
    for (engine::Button* option : {ui.mBuildButton.Get(), ui.mSellButton.Get(), ui.mMortgageButton.Get(),
                                   ui.mRedeemButton.Get(), ui.mTradeButton.Get()})
    {
        option->SetInteractable(false);
    }
    ui.mRollObject = &roll->GetObject();
    ui.mInJailPiece = AddImage("Piece", ui.mInJailWindow.Get());
    ui.mTradedMortgagePiece = AddImage("Piece", ui.mTradedMortgagedAssetsWindow.Get());
    ui.mTradedMortgageNameTab = AddImage("NameTab", ui.mTradedMortgagedAssetsWindow.Get());
    ui.mTradedMortgageNameLabel = AddLabel("Name", ui.mTradedMortgagedAssetsWindow.Get());
    ui.mTradedMortgageCostLabel = AddLabel("Cost", ui.mTradedMortgagedAssetsWindow.Get());
    Object* intro = Widget("InitGameScreen", canvasObject, {1080, 1920});
    intro->SetActive(false);
    ui.mInitGameScreen = intro;
    {
        // The board grows tile by tile behind a banner with the loading lines.
        auto* band = AddImage("Banner", intro, {780, 150});
        SceneStyle::Sprite(band, "UI_Panel", {0.0f, 0.0f, 0.0f, 0.72f}, true);
        band->SetRaycastTarget(false);
    }
    ui.mInitLoadingText = AddLabel("LoadingText", intro, {740, 140});
    SceneStyle::Text(ui.mInitLoadingText.Get(), 44.0f, engine::Color::White(),
                     engine::Alignment::MiddleCenter, true);
    ui.mCommuntyCards = Widget("CommunityCards", boardObject, {200, 140}, {-190, 190});
    ui.mChanceCards = Widget("ChanceCards", boardObject, {200, 140}, {190, -190});
    for (Object* deck : {ui.mCommuntyCards.Get(), ui.mChanceCards.Get()})
    {
        deck->SetLocalEulerAngles({0, 0, 45});
        SceneStyle::Sprite(deck->AddComponent<engine::Image>(),
                           deck == ui.mChanceCards.Get() ? "Deck_Chance" : "Deck_CommunityChest",
                           engine::Color::White())
            ->SetPreserveAspect(true);
    }
    ui.mDiceVFX = Widget("DiceVFX", hud);
    ui.mForSaleOtherOverlay = Window("ForSaleOtherOverlay", windows);
    ui.mForSaleOtherOverlay1 = Window("ForSaleOtherOverlay1", windows);
    ui.mBoardBackgroundTransform = Widget("BoardBackground", boardObject, {1000, 1000});
    ui.mBoardBackgroundTransform->SetAsFirstSibling();
    {
        Object* back = ui.mBoardBackgroundTransform.Get();
        SceneStyle::Sprite(back->AddComponent<engine::Image>(), "Board_Felt", palette.tileBorder);
        auto* inner = AddImage("Inner", back, {742, 742});
        SceneStyle::Sprite(inner, "Board_Felt", palette.boardInner);
        inner->SetRaycastTarget(false);
        auto* logo = AddImage("Logo", back, {440, 220});
        SceneStyle::Sprite(logo, "Logo_" + palette.prefix, engine::Color::White());
        logo->SetPreserveAspect(true);
        logo->SetRaycastTarget(false);
    }
    ui.mBankCardList = Window("BankCards", root);
    ui.mSettingUpBoard = Widget("SettingUpBoard", intro);
    board->mExtraBoardOverlay = Window("ExtraBoardOverlay", boardObject);
    Place(board->mExtraBoardOverlay.Get(), {742, 742}, {});
    {
        auto* dim = board->mExtraBoardOverlay->AddComponent<engine::Image>();
        dim->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
        dim->SetRaycastTarget(false);
    }

    // Decision buttons.
    Options& opts = records->mOptions;
    // A window's decision buttons stand in one row near its bottom edge, side by side, so that
    // none covers another.
    std::map<Object*, int> buttonsInWindow;
    auto option = [&](const std::string& name, Object* parent, void (GameManager::*request)())
    {
        const int slot = buttonsInWindow[parent]++;
        const engine::Vector2 position{-300.0f + 300.0f * static_cast<float>(slot % 3),
                                       -300.0f + 130.0f * static_cast<float>(slot / 3)};
        engine::Button* b = AddButton(name, parent, {280, 110}, position);
        b->onClick.AddListener([game, request] { (game->*request)(); });
        return &b->GetObject();
    };
    opts.mBuySiteButton = option("BuySiteButton", ui.mForSaleWindow.Get(), &GameManager::BuySite);
    opts.mBuyStationButton = option("BuyStationButton", ui.mForSaleWindow.Get(), &GameManager::BuyStation);
    opts.mBuyUtilityButton = option("BuyUtilityButton", ui.mForSaleWindow.Get(), &GameManager::BuyUtility);
    opts.mAuctionButton = option("AuctionButton", ui.mForSaleWindow.Get(), &GameManager::AuctionSite);
    opts.mPayFineButton = option("PayFineButton", ui.mPayOrTakeChanceWindow.Get(), &GameManager::PayCC10Fine);
    opts.mTakeAChance =
        option("TakeAChanceButton", ui.mPayOrTakeChanceWindow.Get(), &GameManager::TakeAChance);
    opts.mPay100FineButton = option("Pay100FineButton", ui.mInJailWindow.Get(), &GameManager::PayJail100Fine);
    opts.mUseCardButton = option("UseCardButton", ui.mInJailWindow.Get(), &GameManager::UseJailFreeCard);
    // Rolling for a double to leave jail is the normal roll; the window steps aside for the dice.
    opts.mRollForDouble = option("RollForDoubleButton", ui.mInJailWindow.Get(), &GameManager::OnRollDice);
    if (auto* rollForDouble = opts.mRollForDouble->GetComponent<engine::Button>())
    {
        rollForDouble->onClick.AddListener([board] { board->CloseInJailBoard(); });
    }
    opts.mRedeemAllMortgagedTiles = option("RedeemAllButton", ui.mTradedMortgagedAssetsWindow.Get(),
                                           &GameManager::RedeemAllMortgagedSites);
    opts.mKeepItMortgaged = option("KeepMortgagedButton", ui.mTradedMortgagedAssetsWindow.Get(),
                                   &GameManager::KeepSitesMortgaged);
    opts.mDeclareBankruptcy =
        option("DeclareBankruptcyButton", ui.mBankruptcyOrRepayWindow.Get(), &GameManager::DeclareBankruptcy);
    opts.mRepayDebt = option("RepayDebtButton", ui.mBankruptcyOrRepayWindow.Get(), &GameManager::RepayDebt);
    engine::Button* done = AddButton("DoneButton", hud, {330, 120}, {175, -668});
    SceneStyle::Button(done, "DONE", palette.good, engine::Color::White(), 46.0f);
    done->onClick.AddListener([game] { game->OnDoneTurn(); });
    opts.mTurnComplete = &done->GetObject();
    done->GetObject().SetActive(false);
    roll->onClick.AddListener([game] { game->OnRollDice(); });
    cards->mOptions = &opts;
    cards->mGame = game;

    auto* bankruptcy = ui.mBankruptcyOrRepayWindow->AddComponent<BankruptcyController>();
    bankruptcy->mPawn = AddImage("Pawn", ui.mBankruptcyOrRepayWindow.Get());
    bankruptcy->mDebt = AddLabel("Debt", ui.mBankruptcyOrRepayWindow.Get());
    bankruptcy->mExtraInfoObject = Widget("ExtraInfo", ui.mBankruptcyOrRepayWindow.Get());
    scene.bankruptcy = bankruptcy;

    // The auction window: the card on auction, the amount (field, slider, label), bid and fold,
    // the countdown, whose turn it is, the auction log, and the button to look at the board.
    {
        Object* window = ui.mAuctionHouseWindow.Get();
        auto* auction = window->AddComponent<AuctionHouse>();
        auction->mGame = game;
        auction->mCanvasGroup = window->AddComponent<engine::CanvasGroup>();
        auction->mCardParent = Widget("CardHolder", window, {240, 320}, {-250, 150});
        Object* field = Widget("BidInput", window, {300, 80}, {150, 0});
        field->AddComponent<engine::Image>();
        auto* input = field->AddComponent<engine::InputField>();
        input->SetContentType(engine::InputContentType::IntegerNumber);
        input->SetTextComponent(AddLabel("Text", field, {280, 70}));
        input->onEndEdit.AddListener([auction](const std::string&) { auction->OnEditAuctionField(); });
        auction->mBidInput = input;
        Object* sliderObject = Widget("BidSlider", window, {600, 40}, {0, -120});
        sliderObject->AddComponent<engine::Image>();
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        slider->SetFillRect(Widget("Fill", sliderObject, {600, 40}));
        slider->SetHandleRect(Widget("Handle", sliderObject, {30, 50}));
        slider->onValueChanged.AddListener([auction](float) { auction->OnSliderValueChange(); });
        auction->mBidAmountSlider = slider;
        auction->mBidAmountLabel = AddLabel("BidAmount", window, {300, 60});
        auction->mBidAmountLabel->GetObject().Rect()->anchoredPosition = {150, 80};
        auction->mBidButton = AddButton("BidButton", window, {280, 110}, {-160, -350});
        auction->mBidButton->onClick.AddListener([game] { game->Bid(); });
        auction->mFoldButton = AddButton("FoldButton", window, {280, 110}, {160, -350});
        auction->mFoldButton->onClick.AddListener([game] { game->Fold(); });
        auction->mBidTimerLabel = AddLabel("BidTimer", window, {400, 50});
        auction->mBidTimerLabel->GetObject().Rect()->anchoredPosition = {0, 400};
        auction->mActivePlayerBiddingImage = AddImage("BidderIndicator", window, {60, 60}, {-300, 330});
        auction->mActivePlayerBiddingLabel = AddLabel("BidderLabel", window, {500, 60});
        auction->mActivePlayerBiddingLabel->GetObject().Rect()->anchoredPosition = {50, 330};
        Object* logParent = Widget("AuctionLog", window, {400, 300}, {200, 220});
        logParent->AddComponent<engine::VerticalLayoutGroup>();
        // Older lines run past the log's area; clipped there, they never cover the buttons.
        logParent->AddComponent<engine::Mask>();
        auction->mAuctionLogParent = logParent;
        Object* logLine = Widget("AuctionLogLine", templates, {400, 50});
        logLine->AddComponent<engine::Image>();
        AddLabel("Text", logLine, {380, 45});
        AddLabel("OldText", logLine, {380, 45})->GetObject().SetActive(false);
        Widget("WinnerDecoration1", logLine, {40, 40})->SetActive(false);
        Widget("WinnerDecoration2", logLine, {40, 40})->SetActive(false);
        auction->mAuctionLog = logLine;
        auto* showBoard = AddButton("ShowBoardButton", window, {120, 120}, {380, -200});
        showBoard->onPointerDown.AddListener([auction] { auction->OnShowBoard(); });
        showBoard->onPointerUp.AddListener([auction] { auction->OnHideBoard(); });
        auction->mShowBoardButton = &showBoard->GetObject();
        showBoard->GetObject().SetActive(false);
        // The computer bidder's draws follow the scene's seed, so a seeded match replays.
        auction->r.Seed(engine::Random::Global().NextBits());
        game->mAuctionHouse = auction;
        scene.auction = auction;
    }

    // The computer opponent, on the managers. Its draws follow the scene's seed in a stream of
    // their own, so adding it leaves the dice of a seeded match as they were.
    {
        auto* ai = managers->AddComponent<AI>();
        ai->mGame = game;
        ai->r.Seed(options.seed ^ 0xA1C0'FFEEULL);
        game->mAI = ai;
    }

    // The owned-cards panel: one strip per seat, then the pool that holds every card not on show.
    Object* cardsWindow = ui.mPlayerCardsWindow.Get();
    auto* playerCards = cardsWindow->AddComponent<PlayerCardsController>();
    playerCards->mGame = game;
    playerCards->view = cardsWindow;
    playerCards->noTilesOwnedInformation = Widget("NoTilesOwned", cardsWindow, {600, 80});
    AddLabel("Text", playerCards->noTilesOwnedInformation.Get())->SetText("No properties owned yet");
    playerCards->mNameTab = AddImage("NameTab", cardsWindow, {300, 60}, {0, 380});
    playerCards->mNameLabel = AddLabel("Name", cardsWindow);
    playerCards->mMoneyLabel = AddLabel("Money", cardsWindow);
    playerCards->mProfilePictureImage = AddImage("Picture", cardsWindow, {120, 120}, {-350, 380});
    playerCards->mHouseCountLabel = AddLabel("HouseCount", cardsWindow);
    playerCards->mHotelCountLabel = AddLabel("HotelCount", cardsWindow);
    for (int i = 0; i < PlayerCardsController::kSeats; ++i)
    {
        Object* strip = Widget("Strip" + std::to_string(i + 1), cardsWindow, {860, 400});
        auto* scroll = strip->AddComponent<engine::ScrollRect>();
        scroll->SetHorizontal(true);
        scroll->SetVertical(false);
        Object* content = Widget("Content", strip, {860, 400});
        content->AddComponent<engine::HorizontalLayoutGroup>();
        scroll->SetContent(content);
        strip->SetActive(false);
        playerCards->playerCardsObject[static_cast<std::size_t>(i)] = strip;
        playerCards->playerCardScrollRect[static_cast<std::size_t>(i)] = scroll;
        playerCards->playerCardContent.emplace_back(content);
    }
    Object* pool = Widget("CardList", cardsWindow);
    pool->SetActive(false);
    playerCards->playerCardContent.emplace_back(pool);
    engine::Button* addFriend = AddButton("AddFriendButton", cardsWindow, {200, 80}, {300, 380});
    addFriend->onClick.AddListener([playerCards] { playerCards->OnAddFriend(); });
    playerCards->mAddFriendOption = &addFriend->GetObject();
    engine::Button* closeCards = AddButton("CloseButton", cardsWindow, {80, 80}, {400, 420});
    closeCards->onClick.AddListener([board] { board->ClosePlayerCardBoard(); });
    cards->mPlayerCardsController = playerCards;
    scene.playerCards = playerCards;

    // Event pop-ups.
    Object* panels = Widget("Notifications", canvasObject, {1080, 1920});
    board->mBoardNotificationParent = panels;
    Object* centre = ui.mBoardBackgroundTransform.Get();
    BoardNotifications& n = board->mBoardNotifications;
    n.mBoughtSite = MakePanel("BoughtSite", panels, centre, false, false);
    n.mPaidRent = MakePanel("PaidRent", panels, centre, true, false);
    n.mChance = MakePanel("Chance", panels, centre, false, false);
    n.mCommunityChest = MakePanel("CommunityChest", panels, centre, false, false);
    n.mPaidOffDebt = MakePanel("PaidOffDebt", panels, centre, false, false);
    n.mOverspeeding = MakePanel("Overspeeding", panels, centre, false, false);
    n.mGoToJail = MakePanel("GoToJail", panels, centre, false, false);
    n.mJustVisiting = MakePanel("JustVisiting", panels, centre, false, false);
    n.mPaidTax = MakePanel("PaidTax", panels, centre, false, false);
    n.mPaid100Fine = MakePanel("Paid100Fine", panels, centre, false, false);
    n.mUseCard = MakePanel("UseCard", panels, centre, false, false);
    n.mBankruptcy = MakePanel("Bankruptcy", panels, centre, false, false);
    n.mDisconnected = MakePanel("Disconnected", panels, centre, false, false);
    n.mTimedOut = MakePanel("TimedOut", panels, centre, false, false);
    n.mKickedOut = MakePanel("KickedOut", panels, centre, false, false);
    n.mLeftGame = MakePanel("LeftGame", panels, centre, false, false);
    n.mTraded = MakePanel("Traded", panels, centre, true, true);

    // Dice.
    Object* diceObject = Widget("Dice", hud, {200, 100}, {-190, -190});
    auto* dice = diceObject->AddComponent<Dice>();
    for (int f = 1; f <= 6; ++f)
    {
        dice->mDiceSprites.push_back("Dice_" + std::to_string(f));
        dice->mDiceSprites_x2.push_back("Dice_x2_" + std::to_string(f));
    }
    dice->mDice1Image = AddImage("Die1", diceObject, {84, 84}, {-48, 0});
    dice->mDice2Image = AddImage("Die2", diceObject, {84, 84}, {48, 0});
    dice->mDice1Image->SetSprite("Dice_1");
    dice->mDice2Image->SetSprite("Dice_6");
    dice->mDice1Image->GetObject().SetLocalEulerAngles({0, 0, 8});
    dice->mDice2Image->GetObject().SetLocalEulerAngles({0, 0, -6});
    dice->mDice1AnimatorObject = Widget("Die1Rolling", diceObject);
    dice->mDice2AnimatorObject = Widget("Die2Rolling", diceObject);
    dice->mDice1Animator = dice->mDice1AnimatorObject->AddComponent<engine::ClipPlayer>();
    dice->mDice2Animator = dice->mDice2AnimatorObject->AddComponent<engine::ClipPlayer>();
    for (engine::ClipPlayer* p : {dice->mDice1Animator.Get(), dice->mDice2Animator.Get()})
    {
        p->AddSequence(engine::ClipSequence::Seconds("Roll", 0.25f));
        p->SetSequence("Roll");
    }
    dice->mDice1AnimatorObject->SetActive(false);
    dice->mDice2AnimatorObject->SetActive(false);
    scene.dice = dice;

    // Screens and tabs.
    auto* uiManager = Object::Create("UIManager", root)->AddComponent<UIManager>();
    scene.ui = uiManager;
    uiManager->mGame = game;
    uiManager->mActiveDebtColorText = SceneStyle::Hex(0xff7a7a);
    uiManager->mBoard = board;
    uiManager->mRollButton = roll;
    uiManager->mGameScreen = hud;
    uiManager->mGameScreenx2 = Window("GameScreenx2", canvasObject);
    uiManager->mTitleScreen = Window("TitleScreen", canvasObject);
    uiManager->mNewGameOrContinueScreen = Window("NewOrContinueScreen", canvasObject);
    uiManager->mVersusPlayerScreen = Window("VersusPlayerScreen", canvasObject);
    uiManager->mMatchMakerScreen = Window("MatchMakerScreen", canvasObject);
    uiManager->mPauseScreen = Window("PauseScreen", canvasObject);
    uiManager->mWonGameScreen = Window("WonGameScreen", canvasObject);
    uiManager->mLostGameScreen = Window("LostGameScreen", canvasObject);
    uiManager->mWonLostScreenx2 = Window("WonLostScreen", canvasObject);
    uiManager->mLostConnectionScreen = Window("LostConnectionScreen", canvasObject);
    uiManager->mLostConnectionTitle = AddLabel("Title", uiManager->mLostConnectionScreen.Get());
    uiManager->mLostConnectionText = AddLabel("Text", uiManager->mLostConnectionScreen.Get());
    uiManager->mWinEndGameParent = Widget("Standings", uiManager->mWonGameScreen.Get());
    uiManager->mLoseEndGameParent = Widget("Standings", uiManager->mLostGameScreen.Get());
    uiManager->mShowBoardOverlay1 = Window("ShowBoardOverlay1", canvasObject);
    uiManager->mNotificationParent = panels;
    uiManager->mGameSavedAnimator = Window("GameSaved", hud);
    game->mShowToastObject = Window("Toast", hud);
    // A short notice over the tip line: white text on a dark pill.
    Place(game->mShowToastObject.Get(), {960, 130}, {0, -548});
    SceneStyle::Sprite(AddImage("Pill", game->mShowToastObject.Get(), {960, 130}), "UI_Pill",
                       {0.0f, 0.0f, 0.0f, 0.8f}, true)
        ->SetRaycastTarget(false);
    game->mToastText = PlacedLabel("Text", game->mShowToastObject.Get(), {900, 120}, {});
    game->mToastText->SetAutoSize(true, 16.0f, 34.0f);
    SceneStyle::Text(game->mToastText.Get(), 34.0f, engine::Color::White(), engine::Alignment::MiddleCenter,
                     true);
    for (int i = 0; i < 6; ++i)
    {
        uiManager->mPictures.push_back("Avatar_" + std::to_string(i));
    }
    // Photo ids of made-up profiles run from 0 to 19; six drawings serve them in turn.
    for (int i = 0; i < 20; ++i)
    {
        uiManager->mGuestPictures.push_back("Guest_" + std::to_string(i % 6));
    }
    {
        // The computer seats' made-up profiles; their draws follow the scene's seed in a stream
        // of their own.
        auto* pool = managers->AddComponent<PlayFabServiceManager>();
        pool->r.Seed(options.seed ^ 0xF00D'5EA7ULL);
        const std::vector<std::string> guests = uiManager->mGuestPictures;
        pool->mGuestPicture = [guests](int id)
        {
            return id >= 0 && static_cast<std::size_t>(id) < guests.size()
                       ? guests[static_cast<std::size_t>(id)]
                       : std::string();
        };
        pool->InitFakePlayers();
        game->mPlayFab = pool;
    }
    // Trade panels; the show-board cover returns to the faded panel when tapped.
    PlacedLabel("Text", ui.mInvalidTradeWindow.Get(), {800, 120}, {0, 100})
        ->SetText("An offer must give something, ask for something and move at least one card.");
    AddButton("CloseButton", ui.mInvalidTradeWindow.Get(), {280, 110}, {0, -300})
        ->onClick.AddListener([board] { board->CloseInvalidTradeBoard(); });
    TradeController* tradeOffer =
        MakeTradePanel(ui.mTradeOfferWindow.Get(), game, ui.mHiddenParent.Get(), true);
    TradeController* tradeDecision =
        MakeTradePanel(ui.mTradeDecisionWindow.Get(), game, ui.mHiddenParent.Get(), false);
    game->mTrade = tradeOffer;
    game->mTradeDecision = tradeDecision;
    uiManager->mTrade = tradeOffer;
    uiManager->mShowBoardOverlay1->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    uiManager->mShowBoardOverlay1->AddComponent<engine::Button>()->onClick.AddListener(
        [tradeOffer, tradeDecision]
        {
            tradeOffer->OnHideBoard();
            tradeDecision->OnHideBoard();
        });
    uiManager->mVFX.mSalary = AddClip("SalaryVFX", hud, 1.0f);
    uiManager->mVFX.mTradeAccepted = AddClip("TradeAcceptedVFX", hud, 1.0f);
    uiManager->mVFX.mTradeDeclined = AddClip("TradeDeclinedVFX", hud, 1.0f);
    uiManager->mVFX.mGoToJailPoliceLight = AddClip("PoliceLight1", hud, 1.0f);
    uiManager->mVFX.mGoToJailPoliceLight2 = AddClip("PoliceLight2", hud, 1.0f);
    Object* tabs = Widget("Tabs", hud, {1080, 200}, {0, 690});
    {
        // The seats of the match stand centred in one row, however many there are.
        auto* row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
        row->SetSpacing(8.0f);
        row->SetChildAlignment(engine::Alignment::MiddleCenter);
        row->SetControlChildSize(false, false);
        row->SetChildForceExpand(false, false);
    }
    for (int i = 0; i < 6; ++i)
    {
        Object* t = Widget("Player" + std::to_string(i + 1), tabs, {170, 200}, {-450.0f + 180.0f * i, 0});
        auto* tab = t->AddComponent<PlayerProfileHandler>();
        tab->mProfileObject = t;
        tab->mTurn =
            SceneStyle::Sprite(AddImage("Turn", t, {112, 112}, {0, 38}), "UI_Ring", engine::Color::White());
        tab->mTurn->SetType(engine::ImageType::Filled);
        tab->mTurn->SetRaycastTarget(false);
        tab->mProfilePicture = AddImage("Picture", t, {92, 92}, {0, 38});
        tab->mProfilePicture->SetPreserveAspect(true);
        tab->mProfilePicture->SetRaycastTarget(false);
        tab->mPawnPart1 = SceneStyle::Sprite(AddImage("Pawn", t, {40, 40}, {-58, 74}), "Piece_Pawn",
                                             engine::Color::White());
        tab->mPawnPart1->SetPreserveAspect(true);
        tab->mPawnPart1->SetRaycastTarget(false);
        tab->mNameTab = SceneStyle::Sprite(AddImage("NameTab", t, {162, 40}, {0, -34}), "UI_Pill",
                                           engine::Color::White(), true);
        tab->mNameTab->SetRaycastTarget(false);
        tab->mNameLabel = PlacedLabel("Name", t, {154, 36}, {0, -34});
        tab->mNameLabel->SetAutoSize(true, 12.0f, 24.0f);
        tab->mNameLabel->SetWordWrap(false);
        SceneStyle::Text(tab->mNameLabel.Get(), 24.0f, engine::Color::White(),
                         engine::Alignment::MiddleCenter, true);
        // A dark band under the money keeps it readable on every tab colour, debt red included.
        SceneStyle::Sprite(AddImage("MoneyBand", t, {156, 38}, {0, -74}), "UI_Pill",
                           {0.0f, 0.0f, 0.0f, 0.35f}, true)
            ->SetRaycastTarget(false);
        tab->mMoneyLabel = PlacedLabel("Money", t, {160, 40}, {0, -74});
        tab->mMoneyLabel->SetAutoSize(true, 12.0f, 30.0f);
        tab->mMoneyLabel->SetWordWrap(false);
        SceneStyle::Text(tab->mMoneyLabel.Get(), 30.0f, engine::Color::White(),
                         engine::Alignment::MiddleCenter, true);
        tab->mGameOverIndicator = Widget("GameOver", t, {170, 200});
        SceneStyle::Sprite(AddImage("Dim", tab->mGameOverIndicator.Get(), {170, 200}), "UI_Panel",
                           {0.0f, 0.0f, 0.0f, 0.66f}, true)
            ->SetRaycastTarget(false);
        tab->mGameOverReasonText = PlacedLabel("Reason", tab->mGameOverIndicator.Get(), {160, 80}, {0, 10});
        tab->mGameOverReasonText->SetAutoSize(true, 12.0f, 28.0f);
        SceneStyle::Text(tab->mGameOverReasonText.Get(), 28.0f, SceneStyle::Hex(0xff6b5e),
                         engine::Alignment::MiddleCenter, true);
        tab->mGameOverIndicator->SetActive(false);
        tab->mTurnIndicator = Widget("Active", t, {60, 12}, {0, 106});
        SceneStyle::Sprite(tab->mTurnIndicator->AddComponent<engine::Image>(), "UI_Pill",
                           engine::Color::White(), true)
            ->SetRaycastTarget(false);
        tab->mTurnIndicator->SetActive(false);
        tab->mEarnedMoney = AddClip("Earned", t, 0.5f);
        tab->mSpentMoney = AddClip("Spent", t, 0.5f);
        tab->mBackground = AddImage("Background", t, {170, 200});
        tab->mBackground->SetType(engine::ImageType::Sliced);
        tab->mBackground->SetRaycastTarget(false);
        tab->mBackground->GetObject().SetAsFirstSibling();
        // The outline is a slightly larger card under the background, so only its rim shows.
        tab->mOutlineSprite = AddImage("Outline", t, {180, 210});
        SceneStyle::Sprite(tab->mOutlineSprite.Get(), "UI_Panel", engine::Color::White(), true);
        tab->mOutlineSprite->SetRaycastTarget(false);
        tab->mOutlineSprite->GetObject().SetAsFirstSibling();
        tab->mActiveBackgroundImage = "Tab_Active";
        tab->mInactiveBackgroundImage = "Tab_Inactive";
        std::string* activeSkins[] = {&tab->mActiveBackgroundImage_Skin2, &tab->mActiveBackgroundImage_Skin3,
                                      &tab->mActiveBackgroundImage_Skin4, &tab->mActiveBackgroundImage_Skin5,
                                      &tab->mActiveBackgroundImage_Skin6};
        std::string* inactiveSkins[] = {
            &tab->mInactiveBackgroundImage_Skin2, &tab->mInactiveBackgroundImage_Skin3,
            &tab->mInactiveBackgroundImage_Skin4, &tab->mInactiveBackgroundImage_Skin5,
            &tab->mInactiveBackgroundImage_Skin6};
        for (int k = 0; k < 5; ++k)
        {
            *activeSkins[k] = "Tab_Active_Skin" + std::to_string(k + 2);
            *inactiveSkins[k] = "Tab_Inactive_Skin" + std::to_string(k + 2);
        }
        tab->colorActive = engine::Color::FromBytes(255, 215, 90);
        tab->colorInactive = engine::Color::FromBytes(150, 150, 160);
        tab->mUnselectedColor = engine::Color::FromBytes(90, 90, 100);
        tab->mSelectedColor_Skin5 = engine::Color::FromBytes(250, 240, 200);
        tab->mUnselectedColor_Skin5 = engine::Color::FromBytes(120, 110, 100);
        tab->mSelectedTextColor_Skin5 = engine::Color::FromBytes(40, 30, 20);
        tab->mUnselectedTextColor_Skin5 = engine::Color::FromBytes(230, 230, 230);
        tab->mActiveMoneyLabelColor = engine::Color::White();
        tab->mInactiveMoneyLabelColor = engine::Color::FromBytes(200, 200, 200);
        // The whole tab opens the seat's owned cards.
        t->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
        static void (PlayerCardsController::*const kOpen[6])() = {
            &PlayerCardsController::OnPlayer1CardList, &PlayerCardsController::OnPlayer2CardList,
            &PlayerCardsController::OnPlayer3CardList, &PlayerCardsController::OnPlayer4CardList,
            &PlayerCardsController::OnPlayer5CardList, &PlayerCardsController::OnPlayer6CardList};
        auto open = kOpen[i];
        t->AddComponent<engine::Button>()->onClick.AddListener([playerCards, open]
                                                               { (playerCards->*open)(); });
        uiManager->mPlayerObject[static_cast<std::size_t>(i)] = tab;
        t->SetActive(false);
    }

    // Game log.
    // Rows stack from the top and the list grows with them, so the window scrolls once it is full.
    // The rows scroll inside a clipped viewport under the window's title band.
    Object* logViewport = Widget("Viewport", ui.mLogWindow.Get(), {840, 940}, {0, -40});
    logViewport->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
    logViewport->AddComponent<engine::Image>()->SetColor(engine::Color::Clear());
    Object* logList = Widget("LogList", logViewport, {800, 900});
    logList->Rect()->anchorMin = {0.5f, 1.0f};
    logList->Rect()->anchorMax = {0.5f, 1.0f};
    logList->Rect()->pivot = {0.5f, 1.0f};
    auto* logLayout = logList->AddComponent<engine::VerticalLayoutGroup>();
    logLayout->SetChildForceExpand(false, false);
    logList->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::FitMode::PreferredSize);
    auto* scroll = ui.mLogWindow->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetContent(logList);
    scroll->SetViewport(logViewport);
    board->mLogScrollRect = scroll;
    ui.mLogButton->onClick.AddListener([board] { board->DisplayLogBoard(); });
    AddButton("CloseButton", ui.mLogWindow.Get(), {80, 80}, {400, 420})
        ->onClick.AddListener([board] { board->CloseLogBoard(); });
    ui.mChatButton->onClick.AddListener([board] { board->DisplayChatBoard(); });
    AddButton("OkButton", ui.mInsufficientMoneyWindow.Get(), {200, 100}, {0, -300})
        ->onClick.AddListener([board] { board->CloseInsufficientFundBoard(); });
    Object* logRow = Widget("LogRow", templates, {800, 60});
    logRow->AddComponent<engine::LayoutElement>()->SetPreferredHeight(60);
    auto* row = logRow->AddComponent<EventLog>();
    row->logEventLabel = AddLabel("Text", logRow, {780, 60});
    row->logEventImage = AddImage("Image", logRow, {0, 0});
    row->logEventImage->SetColor(engine::Color::Clear());
    row->logEventBackground = AddImage("Background", logRow, {800, 56});
    row->logEventBackground->SetColor(SceneStyle::Hex(0x000000, 0.05f));
    row->logEventBackground->GetObject().SetAsFirstSibling();

    // Title-deed and deck-card views: one template per kind, cloned by the card set-up.
    auto cardTemplate = [&](const char* name)
    {
        Object* o = Widget(name, templates, {240, 320});
        Card* card = o->AddComponent<Card>();
        card->tileObject = o;
        card->tileBackground = o->AddComponent<engine::Image>();
        card->tileColor = AddImage("Color", o, {240, 60});
        card->tileName = AddLabel("Title", o, {220, 50});
        card->tileTitle = &card->tileName->GetObject();
        card->mBuyLabel = AddLabel("BuyLabel", o, {220, 40});
        for (int i = 0; i < 6; ++i)
        {
            card->titleDeeds.push_back(AddLabel("Rent" + std::to_string(i), o, {220, 30}));
        }
        for (int i = 0; i < 3; ++i)
        {
            card->tileMortgage.push_back(AddLabel("Line" + std::to_string(i), o, {220, 30}));
        }
        card->tileMortgageIndicator = Widget("MortgageIndicator", o, {240, 320});
        card->tileMortgageIndicator->SetActive(false);
        card->outGoingTrade = Widget("OutgoingTrade", o, {40, 40});
        card->outGoingTrade->SetActive(false);
        card->inComingTrade = Widget("IncomingTrade", o, {40, 40});
        card->inComingTrade->SetActive(false);
        return engine::Ref<Object>(o);
    };
    CardManager::CardTemplates& cardTemplates = cards->mCardTemplates;
    cardTemplates.mCityCard = cardTemplate("CityCard");
    cardTemplates.mStationCard = cardTemplate("StationCard");
    cardTemplates.mElectricCompanyCard = cardTemplate("ElectricCompanyCard");
    cardTemplates.mWaterworksCard = cardTemplate("WaterworksCard");
    cardTemplates.mIncomeTaxCard = cardTemplate("IncomeTaxCard");
    cardTemplates.mSuperTaxCard = cardTemplate("SuperTaxCard");
    cardTemplates.mChanceCard = cardTemplate("ChanceCard");
    cardTemplates.mCommunityChestCard = cardTemplate("CommunityChestCard");

    DressWindows(ui, board, palette, options.edition);
    DressAuction(ui.mAuctionHouseWindow.Get(), palette, options.edition);
    // The end of the match for the person (the result screens with standings come later).
    Dialog(uiManager->mWonGameScreen.Get(), {820, 420}, "YOU WON", palette, true);
    SceneStyle::Caption(uiManager->mWonGameScreen.Get(), "Text", "You are the last one standing.", {760, 120},
                        {0, -30}, 38.0f, palette.panelInk);
    Dialog(uiManager->mLostGameScreen.Get(), {820, 420}, "GAME OVER", palette, true);
    SceneStyle::Caption(uiManager->mLostGameScreen.Get(), "Text", "You are out of the match.", {760, 120},
                        {0, -30}, 38.0f, palette.panelInk);
    DressPlayerCards(ui.mPlayerCardsWindow.Get(), playerCards, palette, options.edition);
    DressTrade(ui.mTradeOfferWindow.Get(), tradeOffer, true, palette);
    DressTrade(ui.mTradeDecisionWindow.Get(), tradeDecision, false, palette);
    if (auto* rowText = row->logEventLabel.Get())
    {
        SceneStyle::Text(rowText, 28.0f, palette.panelInk, engine::Alignment::MiddleLeft);
        rowText->SetAutoSize(true, 14.0f, 28.0f);
    }
    DressNotifications(n, palette, options.edition);
    DressCardTemplates(cardTemplates, palette);

    // The room layer: the single device until an online match sets a networked client.
    auto* photon = Object::Create("PhotonManager", managers)->AddComponent<PhotonManager>();
    photon->mGame = game;
    photon->SetRoomClient(std::make_shared<platform::OfflineRoomClient>());
    scene.photon = photon;
    game->mPhoton = photon;

    // References of the controller.
    game->mBoard = board;
    game->mCardManager = cards;
    game->mMovement = movement;
    game->mUIManager = uiManager;
    game->mDice = dice;
    game->mBankruptcy = bankruptcy;
    game->mTimeController = timer;
    game->mLogParent = logList;
    game->mLogTemplate = logRow;
    movement->mBoard = board;
    movement->mGame = game;
    movement->mFreeRoam = Widget("FreeRoam", boardObject);

    gLast = scene;
    return scene;
}

void GameSceneBuilder::Register(const GameSceneOptions& options)
{
    engine::Runtime::Current().Scenes().Register(kSceneName, kBuildIndex,
                                                 [options](engine::Scene&) { Build(options); });
}

const GameScene& GameSceneBuilder::Last()
{
    return gLast;
}

GameScene GameSceneBuilder::Load(const GameSceneOptions& options)
{
    auto& scenes = engine::Runtime::Current().Scenes();
    if (!scenes.IsRegistered(kSceneName))
    {
        Register(options);
    }
    scenes.LoadScene(kSceneName);
    engine::Runtime::Current().Step(1);
    return gLast;
}
} // namespace QBX::Tessera::Landvell
