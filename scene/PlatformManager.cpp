/*
 * Picks a layout for the screen's shape and moves the game scene's panels to suit it. On creation
 * the aspect ratio is turned into a band, the band indexes a table of optional values, and Apply
 * writes those present to panels held here or reached through the game. Canvas scaling is
 * separate: Tick refits it when the window size changes, while the band stays as chosen. The
 * LookFor methods set a reference height and a back button position and leave the band alone.
 * Unset panels are skipped silently, so mGame and the scene references must be in place before a
 * band is applied.
 */
#include "scene/PlatformManager.h"

#include "engine/App.h"
#include "engine/ui/Layout.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "scene/Board.h"
#include "scene/PlayerCardsController.h"
#include "scene/UIManager.h"

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>

namespace QBX::Tessera::Landvell
{

// Shared by all instances; both stay false until LookForIOSResolution sets them.
bool PlatformManager::IsiPad3 = false;
bool PlatformManager::IsXR = false;

namespace
{
// Overload resolution prefers this plain function for a Ref to an Object; the template below
// handles refs to components and steps to the object that carries them.
engine::Object* ObjectOf(const engine::Ref<engine::Object>& ref)
{
    return ref.Get();
}

template <class T> engine::Object* ObjectOf(const engine::Ref<T>& ref)
{
    T* c = ref.Get();
    return c != nullptr ? &c->GetObject() : nullptr;
}

// A band's position: the local position becomes (0, y, 0).
void SetY(engine::Object* o, float y)
{
    if (o != nullptr)
    {
        o->SetLocalPosition({0.0f, y, 0.0f});
    }
}

// A shift keeps x and depth and moves down by d.
void ShiftDown(engine::Object* o, float d)
{
    if (o != nullptr)
    {
        const engine::Vector3 p = o->LocalPosition();
        o->SetLocalPosition({p.x, p.y - d, p.z});
    }
}

// Objects without a layout rect are left alone. Axis 0 takes the width and axis 1 the height.
void SetSize(engine::Object* o, float width, float height)
{
    if (o != nullptr && o->Rect() != nullptr)
    {
        engine::LayoutUtility::SetSizeWithCurrentAnchors(*o, 0, width);
        engine::LayoutUtility::SetSizeWithCurrentAnchors(*o, 1, height);
    }
}

} // namespace

PlatformManager::Band PlatformManager::BandFor(float a)
{
    // Tried in this order; the wide band's upper bound is 4.6, so tablets and landscape windows
    // take it too, and 0.49 and 0.53, which their own bands leave out, land there as well.
    if (0.49f < a && a < 0.53f)
    {
        return Band::Old189;
    }
    if (0.46f < a && a < 0.48f)
    {
        return Band::SamsungM30;
    }
    // The test above has already taken everything below 0.48, so what arrives here runs from 0.48
    // up to but not including 0.49.
    if (0.46f < a && a < 0.49f)
    {
        return Band::Band048;
    }
    if (0.53f < a && a < 0.6f)
    {
        return Band::TradeOnly;
    }
    if (0.6f <= a && a <= 0.61f)
    {
        return Band::Band060;
    }
    // Exactly 0.61 never gets here, since Band060 includes it and is tried first.
    if (0.61f <= a && a < 0.65f)
    {
        return Band::Band061;
    }
    if (0.41f <= a && a < 4.6f)
    {
        return Band::Wide;
    }
    // Reached below 0.41 and from 4.6 up; the table's row for None is empty, so the scene's own
    // layout stands.
    return Band::None;
}

const char* PlatformManager::BandName(Band band)
{
    switch (band)
    {
    case Band::None:
        return "none";
    case Band::Old189:
        return "OnOld189";
    case Band::SamsungM30:
        return "OnSamsungM30";
    case Band::Band048:
        return "0.48";
    case Band::TradeOnly:
        return "trade-only";
    case Band::Band060:
        return "0.60";
    case Band::Band061:
        return "0.61";
    case Band::Wide:
        return "wide";
    }
    return "none";
}

void PlatformManager::OnCreated()
{
    AdjustScreen();
}

void PlatformManager::Tick()
{
    // The bands are chosen once, but a desktop window can change shape at any time: the canvases
    // follow it so that nothing of the reference frame leaves the window.
    const engine::ScreenInfo& s = engine::App::Screen();
    // Comparing sizes keeps the walk over the canvases to frames where the window has really
    // changed.
    if (s.width != mFittedWidth || s.height != mFittedHeight)
    {
        FitCanvases();
    }
}

float PlatformManager::FitMatch(engine::Vector2 screen, engine::Vector2 reference)
{
    // A zero height would otherwise end up as a divisor below; sizes that make no sense fall back
    // to matching the width.
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
    {
        return 0.0f;
    }
    // With a 1080 by 1920 reference (0.5625), a 1080 by 2400 screen is 0.45 and gives 0, while
    // 1920 by 1080 is about 1.78 and gives 1. Equal shapes give 1, where both matches yield the
    // same scale.
    return screen.x / screen.y < reference.x / reference.y ? 0.0f : 1.0f;
}

void PlatformManager::FitCanvases()
{
    const engine::ScreenInfo& s = engine::App::Screen();
    const engine::Vector2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    for (const engine::Ref<engine::CanvasScaler>& ref : mCanvas)
    {
        if (engine::CanvasScaler* scaler = ref.Get())
        {
            const float match = FitMatch(screen, scaler->ReferenceResolution());
            // Comparing floats exactly works here because FitMatch returns only 0 or 1.
            if (scaler->MatchWidthOrHeight() != match)
            {
                scaler->SetMatchWidthOrHeight(match);
            }
            if (engine::Canvas* canvas = scaler->GetObject().GetComponent<engine::Canvas>())
            {
                // Synced even when the match is unchanged, since the window's size may still be
                // new.
                canvas->SyncToScreen();
            }
        }
    }
    mFittedWidth = s.width;
    mFittedHeight = s.height;
}

void PlatformManager::AdjustScreen()
{
    for (const engine::Ref<engine::Object>& b : mBackButtons)
    {
        if (engine::Object* o = b.Get())
        {
            // Hidden until EnableBackButtons turns them on again.
            o->SetActive(false);
        }
    }
    FitCanvases();
    mSelected = BandFor(engine::App::Screen().Aspect());
    ApplyBand(mSelected);
}

// What one band writes, in canvas units; an empty value leaves its target where the scene put it.
struct PlatformManager::BandValues
{
    struct Size
    {
        float width;
        float height;
    };
    std::optional<Size> showBoard;
    std::optional<Size> showBoard1;
    std::optional<float> showBoard1Y;
    std::optional<float> auctionChildY; // the auction window's second child
    std::optional<float> auctionY;
    std::optional<Size> underAuction;
    std::optional<float> settingUpY;
    std::optional<float> effectsY; // the salary and trade effect clips
    std::optional<float> notificationY;
    // notificationY goes to the parent held by the UI manager, this one to the parent held by the
    // board; no row sets both.
    std::optional<float> boardNotificationY;
    std::optional<float> forSaleY;
    std::optional<Size> forSale;
    std::optional<float> forSaleChildY; // its first child
    std::optional<Size> underTrade;
    // Relative, unlike the other values, so applying a row twice moves the panel twice: with 260,
    // a y of -100 becomes -360 and then -620.
    std::optional<float> underTradeShift; // down by this much, keeping x and depth
    // Absolute; if a row had both, this would win because Apply writes it after the shift.
    std::optional<float> underTradeY;
    std::optional<float> bankruptcyY;
    std::optional<float> tradeWindowsY; // invalid trade, insufficient money, traded mortgaged assets
    std::optional<float> jailY;
    std::optional<float> payOrTakeY;
    std::optional<float> cardsY; // the player cards panel
};

namespace
{
using BandValues = PlatformManager::BandValues;
using Size = BandValues::Size;

// Every band's values, in the order of PlatformManager::Band.
const BandValues kBands[] = {
    // None
    {},
    // Old189
    {.showBoard = Size{1150.0f, 1340.0f},
     .showBoard1 = Size{1150.0f, 1000.0f},
     .auctionChildY = 200.0f,
     .auctionY = 430.0f,
     .underAuction = Size{1700.0f, 1558.0f},
     .settingUpY = 520.0f,
     .effectsY = 530.0f,
     .notificationY = 180.0f,
     .forSaleY = -295.0f,
     .underTrade = Size{1700.0f, 1225.0f},
     .underTradeShift = 260.0f,
     .bankruptcyY = 580.0f,
     .tradeWindowsY = 580.0f,
     .jailY = 580.0f,
     .payOrTakeY = 555.0f},
    // SamsungM30
    {.showBoard = Size{1150.0f, 1340.0f},
     .showBoard1 = Size{1150.0f, 1000.0f},
     .auctionChildY = 200.0f,
     .auctionY = 465.0f,
     .underAuction = Size{1700.0f, 1660.0f},
     .settingUpY = 562.0f,
     .effectsY = 550.0f,
     .notificationY = 180.0f,
     .forSaleY = -270.0f,
     .underTrade = Size{1700.0f, 1290.0f},
     .underTradeShift = 300.0f,
     .bankruptcyY = 592.0f,
     .tradeWindowsY = 600.0f,
     .jailY = 592.0f,
     .payOrTakeY = 575.0f,
     .cardsY = -25.0f},
    // Band048
    {.showBoard = Size{1150.0f, 1460.0f},
     .showBoard1 = Size{1150.0f, 1460.0f},
     .auctionY = 610.0f,
     .underAuction = Size{1700.0f, 1425.0f},
     .settingUpY = 560.0f,
     .effectsY = 560.0f,
     .boardNotificationY = 364.0f,
     .forSaleY = -282.0f,
     .underTradeY = -1365.0f,
     .bankruptcyY = 600.0f,
     .tradeWindowsY = 600.0f,
     .jailY = 600.0f,
     .payOrTakeY = 600.0f},
    // TradeOnly
    {.underTrade = Size{1600.0f, 782.0f}},
    // Band060
    {.showBoard = Size{1150.0f, 935.0f},
     .showBoard1 = Size{1150.0f, 950.0f},
     .auctionChildY = 100.0f,
     .auctionY = 430.0f,
     .underAuction = Size{1700.0f, 1195.0f},
     .settingUpY = 440.0f,
     .effectsY = 450.0f,
     .boardNotificationY = 80.0f,
     .forSaleY = -380.0f,
     .underTrade = Size{1700.0f, 1045.0f},
     .underTradeY = -1050.0f,
     .bankruptcyY = 485.0f,
     .tradeWindowsY = 485.0f,
     .jailY = 485.0f,
     .payOrTakeY = 469.0f},
    // Band061
    {.showBoard = Size{1150.0f, 935.0f},
     .showBoard1 = Size{1150.0f, 950.0f},
     .auctionChildY = 100.0f,
     .auctionY = 430.0f,
     .underAuction = Size{1700.0f, 1118.0f},
     .settingUpY = 440.0f,
     .effectsY = 400.0f,
     .boardNotificationY = 80.0f,
     .forSaleY = -400.0f,
     .underTrade = Size{1700.0f, 1025.0f},
     .underTradeY = -1050.0f,
     .bankruptcyY = 470.0f,
     .tradeWindowsY = 470.0f,
     .jailY = 470.0f,
     .payOrTakeY = 453.0f},
    // Wide
    {.showBoard = Size{1150.0f, 1745.0f},
     .showBoard1 = Size{1150.0f, 1225.0f},
     .showBoard1Y = -1092.7f,
     .auctionChildY = 300.0f,
     .settingUpY = 575.0f,
     .effectsY = 575.0f,
     .forSaleY = -372.0f,
     .forSale = Size{1600.0f, 1010.0f},
     .forSaleChildY = -880.16f,
     .bankruptcyY = 615.0f,
     .tradeWindowsY = 615.0f,
     .jailY = 615.0f,
     .payOrTakeY = 600.0f},
};
// Wide has to stay the last enumerator: its value 7 plus one gives the 8 rows. The check catches a
// band added without a row, but not rows in the wrong order.
static_assert(std::size(kBands) == static_cast<std::size_t>(PlatformManager::Band::Wide) + 1);

// Kept for a screen shape no band selects.
const BandValues kNew189{.showBoard = Size{1150.0f, 1380.0f},
                         .showBoard1 = Size{1150.0f, 1040.0f},
                         .auctionChildY = 200.0f,
                         .auctionY = 450.0f,
                         .underAuction = Size{1700.0f, 1600.0f},
                         .settingUpY = 540.0f,
                         .effectsY = 540.0f,
                         .notificationY = 180.0f,
                         .forSaleY = -280.0f,
                         .underTrade = Size{1700.0f, 1260.0f},
                         .underTradeShift = 280.0f,
                         .bankruptcyY = 586.0f,
                         .tradeWindowsY = 590.0f,
                         .jailY = 586.0f,
                         .payOrTakeY = 565.0f,
                         .cardsY = -15.0f};

const BandValues& ValuesOf(PlatformManager::Band band)
{
    // The index isn't checked, so band must be one of the enumerators.
    return kBands[static_cast<std::size_t>(band)];
}

// Lets Apply pass fields without testing them, an empty one meaning no write. The inner call
// passes a plain float, which picks the earlier overload and not this one again.
void SetY(engine::Object* o, std::optional<float> y)
{
    if (y)
    {
        SetY(o, *y);
    }
}

void SetSize(engine::Object* o, std::optional<Size> size)
{
    if (size)
    {
        SetSize(o, size->width, size->height);
    }
}

// The targets a band reaches through the match.
struct BoardSide
{
    // Plain pointers, looked up afresh for each Apply and not kept; null marks a target to skip.
    Board* board = nullptr;
    UIManager* ui = nullptr;
    engine::Object* auction = nullptr;
    engine::Object* settingUp = nullptr;
    engine::Object* cards = nullptr;
};

BoardSide SideOf(GameManager* game)
{
    BoardSide s;
    if (game == nullptr)
    {
        // Without a game all five pointers stay null, and Apply still handles the panels this
        // component holds itself.
        return s;
    }
    s.board = game->mBoard.Get();
    s.ui = game->mUIManager.Get();
    if (s.board != nullptr)
    {
        s.auction = ObjectOf(s.board->mBoardUI.mAuctionHouseWindow);
        s.settingUp = ObjectOf(s.board->mBoardUI.mSettingUpBoard);
    }
    if (CardManager* cards = game->mCardManager.Get())
    {
        s.cards = ObjectOf(cards->mPlayerCardsController);
    }
    return s;
}
} // namespace

void PlatformManager::ApplyBand(Band band)
{
    Apply(ValuesOf(band));
}

// Applies its row over whatever layout is in place. mSelected doesn't change, and targets the row
// leaves empty keep their present values.
void PlatformManager::OnOld189()
{
    Apply(ValuesOf(Band::Old189));
}

void PlatformManager::OnSamsungM30()
{
    Apply(ValuesOf(Band::SamsungM30));
}

void PlatformManager::OnNew189()
{
    Apply(kNew189);
}

void PlatformManager::Apply(const BandValues& v)
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), v.showBoard);
    engine::Object* overlay1 = s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr;
    SetSize(overlay1, v.showBoard1);
    SetY(overlay1, v.showBoard1Y);
    // Children count from zero, so this is the second one. It is looked up only when the row has a
    // value for it, which Band048, for one, doesn't.
    if (v.auctionChildY && s.auction != nullptr)
    {
        SetY(s.auction->Child(1), v.auctionChildY);
    }
    SetY(s.auction, v.auctionY);
    SetSize(ObjectOf(mOverlayUnderAuction), v.underAuction);
    SetY(s.settingUp, v.settingUpY);
    if (s.ui != nullptr)
    {
        SetY(ObjectOf(s.ui->mVFX.mSalary), v.effectsY);
        SetY(ObjectOf(s.ui->mVFX.mTradeAccepted), v.effectsY);
        SetY(ObjectOf(s.ui->mVFX.mTradeDeclined), v.effectsY);
        SetY(ObjectOf(s.ui->mNotificationParent), v.notificationY);
    }
    if (s.board != nullptr)
    {
        SetY(ObjectOf(s.board->mBoardNotificationParent), v.boardNotificationY);
    }
    engine::Object* forSale = ObjectOf(mOverlayUnderForSale);
    SetY(forSale, v.forSaleY);
    SetSize(forSale, v.forSale);
    // The child's position is local to its parent, so moving the panel above has already carried
    // the child along; -880.16 in the Wide row is measured from the panel.
    if (v.forSaleChildY && forSale != nullptr)
    {
        SetY(forSale->Child(0), v.forSaleChildY);
    }
    engine::Object* trade = ObjectOf(mOverlayUnderTrade);
    SetSize(trade, v.underTrade);
    if (v.underTradeShift)
    {
        // Starts from wherever the panel now stands, whereas the SetY below would also reset its x
        // and depth to 0.
        ShiftDown(trade, *v.underTradeShift);
    }
    SetY(trade, v.underTradeY);
    if (s.board != nullptr)
    {
        BoardUI& ui = s.board->mBoardUI;
        SetY(ObjectOf(ui.mBankruptcyOrRepayWindow), v.bankruptcyY);
        SetY(ObjectOf(ui.mInvalidTradeWindow), v.tradeWindowsY);
        SetY(ObjectOf(ui.mInsufficientMoneyWindow), v.tradeWindowsY);
        SetY(ObjectOf(ui.mTradedMortgagedAssetsWindow), v.tradeWindowsY);
        SetY(ObjectOf(ui.mInJailWindow), v.jailY);
        SetY(ObjectOf(ui.mPayOrTakeChanceWindow), v.payOrTakeY);
    }
    SetY(s.cards, v.cardsY);
}

