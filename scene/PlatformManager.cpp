#include "scene/PlatformManager.h"

#include "engine/App.h"
#include "engine/ui/Layout.h"
#include "match/CardManager.h"
#include "match/GameManager.h"
#include "scene/Board.h"
#include "scene/PlayerCardsController.h"
#include "scene/UIManager.h"

#include <cstdio>
#include <string>

namespace QBX::Tessera::Landvell
{

bool PlatformManager::IsiPad3 = false;
bool PlatformManager::IsXR = false;

namespace
{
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
    if (0.61f <= a && a < 0.65f)
    {
        return Band::Band061;
    }
    if (0.41f <= a && a < 4.6f)
    {
        return Band::Wide;
    }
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
    if (s.width != mFittedWidth || s.height != mFittedHeight)
    {
        FitCanvases();
    }
}

float PlatformManager::FitMatch(engine::Vector2 screen, engine::Vector2 reference)
{
    if (screen.x <= 0.0f || screen.y <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
    {
        return 0.0f;
    }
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
            if (scaler->MatchWidthOrHeight() != match)
            {
                scaler->SetMatchWidthOrHeight(match);
            }
            if (engine::Canvas* canvas = scaler->GetObject().GetComponent<engine::Canvas>())
            {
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
            o->SetActive(false);
        }
    }
    FitCanvases();
    mSelected = BandFor(engine::App::Screen().Aspect());
    ApplyBand(mSelected);
}

void PlatformManager::ApplyBand(Band band)
{
    switch (band)
    {
    case Band::None:
        break;
    case Band::Old189:
        OnOld189();
        break;
    case Band::SamsungM30:
        OnSamsungM30();
        break;
    case Band::Band048:
        Apply048();
        break;
    case Band::TradeOnly:
        SetSize(ObjectOf(mOverlayUnderTrade), 1600.0f, 782.0f);
        break;
    case Band::Band060:
        Apply060();
        break;
    case Band::Band061:
        Apply061();
        break;
    case Band::Wide:
        ApplyWide();
        break;
    }
}

void PlatformManager::SetWindowsY(float bankruptcy, float tradeWindows, float jail, float payOrTake)
{
    Board* board = mGame != nullptr ? mGame->mBoard.Get() : nullptr;
    if (board == nullptr)
    {
        return;
    }
    BoardUI& ui = board->mBoardUI;
    SetY(ObjectOf(ui.mBankruptcyOrRepayWindow), bankruptcy);
    SetY(ObjectOf(ui.mInvalidTradeWindow), tradeWindows);
    SetY(ObjectOf(ui.mInsufficientMoneyWindow), tradeWindows);
    SetY(ObjectOf(ui.mTradedMortgagedAssetsWindow), tradeWindows);
    SetY(ObjectOf(ui.mInJailWindow), jail);
    SetY(ObjectOf(ui.mPayOrTakeChanceWindow), payOrTake);
}

void PlatformManager::SetEffectsY(float y)
{
    UIManager* ui = mGame != nullptr ? mGame->mUIManager.Get() : nullptr;
    if (ui == nullptr)
    {
        return;
    }
    SetY(ObjectOf(ui->mVFX.mSalary), y);
    SetY(ObjectOf(ui->mVFX.mTradeAccepted), y);
    SetY(ObjectOf(ui->mVFX.mTradeDeclined), y);
}

// The targets a band reaches through the match.
namespace
{
struct BoardSide
{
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

void PlatformManager::OnOld189()
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 1340.0f);
    SetSize(s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr, 1150.0f, 1000.0f);
    SetY(s.auction != nullptr ? s.auction->Child(1) : nullptr, 200.0f);
    SetY(s.auction, 430.0f);
    SetSize(ObjectOf(mOverlayUnderAuction), 1700.0f, 1558.0f);
    SetY(s.settingUp, 520.0f);
    SetEffectsY(530.0f);
    SetY(s.ui != nullptr ? ObjectOf(s.ui->mNotificationParent) : nullptr, 180.0f);
    SetY(ObjectOf(mOverlayUnderForSale), -295.0f);
    SetSize(ObjectOf(mOverlayUnderTrade), 1700.0f, 1225.0f);
    ShiftDown(ObjectOf(mOverlayUnderTrade), 260.0f);
    SetWindowsY(580.0f, 580.0f, 580.0f, 555.0f);
}

void PlatformManager::OnSamsungM30()
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 1340.0f);
    SetSize(s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr, 1150.0f, 1000.0f);
    SetY(s.auction != nullptr ? s.auction->Child(1) : nullptr, 200.0f);
    SetY(s.auction, 465.0f);
    SetSize(ObjectOf(mOverlayUnderAuction), 1700.0f, 1660.0f);
    SetY(s.settingUp, 562.0f);
    SetEffectsY(550.0f);
    SetY(s.ui != nullptr ? ObjectOf(s.ui->mNotificationParent) : nullptr, 180.0f);
    SetY(ObjectOf(mOverlayUnderForSale), -270.0f);
    SetSize(ObjectOf(mOverlayUnderTrade), 1700.0f, 1290.0f);
    ShiftDown(ObjectOf(mOverlayUnderTrade), 300.0f);
    SetWindowsY(592.0f, 600.0f, 592.0f, 575.0f);
    SetY(s.cards, -25.0f);
}

