// Clip players: the stop notice of a once play, looping, going to frames, and the handler patterns
// the game uses (a follow-up loop on stop, a subscription for one play).
#include "engine/ClipPlayer.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace
{
using Lines = std::vector<std::string>;

// Plays a clip from its tick in frame 1, before the player's own tick in that frame.
struct Director : Component
{
    ClipPlayer* target = nullptr;
    void Tick() override
    {
        if (target != nullptr)
        {
            target->Play("intro");
            target = nullptr;
        }
    }
};

class ClipTest : public ::testing::Test
{
  protected:
    Runtime rt;
    Object* obj = Object::Create("vfx");
    ClipPlayer* player = obj->AddComponent<ClipPlayer>();
    Lines log;

    ClipTest()
    {
        auto clip = std::make_shared<Clip>();
        clip->name = "effects";
        clip->sequences = {ClipSequence::Frames("intro", 10), ClipSequence::Frames("spin", 6),
                           ClipSequence::Seconds("slow", 1.0f, 12.0f)};
        player->SetClip(clip);
    }
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount)); }
};
} // namespace

// Fault: the notice fires a frame early or late, more than once while the player sits at the end,
// or before the player shows its end frame and reads as stopped.
TEST_F(ClipTest, OncePlayFiresTheStopNoticeOnceAtTheEndFrame)
{
    player->AddStopListener(
        [this](ClipPlayer& p)
        {
            Note("stop " + p.Sequence() + " frame " + std::to_string(p.Frame()) +
                 (p.IsPlaying() ? " playing" : ""));
        });
    EXPECT_TRUE(player->Play("intro"));
    rt.Step(9);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Frame(), 9); // the end frame shows for its frame's length, then it stops
    rt.Step(1);
    EXPECT_EQ(log, (Lines{"stop intro frame 9@10"}));
    EXPECT_EQ(player->Frame(), player->EndFrame());
    EXPECT_FLOAT_EQ(player->Progress(), 1.0f);
    rt.Step(30);
    EXPECT_EQ(log.size(), 1u);

    // A sequence given by length: one second at 12 frames per second.
    player->Play("slow");
    EXPECT_EQ(player->FrameCount(), 12);
    rt.Step(29);
    EXPECT_EQ(player->Frame(), 11);
    rt.Step(1);
    EXPECT_EQ(log.back(), "stop slow frame 11@70");
}

// Fault: a play asked for during a frame advancing in that same frame ends a frame early, and
// earlier or later depending on which component happens to tick first.
TEST_F(ClipTest, APlayAskedForDuringAFrameAdvancesFromTheNextFrame)
{
    auto* director = Object::Create("director")->AddComponent<Director>();
    auto* later = Object::Create("later")->AddComponent<ClipPlayer>();
    later->SetClip(player->GetClip());
    later->AddStopListener([this](ClipPlayer&) { Note("stop"); });
    director->target = later;
    rt.Step(11);
    EXPECT_EQ(log, (Lines{"stop@11"}));
}

// An idle player leaves the frame walk (a board holds hundreds of them) and a play brings it
// back. Fault: a player woken from its sleep advances in the frame of the play, or never, or a
// play while hidden is lost when the object is shown again.
TEST_F(ClipTest, AnIdlePlayerSleepsOutOfTheFrameWalkAndAPlayWakesItOnTime)
{
    player->AddStopListener([this](ClipPlayer& p) { Note("stop " + p.Sequence()); });
    rt.Step(2);
    EXPECT_EQ(rt.FrameWalkSize(), 0u) << "an idle player is not visited";

    // Played between frames.
    player->Play("intro");
    EXPECT_EQ(rt.FrameWalkSize(), 1u);
    rt.Step(10);
    EXPECT_EQ(log, (Lines{"stop intro@12"}));
    rt.Step(1);
    EXPECT_EQ(rt.FrameWalkSize(), 0u);

    // Played from the tick of a component after it in the walk, and of one before it.
    auto* director = Object::Create("director")->AddComponent<Director>();
    auto* later = Object::Create("later")->AddComponent<ClipPlayer>();
    later->SetClip(player->GetClip());
    later->AddStopListener([this](ClipPlayer& p) { Note("later stop " + p.Sequence()); });
    rt.Step(2);
    log.clear();
    director->target = player; // frame 16
    rt.Step(11);
    EXPECT_EQ(log, (Lines{"stop intro@26"}));
    director->target = later; // frame 27
    rt.Step(11);
    EXPECT_EQ(log, (Lines{"stop intro@26", "later stop intro@37"}));

    // Played while hidden, it plays once shown.
    rt.Step(1);
    log.clear();
    obj->SetActive(false);
    player->Play("spin");
    rt.Step(3);
    EXPECT_TRUE(log.empty());
    obj->SetActive(true);
    rt.Step(6);
    EXPECT_EQ(log, (Lines{"stop spin@47"}));
}