void PlatformManager::EnableBackButtons()
{
    for (const engine::Ref<engine::Object>& b : mBackButtons)
    {
        if (engine::Object* o = b.Get())
        {
            o->SetActive(true);
        }
    }
}

// Replaces only the height of each reference resolution; the width the scene gave each canvas is
// kept.
void PlatformManager::ChangeUIRootHeight(int height)
{
    for (const engine::Ref<engine::CanvasScaler>& ref : mCanvas)
    {
        if (engine::CanvasScaler* scaler = ref.Get())
        {
            scaler->SetReferenceResolution({scaler->ReferenceResolution().x, static_cast<float>(height)});
        }
    }
}

namespace
{
void Write(const engine::Ref<engine::Label>& label, std::string text)
{
    if (engine::Label* l = label.Get())
    {
        l->SetText(std::move(text));
    }
}

void PlaceBackButtons(const std::vector<engine::Ref<engine::Object>>& buttons, engine::Vector2 at)
{
    // Places 1 and 3 in the list are passed over. The bounds test lets a shorter list through:
    // with five buttons, only 0, 2 and 4 are moved.
    for (std::size_t i :
         {std::size_t{0}, std::size_t{2}, std::size_t{4}, std::size_t{5}, std::size_t{6}, std::size_t{7}})
    {
        engine::Object* o = i < buttons.size() ? buttons[i].Get() : nullptr;
        if (o != nullptr && o->Rect() != nullptr)
        {
            o->Rect()->anchoredPosition = at;
        }
    }
}
} // namespace

