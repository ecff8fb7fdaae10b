/*
 * Lets a test draw a scene in a hidden window and check the pixels that come out. The fixture
 * writes a few small sprites to a temporary folder and points the resources variable there, so
 * this has to happen before a window is opened. A test then calls Open, builds its scene and calls
 * Shot, which draws, saves a PNG and loads it back as a Picture. Picture gives colours in y-up
 * coordinates, and the comparison allows for small rounding differences. The destructor closes the
 * window first, then undoes the shared settings and deletes the folder.
 */
#pragma once

// A hidden software-drawn window over a fresh runtime, a resources folder of test sprites, and
// helpers to read back pixels.
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/sdl/Handles.h"
#include "engine/sdl/Window.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/Widgets.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace windowtest
{

namespace fs = std::filesystem;

// A colour without alpha. Equality is exact; use Near for pixels that went through blending.
struct Rgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    bool operator==(const Rgb&) const = default;
};

// Lets GoogleTest print a readable colour when a comparison fails.
inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// Channels within a few steps of each other (blending rounds).
inline bool Near(Rgb a, Rgb b, int tolerance = 3)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// A PNG read back in a form that is easy to sample with the screen's y-up coordinates.
class Picture
{
  public:
    // A file that cannot be loaded leaves the picture empty instead of throwing, so check Valid()
    // before sampling.
    explicit Picture(const fs::path& file)
    {
        engine::sdl::SurfacePtr loaded(IMG_Load(file.c_str()));
        if (loaded)
        {
            // Converts to one known layout, whatever the PNG held, because At reads each pixel as
            // a 32-bit value with red, green and blue at fixed bit positions.
            mSurface.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        }
    }
    bool Valid() const { return mSurface != nullptr; }
    int Width() const { return mSurface ? mSurface->w : 0; }
    int Height() const { return mSurface ? mSurface->h : 0; }
    // Screen pixels, y up.
    Rgb At(int x, int yUp) const
    {
        // The surface stores its top row first, so the row is flipped: at a height of 480, yUp 0
        // reads row 479 and yUp 479 reads row 0. The point must lie inside a valid picture, as
        // nothing here checks it.
        const int y = mSurface->h - 1 - yUp;
        // The pitch is in bytes and may include padding, so the row is found with a byte pointer
        // before the cast to whole pixels.
        const auto* row = static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF)};
    }
    // How many pixels in the y-up rectangle differ from the colour.
    int CountNot(Rgb colour, int x0, int y0, int w, int h) const
    {
        // Uses the default tolerance of Near, so a channel that is off by 3 still matches and one
        // off by 4 counts. The rectangle must lie inside the picture; an empty one gives 0.
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
        {
            for (int x = x0; x < x0 + w; ++x)
            {
                n += Near(At(x, y), colour) ? 0 : 1;
            }
        }
        return n;
    }

  private:
    engine::sdl::SurfacePtr mSurface;
};

// A file that cannot be opened gives an empty result, the same as an empty file.
inline std::vector<char> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteText(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // function returns. Existing content is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// A mono 16-bit tone of the given length.
inline void WriteTone(const fs::path& file, double seconds)
{
    const int rate = 22050;
    // The fraction is cut off: 0.05 seconds is 1102.5 samples, so 1102 are written, which take
    // 2204 bytes.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    const std::uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes as they lie in memory. WAV fields are little-endian, so this relies on a
    // little-endian machine.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 of them
    // plus the samples remain.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i)
    {
        // The wave moves 0.1 radians per sample, about 351 Hz at this rate. Its peak of 8000 stays
        // well within the 16-bit range.
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000.0 * std::sin(i * 0.1))));
    }
}

// Sprites the tests draw: a plain square, a framed square for nine-slicing, a wide coin.
inline void WriteSprites(const fs::path& root)
{
    WriteText(root / "sprites" / "square.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
              "<rect width=\"32\" height=\"32\" fill=\"#ffffff\"/></svg>");
    // The blue square runs from 8 to 24 on both axes, which matches the border of 8 on each side.
    // A correct nine-slice therefore keeps the red rim 8 wide and stretches only the blue.
    WriteText(root / "sprites" / "frame.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\" "
              "data-border=\"8 8 8 8\">"
              "<rect width=\"32\" height=\"32\" fill=\"#ff0000\"/>"
              "<rect x=\"8\" y=\"8\" width=\"16\" height=\"16\" fill=\"#0000ff\"/></svg>");
    // Has no width or height, only a view box of 20 by 10, so its 2:1 shape has to come from
    // there.
    WriteText(root / "sprites" / "coin.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\">"
              "<rect width=\"20\" height=\"10\" fill=\"#ffcc00\"/></svg>");
}

class WindowTest : public ::testing::Test
{
  protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    WindowTest()
    {
        engine::App::Reset();
        engine::TextMeasure::SetHooks({}, {});
        std::string pattern = (fs::temp_directory_path() / "landvell-window-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so after the call the pattern
        // holds the real folder name.
        if (mkdtemp(pattern.data()) != nullptr)
        {
            mDir = pattern;
        }
        WriteSprites(mDir / "resources");
        setenv("LANDVELL_RESOURCES", (mDir / "resources").c_str(), 1);
        // The final 0 keeps a driver already chosen in the environment, while the resources
        // variable above is overwritten.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }

    ~WindowTest() override
    {
        window.reset();
        unsetenv("LANDVELL_RESOURCES");
        engine::Log::SetSink({});
        engine::App::Reset();
        // With an error code, a failed delete does not throw, which in a destructor would end the
        // whole test program.
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // Static because Open calls it in a default argument, where no object is available. A test can
    // take the result, change a field and pass it to Open.
    static engine::sdl::WindowOptions Options()
    {
        engine::sdl::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        o.software = true;
        o.simulated = true;
        return o;
    }

    // Opens the window (fails the test when it cannot).
    engine::sdl::Window& Open(engine::sdl::WindowOptions o = Options())
    {
        std::string error;
        window = engine::sdl::Window::Open(o, error);
        if (!window)
        {
            ADD_FAILURE() << error;
            // The function must return a reference, so it cannot use a fatal ASSERT. Throwing
            // leaves the test body at once, before anything uses the missing window.
            throw std::runtime_error(error);
        }
        return *window;
    }

    // Draws the scene as it is now and reads the picture back.
    Picture Shot(const std::string& name = "shot.png")
    {
        window->Draw();
        const fs::path file = mDir / name;
        // A failed save does not stop the test here; the returned picture is then whatever the
        // file gives, possibly an invalid one.
        EXPECT_TRUE(window->SaveScreenshot(file));
        // Kept for a person to look at when asked.
        if (const char* keep = std::getenv("LANDVELL_KEEP_SHOTS"); keep != nullptr && keep[0] != '\0')
        {
            std::error_code ec;
            const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            // Puts the test's name in front, so shots from different tests do not overwrite each
            // other. A failed copy goes into ec and does not affect the test.
            fs::copy_file(file, fs::path(keep) / (test + "-" + name), fs::copy_options::overwrite_existing,
                          ec);
        }
        return Picture(file);
    }

    const fs::path& Dir() const { return mDir; }

    engine::Runtime rt;
    // Declared after the runtime, so it is also destroyed before it. Empty until Open succeeds,
    // and Shot uses it without checking.
    std::unique_ptr<engine::sdl::Window> window;

  private:
    fs::path mDir;
};

} // namespace windowtest
