// What the window draws: colours where images are, text inside labels, masks and groups.
#include "window/WindowFixture.h"

#include "engine/Tween.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/ui/DrawList.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

using namespace windowtest;
using engine::Color;
using engine::Rect;
using uitest::AddImage;
using uitest::MakeAt;
using uitest::MakeCanvas;

namespace
{

// This is the same colour as the backdrop of BuildScene, so CountNot(kBackground, ...) counts the
// pixels on which something else was drawn. Change the two together.
const Rgb kBackground{20, 30, 60};
const Rgb kRed{255, 0, 0};
const Rgb kYellow{255, 255, 0};

// Plain pointers into the object tree: a Scene frees nothing when it goes out of scope.
// SimulatedRunsGiveIdenticalPictures destroys the canvas itself, and the other pointers must not
// be used after that.
struct Scene
{
    engine::Object* canvas = nullptr;
    engine::Object* red = nullptr;
    engine::Object* label = nullptr;
    engine::Object* mask = nullptr;
    engine::Object* hidden = nullptr;
};

// A full-screen backdrop, a red block, a label, a masked yellow child that reaches past its mask,
// and a magenta block under a group at alpha 0.
Scene BuildScene()
{
    Scene s;
    s.canvas = MakeCanvas();
    // With the window 270 pixels wide this reference gives a scale of 1, so the rectangles below
    // can be read as pixel positions in the picture, with y running up.
    s.canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({270.0f, 480.0f});
    AddImage(MakeAt("Back", s.canvas, {0, 0, 270, 480}), Color::FromBytes(20, 30, 60));
    s.red = MakeAt("Red", s.canvas, {20, 20, 100, 60});
    AddImage(s.red, Color::FromBytes(255, 0, 0));
    s.label = MakeAt("Title", s.canvas, {20, 300, 230, 80});
    auto* label = s.label->AddComponent<engine::Label>();
    label->SetText("Hello <b>board</b>");
    label->SetFontSize(40.0f);
    label->SetColor(Color::White());
    s.mask = MakeAt("Mask", s.canvas, {150, 100, 60, 60});
    // The mask's own image has the backdrop's colour, so inside the mask whatever differs from the
    // background must come from the yellow child.
    AddImage(s.mask, Color::FromBytes(20, 30, 60));
    s.mask->AddComponent<engine::Mask>();
    // Relative to the mask's corner at (150, 100) the child spans x 110 to 250 and y 60 to 200,
    // past the mask's 150 to 210 and 100 to 160 on all four sides. Each edge therefore has
    // something to cut.
    AddImage(MakeAt("Inside", s.mask, {-40, -40, 140, 140}), Color::FromBytes(255, 255, 0));
    s.hidden = MakeAt("Group", s.canvas, {20, 200, 80, 60});
    s.hidden->AddComponent<engine::CanvasGroup>()->SetAlpha(0.0f);
    // The block itself is fully opaque and fills the group's rectangle, so nothing but the group's
    // alpha can make it disappear.
    AddImage(MakeAt("Ghost", s.hidden, {0, 0, 80, 60}), Color::FromBytes(255, 0, 255));
    return s;
}

} // namespace

TEST_F(WindowTest, ScreenshotShowsTheScene)
{
    Open();
    BuildScene();
    rt.Step(1);
    const Picture p = Shot();
    // Stops here when there is no picture, since each check below reads pixels from it.
    ASSERT_TRUE(p.Valid());
    EXPECT_EQ(p.Width(), kWidth);
    EXPECT_EQ(p.Height(), kHeight);

    // The red block spans x 20 to 120 and y 20 to 80. The four samples are its middle, a point one
    // pixel in from its lower-left corner, and two points ten pixels outside it.
    EXPECT_EQ(p.At(70, 50), kRed);
    EXPECT_EQ(p.At(21, 21), kRed);
    EXPECT_EQ(p.At(10, 10), kBackground);
    EXPECT_EQ(p.At(130, 50), kBackground);

    // The label's text lights pixels inside its rectangle and nowhere near it.
    EXPECT_GT(p.CountNot(kBackground, 20, 300, 230, 80), 200);
    // The label ends at y 380, so this strip starts ten pixels above it and would catch text that
    // spills upwards.
    EXPECT_EQ(p.CountNot(kBackground, 20, 390, 230, 40), 0);

    // The yellow child is cut to its mask.
    EXPECT_EQ(p.At(180, 130), kYellow);
    // Two pixels in from the mask's lower-left corner, so the cut may not take away more than it
    // should. The three background samples after it lie inside the child but outside the mask:
    // left, above, and lower right.
    EXPECT_EQ(p.At(152, 102), kYellow);
    EXPECT_EQ(p.At(140, 130), kBackground);
    EXPECT_EQ(p.At(180, 170), kBackground);
    EXPECT_EQ(p.At(215, 95), kBackground);

    // A group at alpha 0 hides its subtree.
    EXPECT_EQ(p.CountNot(kBackground, 20, 200, 80, 60), 0);
}

