#include "engine/sdl/Window.h"

#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/DrawChanges.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SpriteCache.h"
#include "engine/sdl/TextEngine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextMeasure.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <string_view>

namespace engine::sdl
{

namespace
{

using Clock = std::chrono::steady_clock;

constexpr const char* kNoDisplayHint = ". Set DISPLAY to a running X server (or run under xvfb-run); "
                                       "landvell-sim plays matches without a window.";

std::string Failure(const std::string& what)
{
    return "cannot open a window: " + what;
}

// A software GL driver takes a screen-sized buffer from the heap for every present and frees it
// again; by default the allocator hands those pages back to the system each time, and the next
// frame faults them in afresh. A window keeps such buffers for reuse instead: blocks up to the
// mmap bound come from the heap, and up to the trim bound of free heap stays mapped.
void KeepFrameBuffersMapped()
{
    constexpr int kMmapBound = 16 << 20;
    constexpr int kTrimBound = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, kMmapBound);
    mallopt(M_TRIM_THRESHOLD, kTrimBound);
}

// The asked size, shrunk to fit the display's usable area with its aspect kept.
void FitToDisplay(int& width, int& height)
{
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
    {
        return;
    }
    const double scale =
        std::min({1.0, static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height});
    if (scale < 1.0)
    {
        width = std::max(1, static_cast<int>(std::floor(width * scale)));
        height = std::max(1, static_cast<int>(std::floor(height * scale)));
    }
}

} // namespace

