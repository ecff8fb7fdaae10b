// Every test process gets a fresh, empty persistent data folder, so no test sees another's files
// or the developer's own preferences.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "landvell-test-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    if (made == nullptr)
    {
        return 2;
    }
    const fs::path dataDir = made;
    setenv("LANDVELL_DATA", dataDir.c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    const int rc = RUN_ALL_TESTS();
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return rc;
}
