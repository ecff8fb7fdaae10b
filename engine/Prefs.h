#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine
{

// One stored preference: an integer or a text. A key holds one kind at a time; writing the
// other kind replaces it.
using PrefsValue = std::variant<int, std::string>;

// A place where preferences live. Writes report failure instead of pretending to succeed.
class PrefsStore
{
  public:
    virtual ~PrefsStore() = default;

    virtual std::optional<PrefsValue> Get(std::string_view key) = 0;
    virtual bool Set(std::string_view key, const PrefsValue& value) = 0;
    virtual bool Delete(std::string_view key) = 0;
    virtual bool DeleteAll() = 0;
    // Outside a transaction every write is already committed when it returns; Save makes what is
    // committed durable against a power loss as well, which a crash of the app alone never needs.
    virtual bool Save() = 0;
    // All keys, in byte order.
    virtual std::vector<std::string> Keys() = 0;

    // The writes between Begin and Commit land together or not at all, whatever moment the process
    // dies; reads in between see them. Rollback drops them. Transactions do not nest: Begin while
    // one is open fails. A failed Commit leaves the store as it was before Begin.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual void Rollback() = 0;
};

// For tests and as the fallback when the file store cannot be opened; forgets all at exit.
class MemoryPrefsStore final : public PrefsStore
{
  public:
    std::optional<PrefsValue> Get(std::string_view key) override;
    bool Set(std::string_view key, const PrefsValue& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override { return true; }
    std::vector<std::string> Keys() override;
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;

  private:
    using Values = std::map<std::string, PrefsValue, std::less<>>;
    Values mValues;
    std::optional<Values> mBeforeTransaction; // what Rollback goes back to
};

// One SQLite file. Outside Begin and Commit each write is its own transaction, committed before the
// call returns, so a crash or kill loses nothing that a call reported as written. Keys and values
// are always bound as parameters.
class SqlitePrefsStore final : public PrefsStore
{
  public:
    // Empty when the file cannot be opened or is not a preferences file; the reason is logged
    // and the file is left as it is.
    static std::unique_ptr<SqlitePrefsStore> Open(const std::filesystem::path& path);
    ~SqlitePrefsStore() override;
    SqlitePrefsStore(const SqlitePrefsStore&) = delete;
    SqlitePrefsStore& operator=(const SqlitePrefsStore&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    std::optional<PrefsValue> Get(std::string_view key) override;
    bool Set(std::string_view key, const PrefsValue& value) override;
    bool Delete(std::string_view key) override;
    bool DeleteAll() override;
    bool Save() override;
    std::vector<std::string> Keys() override;
    bool Begin() override;
    bool Commit() override;
    void Rollback() override;

  private:
    struct Connection;
    SqlitePrefsStore(std::filesystem::path path, std::unique_ptr<Connection> connection);

    std::filesystem::path mPath;
    std::unique_ptr<Connection> mConnection;
};

// The preferences game code reads and writes, over the current store. Until a store is chosen,
// the first use opens the file store at DefaultPath(); if that fails, the run goes on in memory
// and says so in the log.
//
// Reading a key of the other kind (an integer as text, or the reverse) gives the default, as a
// missing key does. Setters and deletes return false when the store could not write.
class Prefs
{
  public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool SetInt(std::string_view key, int value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();
    static bool Save();

    static void UseStore(std::unique_ptr<PrefsStore> store);
    static void UseMemory();
    // Opens (creating it when missing) the file store at the path; false keeps the current store.
    static bool UseFile(const std::filesystem::path& path);
    // <persistent data folder>/prefs.sqlite
    static std::filesystem::path DefaultPath();
    // Drops the current store; the next use opens the default file again.
    static void Close();
    static PrefsStore& Store();
};

// Several writes through Prefs committed as one: after Commit the store holds all of them, and
// otherwise none, even when the process dies half-way. A write the store refuses rolls the whole
// batch back at once, and the batch's later writes are refused without reaching the store; so
// does a failed commit, and leaving the scope without Commit. A batch opened while another is
// open joins it, and only the outermost one commits; after that, the scope's writes are plain
// ones again. Changing or closing the store while a batch is open rolls it back.
class PrefsBatch
{
  public:
    PrefsBatch();
    ~PrefsBatch();
    PrefsBatch(const PrefsBatch&) = delete;
    PrefsBatch& operator=(const PrefsBatch&) = delete;

    // True when every write of the batch is committed (for a joined batch: none was refused so
    // far); false when nothing of it is in the store. A second call gives the first one's answer.
    bool Commit();

  private:
    bool mOutermost = false;
    bool mEnded = false; // the outermost batch committed (or failed to) and closed the batch
    std::optional<bool> mCommitted;
};

} // namespace engine
