// The menu side's sound singleton and the match side's indicators across scenes.
#include "ui/AudioManager.h"
#include "ui/SoundManager.h"

#include "common/GameSkins.h"
#include "engine/Audio.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "scene/SettingsHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using QBX::Tessera::Landvell::SettingsHandler;

namespace
{

// Gives each test an in-memory store with both menu switches on and an audio backend that records
// plays instead of sounding them. Tests create the SoundManager themselves, after SetUp, so they
// decide what the store holds when it starts.
class SoundTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Prefs::UseMemory();
        engine::Prefs::SetInt("isMusicEnabled", 1);
        engine::Prefs::SetInt("isSFXEnabled", 1);
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty. Audio owns
        // the backend from then on, so mBackend is for reading back and clearing plays, not for
        // deleting.
        mBackend = backend.get();
        engine::Audio::UseBackend(std::move(backend));
    }

    // The object belongs to the scene, not to the caller. A second call in one test plays the part
    // of a later scene that brings its own SoundManager.
    SoundManager* Make(const char* name = "SoundManager")
    {
        return engine::Object::Create(name)->AddComponent<SoundManager>();
    }

    // Clip names in the order they were played since the last ClearPlayed.
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> names;
        for (const auto& played : mBackend->Played())
        {
            names.push_back(played.clip);
        }
        return names;
    }
    int Count(const std::string& clip) const
    {
        int n = 0;
        for (const auto& name : Heard())
        {
            n += name == clip ? 1 : 0;
        }
        return n;
    }

    engine::Runtime rt;
    engine::NullAudioBackend* mBackend = nullptr;
};

} // namespace

TEST_F(SoundTest, EveryMenuClipIsAResourceUnderItsMemberName)
{
    SoundManager* sound = Make();
    // Covers the whole enum only while Slide is the last enumerator and the values run on from 0
    // without gaps; a clip added after Slide would not be checked.
    for (int i = 0; i <= static_cast<int>(AudioClips::Slide); ++i)
    {
        const auto clip = static_cast<AudioClips>(i);
        EXPECT_TRUE(static_cast<bool>(sound->LoadAudioClipWithName(clip))) << SoundManager::ClipPath(clip);
    }
    EXPECT_EQ(SoundManager::ClipPath(AudioClips::CoinJingle), "FX/CoinJingle");
}

