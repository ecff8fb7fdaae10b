// The match side's sound switches and the computer-profile pool the launch reads.
#include "services/PlayFabServiceManager.h"
#include "ui/AudioManager.h"
#include "ui/Game.h"

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Object.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Gives each test preferences held in memory and an audio backend that records what was played, so
// sound can be checked without a device.
class AudioManagerTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        engine::Prefs::UseMemory();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer has to be taken before the move, which leaves `backend` null. The
        // fixture only observes the backend; engine::Audio receives the ownership.
        mBackend = backend.get();
        engine::Audio::UseBackend(std::move(backend));
    }

    // Without a vector, `settings` stays an empty function. With one, each report is appended as a
    // (music, effects) pair; the vector is captured by pointer, so it must outlive any call of the
    // callback.
    AudioManager* Make(std::vector<std::pair<bool, bool>>* indicators = nullptr)
    {
        std::function<void(bool, bool)> settings;
        if (indicators != nullptr)
        {
            settings = [indicators](bool music, bool sfx) { indicators->emplace_back(music, sfx); };
        }
        return engine::Object::Create("AudioManager")->AddComponent<AudioManager>(settings);
    }

    static void GiveClip(AudioManager& audio)
    {
        // No such file is needed, since the tests look only at the clip's name. That name must
        // stay the one TapsHeard compares with, or the count would remain 0.
        audio.mButtonTap->SetClip(engine::AudioClip::FromFile("ButtonTap", "/nonexistent/ButtonTap.wav"));
    }

    // Counts all taps the backend has recorded so far, so expectations add up across a test
    // instead of starting again after each step.
    std::size_t TapsHeard() const
    {
        std::size_t n = 0;
        for (const auto& played : mBackend->Played())
        {
            n += played.clip == "ButtonTap" ? 1 : 0;
        }
        return n;
    }

    // As a member it exists before SetUp runs and lasts until the fixture is destroyed, so the
    // objects a test creates have a runtime throughout.
    engine::Runtime rt;
    engine::NullAudioBackend* mBackend = nullptr;
};

} // namespace

TEST_F(AudioManagerTest, AFreshInstallStartsWithMusicAndEffectsOnAndAFlipIsStoredAsText)
{
    std::vector<std::pair<bool, bool>> shown;
    AudioManager* audio = Make(&shown);
    EXPECT_TRUE(audio->mBGFlag);
    EXPECT_TRUE(audio->mSFXFlag);
    EXPECT_EQ(AudioManager::instance.Get(), audio);
    ASSERT_FALSE(shown.empty());
    // Only the latest report is compared, so starting up may report more than once.
    EXPECT_EQ(shown.back(), std::make_pair(true, true));

    audio->OnToggleMusic();
    EXPECT_EQ(engine::Prefs::GetString("BGMusic"), "False");
    EXPECT_FALSE(audio->mBG->Enabled());
    EXPECT_EQ(shown.back(), std::make_pair(false, true));
    audio->OnToggleSFX();
    EXPECT_EQ(engine::Prefs::GetString("SfxMusic"), "False");
    EXPECT_EQ(shown.back(), std::make_pair(false, false));
    audio->OnToggleMusic();
    EXPECT_EQ(engine::Prefs::GetString("BGMusic"), "True");
    EXPECT_TRUE(audio->mBG->Enabled());
}

TEST_F(AudioManagerTest, SwitchTextsOtherThanTrueOrMissingReadAsOff)
{
    struct Case
    {
        const char* text;
        bool on;
    };
    // The match is exact and case-sensitive: "true" and "1" both read as off.
    for (const Case c : {Case{"True", true}, Case{"False", false}, Case{"true", false}, Case{"1", false}})
    {
        engine::Prefs::SetString("SfxMusic", c.text);
        EXPECT_EQ(AudioManager::ReadSwitch("SfxMusic"), c.on) << c.text;
    }
    // A missing key is not the same as an unknown text: it reads as on, which is why a fresh
    // install starts with both switches on.
    engine::Prefs::DeleteKey("SfxMusic");
    EXPECT_TRUE(AudioManager::ReadSwitch("SfxMusic"));
}

