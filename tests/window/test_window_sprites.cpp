// Sprite files: what their headers say, the size buckets, and a cache that stays in its budget.
#include "window/WindowFixture.h"

#include "engine/sdl/LruCache.h"
#include "engine/sdl/SpriteCache.h"

using namespace windowtest;
using engine::sdl::SpriteCache;
using engine::sdl::SpriteInfo;

TEST(SpriteCacheTest, BucketsRoundUpWithinLimits)
{
    struct Case
    {
        float pixels;
        int bucket;
    };
    const Case cases[] = {{0.0f, 16},  {-5.0f, 16},   {1.0f, 16},      {16.0f, 16},
                          {16.5f, 32}, {100.0f, 112}, {2048.0f, 2048}, {5000.0f, 2048}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(SpriteCache::Bucket(c.pixels), c.bucket) << c.pixels;
    }
}

TEST(SpriteCacheTest, SvgHeaderGivesSizeAndBorder)
{
    struct Case
    {
        const char* text;
        bool ok;
        engine::Vector2 size;
        bool border;
        float left; // the border's left edge in native units
    };
    const Case cases[] = {
        {"<svg width=\"24\" height=\"12\">", true, {24, 12}, false, 0},
        {"<svg width=\"24px\" height=\"12px\" viewBox=\"0 0 48 24\">", true, {24, 12}, false, 0},
        {"<?xml version=\"1.0\"?><svg viewBox=\"0 0 20 10\">", true, {20, 10}, false, 0},
        {"<svg width=\"100%\" height=\"100%\" viewBox=\"0,0,30,15\">", true, {30, 15}, false, 0},
        {"<svg width=\"40\" viewBox=\"0 0 20 10\">", true, {40, 20}, false, 0},
        // The border is in view box units: at twice the size it is twice as wide.
        {"<svg width=\"64\" height=\"64\" viewBox=\"0 0 32 32\" data-border=\"8 4 8 4\">",
         true,
         {64, 64},
         true,
         16},
        {"<svg viewBox=\"0 0 32 32\" data-border=\"8 8\">", true, {32, 32}, false, 0},
        {"<svgx width=\"5\" height=\"5\"><svg width=\"7\" height=\"7\">", true, {7, 7}, false, 0},
        {"<svg>", false, {}, false, 0},
        {"<svg width=\"0\" height=\"10\">", false, {}, false, 0},
        {"<html><body/></html>", false, {}, false, 0},
        {"<svg width=\"10\" height=\"10\"", false, {}, false, 0},
    };
    for (const Case& c : cases)
    {
        SpriteInfo info;
        ASSERT_EQ(SpriteCache::ParseSvgHeader(c.text, info), c.ok) << c.text;
        if (!c.ok)
        {
            continue;
        }
        EXPECT_EQ(info.size, c.size) << c.text;
        EXPECT_EQ(info.hasBorder, c.border) << c.text;
        if (c.border)
        {
            EXPECT_FLOAT_EQ(info.border[0], c.left) << c.text;
        }
    }
}

TEST(SpriteCacheTest, LruDropsTheOldestPastItsBudget)
{
    engine::sdl::LruCache<int> cache(100);
    cache.Insert("a", 1, 40);
    cache.Insert("b", 2, 40);
    ASSERT_NE(cache.Find("a"), nullptr); // a is now the most recent
    cache.Insert("c", 3, 40);
    EXPECT_EQ(cache.Find("b"), nullptr);
    EXPECT_NE(cache.Find("a"), nullptr);
    EXPECT_NE(cache.Find("c"), nullptr);
    EXPECT_EQ(cache.Bytes(), 80u);
    // One value over the whole budget still stays, alone.
    cache.Insert("huge", 4, 500);
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_NE(cache.Find("huge"), nullptr);
    cache.Insert("huge", 5, 10);
    EXPECT_EQ(*cache.Find("huge"), 5);
    EXPECT_EQ(cache.Bytes(), 10u);
}

// Drawing at ever new sizes (a long resize) shares buckets and never passes the budget.
TEST_F(WindowTest, SpriteTexturesStayWithinTheBudget)
{
    Open();
    constexpr std::size_t kBudget = 4u * 1024u * 1024u; // one 1024-pixel square
    SpriteCache cache(window->Renderer(), kBudget);
    const auto* a = cache.Texture("square", {100, 100});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->width, 112);
    EXPECT_EQ(cache.Texture("square", {105, 90}), a);
    for (int px = 16; px <= 1024; px += 7)
    {
        ASSERT_NE(cache.Texture("square", {static_cast<float>(px), static_cast<float>(px)}), nullptr);
        EXPECT_LE(cache.TextureBytes(), kBudget);
    }
    EXPECT_EQ(cache.Texture("no-such-sprite", {10, 10}), nullptr);
    EXPECT_EQ(cache.Info("no-such-sprite"), nullptr);
}

// A PNG sprite is read once and drawn with its pixels.
TEST_F(WindowTest, PngSpritesAreDrawn)
{
    Open();
    engine::sdl::SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(png.get(), nullptr, SDL_MapRGBA(png->format, 0, 200, 100, 255));
    ASSERT_EQ(IMG_SavePNG(png.get(), (Dir() / "resources" / "sprites" / "tile.png").c_str()), 0);
    engine::Vector2 size;
    ASSERT_TRUE(engine::Image::SpriteSize("tile", size));
    EXPECT_EQ(size, (engine::Vector2{8, 4}));

    engine::Object* canvas = uitest::MakeCanvas();
    uitest::AddImage(uitest::MakeAt("Back", canvas, {0, 0, 270, 480}), engine::Color::Black());
    auto* img = uitest::AddImage(uitest::MakeAt("Tile", canvas, {20, 20, 80, 80}));
    img->SetSprite("tile");
    img->SetPreserveAspect(true);
    rt.Step(1);
    const Picture p = Shot();
    // Kept at 2:1, the tile fills the middle band of its square.
    EXPECT_TRUE(Near(p.At(60, 60), {0, 200, 100}));
    EXPECT_TRUE(Near(p.At(60, 25), {0, 0, 0}));
    EXPECT_TRUE(Near(p.At(60, 95), {0, 0, 0}));
}