void PlatformManager::LookForIOSResolution()
{
    const engine::ScreenInfo& s = engine::App::Screen();
    const float a = s.Aspect();
    Write(mAspectRatio, "W: " + std::to_string(s.width) + " H: " + std::to_string(s.height));
    char ratio[32];
    std::snprintf(ratio, sizeof ratio, "Ratio: %.3f", static_cast<double>(a));
    Write(mAspectRatioSelected, ratio);
    // The two ranges don't meet, so at most one flag is true. 1536 by 2048 is 0.75 and gets height
    // 1600, 828 by 1792 is about 0.462 and gets 1200, and 1080 by 1920 falls through to 1000.
    IsiPad3 = a > 0.74f && a < 0.76f;
    IsXR = a > 0.46f && a < 0.47f;
    ChangeUIRootHeight(IsiPad3 ? 1600 : (IsXR ? 1200 : 1000));
    Write(mValues, IsiPad3 ? "iPad" : (IsXR ? "XR" : "phone"));
    PlaceBackButtons(mBackButtons, {475.0f, 725.0f});
}

void PlatformManager::LookForWebGLResolution()
{
    // A fixed height: the window's shape plays no part, and the two static flags are left as they
    // were.
    ChangeUIRootHeight(900);
    PlaceBackButtons(mBackButtons, {475.0f, 725.0f});
}

void PlatformManager::LookForMacOSResolution()
{
    ChangeUIRootHeight(1200);
    PlaceBackButtons(mBackButtons, {475.0f, 725.0f});
}

} // namespace QBX::Tessera::Landvell
