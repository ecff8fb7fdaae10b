#include "engine/ClipPlayer.h"

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{
// Frame times arrive as floats; an end within this much of a frame's end is reached in that frame.
constexpr double kEpsilon = 1e-5;

std::int64_t CurrentFrame()
{
    return Runtime::Exists() ? Runtime::Current().Frame() : 0;
}

float SaneRate(float fps)
{
    return std::isfinite(fps) && fps > 0.0f ? fps : 30.0f;
}
} // namespace

// ---- ClipSequence, Clip ----

ClipSequence ClipSequence::Frames(std::string name, int frameCount, float framesPerSecond)
{
    return {std::move(name), std::max(0, frameCount), SaneRate(framesPerSecond)};
}

ClipSequence ClipSequence::Seconds(std::string name, float seconds, float framesPerSecond)
{
    const float fps = SaneRate(framesPerSecond);
    const double frames = std::isfinite(seconds) ? std::llround(static_cast<double>(seconds) * fps) : 1.0;
    return {std::move(name), static_cast<int>(std::clamp(frames, 1.0, 1e9)), fps};
}

double ClipSequence::Length() const
{
    return frameCount > 0 ? static_cast<double>(frameCount) / static_cast<double>(SaneRate(framesPerSecond))
                          : 0.0;
}

const ClipSequence* Clip::Find(std::string_view sequenceName) const
{
    auto it = std::find_if(sequences.begin(), sequences.end(),
                           [&](const ClipSequence& s) { return s.name == sequenceName; });
    return it == sequences.end() ? nullptr : &*it;
}

// ---- ClipPlayer ----

ClipPlayer::ClipPlayer(const ClipPlayer& other)
    : Cloneable<ClipPlayer>(other), mClip(other.mClip), mSequence(other.mSequence), mLoop(other.mLoop),
      mPlaying(other.mPlaying), mTime(other.mTime), mPlayFrame(other.mPlayFrame)
{
}

void ClipPlayer::SetClip(std::shared_ptr<const Clip> clip)
{
    mClip = std::move(clip);
    // The selected name carries over when the new clip has it; its frames come from the new clip.
    if (!mSequence.name.empty())
    {
        Select(mSequence.name);
        mTime = std::min(mTime, Length());
    }
}

void ClipPlayer::AddSequence(ClipSequence sequence)
{
    auto own = mClip ? std::make_shared<Clip>(*mClip) : std::make_shared<Clip>();
    own->sequences.push_back(std::move(sequence));
    mClip = std::move(own);
}

void ClipPlayer::Select(std::string_view name)
{
    const ClipSequence* found = mClip ? mClip->Find(name) : nullptr;
    if (found != nullptr)
    {
        mSequence = *found;
    }
    else
    {
        mSequence = ClipSequence{std::string(name), 0, 30.0f};
    }
    mSequence.framesPerSecond = SaneRate(mSequence.framesPerSecond);
}

bool ClipPlayer::SetSequence(std::string_view name)
{
    Select(name);
    mTime = 0.0;
    mPlayFrame = CurrentFrame();
    const bool known = mClip && mClip->Find(name) != nullptr;
    if (!known)
    {
        Log::Warning("Clip player on '" + GetObject().Name() + "' has no sequence '" + std::string(name) +
                     "'");
    }
    return known;
}

bool ClipPlayer::Play(std::string_view name, ClipLoop loop, bool rewind)
{
    const bool known = mClip && mClip->Find(name) != nullptr;
    if (name != mSequence.name || !known)
    {
        // Another sequence always starts from its first frame.
        if (!SetSequence(name))
        {
            Play(loop, true);
            return false;
        }
        rewind = true;
    }
    Play(loop, rewind);
    return true;
}

void ClipPlayer::Play(ClipLoop loop, bool rewind)
{
    if (mSequence.name.empty())
    {
        // Played out at the next tick like any empty sequence, so a waiting handler still runs.
        Log::Warning("Clip player on '" + GetObject().Name() + "' was played with no sequence selected");
    }
    const bool playedOut = mTime >= Length() - kEpsilon;
    if (rewind || playedOut)
    {
        mTime = 0.0;
    }
    mLoop = loop;
    if (!mPlaying || rewind || playedOut)
    {
        mPlayFrame = CurrentFrame();
    }
    mPlaying = true;
    WakeTick();
    ListPlaying();
}