TEST_F(WindowTest, RotatedAndTranslucentImagesBlend)
{
    Open();
    engine::Object* canvas = MakeCanvas();
    AddImage(MakeAt("Back", canvas, {0, 0, 270, 480}), Color::Black());
    // Position (140, 110) is the centre because the pivot is (0.5, 0.5). Unturned, the block would
    // span x 100 to 180 and y 100 to 120, so (140, 140) would be black and (170, 110) green: the
    // samples below tell the two states apart.
    engine::Object* turned =
        uitest::MakeRect("Turned", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {140, 110}, {80, 20}});
    AddImage(turned, Color::FromBytes(0, 255, 0));
    turned->SetLocalEulerAngles({0, 0, 90});
    // White at half alpha over black gives 255 * 0.5 = 127.5 per channel. The check for 128 goes
    // through Near so that rounding either way passes.
    AddImage(MakeAt("Half", canvas, {20, 400, 40, 40}), Color(1, 1, 1, 0.5f));
    rt.Step(1);
    const Picture p = Shot();
    // Turned a quarter about its centre (140, 110): now 20 wide and 80 tall.
    EXPECT_TRUE(Near(p.At(140, 140), {0, 255, 0}));
    EXPECT_TRUE(Near(p.At(140, 80), {0, 255, 0}));
    EXPECT_TRUE(Near(p.At(170, 110), {0, 0, 0}));
    EXPECT_TRUE(Near(p.At(40, 420), {128, 128, 128}));
}

TEST_F(WindowTest, SpritesSlicedAndFilled)
{
    Open();
    engine::Object* canvas = MakeCanvas();
    AddImage(MakeAt("Back", canvas, {0, 0, 270, 480}), Color::Black());

    // Nine-sliced: the frame stays 8 pixels wide however far the sprite is stretched.
    auto* framed = AddImage(MakeAt("Framed", canvas, {10, 10, 200, 100}));
    // The checks below expect a red border and a blue middle from this sprite. The block spans x
    // 10 to 210 and y 10 to 110, so x 14 and x 206 are four pixels inside the left and right
    // edges, and x 22 is twelve in, past the border.
    framed->SetSprite("frame");
    framed->SetType(engine::ImageType::Sliced);

    // One way of filling a 60 by 60 block to half, with one point that must be painted and one
    // that must stay black.
    struct FillCase
    {
        engine::FillMethod method;
        // What the number selects depends on the method: 0 starts a horizontal fill at the left
        // and a vertical one at the bottom, while 2 starts a full radial one at the top.
        int origin;
        bool clockwise;
        engine::Vector2 filled; // offsets from the block's lower-left
        engine::Vector2 empty;
    };
    // Both points keep well away from the fill's edge. A horizontal fill of 0.5 from the left
    // paints offsets 0 to 30, so x 10 is green and x 50 black; origin 1 swaps them. Half of the 90
    // degree sweep ends on the block's diagonal, so (10, 50) and (50, 10) lie on opposite sides of
    // it.
    const FillCase cases[] = {
        {engine::FillMethod::Horizontal, 0, true, {10, 30}, {50, 30}},
        {engine::FillMethod::Horizontal, 1, true, {50, 30}, {10, 30}},
        {engine::FillMethod::Vertical, 0, true, {30, 10}, {30, 50}},
        {engine::FillMethod::Radial360, 2, true, {50, 30}, {10, 30}},  // from the top, clockwise
        {engine::FillMethod::Radial360, 2, false, {10, 30}, {50, 30}}, // from the top, the other way
        {engine::FillMethod::Radial90, 0, true, {10, 50}, {50, 10}},
        {engine::FillMethod::Radial180, 0, true, {10, 20}, {50, 20}},
    };
    // Remembers where each block was put, in the order of the cases, so that the checks after the
    // picture can find it by index.
    std::vector<engine::Vector2> origins;
    float x = 10;
    float y = 130;
    for (const FillCase& c : cases)
    {
        auto* img = AddImage(MakeAt("Fill", canvas, {x, y, 60, 60}), Color::FromBytes(0, 255, 0));
        img->SetSprite("square");
        img->SetType(engine::ImageType::Filled);
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(0.5f);
        origins.push_back({x, y});
        x += 80;
        // Three blocks fit in a row, at x 10, 90 and 170; the next x, 250, wraps. The seven cases
        // take rows at y 130, 210 and 290, above the framed sprite, which ends at y 110.
        if (x > 200)
        {
            x = 10;
            y += 80;
        }
    }
    rt.Step(1);
    const Picture p = Shot();
    EXPECT_EQ(p.At(14, 60), kRed);
    EXPECT_EQ(p.At(206, 60), kRed);
    EXPECT_EQ(p.At(110, 14), kRed);
    EXPECT_EQ(p.At(22, 60), (Rgb{0, 0, 255}));
    EXPECT_EQ(p.At(110, 60), (Rgb{0, 0, 255}));
    // origins and cases run in step, one entry for each case, so index i names the same block in
    // both.
    for (std::size_t i = 0; i < origins.size(); ++i)
    {
        const auto& c = cases[i];
        const engine::Vector2 f = origins[i] + c.filled;
        const engine::Vector2 e = origins[i] + c.empty;
        EXPECT_TRUE(Near(p.At(static_cast<int>(f.x), static_cast<int>(f.y)), {0, 255, 0})) << "case " << i;
        EXPECT_TRUE(Near(p.At(static_cast<int>(e.x), static_cast<int>(e.y)), {0, 0, 0})) << "case " << i;
    }
}

