// The preferences store over a file it did not write: a foreign or damaged database is refused
// and left exactly as it was, or opened and then read, written and cleared like its own.
#include "FuzzSupport.h"
#include "engine/Prefs.h"

#include <fstream>
#include <iterator>

namespace
{

std::string ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Quiet();
    const std::filesystem::path folder = fuzz::ScratchFolder() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "prefs.sqlite";
    const std::string bytes(fuzz::Text(data, size));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    auto store = engine::SqlitePrefsStore::Open(file);
    if (!store)
    {
        fuzz::Check(ReadAll(file) == bytes, "a refused file was changed");
        return 0;
    }
    for (const std::string& key : store->Keys())
    {
        (void)store->Get(key);
    }
    if (store->Set("Fuzz", engine::PrefsValue{7}))
    {
        const auto back = store->Get("Fuzz");
        fuzz::Check(back && *back == engine::PrefsValue{7}, "a written integer read back");
    }
    if (store->Set("Fuzz", engine::PrefsValue{std::string("text")}))
    {
        const auto back = store->Get("Fuzz");
        fuzz::Check(back && *back == engine::PrefsValue{std::string("text")}, "a written text read back");
    }
    (void)store->Delete("Fuzz");
    (void)store->Save();
    if (store->DeleteAll())
    {
        fuzz::Check(store->Keys().empty(), "keys left after deleting all");
    }
    return 0;
}
