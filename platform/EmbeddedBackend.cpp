/*
 * Serves player accounts, currencies, user data, statistics and news from a local SQLite database,
 * with results handed to callbacks. A client request first passes Refuse, which counts it and may
 * answer it at once; then the method checks its arguments, runs Query objects on the shared
 * connection, and ends in Answer. Login has to come first for most requests, because it sets the
 * player and title ids that the later queries bind. Writes that span several statements sit inside
 * a Transaction, which rolls back unless Commit is reached. The title-side setters skip Refuse and
 * report straight through their return value.
 */
#include "platform/EmbeddedBackend.h"

#include "engine/App.h"
#include "engine/Json.h"
#include "engine/Log.h"

#include <sqlite3.h>

#include <algorithm>
#include <random>
#include <system_error>
#include <utility>

namespace platform
{

namespace
{

// Run on every open, so each statement has to be harmless on a file that already has its tables.
// IF NOT EXISTS leaves an existing table exactly as it is: a column added here reaches new files
// only. Statistics and currency carry no title id; their title follows from the player row, since
// a player id belongs to one title. The pieces join into one string, so each statement needs its
// own semicolon.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS players ("
    " id TEXT PRIMARY KEY NOT NULL, title_id TEXT NOT NULL, custom_id TEXT NOT NULL,"
    " display_name TEXT NOT NULL DEFAULT '', avatar_url TEXT NOT NULL DEFAULT '',"
    " UNIQUE (title_id, custom_id));"
    "CREATE TABLE IF NOT EXISTS currency ("
    " player_id TEXT NOT NULL, code TEXT NOT NULL, balance INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, code));"
    "CREATE TABLE IF NOT EXISTS initial_currency ("
    " title_id TEXT NOT NULL, code TEXT NOT NULL, amount INTEGER NOT NULL,"
    " PRIMARY KEY (title_id, code));"
    "CREATE TABLE IF NOT EXISTS user_data ("
    " player_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " private INTEGER NOT NULL, PRIMARY KEY (player_id, key));"
    "CREATE TABLE IF NOT EXISTS statistics ("
    " player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
    " seq INTEGER NOT NULL, PRIMARY KEY (player_id, name));"
    "CREATE TABLE IF NOT EXISTS title_data ("
    " title_id TEXT NOT NULL, key TEXT NOT NULL, value TEXT NOT NULL,"
    " PRIMARY KEY (title_id, key));"
    "CREATE TABLE IF NOT EXISTS news ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, title_id TEXT NOT NULL,"
    " title TEXT NOT NULL, body TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS events ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT, title_id TEXT NOT NULL,"
    " player_id TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL);";

BackendError Error(int code, std::string message)
{
    return BackendError{code, std::move(message)};
}

// T appears only in the return type, so callers have to spell it out, as in Fail<int>. The value
// member stays as BackendResult constructs it.
template <class T> BackendResult<T> Fail(int code, std::string message)
{
    BackendResult<T> result;
    result.error = Error(code, std::move(message));
    return result;
}

// T is deduced from the argument here, and the error member is left untouched.
template <class T> BackendResult<T> Succeed(T value)
{
    BackendResult<T> result;
    result.value = std::move(value);
    return result;
}

// Builds 16 hex digits, 64 random bits in all. Nothing looks for a clash beforehand: a repeated id
// would break the primary key of players, the insert would fail, and the login would answer
// ServiceUnavailable.
std::string NewPlayerId()
{
    std::random_device source;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string id;
    for (int i = 0; i < 16; ++i)
    {
        id.push_back(kDigits[source() % 16]);
    }
    return id;
}

// Lengths are bytes, not characters, and the limit itself is allowed: with a limit of 100, a text
// of 100 bytes passes while 101 bytes or an empty text does not.
bool ValidText(const std::string& text, std::size_t maxLength)
{
    return !text.empty() && text.size() <= maxLength;
}

} // namespace