TEST_F(WindowTest, MissingSpriteDrawsItsColourAndLogsOnce)
{
    std::vector<std::string> warnings;
    // Set before the window opens, so a warning logged while opening counts too and would break
    // the expected total of one.
    engine::Log::SetSink(
        [&](engine::LogLevel level, std::string_view m)
        {
            if (level == engine::LogLevel::Warning)
            {
                warnings.emplace_back(m);
            }
        });
    Open();
    engine::Object* canvas = MakeCanvas();
    AddImage(MakeAt("Back", canvas, {0, 0, 270, 480}), Color::Black());
    auto* img = AddImage(MakeAt("Lost", canvas, {50, 50, 40, 40}), Color::FromBytes(255, 0, 0));
    img->SetSprite("no-such-sprite");
    rt.Step(1);
    // Repeated draws look at the same missing sprite again. A miss that was not remembered would
    // add a warning with each of them.
    window->Draw();
    window->Draw();
    const Picture p = Shot();
    EXPECT_EQ(p.At(70, 70), kRed);
    // An ASSERT because the next line reads warnings[0], which does not exist when nothing was
    // logged.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no-such-sprite"), std::string::npos);
}

TEST_F(WindowTest, SignatureFollowsVisibleChanges)
{
    Open();
    engine::Object* canvas = MakeCanvas();
    auto* img = AddImage(MakeAt("Block", canvas, {10, 10, 40, 40}), Color::White());
    auto* label = MakeAt("Text", canvas, {10, 100, 200, 40})->AddComponent<engine::Label>();
    label->SetText("one");
    rt.Step(1);
    using engine::sdl::Renderer;
    // Two lists built from an unchanged scene must give equal signatures. Anything that differs
    // from build to build, such as an address inside the list, must stay out of the value.
    const auto base = Renderer::Signature(engine::DrawList::Build());
    EXPECT_EQ(Renderer::Signature(engine::DrawList::Build()), base);
    img->SetColor(Color::FromBytes(1, 2, 3));
    // No step runs between the change and this build, so the draw list has to take the colour from
    // the component as it stands now.
    const auto recoloured = Renderer::Signature(engine::DrawList::Build());
    EXPECT_NE(recoloured, base);
    label->SetText("two");
    // Compared with recoloured rather than base: the colour already differs from base, so that
    // comparison would pass even if the text were ignored.
    EXPECT_NE(Renderer::Signature(engine::DrawList::Build()), recoloured);
}

