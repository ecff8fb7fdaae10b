/*
 * Gives the match its sounds: one looping music source and a source for each effect, all on child
 * objects, ruled by two stored switches. On creation the sources are filled in first, then the
 * switches are read and shown, and only after that does the singleton base settle which instance
 * stays. Music follows its switch by enabling or disabling its source, effects by a check when
 * they are played. A flip is stored at once and pushed to the indicators, including those that
 * later scenes registered.
 */
#include "ui/AudioManager.h"

#include "common/GameSkins.h"
#include "engine/Prefs.h"
#include "scene/SettingsHandler.h"

#include <algorithm>

#include <string>
#include <utility>

namespace
{

// An empty name gives a source without a clip, as the music source needs: PlayBG chooses its clip
// later.
engine::Ref<engine::AudioSource> MakeSource(engine::Object& parent, std::string_view clipName)
{
    engine::Object* child = engine::Object::Create(std::string(clipName), &parent);
    auto* source = child->AddComponent<engine::AudioSource>();
    if (!clipName.empty())
    {
        source->SetClip(engine::AudioClip::Load("FX/" + std::string(clipName)));
    }
    return engine::Ref<engine::AudioSource>(source);
}

} // namespace

bool AudioManager::ReadSwitch(std::string_view key)
{
    // A key that was never written reads as empty and so counts as on. The comparison is exact, so
    // "true" in lower case would be off.
    const std::string text = engine::Prefs::GetString(key, "");
    return text.empty() || text == "True";
}

void AudioManager::MakeSources()
{
    engine::Object& self = GetObject();
    if (!mBG)
    {
        mBG = MakeSource(self, "");
        mBG->SetLoop(true);
    }
    // The table holds the addresses of the members, so the loop can fill in those still empty and
    // leave the scene's own sources alone. A name serves twice: "RollDice" names the child object
    // and loads "FX/RollDice".
    const std::pair<engine::Ref<engine::AudioSource>*, std::string_view> sounds[] = {
        {&mButtonTap, "ButtonTap"},
        {&mCoinExchange, "CoinExchange"},
        {&mPreviewCard, "PreviewCard"},
        {&mDialogBox, "DialogBox"},
        {&mRollDice, "RollDice"},
        {&mWonGame, "WonGame"},
        {&mLostGame, "LostGame"},
        {&mPawnMovement, "PawnMovement"},
        {&mTradeAccepted, "TradeAccepted"},
        {&mTradeDeclined, "TradeDeclined"},
        {&mBoughtSite, "BoughtSite"},
        {&mBuildHouse, "BuildHouse"},
        {&mMortgageProperty, "MortgageProperty"},
        {&mSuccess, "Success"},
        {&mGoToJail, "GoToJail"},
        {&mPoliceSiren, "PoliceSiren"},
        {&mNewChatRecieved, "NewChatRecieved"},
    };
    for (auto& [source, name] : sounds)
    {
        if (!*source)
        {
            *source = MakeSource(self, name);
        }
    }
}

void AudioManager::OnCreated()
{
    // This must come first, because the music source is used without a null check just below.
    MakeSources();
    mBGFlag = ReadSwitch(kMusicKey);
    mSFXFlag = ReadSwitch(kSfxKey);
    mBG->SetEnabled(mBGFlag);
    // A duplicate refreshes the indicators of the scene it came with before it goes.
    RefreshIndicators();
    // Read before the base class runs, since that call may change which instance is held.
    AudioManager* survivor = instance.Get();
    SingletonTemplate<AudioManager>::OnCreated();
    if (IsInstance())
    {
        // Only the instance that stays starts the music, so a duplicate does not play a second
        // track over it.
        PlayBG();
        return;
    }
    // The survivor keeps serving this scene: its flips must reach this scene's indicators.
    if (survivor != nullptr && survivor != this)
    {
        survivor->RegisterIndicator(mSettings);
    }
}

void AudioManager::RegisterIndicator(const engine::Ref<QBX::Tessera::Landvell::SettingsHandler>& indicator)
{
    // This instance's own indicator is left out of the list because RefreshIndicators already
    // updates it directly.
    if (!indicator || indicator == mSettings)
    {
        return;
    }
    for (const auto& known : mIndicators)
    {
        if (known == indicator)
        {
            return;
        }
    }
    mIndicators.push_back(indicator);
}

void AudioManager::PlayBG()
{
    if (!mBG)
    {
        return;
    }
    const std::string& music = QbxUiFramework::GameSkinData::CurrentGameData().backgroundMusicClip;
    // An edition without music gets an empty clip, so the previous edition's track does not stay
    // on the source.
    mBG->SetClip(music.empty() ? engine::AudioClip() : engine::AudioClip::Load(music));
    // A disabled source stays silent.
    if (mBG->IsActiveAndEnabled())
    {
        mBG->Play();
    }
}

void AudioManager::OnToggleMusic()
{
    mBGFlag = !mBGFlag;
    if (mBG)
    {
        mBG->SetEnabled(mBGFlag);
    }
    engine::Prefs::SetString(kMusicKey, mBGFlag ? "True" : "False");
    RefreshIndicators();
}

void AudioManager::OnToggleSFX()
{
    mSFXFlag = !mSFXFlag;
    engine::Prefs::SetString(kSfxKey, mSFXFlag ? "True" : "False");
    RefreshIndicators();
}

void AudioManager::PlayEffect(const engine::Ref<engine::AudioSource>& source)
{
    // The switch is checked only at the start of a sound; one already playing runs on when effects
    // are turned off.
    if (mSFXFlag && source)
    {
        source->Play();
    }
}

void AudioManager::RefreshIndicators()
{
    if (mSettings)
    {
        mSettings->SetAudioStatus(mBGFlag, mSFXFlag);
    }
    if (mSettingsChanged)
    {
        mSettingsChanged(mBGFlag, mSFXFlag);
    }
    std::erase_if(mIndicators, [](const auto& indicator) { return !indicator; });
    const auto indicators = mIndicators; // a handler may register another meanwhile
    for (const auto& indicator : indicators)
    {
        // Checked again because an earlier handler in this loop may have destroyed the object.
        if (indicator)
        {
            indicator->SetAudioStatus(mBGFlag, mSFXFlag);
        }
    }
}