void ClipPlayer::OnEnabled()
{
    // A copy of a playing clip, or one enabled again while playing, keeps time from now on.
    ListPlaying();
}

void ClipPlayer::ListPlaying()
{
    if (mListedPlaying || !PlaysOnce() || !Runtime::Exists())
    {
        return;
    }
    mListedPlaying = true;
    Runtime::Current().ListPlayingClip(*this);
}

std::int64_t ClipPlayer::StepsToEnd(double scaledStep) const
{
    if (!PlaysOnce())
    {
        return INT64_MAX;
    }
    const double step = static_cast<double>(static_cast<float>(scaledStep));
    if (!(step > 0.0))
    {
        return 1; // a paused clock: nothing to jump to
    }
    const double length = Length();
    // Whether one frame of k steps reaches the end, with the frame time as the tick sees it.
    auto reaches = [&](std::int64_t k)
    {
        return mTime + static_cast<double>(static_cast<float>(static_cast<double>(k) * step)) >=
               length - kEpsilon;
    };
    const double left = length - kEpsilon - mTime;
    if (left <= 0.0)
    {
        return 1;
    }
    constexpr double kMaxFrames = 1e9;
    auto k =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(std::min(kMaxFrames, std::ceil(left / step))));
    while (k > 1 && reaches(k - 1))
    {
        --k;
    }
    while (!reaches(k) && k < static_cast<std::int64_t>(kMaxFrames))
    {
        ++k;
    }
    return k;
}

void ClipPlayer::Stop()
{
    mPlaying = false;
}

void ClipPlayer::GoToFrame(int frame)
{
    const int clamped = std::clamp(frame, 0, EndFrame());
    mTime = mSequence.frameCount > 0 ? static_cast<double>(clamped) / mSequence.framesPerSecond : 0.0;
}

void ClipPlayer::JumpToEnd()
{
    mTime = Length();
    mPlaying = false;
}

int ClipPlayer::Frame() const
{
    if (mSequence.frameCount <= 0)
    {
        return 0;
    }
    const double f = std::floor(mTime * mSequence.framesPerSecond + 1e-4);
    return std::clamp(static_cast<int>(f), 0, mSequence.frameCount - 1);
}

float ClipPlayer::Progress() const
{
    const double length = Length();
    return length > 0.0 ? static_cast<float>(std::clamp(mTime / length, 0.0, 1.0)) : 1.0f;
}

int ClipPlayer::AddStopListener(StopListener listener)
{
    const int id = mNextListenerId++;
    mListeners.emplace_back(id, std::move(listener));
    return id;
}

bool ClipPlayer::RemoveStopListener(int id)
{
    auto it =
        std::find_if(mListeners.begin(), mListeners.end(), [id](const auto& l) { return l.first == id; });
    if (it == mListeners.end())
    {
        return false;
    }
    mListeners.erase(it);
    return true;
}

void ClipPlayer::Tick()
{
    if (!mPlaying)
    {
        // Only a play moves the clock again: until then the frame walk passes this one by.
        SleepTick();
        return;
    }
    if (CurrentFrame() <= mPlayFrame)
    {
        return;
    }
    const double length = Length();
    mTime += std::max(0.0f, Time::deltaTime);
    if (mLoop == ClipLoop::Loop)
    {
        if (length <= 0.0)
        {
            mTime = 0.0;
        }
        else if (mTime >= length - kEpsilon)
        {
            mTime = std::max(0.0, mTime - std::floor((mTime + kEpsilon) / length) * length);
        }
        return;
    }
    if (mTime >= length - kEpsilon)
    {
        mTime = length;
        mPlaying = false;
        NotifyStop();
    }
}

void ClipPlayer::NotifyStop()
{
    // A handler may add or remove handlers: those added now wait for the next stop, those removed
    // are not called.
    const auto snapshot = mListeners;
    for (const auto& [id, fn] : snapshot)
    {
        if (IsPendingDestroy())
        {
            return;
        }
        const bool stillThere = std::any_of(mListeners.begin(), mListeners.end(),
                                            [id = id](const auto& l) { return l.first == id; });
        if (stillThere && fn)
        {
            fn(*this);
        }
    }
}

} // namespace engine
