// The main menu's prompts on later launches: the rate-us questions by launch count and answers,
// and the cross-promotion window with its link and picture rules.
#include "test_intro_fixture.h"

#include "platform/EmbeddedBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace
{
using introtest::kOnlineEdition;
using introtest::MenuRun;

const std::string kLogin = std::string(introtest::kScreens) + "LoginScreen/SelectLangButtons/";
const std::string kGuest = std::string(introtest::kWindows) + "GuestLoginWindow/";
const std::string kKiwa = std::string(introtest::kWindows) + "KiwaAdsWindow/";

// Every test here starts from this state: an account made through the guest window and one launch
// finished. A failed ASSERT leaves only this helper, so the calling test still runs its own
// checks.
void FirstLaunch(MenuRun& run)
{
    run.BootPastSplash();
    ASSERT_TRUE(run.Tap(kLogin + "LangButtonEnglish", 5.0));
    run.TypeInto(kGuest + "NameField", "Alexander");
    run.Tap(kGuest + "SubmitButton", 3.0);
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    // Four seconds go past the three-second mark at which a question would come up, so a caller
    // that finds no dialog afterwards has really waited long enough.
    run.rt->StepSeconds(4.0);
}

// The cast is to a reference, so a client of another type throws std::bad_cast here instead of
// handing back a null pointer.
platform::EmbeddedBackend& Backend()
{
    return dynamic_cast<platform::EmbeddedBackend&>(PlayFabManager::instance->Client());
}

// ---- rate-us ---------------------------------------------------------------------------------

struct RateCase
{
    // It also becomes the last part of the test's name, so it must be unique in the table and made
    // of letters and digits only.
    const char* name;
    // The test stores one less than this and lets the boot count up: for 5 it stores 4, and the
    // menu is reached with a count of 5.
    int launch; // the launch that reaches the main menu
    bool asked, enjoying, rated;
    // Compared only when prompts is true; in the other rows its value has no effect.
    LKeys prompt; // the question shown, or None
    bool prompts;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RateCase. Failure messages then show the case's name instead of its raw bytes.
void PrintTo(const RateCase& c, std::ostream* os)
{
    *os << c.name;
}

class RateTest : public ::testing::TestWithParam<RateCase>
{
};

TEST_P(RateTest, ThreeSecondsOnTheMainMenuBringTheQuestionItsLaunchAndAnswersCallFor)
{
    const RateCase& c = GetParam();
    MenuRun run(kOnlineEdition);
    FirstLaunch(run);
    EXPECT_FALSE(run.DialogShows()) << "launch 1 never prompts";
    // The count and the three answers are written between the first launch and the restart, so the
    // next boot starts from them as if earlier launches had left them.
    PlayerPreference::launchCount(c.launch - 1);
    PlayerPreference::askedOnceIfEnjoyingTheGame(c.asked);
    PlayerPreference::enjoyingTheGame(c.enjoying);
    PlayerPreference::didRate(c.rated);
    run.Restart();
    run.BootPastSplash();
    ASSERT_TRUE(run.ScreenShown(UIScreens::MainMenuScreen));
    EXPECT_EQ(PlayerPreference::launchCount(), c.launch);
    // Two steps of two seconds bracket the limit: at 2 s nothing may show, at 4 s the question
    // must be up if this case has one.
    run.rt->StepSeconds(2.0);
    EXPECT_FALSE(run.DialogShows()) << "not before 3 s";
    run.rt->StepSeconds(2.0);
    EXPECT_EQ(run.DialogShows(), c.prompts);
    if (c.prompts)
    {
        EXPECT_EQ(run.DialogBody(), Game::GetLocTxt(c.prompt));
    }
}

// The rows pin the rhythm. With no answer stored, 4 and 6 bring nothing and 5 asks. After a stored
// no, 15 brings nothing although it is a multiple of five, while 20 asks again. A stored yes turns
// the question at 10 into the rate request, and a stored rating silences even 25.
INSTANTIATE_TEST_SUITE_P(
    Launches, RateTest,
    ::testing::Values(
        RateCase{"Launch4NeverAsks", 4, false, false, false, LKeys::AREYOUENJOYING, false},
        RateCase{"Launch5AsksIfEnjoying", 5, false, false, false, LKeys::AREYOUENJOYING, true},
        RateCase{"Launch6IsNotAMultipleOfFive", 6, false, false, false, LKeys::AREYOUENJOYING, false},
        RateCase{"ANoBeforeGivesNothingAt15", 15, true, false, false, LKeys::AREYOUENJOYING, false},
        RateCase{"ANoBeforeIsAskedAgainAt20", 20, true, false, false, LKeys::AREYOUENJOYING, true},
        RateCase{"AYesBeforeGetsTheRateRequest", 10, true, true, false, LKeys::RATEUSREQUEST, true},
        RateCase{"RatedNeverAgain", 25, true, true, true, LKeys::RATEUSREQUEST, false}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST(RateFlowTest, AYesLeadsToTheRequestAndRateNowOpensTheStorePageOnce)
{
    MenuRun run(kOnlineEdition);
    FirstLaunch(run);
    // The restart's boot counts this up to 5, the launch that asks a player who has no answer
    // stored.
    PlayerPreference::launchCount(4);
    run.Restart();
    run.BootPastSplash();
    run.rt->StepSeconds(4.0);
    ASSERT_EQ(run.DialogBody(), Game::GetLocTxt(LKeys::AREYOUENJOYING));
    // Both preferences are checked before any more time is stepped, so the answer has to be stored
    // at once and not when the follow-up question opens.
    run.Answer(true);
    EXPECT_TRUE(PlayerPreference::askedOnceIfEnjoyingTheGame());
    EXPECT_TRUE(PlayerPreference::enjoyingTheGame());
    run.rt->StepSeconds(1.0);
    ASSERT_EQ(run.DialogBody(), Game::GetLocTxt(LKeys::RATEUSREQUEST));
    run.Answer(true);
    EXPECT_TRUE(PlayerPreference::didRate());
    ASSERT_EQ(platform::StorePages::Device().Opened().size(), 1u);

    // Back from a match in the same run: the prompt does not come again.
    run.Menu()->ContinueToMainMenu();
    // Again longer than the three seconds the first question needed, so a prompt that started its
    // wait anew would be seen.
    run.rt->StepSeconds(4.0);
    EXPECT_FALSE(run.DialogShows());
}

// ---- cross-promotion ---------------------------------------------------------------------------

struct PromotionCase
{
    const char* name;
    const char* feed;        // title data "crosspromotiondata"
    // The stub answers with this many bytes of filler. 0 gives an empty body, which the stub
    // decoder below turns into an empty sprite name, its sign for a picture it can't read.
    std::size_t answerBytes; // size of the picture the web answers with
    // Kept apart from opens because a picture can be asked for and then refused: the oversized and
    // the undecodable cases both fetch and still open nothing.
    bool fetches;            // a picture is asked for
    bool opens;              // the window opens
};

void PrintTo(const PromotionCase& c, std::ostream* os)
{
    *os << c.name;
}

class PromotionTest : public ::testing::TestWithParam<PromotionCase>
{
};

TEST_P(PromotionTest, OnLaunchSevenAValidFeedOpensTheWindowAndOnlyWebLinksOfBoundedSizeAreFetched)
{
    const PromotionCase& c = GetParam();
    MenuRun run(kOnlineEdition);
    FirstLaunch(run);
    // One less than the launch under test; the boot raises it to 7.
    PlayerPreference::launchCount(6);
    run.Restart();
    std::vector<std::string> fetched;
    // The web, the decoder and the link launcher are all replaced before Boot, so no request of
    // this launch can reach the real ones.
    IntroScreenUIController::webGet = [&fetched, &c](const std::string& url, auto done)
    {
        fetched.push_back(url);
        // A lookup request is recorded but never answered. Only picture requests get a reply, and
        // the count further down leaves lookups out for the same reason.
        if (url.find("/lookup") == std::string::npos)
        {
            done(true, 200, std::string(c.answerBytes, 'p'));
        }
    };
    IntroScreenUIController::pictureDecoder = [](const std::string& bytes)
    { return bytes.empty() ? std::string() : std::string("UI_Panel"); };
    std::vector<std::string> opened;
    engine::App::SetUrlLauncher(
        [&opened](const std::string& url)
        {
            opened.push_back(url);
            return true;
        });
    run.Boot();
    // The feed is put in the store before any time is stepped, so the five seconds that follow
    // cover reading it, fetching the picture and opening the window.
    Backend().SetTitleData(QbxUiFramework::GameSkinData::CurrentGameData().playfabID,
                           Game::CROSSPROMOTIONDATA, c.feed);
    run.rt->StepSeconds(5.0);
    const auto pictures =
        std::count_if(fetched.begin(), fetched.end(),
                      [](const std::string& u) { return u.find("/lookup") == std::string::npos; });
    EXPECT_EQ(pictures, c.fetches ? 1 : 0);
    EXPECT_EQ(run.WindowOpen(UIWindows::KiwaAdsWindow), c.opens);
    // The rest taps a button inside the window, which makes sense only for the case that opened
    // it.
    if (!c.opens)
    {
        return;
    }
    run.Tap(kKiwa + "CheckOutButton");
    EXPECT_FALSE(run.WindowOpen(UIWindows::KiwaAdsWindow));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://apps.example/promo"}));
    // Called directly because the tap has already closed the window and its button can't be tapped
    // again. The second visit must not add another link to the one recorded.
    run.Menu()->OnVisitKiwaAdsButtonTap();
    EXPECT_EQ(opened.size(), 1u) << "the visit runs once per check";
}

// All rows but the last share the same app link, and each refusal changes one thing against the
// first row: the flag, the picture's scheme, its size or its content. The size case uses the limit
// plus one, the smallest picture that is too big. The last row's feed is cut off inside a word, so
// it doesn't parse as JSON.
INSTANTIATE_TEST_SUITE_P(
    Feeds, PromotionTest,
    ::testing::Values(
        PromotionCase{
            "AValidFeedOpensTheWindow",
            R"({"androidappurl": "https://apps.example/promo", "picurl": "https://cdn.example/p.png", "showad": true})",
            1000, true, true},
        PromotionCase{
            "ShowadFalseShowsNothing",
            R"({"androidappurl": "https://apps.example/promo", "picurl": "https://cdn.example/p.png", "showad": false})",
            1000, false, false},
        PromotionCase{
            "ALocalFileIsNeverFetched",
            R"({"androidappurl": "https://apps.example/promo", "picurl": "file:///etc/passwd", "showad": true})",
            1000, false, false},
        PromotionCase{
            "AnOversizedPictureIsRefused",
            R"({"androidappurl": "https://apps.example/promo", "picurl": "https://cdn.example/p.png", "showad": true})",
            IntroScreenUIController::kMaxPictureBytes + 1, true, false},
        PromotionCase{
            "ANonPictureIsRefusedByTheDecoder",
            R"({"androidappurl": "https://apps.example/promo", "picurl": "https://cdn.example/p.png", "showad": true})",
            0, true, false},
        PromotionCase{"AMalformedFeedShowsNothing", R"({"showad": tru)", 1000, false, false}),
    [](const ::testing::TestParamInfo<PromotionCase>& info) { return std::string(info.param.name); });

} // namespace
