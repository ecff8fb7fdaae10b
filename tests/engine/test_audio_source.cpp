// The audio source component over the null backend: what a player would hear, and when it stops.
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{
// Drives audio sources on live objects and judges them by their own state and by the plays a null
// backend records. The runtime is a member, so it exists before SetUp installs a new backend and
// puts the listener volume at 1. Expected volumes are then the sources' own, and clip paths need
// not exist.
class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<NullAudioBackend>();
        // Taken before the move, which leaves the local pointer null.
        mBackend = backend.get();
        Audio::UseBackend(std::move(backend));
        AudioListener::SetVolume(1.0f);
    }
    Runtime rt;
    NullAudioBackend* mBackend = nullptr;
};
} // namespace

TEST_F(AudioSourceTest, PlaysOnlyWhileItsObjectIsActiveAndStopsWhenDisabled)
{
    Object* o = Object::Create("Speaker");
    auto* source = o->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromFile("Roll", "/nonexistent/Roll.wav"));
    source->SetLoop(true);
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // Stops the test here if nothing was recorded, since the next lines read element 0.
    ASSERT_EQ(mBackend->Played().size(), 1u);
    EXPECT_EQ(mBackend->Played()[0].clip, "Roll");
    EXPECT_FLOAT_EQ(mBackend->Played()[0].volume, 0.5f);

    o->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->Play(); // an inactive view makes no sound
    source->PlayOneShot(AudioClip::FromFile("Tap", "/nonexistent/Tap.wav"));
    // Still the one play from before: neither Play nor PlayOneShot added a record.
    EXPECT_EQ(mBackend->Played().size(), 1u);
}

TEST_F(AudioSourceTest, CloneHasItsOwnVoiceWithTheSameSettings)
{
    Object* templ = Object::Create("Template");
    auto* source = templ->AddComponent<AudioSource>();
    source->SetClip(AudioClip::FromFile("Coin", "/nonexistent/Coin.wav"));
    source->SetVolume(0.25f);
    Object* copy = Object::Instantiate(*templ);
    auto* copied = copy->GetComponent<AudioSource>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Clip().Name(), "Coin");
    EXPECT_FLOAT_EQ(copied->Volume(), 0.25f);
    copied->Play();
    EXPECT_TRUE(copied->IsPlaying());
    // The template was never played, so a voice shared with the copy would show here.
    EXPECT_FALSE(source->IsPlaying());
}
