// The game scene's small cosmetics and the sounds the board, its pop-ups and the dice play.
#include "common/LandvellConstants.h"
#include "engine/App.h"
#include "engine/Audio.h"
#include "engine/ClipPlayer.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "match/GameManager.h"
#include "match/Player.h"
#include "scene/Board.h"
#include "scene/BoardTweenController.h"
#include "scene/CurrencyModifier.h"
#include "scene/Dice.h"
#include "scene/GameSceneBuilder.h"
#include "scene/LoadingAnimator.h"
#include "scene/ScreenAnimator.h"
#include "scene/SettingsHandler.h"
#include "scene/TableLayoutGroupDuelLayout.h"
#include "scene/TitleAnimator.h"
#include "scene/UIAnimator.h"
#include "scene/UIManager.h"
#include "ui/AudioManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace QBX::Tessera::Landvell;
using NT = BoardNotifications::NotificationType;

namespace
{
// An inactive object, so that fields can be set before the enable hook runs.
template <class T> T* MakeInactive(const char* name, bool rect = false)
{
    // The object has to be switched off before the component is added. On an active object the
    // enable hook could run inside AddComponent, while the fields the test wants to set still hold
    // their defaults.
    engine::Object* object = engine::Object::Create(name);
    object->SetActive(false);
    if (rect)
    {
        object->AddRect();
    }
    return object->AddComponent<T>();
}

// Compares each axis on its own with a tolerance of 0.001, since positions that come out of a
// slide may carry small float errors. The text in what is added to each failing axis.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The null audio backend plus a sound manager whose sources all carry a clip named as the sound.
class Sounds
{
  public:
    Sounds()
    {
        // Preferences go to memory before a sound manager exists, so the switches toggled in one
        // test do not touch stored settings.
        engine::Prefs::UseMemory();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer is taken before the move, because afterwards the unique_ptr here is
        // empty. The engine then owns the backend and this class only looks at it, so mBackend
        // must not be used once another backend has replaced it.
        mBackend = backend.get();
        engine::Audio::UseBackend(std::move(backend));
    }

    // Creates the manager on an object of its own and passes the settings callback on to it. The
    // object belongs to the engine, so callers keep only a plain pointer. Tests that want silence
    // skip this call and use the backend alone.
    AudioManager* Make(std::function<void(bool, bool)> settings = {})
    {
        AudioManager* audio =
            engine::Object::Create("AudioManager")->AddComponent<AudioManager>(std::move(settings));
        // The table holds pointers to the manager's own Ref fields, not copies, next to the name
        // each clip gets. That name is what Heard later returns, so "RollDice" in an expectation
        // means that mRollDice was the source played.
        const std::pair<engine::Ref<engine::AudioSource>*, const char*> sources[] = {
            {&audio->mButtonTap, "ButtonTap"},         {&audio->mDialogBox, "DialogBox"},
            {&audio->mRollDice, "RollDice"},           {&audio->mSuccess, "Success"},
            {&audio->mTradeAccepted, "TradeAccepted"}, {&audio->mTradeDeclined, "TradeDeclined"},
        };
        for (auto& [source, name] : sources)
        {
            (*source)->SetClip(
                engine::AudioClip::FromFile(name, std::string("/nonexistent/") + name + ".wav"));
        }
        // Drops whatever was played while the manager was being set up, so that Heard lists only
        // what happens after Make returns.
        mBackend->ClearPlayed();
        return audio;
    }

    // Reduces the backend's play records to clip names in the order they were recorded. A sound
    // played twice appears twice, which lets the tests compare whole lists and so catch extra
    // sounds as well as absent ones.
    std::vector<std::string> Heard() const
    {
        std::vector<std::string> names;
        for (const auto& played : mBackend->Played())
        {
            names.push_back(played.clip);
        }
        return names;
    }
    void Clear() { mBackend->ClearPlayed(); }

