// Values that reach the match from outside it (a save's money and seat names): held to what play
// can reach before they are used, and the money operations themselves never overflow.
#include "engine/Prefs.h"
#include "game/match/test_game_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace game_test
{
namespace
{

constexpr int kMax = Player::kMaxMoney;

// Each test starts without a save; the process's preferences outlive a test.
class OutsideValues : public ::testing::Test
{
  protected:
    void SetUp() override { engine::Prefs::DeleteAll(); }
};

struct MoneyCase
{
    const char* what;
    int start;
    bool credit;
    int amount;
    int expected;
};

void PrintTo(const MoneyCase& c, std::ostream* os)
{
    *os << c.what;
}

class MoneyOperations : public ::testing::TestWithParam<MoneyCase>
{
};

// Catches a credit or debit that overflows a signed int (found with a restored balance near the
// largest int) instead of stopping at the documented bound.
TEST_P(MoneyOperations, KeepTheBalanceWithinTheBound)
{
    const MoneyCase& c = GetParam();
    Match m(2);
    ASSERT_TRUE(m.ok);
    m.Seat(0).mMoney = c.start;
    if (c.credit)
    {
        m.game->CreditMoney(0, c.amount, true);
    }
    else
    {
        m.game->DeductMoney(0, c.amount, true);
    }
    EXPECT_EQ(m.Money(0), c.expected);
    if (!c.credit)
    {
        EXPECT_EQ(m.Seat(0).mIsInDebt, c.expected < 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoneyOperations,
                         ::testing::Values(MoneyCase{"salary at the bound", kMax - 10, true, 200, kMax},
                                           MoneyCase{"largest credit", 1000, true, INT_MAX, kMax},
                                           MoneyCase{"negative credit", 1000, true, INT_MIN, 1000 - kMax},
                                           MoneyCase{"largest debit", 1000, false, INT_MAX, 1000 - kMax},
                                           MoneyCase{"negative debit", 1000, false, INT_MIN, kMax},
                                           MoneyCase{"rent deep in debt", -kMax + 5, false, 200, -kMax},
                                           MoneyCase{"ordinary rent", 1000, false, 150, 850}),
                         [](const ::testing::TestParamInfo<MoneyCase>& info)
                         {
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p)
                             {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

// The save of a small single-player match, with one seat's text changed.
std::string SavedPawns(const std::string& secondName)
{
    Match m(3, MatchMode::Singleplayer);
    EXPECT_TRUE(m.ok);
    m.Seat(1).mName = secondName;
    m.Seat(1).mPhotoID = 0;
    m.game->OnSave();
    return engine::Prefs::GetString("PawnData");
}

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Catches a saved balance near the largest int being restored, which the next credit overflows.
TEST_F(OutsideValues, ASavedBalanceBeyondTheBoundIsRefused)
{
    const std::string pawns = SavedPawns("Bo");
    const struct
    {
        std::string money;
        bool restored;
    } cases[] = {
        {"2147483000", false},
        {std::to_string(kMax + 1), false},
        {"-" + std::to_string(kMax + 1), false},
        {std::to_string(kMax), true},
        {"-" + std::to_string(kMax), true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.money);
        ASSERT_TRUE(engine::Prefs::SetString(
            "PawnData", Replaced(pawns, R"("Money":1000,)", R"("Money":)" + c.money + ",")));
        ASSERT_TRUE(engine::Prefs::SetInt("GameSaved", 1));
        Match m(3, MatchMode::Singleplayer);
        ASSERT_TRUE(m.ok);
        m.game->mIsContinuingGame = true;
        m.game->OnContinue();
        EXPECT_EQ(m.game->mIsContinuingGame, c.restored);
        EXPECT_EQ(m.Money(0), c.restored ? std::stoi(c.money) : Player::kStartingMoney);
        m.game->CreditMoney(0, GameManager::kSalary, true);
        EXPECT_LE(m.Money(0), kMax);
    }
}

// Catches a restored seat name with an out-of-range sprite number reaching an undefined
// float-to-int conversion when the tabs lay it out; the name is shown as it was typed.
TEST_F(OutsideValues, ARestoredSeatNameWithAHugeSpriteNumberIsShownAsWritten)
{
    for (const std::string name : {"<sprite=1e10>", "<sprite=111111111110>"})
    {
        SCOPED_TRACE(name);
        ASSERT_TRUE(engine::Prefs::SetString("PawnData", SavedPawns(name)));
        ASSERT_TRUE(engine::Prefs::SetInt("GameSaved", 1));
        Match m(3, MatchMode::Singleplayer);
        ASSERT_TRUE(m.ok);
        m.game->mIsContinuingGame = true;
        m.game->OnContinue();
        ASSERT_TRUE(m.game->mIsContinuingGame);
        EXPECT_EQ(m.Seat(1).mName, name);
        const engine::Label* tab = m.scene.ui->mPlayerObject[1]->mNameLabel.Get();
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->PlainText(), name);
        const engine::TextLayout& layout = tab->Layout();
        EXPECT_TRUE(std::isfinite(layout.width) && std::isfinite(layout.height));
    }
}

} // namespace
} // namespace game_test