// Fault: a looped sequence that raises the notice at each wrap would complete a notification
// every lap; one that does not wrap freezes on its last frame.
TEST_F(ClipTest, LoopingNeverStopsAndWrapsToTheFirstFrame)
{
    int stops = 0;
    player->AddStopListener([&](ClipPlayer&) { ++stops; });
    player->Play("spin", ClipLoop::Loop);
    rt.Step(7);
    EXPECT_EQ(player->Frame(), 1);
    rt.Step(200);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->LoopMode(), ClipLoop::Loop);
}

// Fault: a hand stop or a jump to the end raising the notice would start what a handler chains
// (a follow-up loop, the next notification); go-to-frame outside the sequence reads past its frames.
TEST_F(ClipTest, GoToFrameJumpToEndAndStopAreSilent)
{
    int stops = 0;
    player->AddStopListener([&](ClipPlayer&) { ++stops; });
    player->Play("intro");
    rt.Step(2);
    player->GoToFrame(6);
    EXPECT_EQ(player->Frame(), 6);
    EXPECT_TRUE(player->IsPlaying()) << "going to a frame keeps playing";
    rt.Step(3);
    EXPECT_EQ(player->Frame(), 9);
    EXPECT_EQ(stops, 0);
    rt.Step(1);
    EXPECT_EQ(stops, 1) << "it played out from the new frame";

    player->Play("intro");
    rt.Step(2);
    player->JumpToEnd();
    EXPECT_EQ(player->Frame(), 9);
    EXPECT_FALSE(player->IsPlaying());
    player->Play("spin", ClipLoop::Loop);
    rt.Step(3);
    player->Stop();
    EXPECT_EQ(player->Frame(), 3);
    rt.Step(20);
    EXPECT_EQ(player->Frame(), 3);
    EXPECT_EQ(stops, 1);

    player->GoToFrame(99);
    EXPECT_EQ(player->Frame(), 5);
    player->GoToFrame(-4);
    EXPECT_EQ(player->Frame(), 0);
}

// Fault: playing without rewinding restarts anyway (a coin clip jumps back mid-effect), or a played
// out sequence asked to play again without rewinding stops at once.
TEST_F(ClipTest, RewindOrResume)
{
    int stops = 0;
    player->AddStopListener([&](ClipPlayer&) { ++stops; });
    player->Play("intro");
    rt.Step(4);
    player->Play("intro", ClipLoop::Once, false);
    EXPECT_EQ(player->Frame(), 4);
    rt.Step(6);
    EXPECT_EQ(stops, 1);

    player->Play("intro", ClipLoop::Once, false); // played out: starts over
    EXPECT_EQ(player->Frame(), 0);
    rt.Step(3);
    player->Play("intro"); // rewinds
    EXPECT_EQ(player->Frame(), 0);
    rt.Step(9);
    EXPECT_EQ(stops, 1);
    rt.Step(1);
    EXPECT_EQ(stops, 2);
}

// Fault: handlers run from a list they change (a crash, a skipped or doubled handler); the
// game-over pattern (play a loop when the once part stops) and the one-play subscription must work.
TEST_F(ClipTest, HandlersMayPlayAgainAndAddOrRemoveHandlers)
{
    int oneShotId = 0;
    oneShotId = player->AddStopListener(
        [&](ClipPlayer& p)
        {
            Note("one play");
            p.RemoveStopListener(oneShotId);
        });
    player->AddStopListener(
        [&](ClipPlayer& p)
        {
            Note("follow up");
            p.Play("spin", ClipLoop::Loop);
            p.AddStopListener([this](ClipPlayer&) { Note("late"); });
        });
    player->Play("intro");
    rt.Step(10);
    EXPECT_EQ(log, (Lines{"one play@10", "follow up@10"}));
    EXPECT_EQ(player->Sequence(), "spin");
    EXPECT_TRUE(player->IsPlaying());
    rt.Step(1);
    EXPECT_EQ(player->Frame(), 1);

    log.clear();
    player->Play("intro");
    rt.Step(10);
    EXPECT_EQ(log, (Lines{"follow up@21", "late@21"}));
    EXPECT_EQ(player->StopListenerCount(), 3u);
}

