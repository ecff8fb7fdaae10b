// The embedded backend store on its own: values stay data whatever they hold, a foreign file is
// left alone and every call then fails as unavailable, and answers never arrive inside a call.
#include "platform/EmbeddedBackend.h"

#include "engine/App.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

// Gives a path in a test folder and deletes what an earlier run left there, so a backend opened on
// it starts with no file. Two tests need different names, or the second deletes the first one's
// store.
std::filesystem::path Scratch(const std::string& name)
{
    const std::filesystem::path folder = engine::App::PersistentDataPath() / "backend-tests";
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / name;
    std::filesystem::remove(file);
    return file;
}

// Keeps the title fixed and varies only the custom id, so two logins with the same argument mean
// the same player.
platform::LoginRequest Login(const std::string& customId)
{
    platform::LoginRequest request;
    request.titleId = "T1";
    request.customId = customId;
    return request;
}

TEST(EmbeddedBackend, TextsThatLookLikeSqlAreKeptAsTheyCame)
{
    platform::EmbeddedBackend backend(Scratch("quotes.sqlite"));
    // The quote would end a quoted SQL text and the rest would run as a statement of its own if
    // ids were pasted into the query. The later calls succeed only if it is stored as plain text.
    const std::string id = "x'); DROP TABLE players; --";
    const std::string name = "O'Brien \"--";
    std::string playFabId;
    // The answers write into locals by reference, and they run in DeliverPending, so those locals
    // must still be alive then. Until that call playFabId stays empty.
    backend.LoginWithCustomId(Login(id), [&](const auto& r) { playFabId = r.value->playFabId; });
    backend.UpdateDisplayName(name, {});
    backend.UpdatePlayerStatistics({{"Score' OR 1=1 --", 5}}, {});
    backend.UpdateUserData({{"k'ey", "va'lue"}}, platform::UserDataPermission::Private, {});
    std::vector<platform::LeaderboardEntry> board;
    // The calls take effect in the order they are made, though their answers wait: the name and
    // score written above are already in this board.
    backend.GetLeaderboard("Score' OR 1=1 --", 0, 10, [&](const auto& r) { board = *r.value; });
    backend.DeliverPending();
    ASSERT_EQ(board.size(), 1u);
    EXPECT_EQ(board[0].displayName, name);

    bool again = false;
    std::string value;
    // Logging in again with the same id must find the existing player, and the login payload
    // brings back the user data. The flag starts false, so an answer that never comes fails the
    // test too.
    backend.LoginWithCustomId(Login(id),
                              [&](const auto& r)
                              {
                                  again = !r.value->newlyCreated && r.value->playFabId == playFabId;
                                  value = r.value->payload.userData->at("k'ey").value;
                              });
    backend.DeliverPending();
    EXPECT_TRUE(again);
    EXPECT_EQ(value, "va'lue");
}

TEST(EmbeddedBackend, AForeignFileIsLeftAloneAndCallsFailAsUnavailable)
{
    const std::filesystem::path file = Scratch("foreign.sqlite");
    {
        // The inner block closes the stream, which flushes the text to disk before the size is
        // taken and the backend looks at the file.
        std::ofstream out(file, std::ios::binary);
        out << "this is not a database, and it must stay as it is";
    }
    const auto size = std::filesystem::file_size(file);
    platform::EmbeddedBackend backend(file);
    EXPECT_FALSE(backend.IsOpen());
    int code = 0;
    // A code of 0 stands for an answer without an error, and also for no answer at all, so the
    // check below needs a real failure to be delivered.
    backend.LoginWithCustomId(Login("device"), [&](const auto& r) { code = r.error ? r.error->code : 0; });
    backend.DeliverPending();
    EXPECT_EQ(code, platform::BackendErrorCode::ServiceUnavailable);
    EXPECT_EQ(std::filesystem::file_size(file), size);
}

TEST(EmbeddedBackend, AnswersWaitForThePosterAndCallsBeforeALoginAreRefused)
{
    platform::EmbeddedBackend backend(Scratch("post.sqlite"));
    std::vector<std::function<void()>> posted;
    // With a poster set, answers are handed to it instead of waiting for DeliverPending. The test
    // stores them and chooses when they run.
    backend.SetPost([&posted](std::function<void()> answer) { posted.push_back(std::move(answer)); });
    int refused = 0;
    backend.AddVirtualCurrency(
        "CN", 5, [&](const platform::BackendResult<int>& r) { refused = r.error ? r.error->code : 0; });
    // Starts at -1 so that the expected 0 can only come from the callback.
    int balance = -1;
    backend.LoginWithCustomId(Login("device"), {});
    // The login above has no callback and no answer has run yet, but this call already counts as
    // logged in. The new player has 0, and taking 5 leaves 0, not -5.
    backend.SubtractVirtualCurrency("CN", 5,
                                    [&](const platform::BackendResult<int>& r) { balance = *r.value; });
    EXPECT_EQ(refused, 0) << "answered inside the call";
    // Three calls were made and two carried a callback: the refused one and the subtraction.
    EXPECT_EQ(posted.size(), 2u) << "a call without a callback posts nothing";
    for (auto& answer : posted)
    {
        answer();
    }
    EXPECT_EQ(refused, platform::BackendErrorCode::NotAuthenticated);
    EXPECT_EQ(balance, 0) << "a balance never goes below zero";
}

} // namespace