Window::Window(const WindowOptions& options) : mOptions(options) {}

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error)
{
    std::unique_ptr<Window> w(new Window(options));
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        error = Failure(SDL_GetError()) + kNoDisplayHint;
        return nullptr;
    }
    w->mSdlStarted = true;
    // Without a display SDL falls back to a driver that shows nothing; a window nobody can see
    // is no window. Asked for by name (SDL_VIDEODRIVER), such a driver is fine.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && (asked == nullptr || asked[0] == '\0') &&
        (std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy"))
    {
        error = Failure(std::string("no display was found (only SDL's ") + driver + " driver started)") +
                kNoDisplayHint;
        return nullptr;
    }

    int width = std::max(1, options.width);
    int height = std::max(1, options.height);
    FitToDisplay(width, height);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    w->mWindow = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, flags);
    if (w->mWindow == nullptr)
    {
        error = Failure(SDL_GetError()) + kNoDisplayHint;
        return nullptr;
    }

    KeepFrameBuffersMapped();
    // A screenshot is compared byte for byte, so it is drawn by the software renderer.
    const bool software = options.software || !options.screenshotFile.empty();
    if (!software)
    {
        w->mRenderer = SDL_CreateRenderer(w->mWindow, -1, SDL_RENDERER_ACCELERATED);
    }
    if (w->mRenderer == nullptr)
    {
        w->mRenderer = SDL_CreateRenderer(w->mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
    if (w->mRenderer == nullptr)
    {
        error = Failure(std::string("no renderer: ") + SDL_GetError());
        return nullptr;
    }

    if (TTF_Init() != 0)
    {
        error = Failure(std::string("the font library did not start: ") + TTF_GetError());
        return nullptr;
    }
    w->mTtfStarted = true;
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
    {
        error = Failure(std::string("the image library did not start: ") + IMG_GetError());
        return nullptr;
    }
    w->mImgStarted = true;

    w->mSprites = std::make_unique<SpriteCache>(w->mRenderer);
    std::string fontError;
    w->mText = TextEngine::Open(w->mRenderer, *w->mSprites, fontError);
    if (!w->mText)
    {
        error = Failure(fontError);
        return nullptr;
    }
    w->mPainter = std::make_unique<sdl::Renderer>(w->mRenderer, *w->mSprites, *w->mText);

    // Sound is a nicety: without a device the game runs silent on the null backend.
    std::string audioError;
    if (auto audio = MixerAudio::Open(audioError))
    {
        w->mMixer = audio.get();
        w->mAudioOpen = true;
        Audio::UseBackend(std::move(audio));
    }
    else
    {
        Log::Info("No sound: " + audioError);
    }

    w->mText->InstallMeasureHooks();
    SpriteCache* sprites = w->mSprites.get();
    Image::SetSpriteSizeHook(
        [sprites](const std::string& name, Vector2& size)
        {
            const SpriteInfo* info = sprites->Info(name);
            if (info == nullptr)
            {
                return false;
            }
            size = info->size;
            return true;
        });
    App::SetClipboardBackend(
        []
        {
            char* text = SDL_GetClipboardText();
            std::string out = text != nullptr ? text : "";
            SDL_free(text);
            return out;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    SDL_StartTextInput();
    w->mTextInput = true;
    w->UpdateScreen();
    return w;
}

Window::~Window()
{
    if (mText)
    {
        TextMeasure::SetHooks({}, {});
        Image::SetSpriteSizeHook({});
        App::SetClipboardBackend({}, {});
    }
    if (Mixer() != nullptr)
    {
        Audio::UseBackend(nullptr);
    }
    if (mTextInput)
    {
        SDL_StopTextInput();
    }
    // Textures belong to the renderer: they go first.
    mPainter.reset();
    mText.reset();
    mSprites.reset();
    if (mRenderer != nullptr)
    {
        SDL_DestroyRenderer(mRenderer);
    }
    if (mWindow != nullptr)
    {
        SDL_DestroyWindow(mWindow);
    }
    if (mImgStarted)
    {
        IMG_Quit();
    }
    if (mTtfStarted)
    {
        TTF_Quit();
    }
    if (mSdlStarted)
    {
        SDL_Quit();
    }
}

MixerAudio* Window::Mixer()
{
    return mMixer != nullptr && &Audio::Backend() == mMixer ? mMixer : nullptr;
}

void Window::UpdateScreen()
{
    int outW = 0;
    int outH = 0;
    if (SDL_GetRendererOutputSize(mRenderer, &outW, &outH) != 0 || outW <= 0 || outH <= 0)
    {
        SDL_GetWindowSize(mWindow, &outW, &outH);
    }
    int winW = 0;
    int winH = 0;
    SDL_GetWindowSize(mWindow, &winW, &winH);
    mInput.SetSizes(winW, winH, outW, outH);
    mOutputWidth = outW;
    mOutputHeight = outH;
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(mWindow)), &dpi, nullptr, nullptr) != 0 ||
        !(dpi > 0.0f))
    {
        dpi = 96.0f;
    }
    ScreenInfo screen;
    screen.width = outW;
    screen.height = outH;
    screen.dpi = dpi;
    screen.safeArea = {0.0f, 0.0f, static_cast<float>(outW), static_cast<float>(outH)};
    App::SetScreen(screen);
    mDirty = true;
}

void Window::HandleEvent(const SDL_Event& event, Runtime& runtime)
{
    mEventSeen = true;
    switch (event.type)
    {
    case SDL_QUIT:
        if (!mQuit)
        {
            mQuit = true;
            App::NotifyQuit();
        }
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            mDirty = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!mMinimised)
            {
                mMinimised = true;
                App::NotifyPause(true);
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (mMinimised)
            {
                mMinimised = false;
                App::NotifyPause(false);
            }
            mDirty = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            App::NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            App::NotifyFocus(false);
            break;
        default:
            break;
        }
        return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer lost its textures; everything is made again on the next draw.
        mSprites->ClearTextures();
        mText->ClearTextures();
        mPainter->DropLayer();
        mDirty = true;
        return;
    default:
        break;
    }
    mPending.clear();
    if (mInput.Translate(event, mPending))
    {
        for (InputEvent& e : mPending)
        {
            runtime.Input().Queue(std::move(e));
        }
    }
}

bool Window::PumpEvents(Runtime& runtime)
{
    // Input only reaches widgets once the event system exists.
    EventSystem::Current();
    SDL_Event event;
    while (SDL_PollEvent(&event) == 1)
    {
        HandleEvent(event, runtime);
    }
    return !mQuit;
}