TEST_F(WindowTest, SimulatedRunsGiveIdenticalPictures)
{
    auto runOnce = [&](const std::string& name)
    {
        engine::sdl::WindowOptions o = Options();
        o.screenshotFile = (Dir() / name).string();
        // Counted from the current frame because both runs share one runtime. At the second run
        // its frame number has already moved on, and a fixed number could lie in the past.
        o.screenshotFrame = rt.Frame() + 12;
        Open(o);
        Scene s = BuildScene();
        // Something that moves with the clock, so the frame number matters.
        engine::Tween::MoveAnchored(s.red, {120, 20}, 1.0f);
        // Nothing in the test asks the window to close, so Run has to end by itself once the
        // screenshot's frame has come, and report 0.
        EXPECT_EQ(window->Run(rt), 0);
        window.reset();
        // The first canvas is destroyed and a step run before the next call builds its own scene;
        // a leftover canvas would show in the second picture as well.
        engine::Object::Destroy(s.canvas);
        rt.Step(1);
        return ReadBytes(Dir() / name);
    };
    const std::vector<char> first = runOnce("first.png");
    const std::vector<char> second = runOnce("second.png");
    // Two empty results would compare equal, so the first must hold something before the
    // comparison means anything.
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
}

namespace
{

// Reads back the whole output as one 32-bit value per pixel, row after row. A failed read gives an
// empty vector. Callers must check for that before comparing, because two failed reads are equal.
std::vector<Uint32> WindowPixels(engine::sdl::Window& window)
{
    std::vector<Uint32> pixels(static_cast<std::size_t>(window.PixelWidth()) *
                               static_cast<std::size_t>(window.PixelHeight()));
    // The pitch is in bytes: four for each ARGB8888 pixel, with no gap between rows, which matches
    // the size of the vector.
    if (SDL_RenderReadPixels(window.Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             window.PixelWidth() * 4) != 0)
    {
        pixels.clear();
    }
    return pixels;
}

// Draws the scene with the savings on, then every item as it comes; the two pictures.
std::pair<std::vector<Uint32>, std::vector<Uint32>> BothWays(engine::sdl::Window& window)
{
    engine::sdl::Renderer& painter = window.Painter();
    // The first picture relies on the three switches being on when the function is called; it does
    // not set them itself.
    window.Draw();
    std::vector<Uint32> saved = WindowPixels(window);
    painter.cullCovered = false;
    painter.cacheLayer = false;
    painter.writeOpaque = false;
    window.Draw();
    std::vector<Uint32> plain = WindowPixels(window);
    // The switches belong to the window's painter and outlive this call, so they are put back for
    // later draws.
    painter.cullCovered = true;
    painter.cacheLayer = true;
    painter.writeOpaque = true;
    // Leaves the window and the painter's statistics at a draw with the savings on, not at the
    // plain one.
    window.Draw();
    return {std::move(saved), std::move(plain)};
}

} // namespace