// Fault: an unknown sequence (bad clip data) that never plays out hangs whoever waits for its stop
// notice, the board's notification queue above all.
TEST_F(ClipTest, UnknownSequenceWarnsAndStillStops)
{
    Lines warnings;
    Log::SetSink(
        [&](LogLevel level, std::string_view m)
        {
            if (level == LogLevel::Warning)
            {
                warnings.emplace_back(m);
            }
        });
    player->AddStopListener([this](ClipPlayer& p) { Note("stop " + p.Sequence()); });
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_EQ(player->Sequence(), "missing");
    rt.Step(2);
    Log::SetSink(nullptr);
    EXPECT_EQ(log, (Lines{"stop missing@1"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("missing"), std::string::npos);
}

// Fault: a clone carrying the template's handlers would call into the template's users; one that
// loses the clip or the selected sequence cannot play.
TEST_F(ClipTest, CloneKeepsClipAndSequenceButNotHandlers)
{
    int stops = 0;
    player->AddStopListener([&](ClipPlayer&) { ++stops; });
    player->SetSequence("spin");
    Object* copy = Object::Instantiate(*obj);
    auto* copied = copy->GetComponent<ClipPlayer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetClip(), player->GetClip());
    EXPECT_EQ(copied->Sequence(), "spin");
    EXPECT_EQ(copied->StopListenerCount(), 0u);
    copied->Play();
    rt.Step(6);
    EXPECT_FALSE(copied->IsPlaying());
    EXPECT_EQ(stops, 0);
}

// Without idle skipping nothing reads the list of clips playing out each frame. Catches a list
// that keeps every clip that ever played, as a window that runs for hours would.
TEST_F(ClipTest, TheClipsPlayingOutAreForgottenOnceTheyStopOrDie)
{
    for (int i = 0; i < 200; ++i)
    {
        auto* shortLived = Object::Create("shortLived")->AddComponent<ClipPlayer>();
        shortLived->SetClip(player->GetClip());
        shortLived->Play("spin");
        player->Play("spin");
        rt.Step(7);
        Object::Destroy(&shortLived->GetObject());
        rt.Step(1);
    }
    EXPECT_LE(rt.PlayingClipCount(), 32u);
    player->Play("intro");
    EXPECT_GE(rt.PlayingClipCount(), 1u);
}

namespace
{
struct ClipRun
{
    std::vector<std::pair<std::string, double>> stops; // what stopped, at which simulated second
    std::int64_t frames = 0;
};

// Clips playing out while the clock could skip: a far delayed call lets it jump, a looping clip
// never ends, one clip chains the next from its stop notice, a copy of a playing clip plays on,
// and one plays while hidden until it is shown.
ClipRun RunClips(bool skipping, bool jumpsBounded = true)
{
    Runtime rt;
    auto clip = std::make_shared<Clip>();
    clip->sequences = {ClipSequence::Frames("intro", 10), ClipSequence::Frames("spin", 7),
                       ClipSequence::Seconds("slow", 1.0f, 12.0f), ClipSequence::Frames("odd", 5, 24.0f)};
    ClipRun run;
    auto make = [&](const char* name)
    {
        auto* p = Object::Create(name)->AddComponent<ClipPlayer>();
        p->SetClip(clip);
        p->AddStopListener([&run, name](ClipPlayer& c)
                           { run.stops.emplace_back(std::string(name) + " " + c.Sequence(), Time::time); });
        return p;
    };
    ClipPlayer* chained = make("chained");
    chained->AddStopListener(
        [](ClipPlayer& c)
        {
            if (c.Sequence() == "intro")
            {
                c.Play("spin");
            }
        });
    ClipPlayer* slow = make("slow");
    ClipPlayer* odd = make("odd");
    ClipPlayer* hidden = make("hidden");
    ClipPlayer* looping = make("looping");
    auto* far = Object::Create("far")->AddComponent<ClipPlayer>();
    rt.Step(2);
    rt.SetIdleSkipping(skipping);
    rt.SetTweensBoundIdleJumps(jumpsBounded);
    Invoke(*far, "Far", 5.0f, [] {});
    const std::int64_t first = rt.Frame();
    chained->Play("intro");
    slow->Play("slow");
    odd->Play("odd");
    looping->Play("spin", ClipLoop::Loop);
    hidden->GetObject().SetActive(false);
    hidden->Play("intro");
    rt.StepSeconds(0.51); // not a whole number of steps: the last frame still ends on one
    hidden->GetObject().SetActive(true);
    slow->Play("intro"); // played again half way: it starts over
    Object* copyObject = Object::Instantiate(chained->GetObject());
    copyObject->GetComponent<ClipPlayer>()->AddStopListener(
        [&run](ClipPlayer& c) { run.stops.emplace_back("copy " + c.Sequence(), Time::time); });
    chained->Stop(); // the copy plays on alone
    rt.StepSeconds(2.0);
    run.frames = rt.Frame() - first;
    return run;
}
} // namespace

// A clip playing out bounds the clock's jumps the way a tween does: its stop notice (and what the
// notice chains) lands on the step that frame-by-frame stepping gives it. Fault: a jump over a
// clip's end delivers the notice late, so whatever it starts next starts late.
TEST(ClipIdleSkipping, JumpsEndOnTheStepAClipPlaysOut)
{
    const ClipRun stepped = RunClips(false);
    const ClipRun skipped = RunClips(true);
    ASSERT_EQ(stepped.stops.size(), skipped.stops.size());
    EXPECT_EQ(stepped.stops.size(), 5u);
    for (std::size_t i = 0; i < stepped.stops.size(); ++i)
    {
        EXPECT_EQ(stepped.stops[i].first, skipped.stops[i].first) << "stop " << i;
        EXPECT_NEAR(stepped.stops[i].second, skipped.stops[i].second, 1e-6) << stepped.stops[i].first;
    }
    EXPECT_LT(skipped.frames * 2, stepped.frames) << "the looping clip must not hold the clock";

    // Told that what plays is watched frame by frame, the clock keeps single steps while a clip
    // plays out, and jumps only once none does.
    const ClipRun held = RunClips(true, false);
    EXPECT_EQ(held.stops, stepped.stops);
    EXPECT_GT(held.frames, skipped.frames);
    EXPECT_LT(held.frames, stepped.frames);
}