void Window::DrawItems(const std::vector<DrawItem>& items, bool isSigned)
{
    mPainter->Draw(items, mOutputWidth, mOutputHeight, isSigned);
    ++mFramesDrawn;
}

void Window::Draw()
{
    const std::vector<DrawItem> items = DrawList::Build();
    mDrawn = {true, mPainter->Sign(items), DrawChanges::Count(), TextMeasure::Version()};
    DrawItems(items, true);
}

void Window::Present()
{
    SDL_RenderPresent(mRenderer);
    if (mDrawn.valid)
    {
        mLastSignature = mDrawn.signature;
        mLastChanges = mDrawn.changes;
        mLastTextVersion = mDrawn.textVersion;
        mDirty = false;
        mDrawn.valid = false;
    }
}

bool Window::SaveScreenshot(const std::filesystem::path& file)
{
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, mOutputWidth, mOutputHeight, 32, SDL_PIXELFORMAT_RGB888));
    if (!surface)
    {
        Log::Error("Cannot take a screenshot: " + std::string(SDL_GetError()));
        return false;
    }
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) !=
        0)
    {
        Log::Error("Cannot read the window's pixels: " + std::string(SDL_GetError()));
        return false;
    }
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0)
    {
        Log::Error("Cannot write the screenshot " + file.string() + ": " + IMG_GetError());
        return false;
    }
    return true;
}

void Window::SetGlyphSprite(char32_t codePoint, std::string sprite)
{
    mText->SetGlyphSprite(codePoint, std::move(sprite));
    mText->InstallMeasureHooks();
    mPainter->DropLayer();
    mDirty = true;
}

void Window::ClearGlyphSprites()
{
    mText->ClearGlyphSprites();
    mText->InstallMeasureHooks();
    mPainter->DropLayer();
    mDirty = true;
}

void Window::WaitUntil(std::uint64_t deadlineMicros, Runtime& runtime)
{
    // Sleeps in the event wait, so an idle window costs next to nothing, and still takes every
    // event that comes in meanwhile.
    while (!mQuit)
    {
        const auto now = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
        if (now >= deadlineMicros)
        {
            return;
        }
        // Whole milliseconds, rounded down: SDL tends to wake a little late, never early.
        const int ms = static_cast<int>((deadlineMicros - now) / 1000);
        if (ms <= 0)
        {
            return;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, ms) != 1)
        {
            return;
        }
        HandleEvent(event, runtime);
        // A resting loop answers at once: the next frame runs now, and the event puts it back
        // at the full rate.
        if (mQuietFrames >= kRestAfterFrames)
        {
            return;
        }
    }
}

double Window::RestSeconds(Runtime& runtime) const
{
    const double resting = 1.0 / std::min(std::max(1, runtime.TargetFrameRate()), kRestingFrameRate);
    // What moves without a due moment is looked at every resting step, as before.
    if (runtime.Input().HasQueued() || runtime.Scenes().HasPending() || runtime.Tweens().Busy() ||
        runtime.PlayingClipCount() > 0)
    {
        return resting;
    }
    std::int64_t due = INT64_MAX;
    if (!runtime.Tasks().OnlyTimedWaits(due))
    {
        return resting;
    }
    if (std::int64_t call = 0; runtime.Invokes().Earliest(call))
    {
        due = std::min(due, call);
    }
    for (const auto& busy : runtime.IdleVetoes())
    {
        if (busy())
        {
            return resting;
        }
    }
    double rest = kLongestRest;
    // Waits and calls run on scaled time; a stopped clock brings none of them closer.
    const double scale = std::max(0.0, static_cast<double>(Time::timeScale));
    if (due != INT64_MAX && scale > 0.0)
    {
        rest = std::min(rest, static_cast<double>(due - runtime.NowMicros()) / 1e6 / scale);
    }
    return std::max(resting, rest);
}