void PlatformManager::OnNew189()
{
    // Kept for a screen shape no band selects.
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 1380.0f);
    SetSize(s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr, 1150.0f, 1040.0f);
    SetY(s.auction != nullptr ? s.auction->Child(1) : nullptr, 200.0f);
    SetY(s.auction, 450.0f);
    SetSize(ObjectOf(mOverlayUnderAuction), 1700.0f, 1600.0f);
    SetY(s.settingUp, 540.0f);
    SetEffectsY(540.0f);
    SetY(s.ui != nullptr ? ObjectOf(s.ui->mNotificationParent) : nullptr, 180.0f);
    SetY(ObjectOf(mOverlayUnderForSale), -280.0f);
    SetSize(ObjectOf(mOverlayUnderTrade), 1700.0f, 1260.0f);
    ShiftDown(ObjectOf(mOverlayUnderTrade), 280.0f);
    SetWindowsY(586.0f, 590.0f, 586.0f, 565.0f);
    SetY(s.cards, -15.0f);
}

void PlatformManager::Apply048()
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 1460.0f);
    SetSize(s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr, 1150.0f, 1460.0f);
    SetY(s.auction, 610.0f);
    SetSize(ObjectOf(mOverlayUnderAuction), 1700.0f, 1425.0f);
    SetY(s.settingUp, 560.0f);
    SetEffectsY(560.0f);
    SetY(s.board != nullptr ? ObjectOf(s.board->mBoardNotificationParent) : nullptr, 364.0f);
    SetY(ObjectOf(mOverlayUnderForSale), -282.0f);
    SetY(ObjectOf(mOverlayUnderTrade), -1365.0f);
    SetWindowsY(600.0f, 600.0f, 600.0f, 600.0f);
}

void PlatformManager::Apply060()
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 935.0f);
    SetSize(s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr, 1150.0f, 950.0f);
    SetY(s.auction != nullptr ? s.auction->Child(1) : nullptr, 100.0f);
    SetY(s.auction, 430.0f);
    SetSize(ObjectOf(mOverlayUnderAuction), 1700.0f, 1195.0f);
    SetY(s.settingUp, 440.0f);
    SetEffectsY(450.0f);
    SetY(s.board != nullptr ? ObjectOf(s.board->mBoardNotificationParent) : nullptr, 80.0f);
    SetY(ObjectOf(mOverlayUnderForSale), -380.0f);
    SetSize(ObjectOf(mOverlayUnderTrade), 1700.0f, 1045.0f);
    SetY(ObjectOf(mOverlayUnderTrade), -1050.0f);
    SetWindowsY(485.0f, 485.0f, 485.0f, 469.0f);
}

void PlatformManager::Apply061()
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 935.0f);
    SetSize(s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr, 1150.0f, 950.0f);
    SetY(s.auction != nullptr ? s.auction->Child(1) : nullptr, 100.0f);
    SetY(s.auction, 430.0f);
    SetSize(ObjectOf(mOverlayUnderAuction), 1700.0f, 1118.0f);
    SetY(s.settingUp, 440.0f);
    SetEffectsY(400.0f);
    SetY(s.board != nullptr ? ObjectOf(s.board->mBoardNotificationParent) : nullptr, 80.0f);
    SetY(ObjectOf(mOverlayUnderForSale), -400.0f);
    SetSize(ObjectOf(mOverlayUnderTrade), 1700.0f, 1025.0f);
    SetY(ObjectOf(mOverlayUnderTrade), -1050.0f);
    SetWindowsY(470.0f, 470.0f, 470.0f, 453.0f);
}

void PlatformManager::ApplyWide()
{
    const BoardSide s = SideOf(mGame);
    SetSize(ObjectOf(mShowBoardOverlay), 1150.0f, 1745.0f);
    engine::Object* overlay1 = s.ui != nullptr ? ObjectOf(s.ui->mShowBoardOverlay1) : nullptr;
    SetSize(overlay1, 1150.0f, 1225.0f);
    SetY(overlay1, -1092.7f);
    SetY(s.auction != nullptr ? s.auction->Child(1) : nullptr, 300.0f);
    SetY(s.settingUp, 575.0f);
    SetEffectsY(575.0f);
    engine::Object* forSale = ObjectOf(mOverlayUnderForSale);
    SetY(forSale, -372.0f);
    SetSize(forSale, 1600.0f, 1010.0f);
    SetY(forSale != nullptr ? forSale->Child(0) : nullptr, -880.16f);
    SetWindowsY(615.0f, 615.0f, 615.0f, 600.0f);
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
    IsiPad3 = a > 0.74f && a < 0.76f;
    IsXR = a > 0.46f && a < 0.47f;
    ChangeUIRootHeight(IsiPad3 ? 1600 : (IsXR ? 1200 : 1000));
    Write(mValues, IsiPad3 ? "iPad" : (IsXR ? "XR" : "phone"));
    PlaceBackButtons(mBackButtons, {475.0f, 725.0f});
}

void PlatformManager::LookForWebGLResolution()
{
    ChangeUIRootHeight(900);
    PlaceBackButtons(mBackButtons, {475.0f, 725.0f});
}

void PlatformManager::LookForMacOSResolution()
{
    ChangeUIRootHeight(1200);
    PlaceBackButtons(mBackButtons, {475.0f, 725.0f});
}

} // namespace QBX::Tessera::Landvell