  private:
    engine::NullAudioBackend* mBackend = nullptr;
};

struct SceneFixture
{
    explicit SceneFixture(int edition = 0)
    {
        GameSceneOptions options;
        options.edition = edition;
        scene = GameSceneBuilder::Build(options);
        // The four players are set up before the board, which is then initialised for the same
        // number. The three values of 4 have to agree.
        scene.game->InitPlayers(4);
        scene.game->mPlayerCount = 4;
        // The result is stored rather than asserted, because the fatal ASSERT macros of GoogleTest
        // cannot be used in a constructor. Each test asserts built before it touches the scene.
        built = scene.board->InitBoard(4);
    }
    // The edition and currency are static values that outlive the fixture, so they are put back
    // here. Otherwise the next test would start with this scene's edition.
    ~SceneFixture() { LandvellConstants::ResetDefaults(); }
    // Declared first so that the runtime exists before the sounds and the scene create engine
    // objects, and is destroyed after them. Members are built in declaration order and destroyed
    // in reverse.
    engine::Runtime runtime;
    Sounds sounds;
    GameScene scene;
    bool built = false;
};
} // namespace

TEST(SettingsHandlerTest, TheIconsOfBothScreensFollowTheSoundManagersSwitches)
{
    engine::Runtime rt;
    Sounds sounds;
    auto* handler = engine::Object::Create("Settings")->AddComponent<SettingsHandler>();
    handler->mBGOn = "bg_on";
    handler->mBGOff = "bg_off";
    handler->mSFXOn = "sfx_on";
    handler->mSFXOff = "sfx_off";
    auto icon = [](const char* name)
    { return engine::Ref<engine::Image>(engine::Object::Create(name)->AddComponent<engine::Image>()); };
    handler->mTitleScreen_BGStatus = icon("TitleBG");
    handler->mPauseScreen_BGStatus = icon("PauseBG");
    handler->mTitleScreen_SFXStatus = icon("TitleSFX");
    handler->mPauseScreen_SFXStatus = icon("PauseSFX");
    // Checks the title and the pause screen together, so a switch that updates only one of the two
    // screens fails.
    auto expect = [&](const char* music, const char* effects)
    {
        EXPECT_EQ(handler->mTitleScreen_BGStatus->Sprite(), music);
        EXPECT_EQ(handler->mPauseScreen_BGStatus->Sprite(), music);
        EXPECT_EQ(handler->mTitleScreen_SFXStatus->Sprite(), effects);
        EXPECT_EQ(handler->mPauseScreen_SFXStatus->Sprite(), effects);
    };

    // The sound manager takes the handler as its indicator callback and refreshes it at start.
    engine::Ref<SettingsHandler> ref(handler);
    // The callback holds a Ref and asks it for the handler on each call, so it does nothing when
    // Get returns null.
    AudioManager* audio = sounds.Make(
        [ref](bool music, bool effects)
        {
            if (SettingsHandler* h = ref.Get())
            {
                h->SetAudioStatus(music, effects);
            }
        });
    // Nothing has been toggled yet, so this checks the starting state, which is both switches on,
    // and that it reached the icons without a user action.
    expect("bg_on", "sfx_on");
    audio->OnToggleMusic();
    expect("bg_off", "sfx_on");
    audio->OnToggleSFX();
    expect("bg_off", "sfx_off");
    // Turning music back on while effects stay off shows that the two switches are independent. A
    // callback that mixed up its two arguments would pass when both are equal, but not here.
    audio->OnToggleMusic();
    expect("bg_on", "sfx_off");
}

TEST(CurrencyModifierTest, TheLabelShowsTheEditionsSignAndSitsAtItsOriginInEditionOne)
{
    for (int edition = 0; edition <= 5; ++edition)
    {
        engine::Runtime rt;
        // The statics are set directly and before the component is added, so it finds the edition
        // in place whenever it first reads it.
        LandvellConstants::Skin = static_cast<LandvellConstants::Skins>(edition);
        // Edition 0 has its own sign, which the label shows as a backquote; editions 1 to 5 all
        // use the dollar.
        LandvellConstants::Currency =
            edition == 0 ? LandvellConstants::kProvixCurrency : LandvellConstants::kDollarCurrency;
        engine::Object* object = engine::Object::Create("Sign");
        object->SetLocalPosition({12.0f, -3.0f, 0.0f});
        auto* label = object->AddComponent<engine::Label>();
        label->SetText("?");
        object->AddComponent<CurrencyModifier>();
        // The label starts as "?" and is read only after two frames, which leaves room for work
        // done in a start hook or a first update.
        rt.Step(2);
        EXPECT_EQ(label->Text(), edition == 0 ? "`" : "$") << edition;
        // Only edition 1 moves the label, from (12, -3, 0) to the origin. The start position is
        // deliberately not zero, or a move to the origin could not be told from no move.
        const engine::Vector3 expected = edition == 1 ? engine::Vector3{0, 0, 0} : engine::Vector3{12, -3, 0};
        ExpectNear(object->LocalPosition(), expected, "label position");
        // Runs on every pass, since a failed EXPECT does not leave the loop, and so the statics
        // never leak into the next edition or test.
        LandvellConstants::ResetDefaults();
    }
}