// One prepared statement; every value is bound, never spliced into the text.
class Query
{
  public:
    // A statement that fails to prepare leaves the object usable but inert: the binds do nothing
    // and the first Next or Run reports the failure, so callers need no check here.
    Query(sqlite3* db, const char* sql) : mDb(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &mStatement, nullptr) != SQLITE_OK)
        {
            engine::Log::Error(std::string("Backend store: cannot prepare a query: ") + sqlite3_errmsg(db));
            mStatement = nullptr;
        }
    }
    // Finalizing a null statement does nothing, so a failed prepare needs no special case. Queries
    // must be gone before the connection closes, because sqlite3_close refuses while a statement
    // is still open; keeping them as locals ensures that.
    ~Query() { sqlite3_finalize(mStatement); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& Bind(int index, const std::string& text)
    {
        // A failed bind sticks: mOk stays false through the rest of the chain, and Next then
        // refuses to run the statement with a value missing. SQLITE_TRANSIENT makes SQLite take
        // its own copy, so a temporary string may be passed. An empty string binds as '' and not
        // as NULL, which the NOT NULL columns rely on.
        mOk = mOk && mStatement != nullptr &&
              sqlite3_bind_text(mStatement, index, text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT) == SQLITE_OK;
        return *this;
    }
    Query& Bind(int index, std::int64_t number)
    {
        mOk = mOk && mStatement != nullptr && sqlite3_bind_int64(mStatement, index, number) == SQLITE_OK;
        return *this;
    }

    // True while rows come; false at the end or on an error (see Failed).
    bool Next()
    {
        // A statement that could not be prepared or fully bound counts as failed, not as an empty
        // result. Callers that must tell "no row" from "no answer" ask Failed after a false
        // return.
        if (!mOk || mStatement == nullptr)
        {
            mFailed = true;
            return false;
        }
        const int step = sqlite3_step(mStatement);
        if (step == SQLITE_ROW)
        {
            return true;
        }
        if (step != SQLITE_DONE)
        {
            mFailed = true;
            engine::Log::Error(std::string("Backend store: a query failed: ") + sqlite3_errmsg(mDb));
        }
        return false;
    }
    // Runs a statement without rows; true when it completed.
    bool Run()
    {
        // The result of Next is ignored because a finished write gives false just as an error
        // does; only mFailed separates the two.
        Next();
        return !mFailed;
    }
    bool Failed() const { return mFailed; }

    std::string Text(int column) const
    {
        // The pointer belongs to SQLite and lasts only until the next step or finalize, hence the
        // copy. sqlite3_column_text has to come before sqlite3_column_bytes, since asking for text
        // may convert the value and change its length. A NULL column reads as an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
        return text != nullptr
                   ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(mStatement, column)))
                   : std::string();
    }
    std::int64_t Int(int column) const { return sqlite3_column_int64(mStatement, column); }

  private:
    sqlite3* mDb;
    sqlite3_stmt* mStatement = nullptr;
    bool mOk = true;
    bool mFailed = false;
};

// Owns the connection. It is defined here so that the header needs no SQLite include.
struct EmbeddedBackend::Db
{
    sqlite3* handle = nullptr;

    ~Db()
    {
        // sqlite3_open_v2 usually hands back a handle even when it fails, and that handle must be
        // closed too; it is null only when memory ran out.
        if (handle != nullptr)
        {
            sqlite3_close(handle);
        }
    }