TEST_F(AudioManagerTest, EffectsPlayOnlyWhileTheEffectsSwitchIsOn)
{
    AudioManager* audio = Make();
    GiveClip(*audio);
    audio->PlayButtonTap();
    EXPECT_EQ(TapsHeard(), 1u);
    audio->OnToggleSFX();
    audio->PlayButtonTap();
    // The tap made while effects are off adds nothing, so the total stays at 1 and reaches 2 only
    // after the switch is flipped back.
    EXPECT_EQ(TapsHeard(), 1u);
    audio->OnToggleSFX();
    audio->PlayButtonTap();
    EXPECT_EQ(TapsHeard(), 2u);
}

TEST_F(AudioManagerTest, ASecondInstanceRefreshesItsSceneIndicatorsAndDestroysItself)
{
    // Has to be stored before Make, because the flags are expected to reflect it as soon as the
    // component exists.
    engine::Prefs::SetString("BGMusic", "False");
    AudioManager* first = Make();
    EXPECT_FALSE(first->mBGFlag);
    EXPECT_FALSE(first->mBG->Enabled()); // the next launch starts silent

    std::vector<std::pair<bool, bool>> shown;
    AudioManager* second = Make(&shown);
    // Exactly one report is expected: music off as stored above, effects on because that key was
    // never written.
    EXPECT_EQ(shown, (std::vector<std::pair<bool, bool>>{{false, true}}));
    EXPECT_TRUE(second->IsPendingDestroy());
    // One step lets the pending destruction run; the check after it makes sure that the second
    // object's end neither clears nor replaces the shared instance.
    rt.Step(1);
    EXPECT_EQ(AudioManager::instance.Get(), first);
}

TEST(GameFacade, PortraitFollowsTheScreenAspect)
{
    // Headless runs pretend to be a portrait phone.
    EXPECT_LT(engine::App::Screen().Aspect(), 1.0f);
    EXPECT_TRUE(Game::isPortrait());
}

TEST(FakePlayers, ARebuildGivesSixGuestsWithAlternatingNamesAndIdRanges)
{
    engine::Runtime rt;
    auto* service = engine::Object::Create("PlayFab")->AddComponent<PlayFabServiceManager>();
    service->r.Seed(7);
    // Builds the picture's name from the id, so the photo check below can tie each picture to its
    // own entry: id 12 must come with "avatar12".
    service->mGuestPicture = [](int id) { return "avatar" + std::to_string(id); };
    EXPECT_TRUE(service->mFakePlayersData.empty());

    // Which list a name comes from, by drawing each list's names with the same generator.
    std::vector<std::string> girls;
    std::vector<std::string> boys;
    // The samples stand in for the full name lists, so the draws must be plentiful: a valid name
    // that never came up here would fail the lookup below.
    for (int i = 0; i < 2000; ++i)
    {
        girls.push_back(service->GetGirlsName());
        boys.push_back(service->GetBoysName());
    }
    auto from = [](const std::vector<std::string>& list, const std::string& name)
    { return std::find(list.begin(), list.end(), name) != list.end(); };

    // The same service is rebuilt for each seed, so the size check also proves that a rebuild
    // replaces the pool; appending would give 12 entries on the second pass.
    for (std::uint64_t seed = 1; seed <= 20; ++seed)
    {
        service->r.Seed(seed);
        service->InitFakePlayers();
        ASSERT_EQ(service->mFakePlayersData.size(), 6u);
        for (std::size_t i = 0; i < 6; ++i)
        {
            const auto& entry = service->mFakePlayersData[i];
            EXPECT_EQ(entry.mode, "Guest");
            const int id = std::stoi(entry.id);
            // Positions 0, 2 and 4 take a girl's name and an id from 0 to 9; positions 1, 3 and 5
            // take a boy's name and an id from 10 to 19.
            if (i % 2 == 0)
            {
                EXPECT_TRUE(id >= 0 && id <= 9) << id;
                EXPECT_TRUE(from(girls, entry.name)) << entry.name;
            }
            else
            {
                EXPECT_TRUE(id >= 10 && id <= 19) << id;
                EXPECT_TRUE(from(boys, entry.name)) << entry.name;
            }
            EXPECT_EQ(entry.photo, "avatar" + entry.id);
        }
    }
}