TEST(ScreenAnimatorTest, EachShowSlidesThePanelBackIntoPlaceAndHoldsTheTransitionFlagMeanwhile)
{
    engine::Runtime rt;
    auto* animator = MakeInactive<ScreenAnimator>("Screen");
    // The panel is a child of the animator's object, so switching the screen off and on covers the
    // panel too.
    engine::Object* panel = engine::Object::Create("Panel", &animator->GetObject());
    panel->AddRect().anchoredPosition = {10.0f, 20.0f};
    auto* game = engine::Object::Create("GameManager")->AddComponent<GameManager>();
    // A reference, not a copy, so each later check reads the flag as it is at that moment.
    const bool& transitioning = game->mIsTransitioning;
    animator->mTarget = engine::Ref<engine::Object>(panel);
    // The vector is added to the panel's resting place to get the start of the slide: 20 + (-500)
    // = -480 on y, while x stays at 10.
    animator->mAdditionalVector = {0.0f, -500.0f};
    animator->mTimer = 0.3f;
    animator->mGame = engine::Ref<GameManager>(game);

    animator->GetObject().SetActive(true);
    EXPECT_TRUE(transitioning);
    EXPECT_FLOAT_EQ(panel->Rect()->anchoredPosition.y, -480.0f) << "moved to the start at once";
    // Half of the 0.3 s slide, so y must lie strictly between -480 and 20 and the flag must still
    // be set.
    rt.StepSeconds(0.15);
    EXPECT_GT(panel->Rect()->anchoredPosition.y, -480.0f);
    EXPECT_LT(panel->Rect()->anchoredPosition.y, 20.0f);
    EXPECT_TRUE(transitioning);

    // Shown again mid-slide: the panel still comes to rest where it belongs, not mid-way.
    animator->GetObject().SetActive(false);
    // The resting place must survive the interruption. If the animator took the current position
    // as the new rest, a panel caught at y = -200 would start from -700 and stop at -200, instead
    // of going from -480 to 20.
    animator->GetObject().SetActive(true);
    EXPECT_FLOAT_EQ(panel->Rect()->anchoredPosition.y, -480.0f);
    // Longer than the 0.3 s slide, so that the panel has landed and the flag has been released
    // whatever the frame rounding.
    rt.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(panel->Rect()->anchoredPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(panel->Rect()->anchoredPosition.y, 20.0f);
    EXPECT_FALSE(transitioning);

    // Hiding is not animated.
    animator->GetObject().SetActive(false);
    EXPECT_FLOAT_EQ(panel->Rect()->anchoredPosition.y, 20.0f);
    EXPECT_FALSE(transitioning);
}

TEST(BoardTweenControllerTest, ARequestWhileTheLogListSlidesIsIgnoredAndALaterOneSlidesItBack)
{
    engine::Runtime rt;
    auto* controller = engine::Object::Create("Tweens")->AddComponent<BoardTweenController>();
    engine::Object* list = engine::Object::Create("LogList");
    // The list is placed where a closed one belongs, original plus offset, which is 0 + (-300) on
    // y. This has to agree with isOpen = false below, because a request slides towards the
    // opposite state.
    list->SetPosition({0.0f, -300.0f, 0.0f});
    BoardUIComponent log;
    log.trans = engine::Ref<engine::Object>(list);
    log.original = {0.0f, 0.0f, 0.0f};
    log.offset = {0.0f, -300.0f, 0.0f};
    log.timer = 0.2f;
    log.isOpen = false;
    controller->components.push_back(log);

    // The log list is the entry at index 0 of components, which is why the checks ask for
    // IsTweening(0).
    controller->OnLogListTween();
    EXPECT_TRUE(controller->IsTweening(0));
    // isOpen flips when the slide begins, not when it lands, so during a slide it names the state
    // being moved to.
    EXPECT_TRUE(controller->components[0].isOpen);
    rt.Step();
    // Had this request been accepted, isOpen would have gone back to false and the list would have
    // ended at -300 instead of 0.
    controller->OnLogListTween(); // ignored: still sliding
    EXPECT_TRUE(controller->components[0].isOpen);
    rt.StepSeconds(0.3);
    EXPECT_FALSE(controller->IsTweening(0));
    ExpectNear(list->Position(), {0, 0, 0}, "open");

    controller->OnLogListTween();
    EXPECT_FALSE(controller->components[0].isOpen);
    rt.StepSeconds(0.3);
    ExpectNear(list->Position(), {0, -300, 0}, "closed again");
    EXPECT_FALSE(controller->IsTweening(0));
    // An index the scene did not give is ignored.
    controller->Tween(3);
    EXPECT_FALSE(controller->IsTweening(3));
}

TEST(UIAnimatorTest, ATapStretchesTheButtonUpAndSettlesItBack)
{
    engine::Runtime rt;
    auto* animator = engine::Object::Create("Animator")->AddComponent<UIAnimator>();
    engine::Object* button = engine::Object::Create("Button");
    animator->AnimateButton(button);
    // Samples early, when the stretch should be near its top, and again at 0.25 s in total, when
    // the scale must be back to exactly one on all axes within the tolerance.
    rt.StepSeconds(0.05);
    EXPECT_GT(button->LocalScale().y, 1.15f) << "near the peak after the first step";
    rt.StepSeconds(0.2);
    ExpectNear(button->LocalScale(), {1, 1, 1}, "settled");
}

TEST(LoadingAnimatorTest, TheSpinnerTurnsFourDegreesAFrameUntilDisabled)
{
    engine::Runtime rt;
    auto* spinner = MakeInactive<LoadingAnimator>("Spinner");
    spinner->mTrans = engine::Ref<engine::Object>(&spinner->GetObject());
    spinner->GetObject().SetActive(true);
    EXPECT_TRUE(spinner->IsAnimating());
    const float start = spinner->GetObject().LocalEulerAngles().z;
    // Enabling already takes one step of 4 degrees, so the first reading is 359 - 4 = 355. Ten
    // more frames take off 40, which gives the 315 below.
    EXPECT_FLOAT_EQ(start, 355.0f) << "the start rotation, less one step";
    rt.Step(10);
    EXPECT_NEAR(spinner->GetObject().LocalEulerAngles().z, 315.0f, 1e-3f);
    // Past a full turn the angle reads as a rotation, not as an ever-falling number.
    rt.Step(100);
    // After 110 frames a plain countdown would read 355 - 440 = -85, so the range check below
    // fails unless the angle is wrapped.
    const float z = spinner->GetObject().LocalEulerAngles().z;
    EXPECT_GE(z, 0.0f);
    EXPECT_LT(z, 360.0f);
    spinner->Disable();
    EXPECT_FALSE(spinner->IsAnimating());
    rt.Step(5);
    // The comparison is with the value read just before Disable, so even one further step of 4
    // degrees fails.
    EXPECT_FLOAT_EQ(spinner->GetObject().LocalEulerAngles().z, z);
}

TEST(LoadingAnimatorTest, ATurnThatReachesZeroStartsOverFromTheStartPoint)
{
    engine::Runtime rt;
    auto* spinner = MakeInactive<LoadingAnimator>("Spinner");
    spinner->mTrans = engine::Ref<engine::Object>(&spinner->GetObject());
    // With a start of 8, enabling steps to 4 and the next frame reaches 0. The frame after that
    // begins again from 8 and takes its step at once, giving 4. So 0 is seen for one frame and 8
    // is never seen.
    spinner->mStartPoint = {0.0f, 0.0f, 8.0f};
    spinner->GetObject().SetActive(true);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i)
    {
        // Read before the step, so the first entry is the value left by enabling and not that of
        // the first frame.
        seen.push_back(spinner->GetObject().LocalEulerAngles().z);
        rt.Step();
    }
    EXPECT_EQ(seen, (std::vector<float>{4, 0, 4, 0, 4, 0}));
    EXPECT_TRUE(spinner->IsAnimating());
}