// Covers: what an opaque block drawn later hides is skipped, what a translucent one, a turned
// one or a sprite with see-through pixels lets show is drawn, and the picture is the same.
TEST_F(WindowTest, ItemsUnderOpaqueCoversAreSkippedWithoutChangingThePicture)
{
    struct CoverCase
    {
        const char* name;
        engine::Color colour;
        const char* sprite;
        float turn;
        // True when both the block and the label below the cover are expected to be skipped.
        bool hides;
    };
    const CoverCase cases[] = {
        {"opaque colour", Color::FromBytes(0, 128, 0), "", 0.0f, true},
        {"opaque sprite", Color::White(), "square", 0.0f, true},
        {"translucent colour", Color(0, 0.5f, 0, 0.5f), "", 0.0f, false},
        {"see-through sprite", Color::White(), "ring", 0.0f, false},
        {"turned colour", Color::FromBytes(0, 128, 0), "", 30.0f, false},
    };
    // Despite its name this is a filled disc: radius 12 in a box of 32 leaves 4 units clear at
    // each side and clear corners, so what lies under it must still be drawn. It is written before
    // Open so that the file is there when the window starts.
    WriteText(Dir() / "resources" / "sprites" / "ring.svg",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">"
              "<circle cx=\"16\" cy=\"16\" r=\"12\" fill=\"#ffffff\"/></svg>");
    Open();
    for (const CoverCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a canvas of its own, destroyed at the end of the loop, so that items of
        // an earlier case do not enter this one's count.
        engine::Object* canvas = MakeCanvas();
        AddImage(MakeAt("Back", canvas, {0, 0, 270, 480}), Color::FromBytes(20, 30, 60));
        AddImage(MakeAt("Under", canvas, {60, 60, 40, 40}), Color::FromBytes(255, 0, 0));
        auto* under = MakeAt("Text", canvas, {70, 110, 50, 20})->AddComponent<engine::Label>();
        under->SetFontSize(14.0f);
        under->SetText("hid");
        // Spans 40 to 160 both ways. The red block (60 to 100) and the label (x 70 to 120, y 110
        // to 130) lie wholly inside, which is what allows them to be skipped.
        auto* cover = AddImage(MakeAt("Cover", canvas, {40, 40, 120, 120}), c.colour);
        cover->SetSprite(c.sprite);
        cover->GetObject().SetLocalEulerAngles({0, 0, c.turn});
        rt.Step(1);
        const auto [saved, plain] = BothWays(*window);
        // Both vectors are empty if reading back fails, and the comparison after it would then
        // pass without having compared a pixel.
        ASSERT_FALSE(saved.empty());
        EXPECT_TRUE(saved == plain);
        window->Draw();
        const engine::sdl::DrawStats& stats = window->Painter().Stats();
        // The two are the red block and the label. The backdrop reaches past the cover, so it is
        // drawn in each case.
        EXPECT_EQ(stats.culled, c.hides ? 2 : 0);
        engine::Object::Destroy(canvas);
        rt.Step(1);
    }
}

// A surface is opaque only when every pixel has full alpha (or it has no alpha at all).
TEST(SpriteOpacity, EveryPixelMustHaveFullAlpha)
{
    struct OpacityCase
    {
        const char* name;
        Uint32 format;
        Uint32 corner; // the last pixel; the rest are opaque white
        bool opaque;
    };
    // The alpha byte is the top one in both ARGB8888 and ABGR8888. RGB888 has an unused byte
    // there, so the last case puts 0 in it and still expects opaque: the format must be asked
    // before the byte is believed.
    const OpacityCase cases[] = {
        {"all opaque", SDL_PIXELFORMAT_ARGB8888, 0xFF00FF00u, true},
        {"one pixel half seen through", SDL_PIXELFORMAT_ARGB8888, 0x80FFFFFFu, false},
        {"one pixel clear", SDL_PIXELFORMAT_ABGR8888, 0x00FFFFFFu, false},
        {"no alpha channel", SDL_PIXELFORMAT_RGB888, 0x00000000u, true},
    };
    for (const OpacityCase& c : cases)
    {
        engine::sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, c.format));
        ASSERT_TRUE(surface) << c.name;
        auto* pixels = static_cast<Uint32*>(surface->pixels);
        // 5 by 3 is 15 pixels. At four bytes each a row takes 20 bytes, with no padding, so one
        // running index reaches them all.
        for (int i = 0; i < 15; ++i)
        {
            pixels[i] = 0xFFFFFFFFu;
        }
        // The odd pixel is the very last one, so a scan that stops a row or a column early would
        // call the surface opaque.
        pixels[14] = c.corner;
        EXPECT_EQ(engine::sdl::SpriteCache::FullyOpaque(surface.get()), c.opaque) << c.name;
    }
}

