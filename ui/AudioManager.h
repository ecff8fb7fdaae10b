#pragma once

// The match side's sounds: one music source and one source per game sound, with its own music
// and effects switches kept as "True" / "False" under "BGMusic" and "SfxMusic" (the menu side's
// sounds have their own switches elsewhere). Kept across scene loads, first instance wins.

#include "common/SingletonTemplate.h"
#include "engine/AudioSource.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace QBX::Tessera::Landvell
{
class SettingsHandler;
}

class AudioManager : public SingletonTemplate<AudioManager>
{
  public:
    // The scene may hand an indicator callback over at creation, besides the indicator component.
    explicit AudioManager(std::function<void(bool musicOn, bool sfxOn)> settings = {})
        : mSettingsChanged(std::move(settings))
    {
    }

    engine::Ref<engine::AudioSource> mBG;
    engine::Ref<engine::AudioSource> mButtonTap;
    engine::Ref<engine::AudioSource> mCoinExchange;
    engine::Ref<engine::AudioSource> mPreviewCard;
    engine::Ref<engine::AudioSource> mDialogBox;
    engine::Ref<engine::AudioSource> mRollDice;
    engine::Ref<engine::AudioSource> mWonGame;
    engine::Ref<engine::AudioSource> mLostGame;
    engine::Ref<engine::AudioSource> mPawnMovement;
    engine::Ref<engine::AudioSource> mTradeAccepted;
    engine::Ref<engine::AudioSource> mTradeDeclined;
    engine::Ref<engine::AudioSource> mBoughtSite;
    engine::Ref<engine::AudioSource> mBuildHouse;
    engine::Ref<engine::AudioSource> mMortgageProperty;
    engine::Ref<engine::AudioSource> mSuccess;
    engine::Ref<engine::AudioSource> mGoToJail;
    engine::Ref<engine::AudioSource> mPoliceSiren;
    engine::Ref<engine::AudioSource> mNewChatRecieved;
    // The scene's on/off indicator; may be absent. Weak: it goes with its scene.
    engine::Ref<QBX::Tessera::Landvell::SettingsHandler> mSettings;
    // The same for indicators that are not a SettingsHandler (music on, effects on).
    std::function<void(bool musicOn, bool sfxOn)> mSettingsChanged;
    bool mBGFlag = true;
    bool mSFXFlag = true;

    static constexpr std::string_view kMusicKey = "BGMusic";
    static constexpr std::string_view kSfxKey = "SfxMusic";

    void PlayButtonTap() { PlayEffect(mButtonTap); }
    void PlayCoinExchange() { PlayEffect(mCoinExchange); }
    void PlayPreviewCard() { PlayEffect(mPreviewCard); }
    void PlayDialogBox() { PlayEffect(mDialogBox); }
    void PlayRollDice() { PlayEffect(mRollDice); }
    void PlayWonGame() { PlayEffect(mWonGame); }
    void PlayLostGame() { PlayEffect(mLostGame); }
    void PlayPawnMovement() { PlayEffect(mPawnMovement); }
    void PlayTradeAccepted() { PlayEffect(mTradeAccepted); }
    void PlayTradeDeclined() { PlayEffect(mTradeDeclined); }
    void PlayBoughtSite() { PlayEffect(mBoughtSite); }
    void PlayBuildHouse() { PlayEffect(mBuildHouse); }
    void PlayMortgageProperty() { PlayEffect(mMortgageProperty); }
    void PlaySuccess() { PlayEffect(mSuccess); }
    void PlayGoToJail() { PlayEffect(mGoToJail); }
    void PlayPoliceSiren() { PlayEffect(mPoliceSiren); }
    void PlayChatRecieved() { PlayEffect(mNewChatRecieved); }

    // The edition's music on the music source, from the start.
    void PlayBG();
    void OnToggleMusic();
    void OnToggleSFX();

    // A switch text as stored: "True" or missing is on, anything else off.
    static bool ReadSwitch(std::string_view key);

    // A later scene's indicator joins the surviving instance, which then shows its switches
    // there too; it is dropped when its scene goes.
    void RegisterIndicator(const engine::Ref<QBX::Tessera::Landvell::SettingsHandler>& indicator);

  protected:
    // Builds the sources with their clips ("FX/" + sound name) when the scene gave none, reads
    // the switches, refreshes the indicators and then keeps the first instance.
    void OnCreated() override;

  private:
    void PlayEffect(const engine::Ref<engine::AudioSource>& source);
    void MakeSources();
    void RefreshIndicators();

    std::vector<engine::Ref<QBX::Tessera::Landvell::SettingsHandler>> mIndicators;
};
