/*
 * Checks how resources are found by name under a root folder, and how sound clips and voices built
 * on them behave. The fixture makes a fresh temporary folder for each test, points
 * LANDVELL_RESOURCES at it and gathers the log messages above Info, so a test writes the files it
 * needs, asks for them by name and can then count complaints. The environment, log sink, audio
 * backend and listener volume are shared by the whole process, so the teardown puts them back.
 * Audio tests use a silent backend whose clock moves only when the test updates it.
 */
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

// Makes the parent folders first, so tests can name nested files freely. The stream closes on
// return, so the bytes are in the file before the caller reads it.
void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Lowest byte first whatever the machine's own order, as RIFF wants: 16000 is 0x3E80 and becomes
// 80 3E 00 00.
std::string Le32(std::uint32_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
            static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

std::string Le16(std::uint16_t v)
{
    return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// Mono 16-bit PCM at 8000 Hz: 16000 bytes a second. The data chunk may claim more than it has.
std::string Wave(std::uint32_t dataBytes, std::uint32_t claimedBytes)
{
    // Format 1 is PCM, then one channel, the sample rate, bytes a second (8000 samples of 2
    // bytes), bytes per frame and bits per sample.
    std::string fmt = "fmt " + Le32(16) + Le16(1) + Le16(1) + Le32(8000) + Le32(16000) + Le16(2) + Le16(16);
    // The size says 3 but the chunk takes 4 bytes: a reader that doesn't skip the pad byte looks
    // for the data chunk one byte too early.
    std::string list = "LIST" + Le32(3) + "abc" + std::string(1, '\0'); // odd chunk, padded
    std::string data = "data" + Le32(claimedBytes) + std::string(dataBytes, '\0');
    std::string body = "WAVE" + fmt + list + data;
    // The outer size counts the bytes really present, even when the data chunk claims more: with
    // 8000 data bytes it is 4 + 24 + 12 + 8 + 8000 = 8048.
    return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

// A temporary resources folder with a file outside it that no name may reach.
class ResourcesTest : public testing::Test
{
  protected:
    void SetUp() override
    {
        // mkdtemp writes the chosen name over the X letters, so it needs a string of its own that
        // can be changed.
        std::string pattern = (fs::temp_directory_path() / "resources-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mBase = pattern;
        mRoot = mBase / "resources";
        fs::create_directories(mRoot);
        WriteFile(mBase / "secret.txt", "outside");

        const char* previous = std::getenv("LANDVELL_RESOURCES");
        // Copied before setenv runs, because the pointer from getenv may not survive a change to
        // the environment. An unset variable is kept apart from an empty one.
        mPrevious = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        setenv("LANDVELL_RESOURCES", mRoot.c_str(), 1);
        // The sink holds a pointer to this fixture, so it must be taken out before the fixture
        // goes away.
        Log::SetSink(
            [this](LogLevel level, std::string_view message)
            {
                if (level != LogLevel::Info)
                {
                    mDiagnostics.emplace_back(message);
                }
            });
    }
    void TearDown() override
    {
        if (mPrevious)
        {
            setenv("LANDVELL_RESOURCES", mPrevious->c_str(), 1);
        }
        else
        {
            unsetenv("LANDVELL_RESOURCES");
        }
        Log::SetSink({});
        Audio::UseBackend(nullptr);
        AudioListener::SetVolume(1.0f);
        // With an error code the removal reports failure without throwing, so leftovers don't fail
        // the test.
        std::error_code error;
        fs::remove_all(mBase, error);
    }

    fs::path mBase;
    fs::path mRoot;
    std::optional<std::string> mPrevious;
    std::vector<std::string> mDiagnostics;
};

TEST_F(ResourcesTest, RootComesFromTheEnvironment)
{
    ASSERT_TRUE(Resources::Root().has_value());
    EXPECT_EQ(*Resources::Root(), mRoot);

    // A root that doesn't exist is not used. What comes instead depends on the machine, so either
    // no root or some other folder passes, but one complaint must be logged.
    setenv("LANDVELL_RESOURCES", (mBase / "missing").c_str(), 1);
    const std::optional<fs::path> fallback = Resources::Root();
    EXPECT_TRUE(!fallback || *fallback != mBase / "missing");
    EXPECT_EQ(mDiagnostics.size(), 1u);
}

TEST_F(ResourcesTest, TextIsFoundByNameWithTheKnownExtensionsInOrder)
{
    WriteFile(mRoot / "boards/8Board.json", R"({"Tiles":[]})");
    WriteFile(mRoot / "boards/8Board.txt", "the text one");
    WriteFile(mRoot / "loc/table.txt", "\xEF\xBB\xBFkey,value");
    WriteFile(mRoot / "decks/Plain", "no extension");

    // Both a .json and a .txt file exist here: the bare name gives the .json one, while a full
    // name or an explicit list reaches the other.
    EXPECT_EQ(Resources::LoadText("boards/8Board"), R"({"Tiles":[]})");
    EXPECT_EQ(Resources::LoadText("boards/8Board.txt"), "the text one");
    EXPECT_EQ(Resources::LoadText("boards/8Board", {".txt"}), "the text one");
    EXPECT_EQ(Resources::LoadText("loc/table"), "key,value"); // byte-order mark dropped
    EXPECT_EQ(Resources::LoadText("decks/Plain"), "no extension");
    EXPECT_FALSE(Resources::LoadText("boards/Missing").has_value());
    EXPECT_FALSE(Resources::LoadText("boards").has_value()); // a folder is not a resource
}

// A text read before is given again only while its file is as it was: written, replaced or
// removed since, it is read again (or found missing).
TEST_F(ResourcesTest, KeptTextFollowsItsFile)
{
    const fs::path file = mRoot / "decks/Kept.json";
    // Puts the file's time an hour back, so the next reads meet a file that was not just written.
    auto age = [&file]
    { fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1)); };
    WriteFile(file, "first");
    age();
    EXPECT_EQ(Resources::LoadText("decks/Kept"), "first");
    EXPECT_EQ(Resources::LoadText("decks/Kept"), "first");

    // Both size (5 to 6 bytes) and time differ from the text read before.
    WriteFile(file, "second");
    EXPECT_EQ(Resources::LoadText("decks/Kept"), "second");
    age();
    EXPECT_EQ(Resources::LoadText("decks/Kept"), "second");

    // Replaced by another file of the same size and time.
    const auto time = fs::last_write_time(file);
    // "thirds" is 6 bytes like "second" and gets the same time, so size and time alone can't tell
    // the two files apart after the rename.
    WriteFile(mRoot / "decks/Other.json", "thirds");
    fs::last_write_time(mRoot / "decks/Other.json", time);
    fs::rename(mRoot / "decks/Other.json", file);
    EXPECT_EQ(Resources::LoadText("decks/Kept"), "thirds");

    fs::remove(file);
    EXPECT_FALSE(Resources::LoadText("decks/Kept").has_value());
}

TEST_F(ResourcesTest, BytesAndPathsOfSpritesAndSounds)
{
    // The length is given because the zero byte inside would otherwise end the string after 4
    // bytes.
    const std::string bytes("\x89PNG\0\x01\xFF", 7);
    WriteFile(mRoot / "sprites/Dice1.png", bytes);
    WriteFile(mRoot / "sprites/Dice2.png", bytes);
    WriteFile(mRoot / "sprites/Dice2.svg", "<svg/>");

    const std::optional<std::vector<std::uint8_t>> loaded = Resources::LoadBytes("sprites/Dice1.png");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(std::string(loaded->begin(), loaded->end()), bytes);

    // Extensions are tried in the order of the list: Dice1 has only the second one, Dice2 has both
    // and gives the .svg. The expected paths are canonical, since the temporary folder may itself
    // lie behind a link.
    EXPECT_EQ(Resources::FindPath("sprites/Dice1", {".svg", ".png"}),
              fs::canonical(mRoot / "sprites/Dice1.png"));
    EXPECT_EQ(Resources::FindPath("sprites/Dice2", {".svg", ".png"}),
              fs::canonical(mRoot / "sprites/Dice2.svg"));
    EXPECT_FALSE(Resources::FindPath("sprites/Dice3", {".svg", ".png"}).has_value());
}

TEST_F(ResourcesTest, NamesThatWouldLeaveTheFolderAreRefused)
{
    WriteFile(mRoot / "boards/8Board.json", "{}");
    // The names using these links look ordinary; only following the links shows that they end
    // outside the root.
    fs::create_symlink(mBase / "secret.txt", mRoot / "boards/link.txt");
    fs::create_symlink(mBase, mRoot / "up");

    // Several of these lead to files that exist, such as secret.txt, so an empty result there
    // means refusal and not a missing file. The control byte case gives its length as 10 so that
    // the zero byte stays in the name, as its last character.
    const std::vector<std::string> refused = {
        mBase.string() + "/secret",      // absolute
        "../secret",                     // parent
        "boards/../../secret",           // parent further down
        "boards/..",                     //
        "./boards/8Board",               // dot part
        "boards//8Board",                // empty part
        "boards\\8Board",                // backslash
        std::string("boards/8B\0x", 10), // control byte
        "",                              //
        "boards/link",                   // a link inside that points outside
        "up/secret",                     // a linked folder that points outside
    };
    for (const std::string& name : refused)
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Resources::LoadText(name).has_value());
        EXPECT_FALSE(Resources::FindPath(name, {".txt", ".json"}).has_value());
    }
    EXPECT_FALSE(Resources::IsValidName("../secret"));
    EXPECT_TRUE(Resources::IsValidName("boards/8Board"));
    EXPECT_TRUE(Resources::IsValidName("FX/Button.Tap"));
    // The plain name still loads, so the refusals above don't come from a broken folder.
    EXPECT_EQ(Resources::LoadText("boards/8Board"), "{}");
}