    bool Exec(const char* sql) const
    {
        return sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
};

// All of one request's writes commit together or not at all.
class Transaction
{
  public:
    // IMMEDIATE takes the write lock at the start instead of at the first write, so what a request
    // reads inside the transaction cannot be changed by another connection before it writes. If
    // the lock is held elsewhere, BEGIN waits up to the connection's busy timeout.
    explicit Transaction(sqlite3* db) : mDb(db)
    {
        mOpen = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~Transaction()
    {
        // Any early return between BEGIN and Commit ends here and undoes the writes made so far.
        // Queries declared after the transaction are destroyed before it, so their statements are
        // finalized by the time ROLLBACK runs.
        if (mOpen)
        {
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool Began() const { return mOpen; }
    bool Commit()
    {
        if (!mOpen)
        {
            return false;
        }
        // Cleared before COMMIT so that the destructor does not roll back a second time. A COMMIT
        // that fails can leave the transaction open, and the explicit ROLLBACK below closes it;
        // otherwise the next BEGIN on this connection would be refused.
        mOpen = false;
        if (sqlite3_exec(mDb, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        {
            sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        return true;
    }

  private:
    sqlite3* mDb;
    bool mOpen = false;
};

EmbeddedBackend::EmbeddedBackend(const std::filesystem::path& file, Post post) : mPost(std::move(post))
{
    // An error from creating the folder is dropped because the open below then fails as well and
    // logs the reason. A bare file name has no parent and skips this step.
    std::error_code ignored;
    if (file.has_parent_path())
    {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    // The connection stays in a local until everything has succeeded. An early return destroys it
    // and leaves mDb null, which is the state IsOpen and Refuse test for.
    auto db = std::make_unique<Db>();
    if (sqlite3_open_v2(file.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
    {
        engine::Log::Error("Backend store " + file.string() + ": cannot open: " +
                           (db->handle != nullptr ? sqlite3_errmsg(db->handle) : "out of memory"));
        return;
    }
    // Wait up to 2000 ms for a lock held by another connection before a statement gives up as
    // busy.
    sqlite3_busy_timeout(db->handle, 2000);
    // WAL: a commit is one append, whole or absent after a crash; NORMAL sync suffices for that.
    if (!db->Exec("PRAGMA journal_mode=WAL") || !db->Exec("PRAGMA synchronous=NORMAL") || !db->Exec(kSchema))
    {
        engine::Log::Error("Backend store " + file.string() +
                           ": not a backend store: " + sqlite3_errmsg(db->handle));
        return;
    }
    mDb = std::move(db);
}

// Defined where Db is complete, because unique_ptr needs the full type to delete it. Answers still
// waiting in mPending are dropped without being run.
EmbeddedBackend::~EmbeddedBackend() = default;

std::filesystem::path EmbeddedBackend::DefaultPath()
{
    return engine::App::PersistentDataPath() / "backend.sqlite";
}

bool EmbeddedBackend::IsOpen() const
{
    return mDb != nullptr;
}

void EmbeddedBackend::DeliverPending()
{
    std::vector<std::function<void()>> pending;
    // The list is emptied before any answer runs, since a callback may make a new request that
    // appends to mPending and would otherwise upset this loop. With two answers waiting, if the
    // first makes another request, both run now and the new answer waits for the next call.
    pending.swap(mPending);
    for (auto& answer : pending)
    {
        answer();
    }
}

int EmbeddedBackend::Calls(const std::string& operation) const
{
    // Uses find so that asking about an operation never called gives 0 without adding an entry.
    const auto found = mCalls.find(operation);
    return found != mCalls.end() ? found->second : 0;
}

template <class T> void EmbeddedBackend::Answer(const BackendCallback<T>& done, BackendResult<T> result)
{
    // With no callback the result is simply discarded; the database work is already done by then.
    if (!done)
    {
        return;
    }
    // The callback and the result are held by value, since the caller's locals are gone when the
    // answer runs. A poster has to queue the function and not run it on the spot: some answers are
    // made while a Transaction is still open, and a callback that began another write there would
    // have its BEGIN refused, as SQLite does not nest transactions.
    std::function<void()> answer = [done, result = std::move(result)] { done(result); };
    if (mPost)
    {
        mPost(std::move(answer));
    }
    else
    {
        mPending.push_back(std::move(answer));
    }
}

template <class T>
bool EmbeddedBackend::Refuse(const std::string& operation, const BackendCallback<T>& done, bool needsLogin)
{
    // Counting comes first, so calls that are turned away count as well. A true return means the
    // answer has already been made and the caller must return at once; answering again would run
    // the callback twice. The order of the checks decides which error wins: a closed store, then
    // an injected fault, then a missing login.
    ++mCalls[operation];
    if (!mDb)
    {
        Answer(done, Fail<T>(BackendErrorCode::ServiceUnavailable, "The backend store is not available"));
        return true;
    }
    if (mFault)
    {
        // The fault function may return nothing, which lets this operation go on as normal.
        if (std::optional<BackendError> error = mFault(operation))
        {
            BackendResult<T> result;
            result.error = std::move(error);
            Answer(done, std::move(result));
            return true;
        }
    }
    if (needsLogin && mPlayerId.empty())
    {
        Answer(done, Fail<T>(BackendErrorCode::NotAuthenticated, "Not logged in"));
        return true;
    }
    return false;
}

// ---- the title's side ----

bool EmbeddedBackend::SetTitleData(const std::string& titleId, const std::string& key,
                                   const std::string& value)
{
    // This and the other title-side calls need no login, are not counted and never consult the
    // fault function. Writing the same title and key again replaces the earlier value.
    if (!mDb)
    {
        return false;
    }
    Query q(mDb->handle, "INSERT OR REPLACE INTO title_data (title_id, key, value) VALUES (?1, ?2, ?3)");
    return q.Bind(1, titleId).Bind(2, key).Bind(3, value).Run();
}

bool EmbeddedBackend::AddTitleNews(const std::string& titleId, const std::string& title,
                                   const std::string& body)
{
    if (!mDb)
    {
        return false;
    }
    // A plain insert: adding the same item twice gives two news entries, each with its own id.
    Query q(mDb->handle, "INSERT INTO news (title_id, title, body) VALUES (?1, ?2, ?3)");
    return q.Bind(1, titleId).Bind(2, title).Bind(3, body).Run();
}

bool EmbeddedBackend::SetInitialBalance(const std::string& titleId, const std::string& code, int amount)
{
    // The amounts are copied into currency at the moment an account is created, so a later change
    // here affects new accounts only.
    if (!mDb)
    {
        return false;
    }
    Query q(mDb->handle,
            "INSERT OR REPLACE INTO initial_currency (title_id, code, amount) VALUES (?1, ?2, ?3)");
    return q.Bind(1, titleId).Bind(2, code).Bind(3, amount).Run();
}

std::vector<EmbeddedBackend::StoredEvent> EmbeddedBackend::Events(const std::string& titleId) const
{
    std::vector<StoredEvent> events;
    if (!mDb)
    {
        return events;
    }
    // Ids grow with each insert, so the events come back in the order they were written.
    Query q(mDb->handle, "SELECT player_id, name, body FROM events WHERE title_id = ?1 ORDER BY id");
    q.Bind(1, titleId);
    while (q.Next())
    {
        events.push_back({q.Text(0), q.Text(1), q.Text(2)});
    }
    return events;
}

// ---- login ----

void EmbeddedBackend::LoginWithCustomId(const LoginRequest& request, BackendCallback<LoginResult> done)
{
    if (Refuse("LoginWithCustomId", done, false))
    {
        return;
    }
    if (!ValidText(request.customId, kMaxIdLength) || !ValidText(request.titleId, kMaxIdLength))
    {
        // A login turned down here or below also ends the earlier login, so later calls answer
        // NotAuthenticated and do not act for the previous player. A login stopped in Refuse
        // leaves the earlier one in place.
        mPlayerId.clear();
        Answer(done, Fail<LoginResult>(BackendErrorCode::InvalidParams, "Invalid custom id or title id"));
        return;
    }
    sqlite3* db = mDb->handle;
    LoginResult result;
    {
        // The lookup and the insert share one transaction, so two processes logging in with the
        // same new custom id cannot both find it missing. For an existing account nothing is
        // written, and the rollback at the end of the block only releases the lock.
        Transaction tx(db);
        Query find(db, "SELECT id FROM players WHERE title_id = ?1 AND custom_id = ?2");
        find.Bind(1, request.titleId).Bind(2, request.customId);
        if (find.Next())
        {
            result.playFabId = find.Text(0);
        }
        else if (find.Failed() || !request.createAccount)
        {
            mPlayerId.clear();
            Answer(done,
                   Fail<LoginResult>(BackendErrorCode::AccountNotFound, "No account for this custom id"));
            return;
        }
        else
        {
            result.playFabId = NewPlayerId();
            result.newlyCreated = true;
            Query add(db, "INSERT INTO players (id, title_id, custom_id) VALUES (?1, ?2, ?3)");
            // Copies every starting amount of the title into the new account: a title with two
            // currency codes gives two rows, and a title with none inserts nothing and still
            // succeeds.
            Query seed(db, "INSERT INTO currency (player_id, code, balance)"
                           " SELECT ?1, code, amount FROM initial_currency WHERE title_id = ?2");
            // The || chain runs the player insert, then the currency insert, then the commit, and
            // stops at the first failure. The return then rolls back, so no account is left
            // without its starting coins.
            if (!add.Bind(1, result.playFabId).Bind(2, request.titleId).Bind(3, request.customId).Run() ||
                !seed.Bind(1, result.playFabId).Bind(2, request.titleId).Run() || !tx.Commit())
            {
                mPlayerId.clear();
                Answer(done,
                       Fail<LoginResult>(BackendErrorCode::ServiceUnavailable, "Cannot create the account"));
                return;
            }
        }
    }
    // Both ids change only after the account is found or committed. The title of the request
    // replaces the one given to SetTitleId, and later reads of leaderboards, accounts and news use
    // it.
    mTitleId = request.titleId;
    mPlayerId = result.playFabId;

    LoginPayload& payload = result.payload;
    const LoginPayloadRequest& wants = request.payload;
    // Each section is filled only when the request asks for it; one that is asked for but has no
    // rows is assigned an empty map.
    if (wants.virtualCurrency)
    {
        std::map<std::string, int> balances;
        Query q(db, "SELECT code, balance FROM currency WHERE player_id = ?1");
        q.Bind(1, mPlayerId);
        while (q.Next())
        {
            balances[q.Text(0)] = static_cast<int>(q.Int(1));
        }
        payload.virtualCurrency = std::move(balances);
    }
    // One query serves both sections, since they are built from the same row.
    if (wants.playerProfile || wants.accountInfo)
    {
        Query q(db, "SELECT display_name, avatar_url FROM players WHERE id = ?1");
        q.Bind(1, mPlayerId);
        if (q.Next())
        {
            if (wants.playerProfile)
            {
                payload.playerProfile = PlayerProfileInfo{mPlayerId, q.Text(0), q.Text(1)};
            }
            if (wants.accountInfo)
            {
                payload.accountInfo = AccountInfo{mPlayerId, q.Text(0), q.Text(1)};
            }
        }
    }
    if (wants.statistics)
    {
        std::map<std::string, int> stats;
        Query q(db, "SELECT name, value FROM statistics WHERE player_id = ?1");
        q.Bind(1, mPlayerId);
        while (q.Next())
        {
            stats[q.Text(0)] = static_cast<int>(q.Int(1));
        }
        payload.statistics = std::move(stats);
    }
    if (wants.titleData)
    {
        std::map<std::string, std::string> data;
        Query q(db, "SELECT key, value FROM title_data WHERE title_id = ?1");
        q.Bind(1, mTitleId);
        while (q.Next())
        {
            data[q.Text(0)] = q.Text(1);
        }
        payload.titleData = std::move(data);
    }
    if (wants.userData)
    {
        std::map<std::string, UserDataRecord> data;
        Query q(db, "SELECT key, value, private FROM user_data WHERE player_id = ?1");
        q.Bind(1, mPlayerId);
        while (q.Next())
        {
            // The player is reading their own data, so private entries are included; any stored
            // number other than 0 reads as Private.
            data[q.Text(0)] = UserDataRecord{q.Text(1), q.Int(2) != 0 ? UserDataPermission::Private
                                                                      : UserDataPermission::Public};
        }
        payload.userData = std::move(data);
    }
    Answer(done, Succeed(std::move(result)));
}

// ---- coins ----

namespace
{

// Applies a signed change to a balance that never goes below 0; none on a store failure.
std::optional<int> ChangeBalance(sqlite3* db, const std::string& playerId, const std::string& code,
                                 std::int64_t delta)
{
    // Covers the read as well as the write, so two changes made at the same time cannot start from
    // the same old balance and lose one of them.
    Transaction tx(db);
    // A currency the player has no row for counts as 0. Only a failed read stops the change, so an
    // error cannot overwrite a real balance with one computed from 0.
    std::int64_t balance = 0;
    {
        Query q(db, "SELECT balance FROM currency WHERE player_id = ?1 AND code = ?2");
        q.Bind(1, playerId).Bind(2, code);
        if (q.Next())
        {
            balance = q.Int(0);
        }
        else if (q.Failed())
        {
            return std::nullopt;
        }
    }
    // The cap fits in an int, which keeps the cast at the end exact. The sum is made in 64 bits:
    // 1900000000 plus 2000000000 gives 3900000000, too big for a 32-bit int, and is then cut to
    // 2000000000. At the other end, 30 minus 50 gives -20 and becomes 0, and the call still
    // succeeds with a balance of 0.
    constexpr std::int64_t kMax = 2000000000;
    balance = std::clamp<std::int64_t>(balance + delta, 0, kMax);
    Query write(db, "INSERT OR REPLACE INTO currency (player_id, code, balance) VALUES (?1, ?2, ?3)");
    if (!write.Bind(1, playerId).Bind(2, code).Bind(3, balance).Run() || !tx.Commit())
    {
        return std::nullopt;
    }
    return static_cast<int>(balance);
}

} // namespace

void EmbeddedBackend::AddVirtualCurrency(const std::string& code, int amount, BackendCallback<int> done)
{
    if (Refuse("AddVirtualCurrency", done, true))
    {
        return;
    }
    // A negative amount is refused, so the sign is decided by which method is called. Zero is
    // allowed and answers with the current balance.
    if (code.empty() || amount < 0)
    {
        Answer(done, Fail<int>(BackendErrorCode::InvalidParams, "Invalid currency code or amount"));
        return;
    }
    const std::optional<int> balance = ChangeBalance(mDb->handle, mPlayerId, code, amount);
    Answer(done, balance ? Succeed(*balance)
                         : Fail<int>(BackendErrorCode::ServiceUnavailable, "Cannot write the balance"));
}

void EmbeddedBackend::SubtractVirtualCurrency(const std::string& code, int amount, BackendCallback<int> done)
{
    if (Refuse("SubtractVirtualCurrency", done, true))
    {
        return;
    }
    if (code.empty() || amount < 0)
    {
        Answer(done, Fail<int>(BackendErrorCode::InvalidParams, "Invalid currency code or amount"));
        return;
    }
    const std::optional<int> balance = ChangeBalance(mDb->handle, mPlayerId, code, -std::int64_t{amount});
    Answer(done, balance ? Succeed(*balance)
                         : Fail<int>(BackendErrorCode::ServiceUnavailable, "Cannot write the balance"));
}

// ---- user data and account ----

void EmbeddedBackend::UpdateUserData(const std::map<std::string, std::string>& data,
                                     UserDataPermission permission, BackendCallback<Unit> done)
{
    if (Refuse("UpdateUserData", done, true))
    {
        return;
    }
    // Every entry is checked before the first write, so one bad key rejects the whole request. An
    // empty value is allowed, an empty key is not.
    for (const auto& [key, value] : data)
    {
        if (!ValidText(key, kMaxKeyLength) || value.size() > kMaxValueLength)
        {
            Answer(done, Fail<Unit>(BackendErrorCode::InvalidParams, "Invalid user data key or value"));
            return;
        }
    }
    sqlite3* db = mDb->handle;
    Transaction tx(db);
    // One permission applies to all entries, and rewriting a key replaces its old permission along
    // with its value. Keys not named in data keep what they had.
    for (const auto& [key, value] : data)
    {
        Query q(db,
                "INSERT OR REPLACE INTO user_data (player_id, key, value, private) VALUES (?1, ?2, ?3, ?4)");
        if (!q.Bind(1, mPlayerId)
                 .Bind(2, key)
                 .Bind(3, value)
                 .Bind(4, permission == UserDataPermission::Private ? 1 : 0)
                 .Run())
        {
            // Returning without Commit undoes the entries already written in this loop.
            Answer(done, Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write user data"));
            return;
        }
    }
    if (!tx.Commit())
    {
        Answer(done, Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write user data"));
        return;
    }
    Answer(done, Succeed(Unit{}));
}

void EmbeddedBackend::GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                                  BackendCallback<std::map<std::string, UserDataRecord>> done)
{
    if (Refuse("GetUserData", done, true))
    {
        return;
    }
    sqlite3* db = mDb->handle;
    {
        // The player must belong to the current title; an id from another title is answered like
        // an unknown one.
        Query exists(db, "SELECT 1 FROM players WHERE id = ?1 AND title_id = ?2");
        exists.Bind(1, playFabId).Bind(2, mTitleId);
        if (!exists.Next())
        {
            Answer(done, Fail<std::map<std::string, UserDataRecord>>(BackendErrorCode::AccountNotFound,
                                                                     "No such player"));
            return;
        }
    }
    // Another player's private data stays private.
    const bool own = playFabId == mPlayerId;
    std::map<std::string, UserDataRecord> out;
    Query q(db, "SELECT key, value, private FROM user_data WHERE player_id = ?1");
    q.Bind(1, playFabId);
    while (q.Next())
    {
        const bool isPrivate = q.Int(2) != 0;
        std::string key = q.Text(0);
        // An empty key list means every key. Another player's private entry is left out without an
        // error, so the caller sees the same result as for a key that does not exist.
        if ((isPrivate && !own) || (!keys.empty() && std::find(keys.begin(), keys.end(), key) == keys.end()))
        {
            continue;
        }
        out[std::move(key)] =
            UserDataRecord{q.Text(1), isPrivate ? UserDataPermission::Private : UserDataPermission::Public};
    }
    Answer(done, Succeed(std::move(out)));
}

void EmbeddedBackend::GetAccountInfo(const std::string& playFabId, BackendCallback<AccountInfo> done)
{
    if (Refuse("GetAccountInfo", done, true))
    {
        return;
    }
    // Binding the title keeps the lookup to players of the title logged in to.
    Query q(mDb->handle, "SELECT display_name, avatar_url FROM players WHERE id = ?1 AND title_id = ?2");
    q.Bind(1, playFabId).Bind(2, mTitleId);
    if (!q.Next())
    {
        Answer(done, Fail<AccountInfo>(BackendErrorCode::AccountNotFound, "No such player"));
        return;
    }
    Answer(done, Succeed(AccountInfo{playFabId, q.Text(0), q.Text(1)}));
}

void EmbeddedBackend::UpdateDisplayName(const std::string& name, BackendCallback<Unit> done)
{
    if (Refuse("UpdateDisplayName", done, true))
    {
        return;
    }
    // The length is in bytes, so in UTF-8 eight characters of three bytes each (24) pass and nine
    // (27) do not.
    if (name.size() < 3 || name.size() > kMaxNameLength)
    {
        Answer(done, Fail<Unit>(BackendErrorCode::InvalidParams, "Display name must be 3 to 25 bytes"));
        return;
    }
    // A single statement commits by itself in SQLite, so no Transaction is needed.
    Query q(mDb->handle, "UPDATE players SET display_name = ?1 WHERE id = ?2");
    Answer(done, q.Bind(1, name).Bind(2, mPlayerId).Run()
                     ? Succeed(Unit{})
                     : Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write the display name"));
}

void EmbeddedBackend::UpdateAvatarUrl(const std::string& url, BackendCallback<Unit> done)
{
    if (Refuse("UpdateAvatarUrl", done, true))
    {
        return;
    }
    // The limit works out to 100 * 10 = 1000 bytes. An empty URL is accepted and clears the stored
    // one.
    if (url.size() > kMaxKeyLength * 10)
    {
        Answer(done, Fail<Unit>(BackendErrorCode::InvalidParams, "Avatar URL too long"));
        return;
    }
    Query q(mDb->handle, "UPDATE players SET avatar_url = ?1 WHERE id = ?2");
    Answer(done, q.Bind(1, url).Bind(2, mPlayerId).Run()
                     ? Succeed(Unit{})
                     : Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write the avatar URL"));
}

// ---- statistics and leaderboards ----

void EmbeddedBackend::UpdatePlayerStatistics(const std::vector<StatisticUpdate>& updates,
                                             BackendCallback<Unit> done)
{
    if (Refuse("UpdatePlayerStatistics", done, true))
    {
        return;
    }
    for (const StatisticUpdate& update : updates)
    {
        if (!ValidText(update.statisticName, kMaxKeyLength))
        {
            Answer(done, Fail<Unit>(BackendErrorCode::InvalidParams, "Invalid statistic name"));
            return;
        }
    }
    sqlite3* db = mDb->handle;
    Transaction tx(db);
    // A new value replaces the old one even when it is lower, and the last entry wins if a name is
    // repeated. Sending an unchanged value keeps its seq: if A posts 50 (seq 1), B posts 50 (seq
    // 2) and A posts 50 again, A stays ahead. If A instead goes to 60 (seq 3) and back to 50 (seq
    // 4), A now ranks behind B.
    for (const StatisticUpdate& update : updates)
    {
        // A changed value takes a new sequence number, so ties rank by who reached them first.
        Query q(db, "INSERT INTO statistics (player_id, name, value, seq)"
                    " VALUES (?1, ?2, ?3, (SELECT COALESCE(MAX(seq), 0) + 1 FROM statistics))"
                    " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value, seq = excluded.seq"
                    " WHERE value <> excluded.value");
        if (!q.Bind(1, mPlayerId).Bind(2, update.statisticName).Bind(3, update.value).Run())
        {
            Answer(done, Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write statistics"));
            return;
        }
    }
    if (!tx.Commit())
    {
        Answer(done, Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write statistics"));
        return;
    }
    Answer(done, Succeed(Unit{}));
}

void EmbeddedBackend::GetPlayerStatistics(const std::vector<std::string>& names,
                                          BackendCallback<std::vector<StatisticUpdate>> done)
{
    if (Refuse("GetPlayerStatistics", done, true))
    {
        return;
    }
    std::vector<StatisticUpdate> out;
    // The result is sorted by name, not in the order of the request. No names means all
    // statistics, and a name without a stored value is left out.
    Query q(mDb->handle, "SELECT name, value FROM statistics WHERE player_id = ?1 ORDER BY name");
    q.Bind(1, mPlayerId);
    while (q.Next())
    {
        std::string name = q.Text(0);
        if (names.empty() || std::find(names.begin(), names.end(), name) != names.end())
        {
            out.push_back({std::move(name), static_cast<int>(q.Int(1))});
        }
    }
    Answer(done, Succeed(std::move(out)));
}

std::vector<LeaderboardEntry> EmbeddedBackend::ReadLeaderboard(const std::string& statisticName, int start,
                                                               int count)
{
    // Callers must have passed Refuse, since mDb is used unchecked. The join is what limits the
    // board to the current title. The sort order here and the comparison in
    // GetLeaderboardAroundPlayer have to agree, or a player's computed rank would point at the
    // wrong row.
    std::vector<LeaderboardEntry> entries;
    Query q(mDb->handle, "SELECT s.player_id, s.value, p.display_name, p.avatar_url"
                         " FROM statistics s JOIN players p ON p.id = s.player_id"
                         " WHERE s.name = ?1 AND p.title_id = ?2 ORDER BY s.value DESC, s.seq ASC"
                         " LIMIT ?3 OFFSET ?4");
    q.Bind(1, statisticName).Bind(2, mTitleId).Bind(3, count).Bind(4, start);
    // Positions count from 0 and continue from the offset: a start of 10 numbers the rows 10, 11,
    // 12 and so on.
    int position = start;
    while (q.Next())
    {
        entries.push_back({q.Text(0), position++, static_cast<int>(q.Int(1)), q.Text(2), q.Text(3)});
    }
    return entries;
}

void EmbeddedBackend::GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                                     BackendCallback<std::vector<LeaderboardEntry>> done)
{
    if (Refuse("GetLeaderboard", done, true))
    {
        return;
    }
    if (statisticName.empty() || startPosition < 0 || maxResultsCount < 1 ||
        maxResultsCount > kMaxLeaderboardCount)
    {
        Answer(done, Fail<std::vector<LeaderboardEntry>>(BackendErrorCode::InvalidParams,
                                                         "Invalid leaderboard request"));
        return;
    }
    Answer(done, Succeed(ReadLeaderboard(statisticName, startPosition, maxResultsCount)));
}

void EmbeddedBackend::GetLeaderboardAroundPlayer(const std::string& statisticName, int maxResultsCount,
                                                 BackendCallback<std::vector<LeaderboardEntry>> done)
{
    if (Refuse("GetLeaderboardAroundPlayer", done, true))
    {
        return;
    }
    if (statisticName.empty() || maxResultsCount < 1 || maxResultsCount > kMaxLeaderboardCount)
    {
        Answer(done, Fail<std::vector<LeaderboardEntry>>(BackendErrorCode::InvalidParams,
                                                         "Invalid leaderboard request"));
        return;
    }
    // The player's rank: how many rank above them.
    int rank = 0;
    {
        // Counts the rows with a higher value, or with an equal value and a smaller seq. With 90
        // (seq 1), 70 (seq 2) and the player's own 70 (seq 5), the count is 2. A player without
        // this statistic matches nothing, gets 0, and so is shown the top of the board.
        Query q(mDb->handle,
                "SELECT COUNT(*) FROM statistics s JOIN players p ON p.id = s.player_id,"
                " statistics me WHERE me.player_id = ?1 AND me.name = ?2 AND s.name = ?2"
                " AND p.title_id = ?3 AND (s.value > me.value OR (s.value = me.value AND s.seq < me.seq))");
        q.Bind(1, mPlayerId).Bind(2, statisticName).Bind(3, mTitleId);
        if (q.Next())
        {
            rank = static_cast<int>(q.Int(0));
        }
    }
    // Puts the player in the middle of the window: rank 20 with 5 results starts at 18 and covers
    // 18 to 22. Near the top the start is held at 0, so rank 1 with 5 results covers 0 to 4
    // instead of starting at -1. Near the bottom fewer rows come back.
    const int start = std::max(0, rank - maxResultsCount / 2);
    Answer(done, Succeed(ReadLeaderboard(statisticName, start, maxResultsCount)));
}

// ---- news and events ----

void EmbeddedBackend::GetTitleNews(int count, BackendCallback<std::vector<TitleNewsItem>> done)
{
    // Works before login; the title is then whatever SetTitleId stored.
    if (Refuse("GetTitleNews", done, false))
    {
        return;
    }
    std::vector<TitleNewsItem> news;
    Query q(mDb->handle, "SELECT title, body FROM news WHERE title_id = ?1 ORDER BY id DESC LIMIT ?2");
    // An out-of-range count is adjusted, not refused: 0 becomes 1 and 500 becomes 100. The newest
    // items come first.
    q.Bind(1, mTitleId).Bind(2, std::clamp(count, 1, kMaxLeaderboardCount));
    while (q.Next())
    {
        news.push_back({q.Text(0), q.Text(1)});
    }
    Answer(done, Succeed(std::move(news)));
}

void EmbeddedBackend::WriteTitleEvent(const std::string& eventName,
                                      const std::map<std::string, EventValue>& body,
                                      BackendCallback<Unit> done)
{
    if (Refuse("WriteTitleEvent", done, true))
    {
        return;
    }
    if (!ValidText(eventName, kMaxKeyLength))
    {
        Answer(done, Fail<Unit>(BackendErrorCode::InvalidParams, "Invalid event name"));
        return;
    }
    engine::JsonValue tree = engine::JsonValue::object();
    for (const auto& entry : body)
    {
        // A plain reference is used because a lambda cannot capture a structured binding before
        // C++20.
        const auto& key = entry.first;
        // The visitor assigns whichever type the variant holds, so a value enters the JSON tree
        // with its own type and not as text.
        std::visit([&tree, &key](const auto& v) { tree[key] = v; }, entry.second);
    }
    Query q(mDb->handle, "INSERT INTO events (title_id, player_id, name, body) VALUES (?1, ?2, ?3, ?4)");
    Answer(done,
           q.Bind(1, mTitleId).Bind(2, mPlayerId).Bind(3, eventName).Bind(4, engine::Json::Dump(tree)).Run()
               ? Succeed(Unit{})
               : Fail<Unit>(BackendErrorCode::ServiceUnavailable, "Cannot write the event"));
}

} // namespace platform
