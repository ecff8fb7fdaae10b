#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

// One named run of frames inside a clip.
struct ClipSequence
{
    std::string name;
    int frameCount = 1;
    float framesPerSecond = 30.0f;

    static ClipSequence Frames(std::string name, int frameCount, float framesPerSecond = 30.0f);
    // A sequence given by its length: the frame count is the length in whole frames (at least 1).
    static ClipSequence Seconds(std::string name, float seconds, float framesPerSecond = 30.0f);
    // Seconds from the first frame's start to the last frame's end.
    double Length() const;
};

// A baked animation (vector animation or sprite strip): named sequences. Shared between players.
struct Clip
{
    std::string name;
    std::vector<ClipSequence> sequences;

    const ClipSequence* Find(std::string_view sequenceName) const;
};

enum class ClipLoop
{
    Once, // plays to the end frame, stops there and raises the stop notice
    Loop, // starts over from the first frame; never stops by itself
};

// Plays named sequences of a clip on its own clock (scaled frame time, in its tick). Headless it
// only keeps time; the window draws Sequence(), Frame() or Progress() as a sprite strip or a
// procedural animation.
//
// The stop notice fires only when a once-played sequence reaches its end by playing: the notice
// means "it played out", and handlers chain the next effect on it (a follow-up loop, the next
// queued notification). Stop() and JumpToEnd() are the caller's own acts and stay silent, so a
// hand stop never starts what a handler would chain.
//
// A play asked for in a frame starts advancing in the next frame, as delayed calls and tweens do:
// a 10-frame sequence at the runtime's 30 frames per second, played at frame N, stops at N + 10.
class ClipPlayer : public Cloneable<ClipPlayer>
{
  public:
    using StopListener = std::function<void(ClipPlayer&)>;

    ClipPlayer() = default;
    // A copy takes the clip and the playing state; stop listeners belong to the original's users.
    ClipPlayer(const ClipPlayer& other);

    void SetClip(std::shared_ptr<const Clip> clip);
    const std::shared_ptr<const Clip>& GetClip() const { return mClip; }
    // Adds a sequence to a clip of this player's own (a shared clip is copied first).
    void AddSequence(ClipSequence sequence);

    // Selects a sequence and rewinds it, keeping the playing flag and loop mode. An unknown name
    // is warned about and selected as an empty sequence, so that a once play of it still stops.
    bool SetSequence(std::string_view name);
    // Plays a sequence; rewind false resumes the current sequence where it stands, unless it has
    // played out. Returns false (after the fallback above) when the clip has no such sequence.
    bool Play(std::string_view name, ClipLoop loop = ClipLoop::Once, bool rewind = true);
    // Plays the selected sequence.
    void Play(ClipLoop loop = ClipLoop::Once, bool rewind = true);
    // Halts at the current frame, silently.
    void Stop();
    // Moves to a frame (clamped to the sequence) and keeps the playing flag.
    void GoToFrame(int frame);
    // Shows the end frame and halts, silently.
    void JumpToEnd();

    const std::string& Sequence() const { return mSequence.name; }
    ClipLoop LoopMode() const { return mLoop; }
    bool IsPlaying() const { return mPlaying; }
    // Playing a sequence once: it will stop by itself and raise the stop notice.
    bool PlaysOnce() const { return mPlaying && mLoop == ClipLoop::Once; }
    // Fixed frames of the given scaled length until a once play reaches its end, counted as the
    // tick adds frame times; at least 1.
    std::int64_t StepsToEnd(double scaledStep) const;
    int FrameCount() const { return mSequence.frameCount; }
    int EndFrame() const { return mSequence.frameCount > 0 ? mSequence.frameCount - 1 : 0; }
    // The frame shown, 0 to EndFrame().
    int Frame() const;
    // Seconds into the sequence, 0 to Length().
    double Time() const { return mTime; }
    double Length() const { return mSequence.Length(); }
    // Normalised position, 0 to 1 (1 for an empty sequence).
    float Progress() const;

    // Handlers run in the order added; one may play again, add or remove handlers.
    int AddStopListener(StopListener listener);
    bool RemoveStopListener(int id);
    void ClearStopListeners() { mListeners.clear(); }
    std::size_t StopListenerCount() const { return mListeners.size(); }

  protected:
    void Tick() override;
    void OnEnabled() override;

  private:
    friend class Runtime;

    void Select(std::string_view name);
    // Tells the runtime that this one plays out, so idle jumps stop at its end.
    void ListPlaying();
    void NotifyStop();

    std::shared_ptr<const Clip> mClip;
    ClipSequence mSequence{"", 0, 30.0f};
    ClipLoop mLoop = ClipLoop::Once;
    bool mPlaying = false;
    double mTime = 0.0;
    std::int64_t mPlayFrame = -1;
    std::vector<std::pair<int, StopListener>> mListeners;
    int mNextListenerId = 1;
    bool mListedPlaying = false; // in the runtime's list of clips playing out
};

} // namespace engine
