#pragma once
// Fits the game scene's panels to the screen's shape: an aspect band moves and resizes a fixed set
// of panels once, before the match, and the canvases keep their whole reference frame on screen
// (letterboxed) whatever shape the window takes.
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"

#include <string>
#include <vector>

namespace QBX::Tessera::Landvell
{
class GameManager;

class PlatformManager : public engine::Component
{
  public:
    enum class Band
    {
        None,
        Old189,
        SamsungM30,
        Band048,
        TradeOnly,
        Band060,
        Band061,
        Wide,
    };

    std::vector<engine::Ref<engine::Object>> mBackButtons;
    std::vector<engine::Ref<engine::CanvasScaler>> mCanvas;
    engine::Ref<engine::Label> mAspectRatio;
    engine::Ref<engine::Label> mAspectRatioSelected;
    engine::Ref<engine::Label> mValues;
    GameManager* mGame = nullptr;
    // The board and trade overlays that the screens' manager does not hold yet.
    engine::Ref<engine::Object> mShowBoardOverlay;
    engine::Ref<engine::Object> mOverlayUnderForSale;
    engine::Ref<engine::Object> mOverlayUnderTrade;
    engine::Ref<engine::Object> mOverlayUnderAuction;

    // What one band writes (the table in PlatformManager.cpp).
    struct BandValues;

    static bool IsiPad3;
    static bool IsXR;

    // The band an aspect (width / height) takes; the first that matches, in the order the bands
    // are tried.
    static Band BandFor(float aspect);
    static const char* BandName(Band band);
    Band SelectedBand() const { return mSelected; }

    void AdjustScreen();
    void OnOld189();
    void OnSamsungM30();
    void OnNew189();
    void EnableBackButtons();
    void ChangeUIRootHeight(int height);
    void LookForIOSResolution();
    void LookForWebGLResolution();
    void LookForMacOSResolution();

    // The scale that shows the whole reference frame: by width on screens narrower than it, by
    // height on wider ones.
    static float FitMatch(engine::Vector2 screen, engine::Vector2 reference);
    // Brings every canvas's match in line with the screen's shape now.
    void FitCanvases();

  protected:
    void OnCreated() override;
    void Tick() override;

  private:
    void ApplyBand(Band band);
    void Apply(const BandValues& values);

    Band mSelected = Band::None;
    int mFittedWidth = -1;
    int mFittedHeight = -1;
};
} // namespace QBX::Tessera::Landvell