// The layer: a board of tiles on an opaque base is read back and shown from there; a tile that
// keeps moving is drawn over it with what follows it, the layer grows back once all of it stood
// still, and a one-off change is taken in on the next frame; the picture is the plain one on
// every frame.
TEST_F(WindowTest, TheBoardLayerFollowsEveryChangeOfItsTiles)
{
    Open();
    engine::Object* canvas = MakeCanvas();
    AddImage(MakeAt("Back", canvas, {0, 0, 270, 480}), Color::FromBytes(20, 30, 60));
    engine::Object* board = MakeAt("Board", canvas, {10, 100, 250, 250});
    AddImage(board, Color::FromBytes(200, 200, 180));
    std::vector<engine::Image*> tiles;
    for (int i = 0; i < 12; ++i)
    {
        // The tiles stand 20 apart and are 16 wide. The last starts at 10 + 20 * 11 = 230 and ends
        // at 246, still inside the 250 wide board.
        tiles.push_back(AddImage(MakeAt("Tile", board, {10.0f + 20.0f * i, 10, 16, 16}),
                                 Color::FromBytes(0, static_cast<Uint8>(20 * i), 0)));
    }
    auto* label = MakeAt("Name", board, {20, 100, 200, 40})->AddComponent<engine::Label>();
    label->SetFontSize(20.0f);
    label->SetText("Board");
    // Lies outside the board, which ends at y 350, and is not part of the run counted below.
    AddImage(MakeAt("Button", canvas, {10, 400, 100, 40}), Color::FromBytes(255, 0, 0));
    rt.Step(1);

    engine::sdl::Renderer& painter = window->Painter();
    std::vector<int> shown;
    for (int frame = 0; frame < 40; ++frame)
    {
        // Ten moves of 10 take the tile from y 10 to y 110, still on the board but into the
        // label's rectangle (y 100 to 140). The order of tile and label therefore matters to the
        // picture.
        if (frame >= 5 && frame < 15)
        {
            tiles[9]->GetObject().Rect()->anchoredPosition.y += 10; // the 11th item of the run
        }
        if (frame == 34)
        {
            tiles[2]->SetColor(Color::FromBytes(255, 255, 0));
        }
        rt.Step(1);
        window->Draw();
        // Read before the plain draw below, which runs with the layer off and has statistics of
        // its own.
        shown.push_back(painter.Stats().layerItems);
        const std::vector<Uint32> saved = WindowPixels(*window);
        painter.cullCovered = false;
        painter.cacheLayer = false;
        painter.writeOpaque = false;
        // This plain draw comes between any two frames of the layer, so the layer must also
        // survive draws that do not use it.
        window->Draw();
        const std::vector<Uint32> plain = WindowPixels(*window);
        painter.cullCovered = true;
        painter.cacheLayer = true;
        painter.writeOpaque = true;
        ASSERT_FALSE(saved.empty());
        ASSERT_TRUE(saved == plain) << "frame " << frame;
    }
    std::string all;
    for (int v : shown)
    {
        all += std::to_string(v) + " ";
    }
    // 0: drawn directly (a first sight, or read back this frame). The run: base, 12 tiles, label.
    const std::pair<int, int> expected[] = {{0, 0},   {3, 14},  {8, 10}, {14, 10},
                                            {20, 10}, {33, 14}, {34, 0}, {36, 14}};
    // The whole run is 1 + 12 + 1 = 14 items. While tile 9 moves, the base and tiles 0 to 8 stay
    // in the layer, which makes 10. Frame 20 still shows 10, five frames after the last move, and
    // frame 33 shows 14 again. The colour change at frame 34 gives 0, and by frame 36 the full 14
    // are back.
    for (const auto& [frame, items] : expected)
    {
        EXPECT_EQ(shown[static_cast<std::size_t>(frame)], items) << "frame " << frame << " of " << all;
    }
}

