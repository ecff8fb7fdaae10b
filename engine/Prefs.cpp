/*
 * Keeps integer and text settings behind one process-wide store, either an SQLite file or a map in
 * memory. Reads through Prefs go straight to the current store, while setters and deletes pass
 * through Write, which consults the shared batch state first. That state, a depth and a failed
 * flag, ties nested PrefsBatch scopes to a single store transaction: the outermost scope begins
 * and commits it, and one refused write rolls it back for all of them. The store is opened on
 * first use, and replacing it fails an open batch before the old store is destroyed.
 */
#include "engine/Prefs.h"

#include "engine/App.h"
#include "engine/Log.h"

#include <limits>
#include <sqlite3.h>
#include <system_error>
#include <utility>

namespace engine
{

// ---- memory store ----

std::optional<PrefsValue> MemoryPrefsStore::Get(std::string_view key)
{
    // The map's transparent comparator lets the view be looked up without building a std::string.
    auto found = mValues.find(key);
    if (found == mValues.end())
    {
        return std::nullopt;
    }
    return found->second;
}

bool MemoryPrefsStore::Set(std::string_view key, const PrefsValue& value)
{
    mValues.insert_or_assign(std::string(key), value);
    return true;
}

bool MemoryPrefsStore::Delete(std::string_view key)
{
    // A missing key is no failure: the result is true either way, as with an SQL DELETE that
    // matches no row.
    if (auto found = mValues.find(key); found != mValues.end())
    {
        mValues.erase(found);
    }
    return true;
}

bool MemoryPrefsStore::DeleteAll()
{
    mValues.clear();
    return true;
}

bool MemoryPrefsStore::Begin()
{
    // An engaged snapshot marks an open transaction, so a second Begin is refused and the first
    // snapshot survives.
    if (mBeforeTransaction)
    {
        return false;
    }
    // Copies the whole map. Later writes go to mValues directly, which is why reads see them
    // before the commit.
    mBeforeTransaction = mValues;
    return true;
}

bool MemoryPrefsStore::Commit()
{
    if (!mBeforeTransaction)
    {
        return false;
    }
    mBeforeTransaction.reset();
    return true;
}

void MemoryPrefsStore::Rollback()
{
    if (mBeforeTransaction)
    {
        mValues = std::move(*mBeforeTransaction);
        // A moved-from optional still holds a value, so without this reset the next Begin would
        // find a transaction open.
        mBeforeTransaction.reset();
    }
}

std::vector<std::string> MemoryPrefsStore::Keys()
{
    std::vector<std::string> keys;
    keys.reserve(mValues.size());
    for (const auto& entry : mValues)
    {
        keys.push_back(entry.first);
    }
    return keys;
}

// ---- SQLite store ----

namespace
{

// The kind column keeps integers and texts apart whatever SQLite's column affinity would do.
constexpr int kKindInt = 0;
constexpr int kKindText = 1;

struct StatementDeleter
{
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Resets a prepared statement however the step ends, so it can run again.
class StatementUse
{
  public:
    explicit StatementUse(sqlite3_stmt* statement) : mStatement(statement) {}
    ~StatementUse()
    {
        // Runs after the caller's return value is built, so column text is copied out before the
        // reset invalidates it. The reset also ends a read that stopped at its first row.
        sqlite3_reset(mStatement);
        sqlite3_clear_bindings(mStatement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

  private:
    sqlite3_stmt* mStatement;
};

bool BindKey(sqlite3_stmt* statement, int index, std::string_view key)
{
    // The explicit length means the view needs no terminating zero, and SQLITE_TRANSIENT makes
    // SQLite take its own copy, so the caller's buffer may go away before the step.
    return sqlite3_bind_text(statement, index, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
}

} // namespace

// Owns the handle and the statements prepared on it. Open fills it step by step, so the destructor
// has to cope with a null handle and with statements that were never prepared.
struct SqlitePrefsStore::Connection
{
    sqlite3* db = nullptr;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    Statement keys;

    ~Connection()
    {
        // Members are destroyed only after this body, yet sqlite3_close refuses with SQLITE_BUSY
        // while statements remain. They are therefore finalized by hand first, or the connection
        // would stay open.
        select.reset();
        upsert.reset();
        remove.reset();
        removeAll.reset();
        keys.reset();
        if (db != nullptr)
        {
            sqlite3_close(db);
        }
    }

    std::string Error() const { return db != nullptr ? sqlite3_errmsg(db) : "out of memory"; }

    bool Execute(const char* sql) const
    {
        return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    bool Prepare(const char* sql, Statement& out) const
    {
        sqlite3_stmt* statement = nullptr;
        // The persistent flag tells SQLite that the statement will be kept and reused for a long
        // time.
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        {
            return false;
        }
        out.reset(statement);
        return true;
    }
};

std::unique_ptr<SqlitePrefsStore> SqlitePrefsStore::Open(const std::filesystem::path& path)
{
    std::error_code folderError;
    if (path.has_parent_path())
    {
        // The error_code overload does not throw on a file system error. The code is not examined,
        // because a folder that is still missing makes the open below fail and be logged.
        std::filesystem::create_directories(path.parent_path(), folderError);
    }

    auto connection = std::make_unique<Connection>();
    const int opened =
        sqlite3_open_v2(path.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const char* what)
    {
        // The message is read while the handle is still alive; returning from Open then destroys
        // the connection and closes it.
        Log::Error("Preferences file " + path.string() + ": " + what + ": " + connection->Error());
        return nullptr;
    };
    if (opened != SQLITE_OK)
    {
        return fail("cannot open");
    }
    // Waits up to 2000 milliseconds for a lock held by another connection before a call gives up
    // as busy.
    sqlite3_busy_timeout(connection->db, 2000);

    // A damaged file can take a write and lose it (a broken index hides the row), so it is
    // refused before anything is written to it, and left as it is.
    {
        sqlite3_stmt* raw = nullptr;
        // The argument 1 stops the check at the first problem. A sound file yields the single row
        // "ok"; a failed step leaves the verdict null and counts as damaged too.
        if (sqlite3_prepare_v2(connection->db, "PRAGMA integrity_check(1)", -1, &raw, nullptr) != SQLITE_OK)
        {
            return fail("not a preferences file");
        }
        Statement check(raw);
        const auto* verdict = sqlite3_step(raw) == SQLITE_ROW
                                  ? reinterpret_cast<const char*>(sqlite3_column_text(raw, 0))
                                  : nullptr;
        if (verdict == nullptr || std::string_view(verdict) != "ok")
        {
            return fail("damaged");
        }
    }

    // WAL keeps each commit to one append. With it, NORMAL sync is enough for a crash of the app
    // (the commit is in the log file before the call returns); Save checkpoints for power losses.
    // Without WAL (some file systems), every commit is synced in full instead.
    bool wal = false;
    {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(connection->db, "PRAGMA journal_mode=WAL", -1, &raw, nullptr) != SQLITE_OK)
        {
            return fail("not a preferences file");
        }
        Statement pragma(raw);
        if (sqlite3_step(raw) == SQLITE_ROW)
        {
            const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
            wal = mode != nullptr && std::string_view(mode) == "wal";
        }
    }
    if (!connection->Execute(wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL"))
    {
        return fail("cannot set up");
    }
    // The value column has no declared type, so SQLite stores what is bound without converting it:
    // the text "12" stays text.
    if (!connection->Execute("CREATE TABLE IF NOT EXISTS prefs ("
                             "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)"))
    {
        return fail("not a preferences file");
    }
    // Preparing needs the table to exist, so it follows the CREATE. It also rejects a file whose
    // prefs table lacks one of these columns.
    if (!connection->Prepare("SELECT kind, value FROM prefs WHERE key = ?1", connection->select) ||
        !connection->Prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)",
                             connection->upsert) ||
        !connection->Prepare("DELETE FROM prefs WHERE key = ?1", connection->remove) ||
        !connection->Prepare("DELETE FROM prefs", connection->removeAll) ||
        !connection->Prepare("SELECT key FROM prefs ORDER BY key", connection->keys))
    {
        return fail("not a preferences file");
    }
    return std::unique_ptr<SqlitePrefsStore>(new SqlitePrefsStore(path, std::move(connection)));
}

SqlitePrefsStore::SqlitePrefsStore(std::filesystem::path path, std::unique_ptr<Connection> connection)
    : mPath(std::move(path)), mConnection(std::move(connection))
{
}

SqlitePrefsStore::~SqlitePrefsStore() = default;

std::optional<PrefsValue> SqlitePrefsStore::Get(std::string_view key)
{
    sqlite3_stmt* statement = mConnection->select.get();
    StatementUse use(statement);
    if (!BindKey(statement, 1, key))
    {
        return std::nullopt;
    }
    const int step = sqlite3_step(statement);
    // SQLITE_DONE means the key has no row. Another result is a read error, which is logged but
    // looks like a missing key to the caller.
    if (step != SQLITE_ROW)
    {
        if (step != SQLITE_DONE)
        {
            Log::Error("Preferences: cannot read a key: " + mConnection->Error());
        }
        return std::nullopt;
    }
    const int kind = sqlite3_column_int(statement, 0);
    const int type = sqlite3_column_type(statement, 1);
    // Both the kind and the actual storage type must agree; a row where they differ falls through
    // and reads as absent.
    if (kind == kKindInt && type == SQLITE_INTEGER)
    {
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        // Only this store writes the file; a value out of range is foreign and reads as absent.
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        {
            return std::nullopt;
        }
        return PrefsValue(static_cast<int>(value));
    }
    if (kind == kKindText && type == SQLITE_TEXT)
    {
        // The text is fetched before its byte count, so the count describes the UTF-8 form. Using
        // that count keeps zero bytes inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        const int size = sqlite3_column_bytes(statement, 1);
        return PrefsValue(std::string(text, static_cast<std::size_t>(size)));
    }
    return std::nullopt;
}

bool SqlitePrefsStore::Set(std::string_view key, const PrefsValue& value)
{
    sqlite3_stmt* statement = mConnection->upsert.get();
    StatementUse use(statement);
    bool bound = BindKey(statement, 1, key);
    // Kind and value are bound together and the statement replaces the whole row, so a key that
    // changes from integer to text never keeps the old kind.
    if (const int* number = std::get_if<int>(&value))
    {
        bound = bound && sqlite3_bind_int(statement, 2, kKindInt) == SQLITE_OK &&
                sqlite3_bind_int64(statement, 3, *number) == SQLITE_OK;
    }
    else
    {
        const std::string& text = std::get<std::string>(value);
        bound = bound && sqlite3_bind_int(statement, 2, kKindText) == SQLITE_OK &&
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (!bound || sqlite3_step(statement) != SQLITE_DONE)
    {
        Log::Error("Preferences: cannot write a key: " + mConnection->Error());
        return false;
    }
    return true;
}

bool SqlitePrefsStore::Delete(std::string_view key)
{
    sqlite3_stmt* statement = mConnection->remove.get();
    StatementUse use(statement);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it reports success.
    if (!BindKey(statement, 1, key) || sqlite3_step(statement) != SQLITE_DONE)
    {
        Log::Error("Preferences: cannot delete a key: " + mConnection->Error());
        return false;
    }
    return true;
}

bool SqlitePrefsStore::DeleteAll()
{
    sqlite3_stmt* statement = mConnection->removeAll.get();
    StatementUse use(statement);
    if (sqlite3_step(statement) != SQLITE_DONE)
    {
        Log::Error("Preferences: cannot delete all keys: " + mConnection->Error());
        return false;
    }
    return true;
}

// In WAL mode SQLite refuses a checkpoint while this connection has a transaction open, so calling
// this inside an open batch returns false. The commits themselves are unaffected by a failure
// here.
bool SqlitePrefsStore::Save()
{
    // Copies the log into the database file and syncs both; without WAL this is a no-op.
    const int result =
        sqlite3_wal_checkpoint_v2(mConnection->db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (result != SQLITE_OK)
    {
        Log::Error("Preferences: cannot save: " + mConnection->Error());
        return false;
    }
    return true;
}

std::vector<std::string> SqlitePrefsStore::Keys()
{
    std::vector<std::string> keys;
    sqlite3_stmt* statement = mConnection->keys.get();
    StatementUse use(statement);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        keys.emplace_back(text != nullptr ? text : "", static_cast<std::size_t>(size));
    }
    // After an error the keys read so far are still returned, so the list can be partial and only
    // the log tells.
    if (step != SQLITE_DONE)
    {
        Log::Error("Preferences: cannot list keys: " + mConnection->Error());
    }
    return keys;
}

bool SqlitePrefsStore::Begin()
{
    // Autocommit is off exactly while a transaction is open. Asking SQLite avoids a flag of our
    // own that would go stale when SQLite ends a transaction by itself.
    if (sqlite3_get_autocommit(mConnection->db) == 0)
    {
        Log::Error("Preferences: a transaction is already open");
        return false;
    }
    // IMMEDIATE takes the write lock now, so the commit cannot fail for want of it.
    if (!mConnection->Execute("BEGIN IMMEDIATE"))
    {
        Log::Error("Preferences: cannot begin a transaction: " + mConnection->Error());
        return false;
    }
    return true;
}

bool SqlitePrefsStore::Commit()
{
    if (sqlite3_get_autocommit(mConnection->db) != 0)
    {
        // SQLite ends a transaction by itself on some errors; what it held is gone.
        Log::Error("Preferences: no transaction to commit");
        return false;
    }
    if (!mConnection->Execute("COMMIT"))
    {
        Log::Error("Preferences: cannot commit: " + mConnection->Error());
        // A COMMIT that fails as busy leaves the transaction open; without this rollback the next
        // Begin would be refused.
        Rollback();
        return false;
    }
    return true;
}

void SqlitePrefsStore::Rollback()
{
    // Does nothing when no transaction is open, so it can follow an error that already ended one.
    if (sqlite3_get_autocommit(mConnection->db) == 0 && !mConnection->Execute("ROLLBACK"))
    {
        Log::Error("Preferences: cannot roll back: " + mConnection->Error());
    }
}

// ---- facade ----

namespace
{

std::unique_ptr<PrefsStore>& Current()
{
    // Null until the first use and again after Close; Prefs::Store fills it on demand.
    static std::unique_ptr<PrefsStore> store;
    return store;
}

// The open batch, if any: how many scopes are open, and whether it has failed (and was rolled back).
struct BatchState
{
    int depth = 0;
    bool failed = false;
};

BatchState& Batch()
{
    static BatchState state;
    return state;
}

// Rolls the open batch back once; its later writes are refused.
void FailBatch()
{
    BatchState& batch = Batch();
    if (batch.depth > 0 && !batch.failed)
    {
        // Set before the rollback so that further calls for the same batch do nothing.
        batch.failed = true;
        if (Current())
        {
            Current()->Rollback();
        }
    }
}

template <typename WriteFn> bool Write(WriteFn&& write)
{
    const BatchState& batch = Batch();
    // After the rollback the store is back in autocommit, so a write let through here would be
    // committed alone, outside the batch it belongs to.
    if (batch.depth > 0 && batch.failed)
    {
        return false;
    }
    const bool written = write(Prefs::Store());
    // Outside a batch a refused write only returns false; there is nothing else to undo.
    if (!written && batch.depth > 0)
    {
        Log::Error("Preferences: a write of a batch was refused; the whole batch is rolled back");
        FailBatch();
    }
    return written;
}

// Replacing the store ends what an open batch had begun on the old one.
void ReplaceStore(std::unique_ptr<PrefsStore> store)
{
    FailBatch();
    Current() = std::move(store);
}

} // namespace

PrefsStore& Prefs::Store()
{
    std::unique_ptr<PrefsStore>& store = Current();
    if (!store)
    {
        const std::filesystem::path path = DefaultPath();
        store = SqlitePrefsStore::Open(path);
        if (!store)
        {
            Log::Error("Preferences are kept in memory for this run; " + path.string() +
                       " is left untouched");
            // The fallback becomes the current store, so the file is not tried again until the
            // store is closed or replaced. The returned reference is valid only until then.
            store = std::make_unique<MemoryPrefsStore>();
        }
    }
    return *store;
}

int Prefs::GetInt(std::string_view key, int defaultValue)
{
    const std::optional<PrefsValue> value = Store().Get(key);
    // A missing key and a text value both leave the pointer null, and so both give the default.
    const int* number = value ? std::get_if<int>(&*value) : nullptr;
    return number != nullptr ? *number : defaultValue;
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue)
{
    std::optional<PrefsValue> value = Store().Get(key);
    std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
    // The text is moved out of the local copy, not out of the store.
    return text != nullptr ? std::move(*text) : std::string(defaultValue);
}

bool Prefs::SetInt(std::string_view key, int value)
{
    return Write([&](PrefsStore& store) { return store.Set(key, PrefsValue(value)); });
}

bool Prefs::SetString(std::string_view key, std::string_view value)
{
    return Write([&](PrefsStore& store) { return store.Set(key, PrefsValue(std::string(value))); });
}

bool Prefs::HasKey(std::string_view key)
{
    // True for either kind, so a key holding text exists here although GetInt gives its default.
    return Store().Get(key).has_value();
}

bool Prefs::DeleteKey(std::string_view key)
{
    return Write([&](PrefsStore& store) { return store.Delete(key); });
}

bool Prefs::DeleteAll()
{
    return Write([](PrefsStore& store) { return store.DeleteAll(); });
}

bool Prefs::Save()
{
    return Store().Save();
}

void Prefs::UseStore(std::unique_ptr<PrefsStore> store)
{
    ReplaceStore(std::move(store));
}

void Prefs::UseMemory()
{
    ReplaceStore(std::make_unique<MemoryPrefsStore>());
}

bool Prefs::UseFile(const std::filesystem::path& path)
{
    // The new file is opened before the old store is touched, so a failure leaves the current
    // store and an open batch as they were.
    std::unique_ptr<SqlitePrefsStore> store = SqlitePrefsStore::Open(path);
    if (!store)
    {
        return false;
    }
    ReplaceStore(std::move(store));
    return true;
}

std::filesystem::path Prefs::DefaultPath()
{
    return App::PersistentDataPath() / "prefs.sqlite";
}

void Prefs::Close()
{
    // Destroying an SQLite store closes its connection. An open batch stays failed, so its
    // remaining writes are refused without opening the default file again.
    ReplaceStore(nullptr);
}

PrefsBatch::PrefsBatch()
{
    BatchState& batch = Batch();
    // Only the scope that finds depth 0 owns the transaction. With two nested scopes the outer one
    // raises the depth to 1 and begins, and the inner one just raises it to 2.
    mOutermost = batch.depth == 0;
    ++batch.depth;
    if (mOutermost)
    {
        batch.failed = false;
        if (!Prefs::Store().Begin())
        {
            // Set directly and not through FailBatch, because this batch began no transaction to
            // roll back. Its writes are then refused and its Commit returns false.
            batch.failed = true;
        }
    }
}

bool PrefsBatch::Commit()
{
    if (mCommitted)
    {
        return *mCommitted;
    }
    BatchState& batch = Batch();
    if (!mOutermost)
    {
        // A joined batch only records its answer. A later refused write in the outer scope can
        // still undo its work.
        mCommitted = !batch.failed;
        return *mCommitted;
    }
    // The inner scope lowers the depth in its destructor, not in its Commit, so it must have been
    // left before the outer one commits. At depth 2 the whole batch fails here.
    if (batch.depth != 1)
    {
        // A batch that joined this one is still open: its writes may not be done yet.
        Log::Error("Preferences: a batch was committed while a batch inside it was open");
        FailBatch();
        mCommitted = false;
        return false;
    }
    // The store rolls back by itself when its commit fails. Either way the batch is over, and the
    // scope's later writes are plain ones.
    mCommitted = !batch.failed && Current() && Current()->Commit();
    // Clearing the state here lets writes in the rest of the scope go straight to the store, and a
    // new batch opened there becomes an outermost one.
    batch.depth = 0;
    batch.failed = false;
    mEnded = true;
    return *mCommitted;
}

PrefsBatch::~PrefsBatch()
{
    // Commit already set the depth to 0; lowering it again would make it negative and break the
    // test for the outermost scope.
    if (mEnded)
    {
        return;
    }
    // No Commit, or one that returned false, fails the shared batch. An inner scope left early, by
    // an exception for instance, therefore undoes the outer scope's writes as well.
    if (!mCommitted.value_or(false))
    {
        FailBatch();
    }
    BatchState& batch = Batch();
    --batch.depth;
    if (batch.depth == 0)
    {
        // The failed mark lasts until the last scope closes, so writes between the inner scope's
        // end and the outer's are still refused.
        batch.failed = false;
    }
}

} // namespace engine