int Window::Run(Runtime& runtime)
{
    mQuietFrames = 0;
    EventSystem::Current();
    const bool screenshot = !mOptions.screenshotFile.empty() && mOptions.screenshotFrame >= 0;
    auto micros = []
    {
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count());
    };
    std::uint64_t last = micros();
    std::uint64_t deadline = last;
    // The longest frame the clock takes as it came: a planned rest is not a stall.
    double longestFrame = kLongestStall;
    bool first = true;
    while (true)
    {
        if (App::QuitRequested())
        {
            if (!mQuit)
            {
                mQuit = true;
                App::NotifyQuit();
            }
            break;
        }
        const std::uint64_t start = micros();
        if (!PumpEvents(runtime))
        {
            break;
        }
        const int fps = std::max(1, runtime.TargetFrameRate());
        const double step = 1.0 / fps;
        double length = step;
        if (!mOptions.simulated && !first)
        {
            // A stall (a debugger, a dragged window) must not become one giant frame.
            length = std::clamp(static_cast<double>(start - last) / 1e6, 0.0, longestFrame);
        }
        first = false;
        last = start;
        runtime.RunFrame(length);
        Audio::Backend().Update(length);

        if (screenshot)
        {
            if (runtime.Frame() >= mOptions.screenshotFrame)
            {
                DrawItems(DrawList::Build(), false);
                if (!SaveScreenshot(mOptions.screenshotFile))
                {
                    return 1;
                }
                Log::Info("Wrote the screenshot of frame " + std::to_string(runtime.Frame()) + " to " +
                          mOptions.screenshotFile);
                return 0;
            }
            continue; // as fast as the machine goes: no pacing, nothing shown
        }
        // Nothing that draws was touched: the picture stands, and no list is built to learn it.
        bool changed = mDirty || DrawChanges::Count() != mLastChanges ||
                       TextMeasure::Version() != mLastTextVersion || LayoutRebuilder::HasDirty();
        if (changed && !mMinimised)
        {
            const std::vector<DrawItem> items = DrawList::Build();
            ++mListsBuilt;
            // Laying out while building counts too; it belongs to this picture.
            mLastChanges = DrawChanges::Count();
            mLastTextVersion = TextMeasure::Version();
            const std::uint64_t signature = mPainter->Sign(items);
            changed = mDirty || signature != mLastSignature;
            if (changed)
            {
                DrawItems(items, true);
                mDrawn.valid = false; // the loop keeps its own account below
                Present();
                mLastSignature = signature;
                mDirty = false;
            }
        }
        if (!changed || mMinimised)
        {
            ++mFramesSkipped;
        }
        mQuietFrames = changed || mEventSeen ? 0 : mQuietFrames + 1;
        mEventSeen = false;
        // Deadlines follow a fixed schedule, so that a late wake-up shortens the next wait and
        // the rate holds; after a long stall the schedule starts again from now. A window that
        // has shown the same picture for a second steps at the resting rate (real clock only:
        // the simulated clock's frames stay one step each).
        const bool resting = !mOptions.simulated && mQuietFrames >= kRestAfterFrames;
        if (resting)
        {
            if (MixerAudio* mixer = Mixer())
            {
                mixer->SleepIfQuiet();
            }
        }
        const auto period =
            static_cast<std::uint64_t>(1e6 / (resting ? std::min(fps, kRestingFrameRate) : fps));
        const double rest = resting ? RestSeconds(runtime) : 0.0;
        longestFrame = kLongestStall;
        if (rest * 1e6 > static_cast<double>(period))
        {
            // Nothing is due before then: sleep through to the moment (a millisecond past it,
            // as the wait rounds down), and the next frame spans the whole rest.
            deadline = start + static_cast<std::uint64_t>(std::ceil(rest * 1e6)) + 1000;
            longestFrame = kLongestStall + rest;
        }
        else
        {
            deadline += period;
        }
        if (const std::uint64_t now = micros(); deadline + period < now)
        {
            deadline = now;
        }
        WaitUntil(deadline, runtime);
    }
    if (screenshot)
    {
        Log::Error("The window closed before frame " + std::to_string(mOptions.screenshotFrame) +
                   "; no screenshot was written");
        return 1;
    }
    return 0;
}

} // namespace engine::sdl
