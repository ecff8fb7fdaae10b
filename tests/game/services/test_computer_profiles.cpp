// The pool of made-up opponent profiles: its two name lists, the rebuild at every game-scene
// login, and the computer seats of a match taking entries 1 to 5.

#include "game/match/test_game_fixture.h"

#include "services/PlayFabServiceManager.h"

#include <map>
#include <set>

using namespace game_test;

namespace
{
// One parameter set per name list. The pointers let a single test body run over both lists: count
// and at are static functions, while draw is a member function and needs a service object.
struct NameList
{
    const char* name;
    std::size_t (*count)();
    std::string_view (*at)(std::size_t);
    std::string (PlayFabServiceManager::*draw)();
    std::size_t size;
    // Smaller than size when names repeat: 147 entries with 146 distinct names leave one surplus
    // entry.
    std::size_t distinct;
    // The opening names in their stored order, so a reordered list is noticed as well.
    std::vector<std::string> first;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const NameList& c, std::ostream* os)
{
    *os << c.name;
}

class NameLists : public ::testing::TestWithParam<NameList>
{
};

std::vector<std::string> Names(const NameList& list)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < list.count(); ++i)
    {
        out.emplace_back(list.at(i));
    }
    return out;
}
} // namespace

TEST_P(NameLists, HoldTheirNamesAndEveryDrawIsOneOfThemEquallyLikely)
{
    const NameList& list = GetParam();
    const std::vector<std::string> names = Names(list);
    // Must stop the test on failure: the comparison with the opening names below reads from this
    // vector without checking its length.
    ASSERT_EQ(names.size(), list.size);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), list.distinct);
    EXPECT_TRUE(std::equal(list.first.begin(), list.first.end(), names.begin()));
    for (const std::string& n : names)
    {
        EXPECT_FALSE(n.empty());
    }

    // Draws count each entry, so a name listed twice comes up about twice as often.
    engine::Runtime rt;
    auto* service = engine::Object::Create("PlayFab")->AddComponent<PlayFabServiceManager>();
    // A fixed seed makes the draws repeat from run to run, so the tolerance below can't fail now
    // and then by chance.
    service->r.Seed(11);
    std::map<std::string, int> seen;
    // 200 draws per entry, so 29400 for the 147 female entries and 30000 for the 150 male ones.
    const int draws = static_cast<int>(list.size) * 200;
    for (int i = 0; i < draws; ++i)
    {
        ++seen[(service->*list.draw)()];
    }
    std::map<std::string, int> listed;
    for (const std::string& n : names)
    {
        ++listed[n];
    }
    ASSERT_EQ(seen.size(), listed.size()) << "a draw outside the list, or a name never drawn";
    for (const auto& [name, times] : listed)
    {
        // With the 35 percent margin, a name listed once must come up 130 to 270 times, and one
        // listed twice 260 to 540 times.
        const double expected = 200.0 * times;
        // Indexing adds a 0 for a name that was never drawn, which falls outside the margin. This
        // catches an unknown name taking the place of a missing one, which the size check alone
        // would let through.
        EXPECT_NEAR(seen[name], expected, expected * 0.35) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(FemaleAndMale, NameLists,
                         ::testing::Values(NameList{"Female",
                                                    &PlayFabServiceManager::GirlsNameCount,
                                                    &PlayFabServiceManager::GirlsNameAt,
                                                    &PlayFabServiceManager::GetGirlsName,
                                                    147,
                                                    146,
                                                    {"Susan", "Dorothy", "Jessica"}},
                                           NameList{"Male",
                                                    &PlayFabServiceManager::BoysNameCount,
                                                    &PlayFabServiceManager::BoysNameAt,
                                                    &PlayFabServiceManager::GetBoysName,
                                                    150,
                                                    147,
                                                    {"Liam", "Benjamin", "Michael"}}),
                         [](const ::testing::TestParamInfo<NameList>& info)
                         { return std::string(info.param.name); });

TEST(ComputerProfiles, EveryLoginRebuildsThePoolWhole)
{
    engine::Runtime rt;
    auto* service = engine::Object::Create("PlayFab")->AddComponent<PlayFabServiceManager>();
    service->r.Seed(3);
    // Builds the picture from the id, so id 7 gives "Guest_7" and each photo can be traced to its
    // entry.
    service->mGuestPicture = [](int id) { return "Guest_" + std::to_string(id); };
    ASSERT_TRUE(service->mFakePlayersData.empty()) << "nothing before the first login";

    // Tests membership only; a name that stands in both lists passes here and in isBoy.
    auto isGirl = [](const std::string& n)
    {
        for (std::size_t i = 0; i < PlayFabServiceManager::GirlsNameCount(); ++i)
        {
            if (PlayFabServiceManager::GirlsNameAt(i) == n)
            {
                return true;
            }
        }
        return false;
    };
    auto isBoy = [](const std::string& n)
    {
        for (std::size_t i = 0; i < PlayFabServiceManager::BoysNameCount(); ++i)
        {
            if (PlayFabServiceManager::BoysNameAt(i) == n)
            {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> before;
    // The second round must again leave six entries, not twelve: the pool is replaced, not
    // extended.
    for (int login = 0; login < 2; ++login)
    {
        service->Login("Player", "Guest", "4");
        ASSERT_EQ(service->mFakePlayersData.size(), 6u);
        std::vector<std::string> now;
        for (std::size_t i = 0; i < 6; ++i)
        {
            const auto& e = service->mFakePlayersData[i];
            now.push_back(e.name + "/" + e.id);
            EXPECT_EQ(e.mode, "Guest");
            const int id = std::stoi(e.id);
            // Going to a number and back exposes padding: "07" would return as "7".
            EXPECT_EQ(e.id, std::to_string(id)) << "plain decimal text";
            EXPECT_EQ(e.photo, "Guest_" + e.id);
            // Entries 0, 2 and 4 are female with pictures 0 to 9; entries 1, 3 and 5 are male with
            // pictures 10 to 19.
            if (i % 2 == 0)
            {
                EXPECT_TRUE(id >= 0 && id <= 9) << i << ": " << id;
                EXPECT_TRUE(isGirl(e.name)) << i << ": " << e.name;
            }
            else
            {
                EXPECT_TRUE(id >= 10 && id <= 19) << i << ": " << id;
                EXPECT_TRUE(isBoy(e.name)) << i << ": " << e.name;
            }
        }
        if (login == 1)
        {
            EXPECT_NE(now, before) << "a later login gives new names and pictures";
        }
        before = now;
    }
}

TEST(ComputerProfiles, ComputerSeatsTakeEntriesOneToFive)
{
    Match m(6, MatchMode::Singleplayer);
    ASSERT_TRUE(m.ok);
    const PlayFabServiceManager* pool = m.game->mPlayFab.Get();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->mFakePlayersData.size(), 6u);
    // Starts at 1: neither seat 0 nor pool entry 0 takes part in the pairing.
    for (int seat = 1; seat < 6; ++seat)
    {
        const auto& e = pool->mFakePlayersData[static_cast<std::size_t>(seat)];
        EXPECT_EQ(m.Seat(seat).mName, e.name) << seat;
        // The pool keeps the id as text and the seat as a number. The same number indexes the
        // guest pictures, so that list must reach as far as the highest id, 19.
        EXPECT_EQ(m.Seat(seat).mPhotoID, std::stoi(e.id)) << seat;
        EXPECT_EQ(m.Seat(seat).mPicture,
                  m.scene.ui->mGuestPictures[static_cast<std::size_t>(std::stoi(e.id))])
            << seat;
    }
}