// ---- sound clips, found through the resources ----

TEST_F(ResourcesTest, ClipsLoadByNameAndKnowTheirLength)
{
    WriteFile(mRoot / "FX/ButtonTap.wav", Wave(16000, 16000));
    WriteFile(mRoot / "FX/Cut.wav", Wave(8000, 64000)); // header claims more than the file holds
    WriteFile(mRoot / "FX/Noise.wav", "RIFF garbage");
    WriteFile(mRoot / "FX/Music.ogg", "OggS");

    // Length is data bytes over bytes a second: 16000 / 16000 is 1 s. The cut file counts the 8000
    // bytes it holds, giving 0.5 s, not the 4 s its header claims. Files whose length can't be
    // read still load, with length 0 and no complaint.
    const AudioClip tap = AudioClip::Load("FX/ButtonTap");
    ASSERT_FALSE(tap.IsNull());
    EXPECT_EQ(tap.Name(), "FX/ButtonTap");
    EXPECT_DOUBLE_EQ(tap.Length(), 1.0);
    EXPECT_DOUBLE_EQ(AudioClip::Load("FX/Cut").Length(), 0.5);
    EXPECT_DOUBLE_EQ(AudioClip::Load("FX/Noise").Length(), 0.0);
    EXPECT_DOUBLE_EQ(AudioClip::Load("FX/Music").Length(), 0.0);
    EXPECT_TRUE(mDiagnostics.empty());

    // A missing file gives a null clip with an empty name, and the one message must name what was
    // asked for.
    const AudioClip missing = AudioClip::Load("FX/LevelWin");
    EXPECT_TRUE(missing.IsNull());
    EXPECT_EQ(missing.Name(), "");
    ASSERT_EQ(mDiagnostics.size(), 1u);
    EXPECT_NE(mDiagnostics[0].find("FX/LevelWin"), std::string::npos);
}