TEST(TitleAnimatorTest, TheModeClipsPlayInTurnEveryHalfSecondAndEachRestartsEveryTwo)
{
    engine::Runtime rt;
    auto* title = engine::Object::Create("Title")->AddComponent<TitleAnimator>();
    std::vector<engine::ClipPlayer*> clips;
    // The order of this list is the order in which the clips are expected to start, and clips
    // keeps it: clips[0] is the computer mode and clips[1] the pass-device mode.
    for (auto* ref : {&title->mVSComputerVFX, &title->mPassDeviceVFX, &title->mOnlineMultiplayerVFX,
                      &title->mPlayWithFriendsVFX})
    {
        auto* clip = engine::Object::Create("Clip")->AddComponent<engine::ClipPlayer>();
        // Ten seconds is longer than the whole test, so no clip ends by itself and the number
        // playing can only grow.
        clip->AddSequence(engine::ClipSequence::Seconds("Main", 10.0f));
        clip->SetSequence("Main");
        *ref = engine::Ref<engine::ClipPlayer>(clip);
        clips.push_back(clip);
    }
    auto playing = [&]
    {
        int n = 0;
        for (auto* clip : clips)
        {
            n += clip->IsPlaying() ? 1 : 0;
        }
        return n;
    };
    // Shifts the readings away from the moments of change. Clips start at 0.5, 1.0, 1.5 and 2.0 s
    // and are counted at 0.8, 1.3, 1.8 and 2.3 s, so a frame of rounding does not matter.
    rt.StepSeconds(0.3);
    EXPECT_EQ(playing(), 0);
    // Half-way between calls: one more clip has started at each half second.
    for (int expected = 1; expected <= 4; ++expected)
    {
        rt.StepSeconds(0.5);
        EXPECT_EQ(playing(), expected) << expected;
    }
    // The first clip was replayed from its start at 2.5 s.
    rt.StepSeconds(0.5);
    // The time is now 2.8 s. The first clip restarted at 2.5 s and stands near 0.3, while the
    // second has run since 1.0 s and stands near 1.8, because its own restart is not due until 3.0
    // s.
    EXPECT_LT(clips[0]->Time(), 0.5);
    EXPECT_GT(clips[1]->Time(), 1.5);
}

