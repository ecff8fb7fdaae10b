// The call-queue line codec: every queued call both ways, and lines that must be refused.
#include "match/Player.h"
#include "online/CallLine.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <climits>
#include <string>
#include <vector>

using QBX::Tessera::Landvell::CallField;
using QBX::Tessera::Landvell::CallLine;

namespace
{

// One queued call in its two forms. The round-trip test reads each row both ways, so `line` must
// be exactly what Build writes and `fields` exactly what Parse returns, in kind as well as value.
struct LineCase
{
    std::string name;
    std::vector<CallField> fields;
    std::string line;
};

// Rows for the round-trip test. A call may have several rows, but each queued call needs at least
// one or the coverage check at the end of that test fails.
std::vector<LineCase> LineTable()
{
    using S = std::string;
    // Flags are written as True and False, and an empty card list leaves nothing between its
    // commas: {S(""), S(""), 0, 2} gives "OnDeclineTrade,,,0,2", which still counts as four
    // fields. OnRepayDebt carries INT_MIN, so the money limit that bounds OnBid does not apply to
    // its field.
    return {
        {"OnRollDice", {3, 5, false}, "OnRollDice,3,5,False"},
        {"OnRollDice", {6, 6, true}, "OnRollDice,6,6,True"},
        {"OnBuySite", {6, 2}, "OnBuySite,6,2"},
        {"OnBuyStation", {15, 0}, "OnBuyStation,15,0"},
        {"OnBuyUtility", {28, 5}, "OnBuyUtility,28,5"},
        {"OnPayCC10Fine", {1}, "OnPayCC10Fine,1"},
        {"OnTakeAChance", {4}, "OnTakeAChance,4"},
        {"OnLoadTrade", {0, S("3 12 25"), 150, 2, S(""), -40}, "OnLoadTrade,0,3 12 25,150,2,,-40"},
        {"OnAcceptTrade", {S("7"), 0, 1, S("8 9"), 300, 3}, "OnAcceptTrade,7,0,1,8 9,300,3"},
        {"OnDeclineTrade", {S(""), S("11 13"), 0, 2}, "OnDeclineTrade,,11 13,0,2"},
        {"OnDeclineTrade", {S(""), S(""), 0, 2}, "OnDeclineTrade,,,0,2"},
        {"OnBuildHousesAndHotel", {39, 200, 200, 4, true, 1}, "OnBuildHousesAndHotel,39,200,200,4,True,1"},
        {"OnSellHousesAndHotel", {1, 50, 50, 0, false, 0}, "OnSellHousesAndHotel,1,50,50,0,False,0"},
        {"OnMortgageCard", {3, 1}, "OnMortgageCard,3,1"},
        {"OnRedeemCard", {3, 1}, "OnRedeemCard,3,1"},
        {"OnAuctionSite", {11, 2}, "OnAuctionSite,11,2"},
        // The largest amount a peer may send; past it the line is refused (see below).
        {"OnBid", {QBX::Tessera::Landvell::Player::kMaxMoney, 5}, "OnBid,100000000,5"},
        {"OnFold", {5}, "OnFold,5"},
        {"OnAuctionWon", {-1, 0}, "OnAuctionWon,-1,0"},
        {"OnPayJail100Fine", {0}, "OnPayJail100Fine,0"},
        {"OnUseJailFreeCard", {2}, "OnUseJailFreeCard,2"},
        {"OnRedeemAllMortgagedSites", {1, 165, S("0 4")}, "OnRedeemAllMortgagedSites,1,165,0 4"},
        {"OnKeepSitesMortgaged", {1, 16, S("")}, "OnKeepSitesMortgaged,1,16,"},
        {"OnDeclareBankruptcy", {3, false}, "OnDeclareBankruptcy,3,False"},
        {"OnRepayDebt",
         {
             INT_MIN,
         },
         "OnRepayDebt,-2147483648"},
        {"OnEndTurn", {true, false}, "OnEndTurn,True,False"},
        {"OnTimeOut", {true, true, 4}, "OnTimeOut,True,True,4"},
    };
}

} // namespace

