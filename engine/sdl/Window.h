#pragma once

#include "engine/Math.h"
#include "engine/sdl/InputMap.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Runtime;
struct DrawItem;
} // namespace engine

namespace engine::sdl
{

class MixerAudio;
class Renderer;
class SpriteCache;
class TextEngine;

struct WindowOptions
{
    int width = 540;
    int height = 960;
    std::string title = "Landvell";
    bool simulated = false; // fixed step 1/targetFrameRate per frame (deterministic)
    bool software = false;  // force SDL's software renderer (byte-identical pictures)
    bool hidden = false;    // SDL_WINDOW_HIDDEN (tests)
    std::string screenshotFile;
    std::int64_t screenshotFrame = -1; // write that frame and stop
};

// The game's window: draws every canvas, feeds mouse, touch and keys to the runtime's input,
// measures text with the real font, plays sound through the mixer and paces frames so that an
// idle window sleeps. One window at a time.
class Window
{
  public:
    // A resting loop with nothing due sleeps until input or its next due moment, but never
    // longer than this: work that announces no moment (a socket read on another thread, a tick
    // that sums time without vetoing jumps) is seen at least this often.
    static constexpr double kLongestRest = 0.5;

    // Null, with a one-line reason, when there is no display or SDL cannot start.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Runs frames until the app asks to quit or the window is closed. 0 on a normal end; with a
    // screenshot asked, 0 once it is written, 1 when it could not be.
    int Run(Runtime& runtime);

    // Hands waiting SDL events to the runtime's input queue; false once the window was closed.
    bool PumpEvents(Runtime& runtime);
    // Builds the draw list and renders it, whether or not anything changed (no present).
    void Draw();
    // Shows what was last drawn; the frame loop then redraws only once something changed.
    void Present();
    // The pixels of what was last drawn, as PNG.
    bool SaveScreenshot(const std::filesystem::path& file);

    // The code point is measured and drawn as the sprite (a currency sign, say); an empty name
    // clears it.
    void SetGlyphSprite(char32_t codePoint, std::string sprite);
    void ClearGlyphSprites();

    SDL_Window* Handle() { return mWindow; }
    SDL_Renderer* Renderer() { return mRenderer; }
    // Output size in pixels (what the screen reports to the game).
    int PixelWidth() const { return mOutputWidth; }
    int PixelHeight() const { return mOutputHeight; }
    // Screen pixels (y up) to window coordinates, for pushing SDL mouse events.
    Vector2 ToWindowPoint(Vector2 screenPixelsYUp) const { return mInput.ToWindow(screenPixelsYUp); }
    // How many frames were drawn and how many were skipped because nothing changed.
    std::int64_t FramesDrawn() const { return mFramesDrawn; }
    std::int64_t FramesSkipped() const { return mFramesSkipped; }
    // How many draw lists the loop built to find out whether anything changed.
    std::int64_t ListsBuilt() const { return mListsBuilt; }
    bool AudioOpen() const { return mAudioOpen; }
    // The sound backend while it is the one in use, else null.
    MixerAudio* Mixer();

    SpriteCache& Sprites() { return *mSprites; }
    sdl::Renderer& Painter() { return *mPainter; }
    TextEngine& Text() { return *mText; }

  private:
    explicit Window(const WindowOptions& options);
    void HandleEvent(const SDL_Event& event, Runtime& runtime);
    void UpdateScreen();
    // Signed: the painter's Sign was just given this list.
    void DrawItems(const std::vector<DrawItem>& items, bool isSigned);
    void WaitUntil(std::uint64_t deadlineTicks, Runtime& runtime);
    // Seconds from the frame just run to the runtime's next timed event (a delayed call or a
    // task's timed wait), bounded by kLongestRest; the resting period when something runs that
    // has no due moment (a tween, a playing clip, a task waiting on a condition, a veto).
    double RestSeconds(Runtime& runtime) const;

    WindowOptions mOptions;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    bool mSdlStarted = false;
    bool mTtfStarted = false;
    bool mImgStarted = false;
    bool mTextInput = false;
    bool mAudioOpen = false;
    MixerAudio* mMixer = nullptr; // ours while Audio still holds it
    std::unique_ptr<SpriteCache> mSprites;
    std::unique_ptr<TextEngine> mText;
    std::unique_ptr<sdl::Renderer> mPainter;
    InputMap mInput;
    std::vector<InputEvent> mPending;
    int mOutputWidth = 0;
    int mOutputHeight = 0;
    bool mQuit = false;
    bool mDirty = true;
    bool mMinimised = false;
    std::uint64_t mLastSignature = 0;
    std::uint64_t mLastChanges = 0;
    std::uint64_t mLastTextVersion = 0;
    // What Draw drew, for Present to take as the picture shown, so that the loop does not draw
    // the same picture again.
    struct Drawn
    {
        bool valid = false;
        std::uint64_t signature = 0;
        std::uint64_t changes = 0;
        std::uint64_t textVersion = 0;
    };
    Drawn mDrawn;
    std::int64_t mListsBuilt = 0;
    std::int64_t mFramesDrawn = 0;
    std::int64_t mFramesSkipped = 0;
    // Frames in a row that changed nothing on the screen and saw no event; after a second of
    // them the loop rests at a lower rate until something happens.
    static constexpr int kRestAfterFrames = 30;
    static constexpr int kRestingFrameRate = 10;
    // A longer frame is a stall (a debugger, a dragged window) and is cut to this.
    static constexpr double kLongestStall = 0.25;
    int mQuietFrames = 0;
    bool mEventSeen = false;
};

} // namespace engine::sdl