TEST(TableLayoutGroupDuelLayoutTest, EachShowAppliesThePortraitOrTheLandscapeSetting)
{
    struct Case
    {
        int width;
        int height;
        std::vector<float> columns;
        float columnSpace;
        float rowSpace;
        float rowHeight;
    };
    const Case cases[] = {
        {1080, 1920, {100, 250}, 4, 6, 40},
        {1920, 1080, {80, 200, 300}, 10, 12, 30},
    };
    for (const Case& c : cases)
    {
        engine::Runtime rt;
        engine::ScreenInfo screen;
        screen.width = c.width;
        screen.height = c.height;
        // The screen size is set before the object is shown, since the setting is chosen when it
        // becomes active. With 1080 x 1920 the portrait values apply, with 1920 x 1080 the
        // landscape ones.
        engine::App::SetScreen(screen);
        engine::Object* object = engine::Object::Create("Table");
        object->SetActive(false);
        object->AddRect();
        auto* table = object->AddComponent<engine::TableLayoutGroup>();
        auto* switcher = object->AddComponent<TableLayoutGroupDuelLayout>();
        // Both settings are filled in for each case with values that differ in every field, so a
        // single field taken from the wrong one shows up.
        switcher->portraitSetting = {{100, 250}, 4, 6, 40};
        switcher->landscapeSetting = {{80, 200, 300}, 10, 12, 30};
        object->SetActive(true);
        EXPECT_EQ(table->ColumnWidths(), c.columns) << c.width;
        EXPECT_FLOAT_EQ(table->ColumnSpacing(), c.columnSpace);
        EXPECT_FLOAT_EQ(table->RowSpacing(), c.rowSpace);
        EXPECT_FLOAT_EQ(table->MinimumRowHeight(), c.rowHeight);
        // The screen is global state, so the default is put back for the next case and for later
        // tests.
        engine::App::SetScreen(engine::ScreenInfo{});
    }
}