TEST(CallLine, EveryQueuedCallIsKnownOnce)
{
    // Held by reference because the loop compares addresses; a copied list would never match what
    // FindSpec returns.
    const auto& calls = CallLine::QueuedCalls();
    // A new queued call has to raise this count and also get a row in LineTable.
    EXPECT_EQ(calls.size(), 25u);
    for (const auto& spec : calls)
    {
        // Comparing pointers, not names, is what proves uniqueness: if two specs shared a name,
        // FindSpec could return only one of them and the other would fail here.
        EXPECT_EQ(CallLine::FindSpec(spec.name), &spec) << spec.name;
    }
    EXPECT_EQ(CallLine::FindSpec("SendShuffleLists"), nullptr); // a direct call has no line
}

TEST(CallLine, BuildsAndReadsBackEveryCallOfTheTable)
{
    std::vector<std::string> covered;
    for (const LineCase& c : LineTable())
    {
        const auto built = CallLine::Build(c.name, c.fields);
        // Stops the test here on a refusal, since the next line dereferences the result.
        ASSERT_TRUE(built) << c.name << ": " << built.error;
        EXPECT_EQ(*built, c.line);

        const auto parsed = CallLine::Parse(c.line);
        ASSERT_TRUE(parsed) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed->Name(), c.name);
        EXPECT_EQ(parsed->Fields(), c.fields) << c.line;
        // The parsed line must also give back the text it came from, so reading and writing again
        // changes nothing.
        EXPECT_EQ(parsed->Text(), c.line);
        covered.push_back(c.name);
    }
    // Walks the codec's own list rather than the table, so a call added there without a row is
    // reported by name.
    for (const auto& spec : CallLine::QueuedCalls())
    {
        EXPECT_NE(std::find(covered.begin(), covered.end(), spec.name), covered.end())
            << spec.name << " untested";
    }
}

TEST(CallLine, TypedReadsGiveTheFieldsOfAParsedLine)
{
    // Fields are counted from 0 after the name, and an empty one keeps its place: index 1 is the
    // empty card list between "0" and "150", which leaves "11 13" at index 4.
    const auto line = CallLine::Parse("OnLoadTrade,0,,150,2,11 13,-40");
    ASSERT_TRUE(line) << line.error;
    EXPECT_EQ(line->Int(0), 0);
    EXPECT_EQ(line->CardList(1), "");
    EXPECT_EQ(line->Int(2), 150);
    EXPECT_EQ(line->CardList(4), "11 13");
    EXPECT_EQ(line->Int(5), -40);
    const auto roll = CallLine::Parse("OnRollDice,1,2,True");
    ASSERT_TRUE(roll);
    EXPECT_TRUE(roll->Bool(2));
}

TEST(CallLine, RefusesMalformedLinesWithAReason)
{
    struct Bad
    {
        std::string line;
        // Matched as a part of the error text, so the wording around it is free to change.
        std::string reasonHas;
    };
    // The field count is settled by commas: a trailing one adds an empty fourth field to
    // OnRollDice, while "OnEndTurn,True," has its two fields and fails on the empty flag instead.
    // The OnBid numbers lie one past each end of a 32-bit int and are refused as integers, before
    // any limit on money is mentioned.
    const Bad cases[] = {
        {"", "unknown call"},
        {"OnRoll,3,5,False", "unknown call"},
        {"onrolldice,3,5,False", "unknown call"},
        {"SendShuffleLists,1,2", "unknown call"},
        {"OnRollDice,3,5", "takes 3 field(s), got 2"},
        {"OnRollDice,3,5,False,", "takes 3 field(s), got 4"},
        {"OnRollDice", "takes 3 field(s), got 0"},
        {"OnFold", "takes 1 field(s), got 0"},
        {"OnBuySite,six,2", "not an integer"},
        {"OnBuySite,,2", "not an integer"},
        {"OnBuySite, 6,2", "not an integer"},
        {"OnBuySite,+6,2", "not an integer"},
        {"OnBuySite,6.0,2", "not an integer"},
        {"OnBuySite,0x6,2", "not an integer"},
        {"OnBid,2147483648,1", "not an integer"},
        {"OnBid,-2147483649,1", "not an integer"},
        {"OnBid,-,1", "not an integer"},
        {"OnRollDice,3,5,true", "not \"True\" or \"False\""},
        {"OnRollDice,3,5,1", "not \"True\" or \"False\""},
        {"OnEndTurn,True,", "not \"True\" or \"False\""},
    };
    for (const Bad& c : cases)
    {
        const auto parsed = CallLine::Parse(c.line);
        EXPECT_FALSE(parsed) << c.line;
        EXPECT_NE(parsed.error.find(c.reasonHas), std::string::npos) << c.line << " -> " << parsed.error;
    }
}