namespace
{

struct SliceCase
{
    const char* name;
    float referenceWidth; // the canvas's reference width; the window is 270 pixels wide
    Rect rect;            // in reference units
};

// GoogleTest finds this function through the argument's namespace and prints the name; without it
// a failure would show the bytes of the struct.
void PrintTo(const SliceCase& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds GetParam to a fixture that is already a GoogleTest test class.
// TestWithParam would bring in a second Test base.
class SlicedSeams : public WindowTest, public ::testing::WithParamInterface<SliceCase>
{
};

} // namespace

// A nine-sliced frame drawn at a fractional scale or position shows no line of the background
// between its slices: neighbouring slices meet on whole pixels.
TEST_P(SlicedSeams, NeighbouringSlicesMeetWithoutAGap)
{
    const SliceCase& c = GetParam();
    Open();
    engine::Object* canvas = MakeCanvas();
    // Pixels per reference unit: 270 / 300 = 0.9 for NinetyPercent. The reference height is the
    // window's height divided by the same number, so both axes scale alike.
    const float scale = static_cast<float>(kWidth) / c.referenceWidth;
    canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution(
        {c.referenceWidth, static_cast<float>(kHeight) / scale});
    AddImage(MakeAt("Back", canvas, {0, 0, c.referenceWidth, static_cast<float>(kHeight) / scale}),
             Color::Black());
    auto* framed = AddImage(MakeAt("Framed", canvas, c.rect));
    framed->SetSprite("frame");
    framed->SetType(engine::ImageType::Sliced);
    rt.Step(1);
    const Picture p = Shot();
    // Every pixel whose centre is a pixel inside the frame's edges is red or blue.
    const int x0 = static_cast<int>(std::ceil(c.rect.x * scale)) + 1;
    const int y0 = static_cast<int>(std::ceil(c.rect.y * scale)) + 1;
    // For NinetyPercent x runs from 11 * 0.9 = 9.9, rounded up to 10 and moved in to 11, to 184 *
    // 0.9 = 165.6, rounded down to 165 and moved in to 164. The loop leaves the end out. Partly
    // covered edge pixels are thus not taken for gaps.
    const int x1 = static_cast<int>(std::floor(c.rect.XMax() * scale)) - 1;
    const int y1 = static_cast<int>(std::floor(c.rect.YMax() * scale)) - 1;
    int gaps = 0;
    std::string first;
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            const Rgb at = p.At(x, y);
            // Red has r 255 and blue has b 255, so a pixel low in both is mostly the black
            // backdrop showing through.
            if (at.r < 128 && at.b < 128)
            {
                // The count goes on over the whole frame, but just the first position is kept for
                // the message.
                if (gaps++ == 0)
                {
                    first = "at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    EXPECT_EQ(gaps, 0) << "first " << first;
    // The border still reads as a border: red at the edge, blue in the middle.
    EXPECT_EQ(p.At(x0, (y0 + y1) / 2), kRed);
    EXPECT_EQ(p.At((x0 + x1) / 2, (y0 + y1) / 2), (Rgb{0, 0, 255}));
}

// The last argument turns each case's name into part of the test's name, so the names must differ
// from one another and hold no spaces. 405 reference units give a scale of 2/3 and 357 about
// 0.756.
INSTANTIATE_TEST_SUITE_P(
    Scales, SlicedSeams,
    ::testing::Values(SliceCase{"WholePixels", 270.0f, {10, 10, 200, 100}},
                      SliceCase{"FractionalPosition", 270.0f, {10.4f, 10.7f, 150.3f, 90.45f}},
                      SliceCase{"NinetyPercent", 300.0f, {11, 13, 173, 97}},
                      SliceCase{"TwoThirds", 405.0f, {17, 19, 301, 151}},
                      SliceCase{"ThreeQuartersAndAFraction", 357.0f, {20.5f, 30.25f, 201.3f, 120.7f}}),
    [](const ::testing::TestParamInfo<SliceCase>& info) { return std::string(info.param.name); });

namespace
{

struct Change
{
    // Not just a label for messages: a text that starts with "nothing" selects the check that no
    // pixel was redrawn. Keep that prefix for steps without a change, and away from the others.
    const char* what;
    std::function<void()> make;
    bool drawsAll; // the whole picture is drawn again
};

} // namespace

// On GL the picture is kept between frames and only the areas that changed are drawn again;
// after every kind of change the picture is the one of drawing every item afresh, and a frame
// without change draws nothing at all.
TEST_F(WindowTest, OnlyWhatChangedIsRedrawnAndThePictureIsTheWholeOne)
{
    engine::sdl::WindowOptions o = Options();
    o.software = false;
    Open(o);
    // Asking for a hardware renderer does not guarantee one, so the flags of the renderer that was
    // really created decide whether the test can run.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->Renderer(), &info);
    if ((info.flags & SDL_RENDERER_SOFTWARE) != 0)
    {
        GTEST_SKIP() << "no accelerated renderer here; the software one draws every frame whole";
    }
    engine::Object* canvas = MakeCanvas();
    AddImage(MakeAt("Back", canvas, {0, 0, 270, 480}), Color::FromBytes(20, 30, 60));
    engine::Object* red = MakeAt("Red", canvas, {20, 20, 60, 40});
    AddImage(red, Color::FromBytes(255, 0, 0));
    // Overlaps the red block in x 50 to 80 and y 30 to 60, so making it translucent or changing
    // the order alters pixels that both of them touch.
    engine::Object* green = MakeAt("Green", canvas, {50, 30, 60, 40});
    AddImage(green, Color::FromBytes(0, 255, 0));
    auto* framed = AddImage(MakeAt("Framed", canvas, {140.5f, 20.25f, 100.3f, 60.6f}));
    framed->SetSprite("frame");
    framed->SetType(engine::ImageType::Sliced);
    auto* label = MakeAt("Title", canvas, {20, 300, 230, 60})->AddComponent<engine::Label>();
    label->SetText("Hello");
    label->SetFontSize(30.0f);
    label->SetColor(Color::White());
    engine::Object* mask = MakeAt("Mask", canvas, {150, 150, 60, 60});
    AddImage(mask, Color::FromBytes(40, 40, 40));
    mask->AddComponent<engine::Mask>();
    // On screen it first spans 130 to 180 and is cut by the mask, which starts at 150. The later
    // move by 25 puts it at 155 to 205, wholly inside.
    engine::Object* inside = MakeAt("Inside", mask, {-20, -20, 50, 50});
    AddImage(inside, Color::FromBytes(255, 255, 0));
    engine::Object* turned =
        uitest::MakeRect("Turned", canvas, {{0, 0}, {0, 0}, {0.5f, 0.5f}, {60, 200}, {60, 12}});
    AddImage(turned, Color::FromBytes(0, 200, 255));
    // Filled in by the change "a block comes" and used by "a block goes"; both capture it by
    // reference.
    engine::Object* added = nullptr;

    engine::sdl::Renderer& painter = window->Painter();
    // The changes build on one another and must keep this order: red stays hidden from its step
    // until "a hidden block shows again", and the added block must exist before it is destroyed.
    // Sibling index 1 puts green just above the backdrop and so under red. The backdrop covers the
    // clear colour, yet changing that colour still counts as a whole redraw.
    const Change changes[] = {
        {"the first frame", [] {}, true},
        {"nothing", [] {}, false},
        {"a block moves", [&] { red->Rect()->anchoredPosition.x += 7.5f; }, false},
        {"a block turns translucent",
         [&] { green->GetComponent<engine::Image>()->SetColor(Color(0, 1, 0, 0.5f)); }, false},
        {"two overlapping blocks change order", [&] { green->SetSiblingIndex(1); }, false},
        {"a label's text", [&] { label->SetText("Hello <b>board</b>"); }, false},
        {"a masked child moves",
         [&] {
             inside->Rect()->anchoredPosition += engine::Vector2{25, 25};
         },
         false},
        {"a turned block turns",
         [&] {
             turned->SetLocalEulerAngles({0, 0, 30});
         },
         false},
        {"a block is hidden", [&] { red->SetActive(false); }, false},
        {"a block comes",
         [&]
         {
             added = MakeAt("Added", canvas, {100, 400, 50, 50});
             AddImage(added);
         },
         false},
        {"a block goes", [&] { engine::Object::Destroy(added); }, false},
        {"the clear colour", [&] { painter.background = Color::FromBytes(1, 2, 3); }, true},
        {"a hidden block shows again", [&] { red->SetActive(true); }, false},
        {"nothing again", [] {}, false},
    };
    const std::int64_t screen = static_cast<std::int64_t>(kWidth) * kHeight;
    for (const Change& change : changes)
    {
        change.make();
        rt.Step(1);
        window->Draw();
        // The count and the picture are taken before the full redraw below replaces both.
        const std::int64_t redrawn = painter.Stats().changedPixels;
        const std::vector<Uint32> kept = WindowPixels(*window);
        // The whole picture drawn afresh, item by item.
        painter.cullCovered = false;
        // Makes the next draw paint everything. It also leaves a complete picture behind, from
        // which the next change in the list is measured.
        painter.RedrawAll();
        window->Draw();
        const std::vector<Uint32> whole = WindowPixels(*window);
        painter.cullCovered = true;
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(kept == whole) << change.what;
        if (change.drawsAll)
        {
            EXPECT_EQ(redrawn, screen) << change.what;
        }
        else if (std::string_view(change.what).starts_with("nothing"))
        {
            EXPECT_EQ(redrawn, 0) << change.what;
        }
        else
        {
            EXPECT_GT(redrawn, 0) << change.what;
            // For 270 by 480 pixels the bound is 32400. The largest thing changed, the label, has
            // a rectangle of 230 * 60 = 13800, so redrawing much more than the changed area fails
            // here.
            EXPECT_LT(redrawn, screen / 4) << change.what;
        }
    }
}