TEST_F(ResourcesTest, NullBackendRecordsWhatWouldBeHeard)
{
    WriteFile(mRoot / "FX/Slide.wav", Wave(16000, 16000));
    auto backend = std::make_unique<NullAudioBackend>();
    // Taken before the move: ownership passes to Audio but the object stays where it is, so the
    // reference holds until the teardown replaces the backend.
    NullAudioBackend& null = *backend;
    Audio::UseBackend(std::move(backend));
    const AudioClip slide = AudioClip::Load("FX/Slide");

    std::shared_ptr<AudioVoice> effects = Audio::CreateVoice();
    std::shared_ptr<AudioVoice> music = Audio::CreateVoice();
    AudioListener::SetVolume(0.5f);
    effects->SetVolume(0.8f);
    effects->PlayOneShot(slide, 0.5f);
    effects->SetIgnoreListenerVolume(true);
    effects->PlayOneShot(slide, 0.5f);
    effects->SetMute(true);
    effects->PlayOneShot(slide, 1.0f);
    effects->PlayOneShot(AudioClip(), 1.0f); // a missing clip plays nothing
    music->SetClip(slide);
    music->SetLoop(true);
    music->Play();

    // Recorded volume is listener times voice times shot: 0.5 * 0.8 * 0.5 = 0.2. Ignoring the
    // listener leaves 0.8 * 0.5 = 0.4, and a muted shot is still recorded, at 0. The null clip
    // leaves no record, so the music is the fourth.
    const std::vector<AudioPlayRecord>& played = null.Played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_FLOAT_EQ(played[0].volume, 0.2f);
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[2].volume, 0.0f);
    EXPECT_TRUE(played[0].oneShot);
    EXPECT_EQ(played[3].clip, "FX/Slide");
    EXPECT_FALSE(played[3].oneShot);
    EXPECT_TRUE(played[3].loop);
    EXPECT_FALSE(effects->IsPlaying()); // one-shots leave the voice's own clip alone
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(ResourcesTest, VoicesEndWithTheirClipUnlessLooped)
{
    WriteFile(mRoot / "FX/CoinJingle.wav", Wave(16000, 16000));
    Audio::UseBackend(std::make_unique<NullAudioBackend>());
    const AudioClip jingle = AudioClip::Load("FX/CoinJingle");

    std::shared_ptr<AudioVoice> once = Audio::CreateVoice();
    std::shared_ptr<AudioVoice> looped = Audio::CreateVoice();
    std::shared_ptr<AudioVoice> empty = Audio::CreateVoice();
    once->SetClip(jingle);
    looped->SetClip(jingle);
    looped->SetLoop(true);
    once->Play();
    looped->Play();
    empty->Play();

    // The clip lasts 1 s: after 0.6 s it still plays, after 1.2 s it has ended unless looped. A
    // voice without a clip doesn't count as playing even after Play.
    Audio::Backend().Update(0.6);
    EXPECT_TRUE(once->IsPlaying());
    Audio::Backend().Update(0.6);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_FALSE(empty->IsPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->IsPlaying());
}

// Runs without the fixture, so nothing resets the listener afterwards; the last case leaves it at
// full volume.
TEST(AudioListenerTest, VolumeIsClamped)
{
    const std::vector<std::pair<float, float>> cases = {
        {0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {1.0f, 1.0f}};
    for (const auto& [given, kept] : cases)
    {
        AudioListener::SetVolume(given);
        EXPECT_FLOAT_EQ(AudioListener::Volume(), kept) << given;
    }
    // The backend is a temporary that is gone after this statement, so the voice has to work
    // without it.
    std::shared_ptr<AudioVoice> voice = NullAudioBackend().CreateVoice();
    voice->SetVolume(2.0f);
    EXPECT_FLOAT_EQ(voice->Volume(), 1.0f);
}

} // namespace
