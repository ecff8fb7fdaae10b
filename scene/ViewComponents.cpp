// The scene-file names of the components that fit the game scene's views to the screen.
#include "engine/ComponentRegistry.h"
#include "match/GameManager.h"
#include "scene/Board.h"
#include "scene/PlatformManager.h"
#include "scene/TipLine.h"
#include "scene/TradeController.h"

namespace QBX::Tessera::Landvell
{
// Tells the registry which members of four component classes go by which string. PlatformManager
// and TipLine get a type name here through Register, while TradeController and Board are only
// added to through Extend, which takes no name. Each string is paired by hand with a member
// pointer, so renaming a C++ member leaves its string as it was.
void DeclareViewComponents(engine::ComponentRegistry& registry)
{
    // The pointers are checked when this is built, so a removed member stops the build, whereas a
    // mistyped string compiles.
    registry.Register<PlatformManager>("PlatformManager")
        .Field("mBackButtons", &PlatformManager::mBackButtons)
        .Field("mCanvas", &PlatformManager::mCanvas)
        .Field("mAspectRatio", &PlatformManager::mAspectRatio)
        .Field("mAspectRatioSelected", &PlatformManager::mAspectRatioSelected)
        .Field("mValues", &PlatformManager::mValues)
        .Field("mGame", &PlatformManager::mGame)
        .Field("mShowBoardOverlay", &PlatformManager::mShowBoardOverlay)
        .Field("mOverlayUnderForSale", &PlatformManager::mOverlayUnderForSale)
        .Field("mOverlayUnderTrade", &PlatformManager::mOverlayUnderTrade)
        .Field("mOverlayUnderAuction", &PlatformManager::mOverlayUnderAuction)
        .Method("AdjustScreen", &PlatformManager::AdjustScreen)
        .Method("EnableBackButtons", &PlatformManager::EnableBackButtons)
        .Method("LookForIOSResolution", &PlatformManager::LookForIOSResolution)
        .Method("LookForWebGLResolution", &PlatformManager::LookForWebGLResolution)
        .Method("LookForMacOSResolution", &PlatformManager::LookForMacOSResolution);
    registry.Register<TipLine>("TipLine")
        .Field("mGame", &TipLine::mGame)
        .Field("mBuildHint", &TipLine::mBuildHint)
        .Field("mNothingToBuildText", &TipLine::mNothingToBuildText);
    // Adds the images and colors of the send and ask modes to TradeController without giving the
    // type a name here.
    registry.Extend<TradeController>()
        .Field("mSendModeImage", &TradeController::mSendModeImage)
        .Field("mAskModeImage", &TradeController::mAskModeImage)
        .Field("mModeOnColor", &TradeController::mModeOnColor)
        .Field("mModeOffColor", &TradeController::mModeOffColor);
    registry.Extend<Board>().Method("CloseChatBoard", &Board::CloseChatBoard);
}
} // namespace QBX::Tessera::Landvell