// Catches a peer's amount that no match can reach (a bid, a trade's money, a building cost)
// getting through to the money operations, where the next sum would overflow.
TEST(CallLine, AmountsOfMoneyBeyondWhatPlayReachesAreRefused)
{
    const std::string most = std::to_string(QBX::Tessera::Landvell::Player::kMaxMoney);
    const std::string past = std::to_string(QBX::Tessera::Landvell::Player::kMaxMoney + 1);
    // Every amount here still fits an int, so the refusal must come from the money limit and not
    // from integer parsing. Both signs are covered, as are the different positions an amount takes
    // in its call.
    const std::string lines[] = {
        "OnBid," + past + ",1",
        "OnBid,-" + past + ",1",
        "OnAuctionWon,2147483647,0",
        "OnLoadTrade,0,,2147483647,1,,0",
        "OnAcceptTrade,,0,0,,-2147483648,1",
        "OnBuildHousesAndHotel,1," + past + ",0,1,False,0",
        "OnSellHousesAndHotel,1,0," + past + ",1,False,0",
        "OnRedeemAllMortgagedSites,0," + past + ",1",
        "OnKeepSitesMortgaged,0," + past + ",1",
    };
    for (const std::string& line : lines)
    {
        const auto parsed = CallLine::Parse(line);
        EXPECT_FALSE(parsed) << line;
        EXPECT_NE(parsed.error.find("not an amount of money"), std::string::npos)
            << line << " -> " << parsed.error;
    }
    // The limit is inclusive on both sides: 100000000 and -100000000 pass, and one further is
    // refused above.
    EXPECT_TRUE(CallLine::Parse("OnBid," + most + ",1"));
    EXPECT_TRUE(CallLine::Parse("OnBid,-" + most + ",1"));
    // Build applies the same limit, so a device cannot queue an amount its peers would refuse to
    // read.
    const auto built = CallLine::Build("OnBid", {2147483647, 1});
    EXPECT_FALSE(built);
    EXPECT_NE(built.error.find("not an amount of money"), std::string::npos) << built.error;
}

TEST(CallLine, CardListTextIsReadAsSentForTheGameToResolve)
{
    // Bad pieces of a card list are skipped when the game resolves it, so the codec keeps them.
    const auto line = CallLine::Parse("OnDeclineTrade,11  x,-3,0,2");
    // Reading is looser than building: Build refuses a doubled blank, a letter or a negative id in
    // a card list, while Parse accepts all three here and hands the text on unchanged.
    ASSERT_TRUE(line) << line.error;
    EXPECT_EQ(line->CardList(0), "11  x");
    EXPECT_EQ(line->CardList(1), "-3");
}

TEST(CallLine, RefusesToBuildWhatAPeerCouldNotReadBack)
{
    using S = std::string;
    struct Bad
    {
        std::string name;
        std::vector<CallField> fields;
        std::string reasonHas;
    };
    // "must be" reasons are for a value of the wrong kind, "not a card list" for a string with bad
    // text. A comma inside a list would shift the fields: "1,2" followed by an empty list, 0 and 2
    // would read back as five fields instead of four.
    const Bad cases[] = {
        {"OnRoll", {1, 2, false}, "unknown call"},
        {"OnRollDice", {1, 2}, "takes 3 field(s), got 2"},
        {"OnRollDice", {1, 2, 3}, "must be a flag"},
        {"OnBuySite", {true, 2}, "must be an integer"},
        {"OnDeclineTrade", {0, S(""), 0, 2}, "must be a card list"},
        {"OnDeclineTrade", {S("1,2"), S(""), 0, 2}, "not a card list"},
        {"OnDeclineTrade", {S("1  2"), S(""), 0, 2}, "not a card list"},
        {"OnDeclineTrade", {S("1 2 "), S(""), 0, 2}, "not a card list"},
        {"OnDeclineTrade", {S("-1"), S(""), 0, 2}, "not a card list"},
        {"OnDeclineTrade", {S("a"), S(""), 0, 2}, "not a card list"},
    };
    for (const Bad& c : cases)
    {
        const auto built = CallLine::Build(c.name, c.fields);
        EXPECT_FALSE(built) << c.name;
        EXPECT_NE(built.error.find(c.reasonHas), std::string::npos) << c.name << " -> " << built.error;
    }
}

