// A preferences file damaged outside the game (found by fuzzing the store with broken files): it
// could take a write and then not give it back, so it is refused when opened and left as it is.
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Catches a store opened over a file whose key index no longer matches its rows: a key written
// there was reported as written and could not be read back.
TEST(PrefsDamagedFile, AFileWithABrokenIndexIsRefusedAndLeftAsItIs)
{
    std::string pattern = (fs::temp_directory_path() / "prefs-damaged-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    const fs::path file = folder / "prefs.sqlite";
    {
        auto store = engine::SqlitePrefsStore::Open(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->Set("GameSaved", engine::PrefsValue{1}));
        ASSERT_TRUE(store->Set("PlayerName", engine::PrefsValue{std::string("Ann")}));
        ASSERT_TRUE(store->Save());
    }
    // The key's last copy in the file is its index entry: change one letter of it.
    std::string bytes = ReadAll(file);
    const std::size_t at = bytes.rfind("GameSaved");
    ASSERT_NE(at, std::string::npos);
    ASSERT_NE(at, bytes.find("GameSaved")) << "the key has no index copy";
    bytes[at + 8] = 'e';
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    std::string logged;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view message) { logged += std::string(message); });
    EXPECT_EQ(engine::SqlitePrefsStore::Open(file), nullptr);
    engine::Log::SetSink({});
    EXPECT_NE(logged.find("damaged"), std::string::npos) << logged;
    EXPECT_EQ(ReadAll(file), bytes);

    std::error_code ec;
    fs::remove_all(folder, ec);
}

} // namespace