TEST(SceneSoundsTest, ARollPlaysTheRollClipOnceAndOnlyWhileEffectsAreOn)
{
    SceneFixture f;
    ASSERT_TRUE(f.built);
    AudioManager* audio = f.sounds.Make();
    int completed = 0;
    f.scene.dice->OnRolled(3, 5, [&](JobQueueComplete) { ++completed; }, {});
    // Checked before a frame has run, so the sound has to start in the OnRolled call itself.
    EXPECT_EQ(f.sounds.Heard(), std::vector<std::string>{"RollDice"});
    f.runtime.StepSeconds(0.4);
    EXPECT_EQ(completed, 1);

    f.sounds.Clear();
    // Switching effects off silences the roll but must not hold it up: the completion still fires
    // and takes completed from 1 to 2.
    audio->OnToggleSFX();
    f.scene.dice->OnRolled(2, 2, [&](JobQueueComplete) { ++completed; }, {});
    f.runtime.StepSeconds(0.4);
    EXPECT_TRUE(f.sounds.Heard().empty());
    EXPECT_EQ(completed, 2);
}

TEST(SceneSoundsTest, BoardNotificationsAndWindowsPlayTheirSounds)
{
    struct Case
    {
        const char* what;
        std::function<void(SceneFixture&)> act;
        std::vector<std::string> heard;
    };
    const std::vector<Case> cases = {
        {"a pop-up panel",
         [](SceneFixture& f)
         {
             f.scene.board->AddNotification(NT::PaidTax, &f.scene.game->mPlayers[0], nullptr, nullptr, 200,
                                            "", nullptr, {});
         },
         {"DialogBox"}},
        {"salary",
         [](SceneFixture& f)
         {
             f.scene.board->AddNotification(NT::Salary, nullptr, nullptr, nullptr, 0, "",
                                            f.scene.ui->mVFX.mSalary.Get(), {});
         },
         {"Success"}},
        {"trade accepted",
         [](SceneFixture& f)
         {
             f.scene.board->AddNotification(NT::TradeAccepted, nullptr, nullptr, nullptr, 0, "",
                                            f.scene.ui->mVFX.mTradeAccepted.Get(), {});
         },
         {"TradeAccepted"}},
        {"trade declined",
         [](SceneFixture& f)
         {
             f.scene.board->AddNotification(NT::TradeDeclined, nullptr, nullptr, nullptr, 0, "",
                                            f.scene.ui->mVFX.mTradeDeclined.Get(), {});
         },
         {"TradeDeclined"}},
        {"the log window", [](SceneFixture& f) { f.scene.board->DisplayLogBoard(); }, {"ButtonTap"}},
        {"closing the in-jail window",
         [](SceneFixture& f) { f.scene.board->CloseInJailBoard(); },
         {"ButtonTap"}},
    };
    // Each case gets a new scene and sound manager, so its queue is empty and a notification plays
    // at once instead of waiting behind the previous case's.
    for (const Case& c : cases)
    {
        SceneFixture f;
        ASSERT_TRUE(f.built);
        f.sounds.Make();
        c.act(f);
        // No frame is stepped before this check, so the sound must start as the action is taken.
        // The whole list is compared, so a second sound also fails.
        EXPECT_EQ(f.sounds.Heard(), c.heard) << c.what;
    }
}

TEST(SceneSoundsTest, WithoutASoundManagerTheRollAndThePopUpsStillComplete)
{
    SceneFixture f;
    ASSERT_TRUE(f.built);
    // A precondition of the test: the fixture makes no sound manager, and none may be left from an
    // earlier test.
    ASSERT_EQ(AudioManager::instance.Get(), nullptr);
    int completed = 0;
    f.scene.dice->OnRolled(9, 0, [&](JobQueueComplete) { ++completed; }, {});
    f.scene.board->AddNotification(NT::PaidTax, &f.scene.game->mPlayers[0], nullptr, nullptr, 200, "",
                                   nullptr, {});
    // Long enough for both the roll and a panel, which holds for a little over two seconds, to
    // finish on their own.
    f.runtime.StepSeconds(4.0);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(f.scene.board->mNotificationQueue.empty());
    EXPECT_TRUE(f.sounds.Heard().empty());
}