TEST(CallLine, AStringLiteralFieldIsACardListNotAFlag)
{
    // The bare literal is the point, so it must not be wrapped in std::string. C++ prefers the
    // built-in conversion from a pointer to bool over the one to std::string, and a field that
    // took it that way would arrive as a flag.
    const auto built = CallLine::Build("OnKeepSitesMortgaged", {1, 2, "5 6"});
    ASSERT_TRUE(built) << built.error;
    EXPECT_EQ(*built, "OnKeepSitesMortgaged,1,2,5 6");
}

TEST(CallLine, ReadsTheLineOfAReceivedCallAndRefusesArgumentsWithoutOne)
{
    using platform::RpcCall;
    using platform::RpcTarget;
    const auto line = CallLine::FromCall(
        RpcCall{"OnDeclineTrade", RpcTarget::All, -1, {std::string(""), std::string("11 13"), 0, 2}});
    ASSERT_TRUE(line) << line.error;
    EXPECT_EQ(*line, "OnDeclineTrade,,11 13,0,2");

    // A float and a vector of ints have no form in a line, and the empty argument list falls short
    // of OnFold's one field.
    EXPECT_FALSE(CallLine::FromCall(RpcCall{"OnBid", RpcTarget::All, -1, {1.5f, 2}}));
    EXPECT_FALSE(CallLine::FromCall(RpcCall{"OnFold", RpcTarget::All, -1, {std::vector<int>{1}}}));
    EXPECT_FALSE(CallLine::FromCall(RpcCall{"OnFold", RpcTarget::All, -1, {}}));
}

// The queue keeps a received call's read line in place of reading its text back: the two must
// be the same line, and the read must refuse what the text form refuses, for the same reason.
TEST(CallLine, AReceivedCallReadsAsItsOwnTextReadsBack)
{
    using platform::RpcCall;
    using platform::RpcTarget;
    // Rows carry no expected outcome, because the two ways of reading are checked against each
    // other. Keep both readable and refused calls in the list so that both branches of the loop
    // run.
    const std::vector<RpcCall> calls = {
        {"OnDeclineTrade", RpcTarget::All, -1, {std::string(""), std::string("11 13"), 0, 2}},
        {"OnRollDice", RpcTarget::All, -1, {6, 1, true}},
        {"OnBid", RpcTarget::All, -1, {-QBX::Tessera::Landvell::Player::kMaxMoney, 3}},
        {"OnBid", RpcTarget::All, -1, {1.5f, 2}},
        {"OnBid", RpcTarget::All, -1, {QBX::Tessera::Landvell::Player::kMaxMoney + 1, 2}},
        {"OnFold", RpcTarget::All, -1, {std::vector<int>{1}}},
        {"OnFold", RpcTarget::All, -1, {}},
        {"OnKeepSitesMortgaged", RpcTarget::All, -1, {1, 2, std::string("5,6")}},
        {"OnNoSuchCall", RpcTarget::All, -1, {1}},
    };
    for (const RpcCall& call : calls)
    {
        const auto text = CallLine::FromCall(call);
        const auto read = CallLine::ReadCall(call);
        // The two results hold different types, so only their success is compared. After this a
        // single check of `text` covers both.
        ASSERT_EQ(static_cast<bool>(read), static_cast<bool>(text)) << call.name;
        if (!text)
        {
            EXPECT_EQ(read.error, text.error) << call.name;
            // Neither result holds a value after a refusal, so the comparisons below must be
            // skipped.
            continue;
        }
        EXPECT_EQ(read->Text(), *text);
        const auto parsed = CallLine::Parse(*text);
        ASSERT_TRUE(parsed) << parsed.error;
        EXPECT_EQ(read->Name(), parsed->Name());
        EXPECT_EQ(read->Fields(), parsed->Fields()) << *text;
    }
}

TEST(CallLine, CardListTextJoinsIdsWithOneBlank)
{
    EXPECT_EQ(CallLine::CardListText({}), "");
    EXPECT_EQ(CallLine::CardListText({7}), "7");
    EXPECT_EQ(CallLine::CardListText({3, 12, 25}), "3 12 25");
    // Empty text is a valid list of no cards, matching what CardListText gives for no ids, and 0
    // is an ordinary id.
    EXPECT_TRUE(CallLine::IsCardListText(""));
    EXPECT_TRUE(CallLine::IsCardListText("0 27"));
    EXPECT_FALSE(CallLine::IsCardListText(" 1"));
}
