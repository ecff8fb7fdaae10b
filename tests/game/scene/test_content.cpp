// The shipped sprites and sound clips: every name the game asks for is there, each sprite is
// something the SVG rasteriser can draw at its stated size, and each clip is a short, clean PCM
// wave. Regenerate the files with scripts/make-content.
#include "common/LandvellConstants.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "scene/Board.h"
#include "scene/Dice.h"
#include "scene/GameSceneBuilder.h"
#include "scene/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

using namespace QBX::Tessera::Landvell;
namespace fs = std::filesystem;

namespace
{

// Nine-slice borders in viewBox pixels: left, bottom, right, top.
using Border = std::optional<std::array<int, 4>>;

// What one sprite file must look like. It owns its name because many names are put together at run
// time.
struct SpriteEntry
{
    std::string name;
    int width;
    int height;
    bool tinted; // drawn white / grey so the game's tint gives it any colour
    // Empty means the sprite stretches whole, and its file must then carry no data-border at all.
    Border border;
};

void PrintTo(const SpriteEntry& entry, std::ostream* os)
{
    *os << entry.name;
}

// The same border on all four sides: B(40) is {40, 40, 40, 40}.
constexpr std::array<int, 4> B(int v)
{
    return {v, v, v, v};
}

// Table form of SpriteEntry with a literal for the name; AllSprites copies each row over.
struct SpriteRow
{
    const char* name;
    int width;
    int height;
    bool tinted;
    Border border;
};

// Sprites whose size or border follows no pattern. A border may use up a whole side: UI_Pill is 48
// high with 24 at top and bottom, so only its width has a middle part left to stretch.
const SpriteRow kSingleSprites[] = {
    {"UI_Panel", 128, 128, true, B(40)},
    {"UI_Button", 96, 96, true, B(30)},
    {"UI_Pill", 96, 48, true, B(24)},
    {"UI_Circle", 128, 128, true, {}},
    {"UI_Ring", 128, 128, true, {}},
    {"UI_Field", 96, 64, true, B(24)},
    {"UI_SliderTrack", 128, 24, true, B(12)},
    {"UI_SliderHandle", 64, 64, true, {}},
    {"UI_Shadow", 128, 128, true, B(48)},
    {"UI_Gradient", 64, 256, true, {}},
    {"Currency_Provix", 64, 64, true, {}},
    {"Board_Felt", 256, 256, true, {}},
    {"Deck_Chance", 200, 140, false, {}},
    {"Deck_CommunityChest", 200, 140, false, {}},
    {"Card_Deed", 240, 320, true, B(24)},
    {"Card_Chance", 240, 320, false, B(24)},
    {"Card_CommunityChest", 240, 320, false, B(24)},
    {"House", 32, 32, false, {}},
    {"Hotel", 48, 32, false, {}},
    {"Piece_Pawn", 64, 64, true, {}},
    {"Piece_Shade", 64, 64, false, {}},
    {"Mark_Mortgaged", 128, 128, false, {}},
    {"Mark_Build", 48, 48, false, {}},
    {"Mark_Sell", 48, 48, false, {}},
    {"Mark_Owner", 64, 16, true, {}},
    {"FX_Star", 64, 64, false, {}},
    {"FX_Ring", 128, 128, false, {}},
    {"FX_Burst", 128, 128, false, {}},
    {"FX_Light", 128, 128, false, {}},
};

// Icons all share one shape, 96 by 96, tinted and without a border, so the name is enough.
const char* const kIcons[] = {
    "Icon_Menu",      "Icon_Log",        "Icon_Chat",  "Icon_Build",  "Icon_Sell",
    "Icon_Mortgage",  "Icon_Redeem",     "Icon_Trade", "Icon_Close",  "Icon_Eye",
    "Icon_ArrowLeft", "Icon_ArrowRight", "Icon_Plus",  "Icon_Minus",  "Icon_Check",
    "Icon_Cross",     "Icon_Dice",       "Icon_Done",  "Icon_Timer",  "Icon_Gavel",
    "Icon_Jail",      "Icon_Card",       "Icon_Coin",  "Icon_Person", "Icon_Computer",
};

// File name prefixes. Each edition needs one logo and eleven special tiles, such as Logo_Provix
// and Provix_Go, so a new name here asks for twelve more files.
const char* const kEditions[] = {"Provix", "Halvane", "Ravenor", "Quarnet", "Velmora", "Tarskel"};

const char* const kSpecialTiles[] = {
    "Chance",     "Station", "CommunityChest", "IncomeTax", "ElectricCompany", "SuperTax",
    "Waterworks", "Go",      "Jail",           "Restroom",  "GotoJail"};

// Expands the tables and the numbered families into one flat list, one entry per file. Each name
// also becomes a test name, so no two entries may share one.
std::vector<SpriteEntry> AllSprites()
{
    std::vector<SpriteEntry> out;
    for (const SpriteRow& row : kSingleSprites)
    {
        out.push_back({row.name, row.width, row.height, row.tinted, row.border});
    }
    for (const char* icon : kIcons)
    {
        out.push_back({icon, 96, 96, true, {}});
    }
    for (const char* edition : kEditions)
    {
        out.push_back({std::string("Logo_") + edition, 512, 256, false, {}});
        for (const char* kind : kSpecialTiles)
        {
            out.push_back({std::string(edition) + "_" + kind, 128, 128, false, {}});
        }
    }
    // Tab backgrounds: edition 0 has the plain names, editions 1 to 5 the skin numbers 2 to 6.
    for (int skin = 1; skin <= 6; ++skin)
    {
        // Skin 1 gives Tab_Active, skin 3 gives Tab_Active_Skin3, which is edition 2.
        const std::string suffix = skin == 1 ? "" : "_Skin" + std::to_string(skin);
        out.push_back({"Tab_Active" + suffix, 170, 200, false, B(30)});
        out.push_back({"Tab_Inactive" + suffix, 170, 200, false, B(30)});
    }
    // Dice faces count from 1, while the avatars and guests below count from 0.
    for (int face = 1; face <= 6; ++face)
    {
        out.push_back({"Dice_" + std::to_string(face), 128, 128, false, {}});
        out.push_back({"Dice_x2_" + std::to_string(face), 128, 128, false, {}});
    }
    for (int i = 0; i < 6; ++i)
    {
        out.push_back({"Avatar_" + std::to_string(i), 128, 128, false, {}});
        out.push_back({"Guest_" + std::to_string(i), 128, 128, false, {}});
    }
    return out;
}

// A clip's name, which is its file name without .wav, and the longest it may last.
struct ClipEntry
{
    const char* name;
    double maxSeconds;
};

// The game-over sounds and the siren may run for three seconds, the others for two.
const ClipEntry kClips[] = {
    {"ButtonTap", 2.0},        {"CoinExchange", 2.0},  {"PreviewCard", 2.0}, {"DialogBox", 2.0},
    {"RollDice", 2.0},         {"WonGame", 3.0},       {"LostGame", 3.0},    {"PawnMovement", 2.0},
    {"TradeAccepted", 2.0},    {"TradeDeclined", 2.0}, {"BoughtSite", 2.0},  {"BuildHouse", 2.0},
    {"MortgageProperty", 2.0}, {"Success", 2.0},       {"GoToJail", 2.0},    {"PoliceSiren", 3.0},
    {"NewChatRecieved", 2.0},
};

void PrintTo(const ClipEntry& entry, std::ostream* os)
{
    *os << entry.name;
}

// Without a root from the engine this falls back to a path relative to the working directory.
fs::path ResourceRoot()
{
    const std::optional<fs::path> root = engine::Resources::Root();
    return root ? *root : fs::path("resources");
}

// Reads in binary so that no platform translates line ends, which would shift the bytes of a wave.
// A file that can't be opened gives nothing; an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The value of one attribute of the root <svg> element, or nothing.
std::optional<std::string> RootAttribute(const std::string& svg, const std::string& attribute)
{
    const std::size_t start = svg.find("<svg");
    const std::size_t end = svg.find('>', start);
    // Checked before substr. If "<svg" is missing, start is npos and the search for '>' from there
    // fails too.
    if (start == std::string::npos || end == std::string::npos)
    {
        return std::nullopt;
    }
    // Stops at the end of the opening tag, so a width on a child element can't be taken for the
    // root's.
    const std::string head = svg.substr(start, end - start);
    std::smatch match;
    // The leading white space keeps "width" from matching inside "stroke-width". Only values in
    // double quotes are found.
    if (std::regex_search(head, match, std::regex("\\s" + attribute + "=\"([^\"]*)\"")))
    {
        return match[1].str();
    }
    return std::nullopt;
}

// Reads numbers separated by white space and stops at the first thing that isn't one: "0 0 96 48"
// gives four numbers, "0,0,96,48" only the first. Fractions are cut off, so 95.9 becomes 95.
std::vector<int> Numbers(const std::string& text)
{
    std::vector<int> out;
    std::istringstream in(text);
    double v = 0;
    while (in >> v)
    {
        out.push_back(static_cast<int>(v));
    }
    return out;
}

class SpriteFile : public ::testing::TestWithParam<SpriteEntry>
{
};

TEST_P(SpriteFile, DrawsAtItsSizeWithWhatTheRasteriserSupports)
{
    const SpriteEntry& entry = GetParam();
    const std::optional<std::string> svg = ReadFile(ResourceRoot() / "sprites" / (entry.name + ".svg"));
    ASSERT_TRUE(svg.has_value()) << entry.name << ".svg is missing";

    // The attribute is an optional; a missing one equals no string, so it fails here as well.
    EXPECT_EQ(RootAttribute(*svg, "width"), std::to_string(entry.width));
    EXPECT_EQ(RootAttribute(*svg, "height"), std::to_string(entry.height));
    const std::optional<std::string> viewBox = RootAttribute(*svg, "viewBox");
    ASSERT_TRUE(viewBox.has_value());
    // Starting at 0 0 with the same size as the file makes one viewBox unit one pixel, which is
    // also the unit of the borders.
    EXPECT_EQ(Numbers(*viewBox), (std::vector<int>{0, 0, entry.width, entry.height}));

    // Nothing the rasteriser skips: a sprite relying on it would draw wrong, or empty.
    for (const char* unsupported : {"<text", "<use", "<image", "<filter", "filter=", "<mask",
                                    "mask=", "<clipPath", "clip-path=", "<pattern", "<style", "<tspan"})
    {
        // A plain text search over the whole file, so even a mention inside an SVG comment counts.
        EXPECT_EQ(svg->find(unsupported), std::string::npos) << entry.name << " uses " << unsupported;
    }

    const std::optional<std::string> border = RootAttribute(*svg, "data-border");
    // Checked both ways: a listed border must match the file, and a file with a border must be
    // listed with one.
    if (entry.border)
    {
        ASSERT_TRUE(border.has_value()) << entry.name << " is nine-sliced";
        const std::array<int, 4>& b = *entry.border;
        EXPECT_EQ(Numbers(*border), (std::vector<int>{b[0], b[1], b[2], b[3]}));
    }
    else
    {
        EXPECT_FALSE(border.has_value()) << entry.name << " stretches whole";
    }

    if (entry.tinted)
    {
        // A tint multiplies the colours, so any hue in the file would show through it.
        const std::regex colour("#([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})\\b");
        for (auto it = std::sregex_iterator(svg->begin(), svg->end(), colour); it != std::sregex_iterator();
             ++it)
        {
            const std::smatch& m = *it;
            // Grey means equal red, green and blue: #808080 passes, #80807F fails. Only six-digit
            // hex colours are looked at.
            EXPECT_TRUE(m[1].str() == m[2].str() && m[2].str() == m[3].str())
                << entry.name << " is tinted but uses " << m[0].str();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sprites, SpriteFile, ::testing::ValuesIn(AllSprites()),
                         [](const ::testing::TestParamInfo<SpriteEntry>& info) { return info.param.name; });

// Works from the other end than the table: it takes the names held by a built scene, so a name the
// table lacks is still caught.
TEST(SpriteNames, EverySpriteTheSceneAsksForIsShipped)
{
    engine::Runtime runtime;
    GameScene scene = GameSceneBuilder::Build(GameSceneOptions{});
    ASSERT_TRUE(scene.Ok());
    std::vector<std::string> asked;
    for (const std::vector<std::string>* set :
         {&scene.board->mSpecialTileSprites, &scene.board->mSpecialTileSprites_Halvane,
          &scene.board->mSpecialTileSprites_Ravenor, &scene.board->mSpecialTileSprites_Quarnet,
          &scene.board->mSpecialTileSprites_Velmora_ZVQ, &scene.board->mSpecialTileSprites_Tarskel,
          &scene.dice->mDiceSprites, &scene.dice->mDiceSprites_x2, &scene.ui->mPictures,
          &scene.ui->mGuestPictures})
    {
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(set->empty());
        asked.insert(asked.end(), set->begin(), set->end());
    }
    for (const std::string& name : asked)
    {
        EXPECT_TRUE(fs::is_regular_file(ResourceRoot() / "sprites" / (name + ".svg"))) << name;
    }
    // The constants are shared by the whole process, so they are put back for the tests that
    // follow.
    LandvellConstants::ResetDefaults();
}

// A PCM wave read chunk by chunk; error says what is wrong with the file.
struct Wave
{
    // Empty when the file was read to its end without trouble; check it before using the other
    // fields.
    std::string error;
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    // Read as 16-bit values whatever bits says, so they mean something only when bits is 16.
    std::vector<std::int16_t> samples;
};

// Little-endian, as RIFF stores numbers: the bytes 22 56 00 00 give 0x5622, or 22050. The casts to
// unsigned char stop bytes from 0x80 up from spreading their sign. The caller must make sure four
// bytes are there.
std::uint32_t U32(const std::string& b, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

int U16(const std::string& b, std::size_t at)
{
    return static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8;
}

// Walks the chunks after the 12-byte header, takes what it needs from "fmt " and "data" and steps
// over the rest. A broken file sets error instead of throwing.
Wave ReadWave(const std::string& bytes)
{
    Wave w;
    // The length test comes first, so both compares stay inside the string. The size stored in
    // bytes 4 to 7 is not looked at.
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    {
        w.error = "no RIFF/WAVE header";
        return w;
    }
    bool haveFormat = false;
    bool haveData = false;
    std::size_t at = 12;
    // Needs a full 8-byte chunk header; fewer bytes left at the end are ignored.
    while (at + 8 <= bytes.size())
    {
        const std::string id = bytes.substr(at, 4);
        const std::size_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // Must come before the body is read, since U16 and U32 do no range check of their own.
        if (body + size > bytes.size())
        {
            w.error = "chunk " + id + " runs past the end of the file";
            return w;
        }
        // 16 bytes are what the fields below reach, the last being bits at offset 14. A shorter
        // chunk is passed over and ends as "no fmt chunk".
        if (id == "fmt " && size >= 16)
        {
            w.format = U16(bytes, body);
            w.channels = U16(bytes, body + 2);
            w.rate = static_cast<int>(U32(bytes, body + 4));
            w.bits = U16(bytes, body + 14);
            haveFormat = true;
        }
        else if (id == "data")
        {
            // Takes two bytes at a time; an odd last byte is dropped.
            for (std::size_t i = 0; i + 1 < size; i += 2)
            {
                // The cast brings back the sign: 0xFFFF becomes -1.
                w.samples.push_back(static_cast<std::int16_t>(U16(bytes, body + i)));
            }
            haveData = true;
        }
        // Chunks are padded to an even length but the stored size leaves the pad out, so a chunk
        // of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    if (!haveFormat || !haveData)
    {
        // With both missing, the message names the fmt chunk.
        w.error = haveFormat ? "no data chunk" : "no fmt chunk";
    }
    return w;
}

class ClipFile : public ::testing::TestWithParam<ClipEntry>
{
};

TEST_P(ClipFile, IsAShortCleanPcmWave)
{
    const ClipEntry& entry = GetParam();
    const std::optional<std::string> bytes =
        ReadFile(ResourceRoot() / "FX" / (std::string(entry.name) + ".wav"));
    ASSERT_TRUE(bytes.has_value()) << entry.name << ".wav is missing";
    const Wave w = ReadWave(*bytes);
    // Stops here for a broken file, whose fields may still be zero.
    ASSERT_EQ(w.error, "");
    EXPECT_EQ(w.format, 1) << "PCM";
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.rate, 22050);
    EXPECT_EQ(w.bits, 16);
    // Guards the division below.
    ASSERT_GT(w.rate, 0);

    // One sample is one moment in time because the clip has a single channel: 11025 samples last
    // half a second.
    const double seconds = static_cast<double>(w.samples.size()) / w.rate;
    EXPECT_GE(seconds, 0.05);
    EXPECT_LE(seconds, entry.maxSeconds);

    // About -6 dBFS at the peak: loud enough to hear, with room so nothing clips.
    int peak = 0;
    for (std::int16_t s : w.samples)
    {
        // Widened to int first, so the lowest sample, -32768, has a positive counterpart.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // The peak must lie between 10922 and 24575; -6 dBFS is about 16400.
    EXPECT_GT(peak, 32767 / 3) << "too quiet";
    EXPECT_LT(peak, 32767 * 3 / 4) << "too loud";
    // Faded in and out, so starting or stopping the clip does not click.
    ASSERT_FALSE(w.samples.empty());
    // 200 is well under one percent of full scale, close enough to silence for the jump not to be
    // heard.
    EXPECT_LT(std::abs(static_cast<int>(w.samples.front())), 200);
    EXPECT_LT(std::abs(static_cast<int>(w.samples.back())), 200);
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipFile, ::testing::ValuesIn(kClips),
                         [](const ::testing::TestParamInfo<ClipEntry>& info)
                         { return std::string(info.param.name); });

// A limit on the sum, tighter than the single ones: at 44100 bytes a second, clips that all ran to
// their longest would come to about 1.63 million bytes, over the 1,536,000 allowed here.
TEST(ClipFiles, TheSetStaysSmall)
{
    std::uintmax_t total = 0;
    for (const ClipEntry& entry : kClips)
    {
        std::error_code error;
        const std::uintmax_t size =
            fs::file_size(ResourceRoot() / "FX" / (std::string(entry.name) + ".wav"), error);
        // On an error file_size returns the largest possible value, which would wreck the sum. A
        // missing clip counts as 0 here and is reported by its own ClipFile test.
        total += error ? 0 : size;
    }
    EXPECT_LT(total, 1500u * 1024u);
}

TEST(ClipFiles, TheWaveReaderRejectsBrokenFiles)
{
    // The reader has to catch these, or the checks above would pass a damaged clip.
    std::string good = std::string("RIFF") + std::string(4, '\0') + "WAVE" + "fmt " +
                       std::string("\x10\0\0\0", 4) +
                       std::string("\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0", 16) + "data" +
                       std::string("\x04\0\0\0", 4) + std::string(4, '\0');
    // The sample file is 48 bytes: 12 of header, 24 for fmt, 8 for the data header and 4 of data,
    // which make two samples.
    EXPECT_EQ(ReadWave(good).error, "");
    EXPECT_EQ(ReadWave(good).samples.size(), 2u);
    // Exactly 12 bytes, so it passes the length test and fails on the missing WAVE mark.
    EXPECT_NE(ReadWave("RIFF garbage").error, "");
    // Leaves 46 bytes while the data chunk claims to end at 48.
    EXPECT_NE(ReadWave(good.substr(0, good.size() - 2)).error, ""); // data cut short
    // 36 is the end of the fmt chunk, so the walk finishes cleanly but has seen no data.
    EXPECT_NE(ReadWave(good.substr(0, 36)).error, "");              // no data chunk
}

} // namespace