TEST_F(SoundTest, EffectsPlayOnlyWhileTheSwitchIsOn)
{
    SoundManager* sound = Make();
    // Drops whatever creating the manager played, so the counts below belong to the two calls
    // alone.
    mBackend->ClearPlayed();
    sound->PlayOneShot(AudioClips::ButtonTap, 1.0f);
    sound->PlaySound(AudioClips::Slide, 0.5f);
    EXPECT_EQ(Count("FX/ButtonTap"), 1);
    EXPECT_EQ(Count("FX/Slide"), 1);
    EXPECT_FLOAT_EQ(sound->sfxSource->Volume(), 0.5f) << "a played sound sets the source's volume";

    sound->ToggleFX();
    EXPECT_EQ(engine::Prefs::GetInt("isSFXEnabled"), 0);
    mBackend->ClearPlayed();
    sound->PlayOneShot(AudioClips::ButtonTap, 1.0f);
    sound->PlaySound(AudioClips::Slide, 1.0f);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(SoundTest, ARepeatedOneShotPlaysAtTheGapAndTestsTheSwitchEachTime)
{
    SoundManager* sound = Make();
    rt.Step(1);
    mBackend->ClearPlayed();
    sound->PlayOneShot(AudioClips::CoinTick, 3, 1.0f);
    EXPECT_EQ(Count("FX/CoinTick"), 1) << "the first at once";
    rt.StepSeconds(0.21);
    EXPECT_EQ(Count("FX/CoinTick"), 2);
    rt.StepSeconds(0.2);
    EXPECT_EQ(Count("FX/CoinTick"), 3);
    rt.StepSeconds(1.0);
    EXPECT_EQ(Count("FX/CoinTick"), 3);

    // Zero and negative counts play nothing. The third call plays once before the switch goes off,
    // which makes 3 + 1 = 4 in all.
    sound->PlayOneShot(AudioClips::CoinTick, 0, 1.0f);
    sound->PlayOneShot(AudioClips::CoinTick, -2, 1.0f);
    sound->PlayOneShot(AudioClips::CoinTick, 3, 1.0f);
    sound->ToggleFX();
    rt.StepSeconds(1.0);
    EXPECT_EQ(Count("FX/CoinTick"), 4) << "a switch turned off mid-run silences the rest";
}

TEST_F(SoundTest, AMissingClipIsLookedUpOnceAndPlaysNothing)
{
    SoundManager* sound = Make();
    // An empty clip in the map stands for a lookup that has already failed. The entry being there
    // is what counts: it is handed back as it is and not loaded again.
    sound->audioClipsMap[AudioClips::MessagePing] = engine::AudioClip();
    mBackend->ClearPlayed();
    sound->PlayOneShot(AudioClips::MessagePing, 1.0f);
    EXPECT_TRUE(Heard().empty());
    EXPECT_FALSE(static_cast<bool>(sound->LoadAudioClipWithName(AudioClips::MessagePing)));
}

TEST_F(SoundTest, ToggleMusicMutesThenRestartsAStoppedTrackAndTellsTheListeners)
{
    SoundManager* sound = Make();
    // The music is started by a hook that has run once a frame has been stepped, so the playing
    // check needs this step.
    rt.Step(1);
    ASSERT_TRUE(sound->musicSource->IsPlaying()) << "the edition's music starts before the first frame";
    std::vector<bool> told;
    // The event is static and the handler writes to a local vector, so it must be removed before
    // the test ends or a later toggle would write to a dead object.
    const auto id = SoundManager::onMusicToggleEvent.AddListener([&](bool muted) { told.push_back(muted); });
    sound->ToggleMusic();
    EXPECT_TRUE(sound->musicSource->Mute());
    EXPECT_EQ(engine::Prefs::GetInt("isMusicEnabled"), 0);
    // Stops the muted track, so that switching music on again has to restart it and not merely
    // unmute it.
    sound->PauseBGMusic();
    sound->ResumeBGMusic();
    EXPECT_FALSE(sound->musicSource->IsPlaying()) << "no resume while music is off";
    sound->ToggleMusic();
    EXPECT_FALSE(sound->musicSource->Mute());
    EXPECT_TRUE(sound->musicSource->IsPlaying());
    SoundManager::onMusicToggleEvent.RemoveListener(id);
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

// The instance pointer stays with the first manager, and the second object is gone within three
// frames. Clearing the plays after the first one's start means that any music start counted later
// could only come from the duplicate.
TEST_F(SoundTest, ADuplicateFromALaterSceneGoesWithoutStartingASecondTrack)
{
    SoundManager* first = Make("First");
    rt.Step(1);
    mBackend->ClearPlayed();
    SoundManager* second = Make("Second");
    EXPECT_EQ(SoundManager::instance.Get(), first);
    rt.Step(3);
    EXPECT_EQ(engine::Object::Find("Second"), nullptr);
    EXPECT_TRUE(first->musicSource->IsPlaying()) << "the first keeps playing without a break";
    const std::string music = QbxUiFramework::GameSkinData::CurrentGameData().backgroundMusicClip;
    EXPECT_EQ(Count(music), 0) << "the duplicate ran no first-frame hook";
    (void)second;
}

// The surviving AudioManager has to take over the indicator that a duplicate brings along, because
// its own goes away with the old scene. If it kept the old handler, the toggles at the end would
// not show on the new scene's icons.
TEST_F(SoundTest, TheMatchSidesSurvivorShowsItsSwitchesOnEveryLaterScenesIndicator)
{
    // Removes the switches SetUp stored, so the match side begins from an empty store, where both
    // indicators read "on".
    engine::Prefs::DeleteAll();
    auto makeHandler = [](const char* name)
    {
        auto* handler = engine::Object::Create(name)->AddComponent<SettingsHandler>();
        handler->mBGOn = "on";
        handler->mBGOff = "off";
        handler->mSFXOn = "on";
        handler->mSFXOff = "off";
        // The icons are children of the handler's object, so destroying a scene's handler takes
        // its icons with it.
        auto icon = [&](const char* part)
        {
            return engine::Ref<engine::Image>(
                engine::Object::Create(std::string(name) + part, &handler->GetObject())
                    ->AddComponent<engine::Image>());
        };
        handler->mTitleScreen_BGStatus = icon("BG");
        handler->mTitleScreen_SFXStatus = icon("SFX");
        return handler;
    };
    // A scene sets the indicator before the created hook runs, as this constructor does.
    struct SceneAudio : AudioManager
    {
        explicit SceneAudio(SettingsHandler* handler) { mSettings = engine::Ref<SettingsHandler>(handler); }
    };
    SettingsHandler* oldScene = makeHandler("OldScene");
    AudioManager* survivor = engine::Object::Create("Survivor")->AddComponent<SceneAudio>(oldScene);
    EXPECT_EQ(oldScene->mTitleScreen_BGStatus->Sprite(), "on");

    SettingsHandler* newScene = makeHandler("NewScene");
    engine::Object::Create("Duplicate")->AddComponent<SceneAudio>(newScene);
    EXPECT_EQ(AudioManager::instance.Get(), survivor);
    engine::Object::Destroy(&oldScene->GetObject()); // the old scene goes
    rt.Step(2);

    survivor->OnToggleMusic();
    EXPECT_EQ(newScene->mTitleScreen_BGStatus->Sprite(), "off");
    // Only the music was toggled, yet this icon shows a state as well: the new scene's handler
    // receives both switches, not just the changed one.
    EXPECT_EQ(newScene->mTitleScreen_SFXStatus->Sprite(), "on");
    survivor->OnToggleSFX();
    EXPECT_EQ(newScene->mTitleScreen_SFXStatus->Sprite(), "off");
}
