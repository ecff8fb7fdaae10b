/*
 * Checks the preferences facade, its memory and SQLite stores, and the batches that group writes.
 * Shared cases run against both stores through static Prefs calls, so fixtures close the current
 * store in TearDown, before their temporary folder is removed. Batch cases wrap a store in one
 * that refuses a chosen key and compare the whole contents before and after. The crash cases fork
 * a writer that reports finished writes through a pipe, then reopen its file in the parent. The
 * last cases cover the store opened by default and the fallback to memory when a file cannot be
 * read.
 */
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace
{

// Owns a fresh folder for one test and removes it, with whatever the test left inside, when the
// fixture is destroyed.
class TempFolder
{
  public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
        // mkdtemp replaces the X characters in the buffer itself, so the string must be writable
        // and holds the real name afterwards. On failure the path stays empty.
        mPath = mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~TempFolder()
    {
        std::error_code error;
        // With an error code, a failed removal is reported there instead of being thrown out of
        // the destructor.
        fs::remove_all(mPath, error);
    }
    const fs::path& Path() const { return mPath; }

  private:
    fs::path mPath;
};

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

enum class Backend
{
    Memory,
    File,
};

// GoogleTest finds this overload through the enum's namespace and uses it to show the parameter in
// its messages.
void PrintTo(Backend value, std::ostream* os)
{
    switch (value)
    {
    case Backend::Memory:
        *os << "Memory";
        return;
    case Backend::File:
        *os << "File";
        return;
    }
}

// Every case runs through the facade, against each backend in turn.
class PrefsBackendTest : public testing::TestWithParam<Backend>
{
  protected:
    void SetUp() override
    {
        if (GetParam() == Backend::Memory)
        {
            Prefs::UseMemory();
        }
        else
        {
            // A fatal failure in SetUp keeps the test body from running, so no case goes on
            // against some other store.
            ASSERT_TRUE(Prefs::UseFile(mFolder.Path() / "prefs.sqlite"));
        }
    }
    // Runs before the members are destroyed, so the database is closed by the time mFolder deletes
    // it.
    void TearDown() override { Prefs::Close(); }

    TempFolder mFolder;
};

// Exactly one of number and text is set, and whether number is present decides which kind is
// written and read.
struct StoredCase
{
    std::string key;
    std::optional<int> number;
    std::optional<std::string> text;
};

TEST_P(PrefsBackendTest, ReadsBackWhatWasWritten)
{
    // The key and text with a zero byte are given explicit lengths, 7 and 3, because construction
    // from a plain literal would stop at that byte.
    const std::vector<StoredCase> cases = {
        {"launchCount", 7, std::nullopt},
        {"coins", -150, std::nullopt},
        {"min", INT_MIN, std::nullopt},
        {"max", INT_MAX, std::nullopt},
        {"playerName", std::nullopt, "Zoë \"the\" builder"},
        {"emptyText", std::nullopt, ""},
        {"SaveString", std::nullopt, "{\"Save\":[{\"PlayerCount\":3,]}"},
        {"", 1, std::nullopt},
        {std::string("nul\0key", 7), std::nullopt, std::string("a\0b", 3)},
        // A key that would break SQL built from text; with bound keys it is just a key.
        {"x'); DROP TABLE prefs; --", 9, std::nullopt},
    };
    // Everything is written before anything is read, so a key that overwrote another one would be
    // noticed.
    for (const StoredCase& c : cases)
    {
        ASSERT_TRUE(c.number ? Prefs::SetInt(c.key, *c.number) : Prefs::SetString(c.key, *c.text)) << c.key;
    }
    for (const StoredCase& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(Prefs::HasKey(c.key));
        if (c.number)
        {
            // No case stores 12345 or "default", so a value that was not found cannot pass by
            // returning its default. This matters most for the empty text, which must read as
            // empty and not as missing.
            EXPECT_EQ(Prefs::GetInt(c.key, 12345), *c.number);
        }
        else
        {
            EXPECT_EQ(Prefs::GetString(c.key, "default"), *c.text);
        }
    }
    // An equal count shows that no two keys were merged and that nothing extra was stored.
    EXPECT_EQ(Prefs::Store().Keys().size(), cases.size());
}

TEST_P(PrefsBackendTest, MissingOrOtherKindReadsAsDefault)
{
    ASSERT_TRUE(Prefs::SetInt("number", 5));
    ASSERT_TRUE(Prefs::SetString("text", "7"));

    EXPECT_EQ(Prefs::GetInt("absent", -1), -1);
    EXPECT_EQ(Prefs::GetString("absent", "none"), "none");
    EXPECT_FALSE(Prefs::HasKey("absent"));

    // A text that looks like a number is still a text, and the reverse.
    EXPECT_EQ(Prefs::GetInt("text", -1), -1);
    EXPECT_EQ(Prefs::GetString("number", "none"), "none");
    // HasKey does not depend on the kind: both keys exist even though reading them as the other
    // kind gives the default.
    EXPECT_TRUE(Prefs::HasKey("text"));
    EXPECT_TRUE(Prefs::HasKey("number"));
}

TEST_P(PrefsBackendTest, WritingTheOtherKindReplacesTheValue)
{
    ASSERT_TRUE(Prefs::SetInt("BGMusic", 1));
    ASSERT_TRUE(Prefs::SetString("BGMusic", "True"));
    EXPECT_EQ(Prefs::GetString("BGMusic"), "True");
    EXPECT_EQ(Prefs::GetInt("BGMusic", -1), -1);

    ASSERT_TRUE(Prefs::SetInt("BGMusic", 0));
    EXPECT_EQ(Prefs::GetInt("BGMusic", -1), 0);
    EXPECT_EQ(Prefs::GetString("BGMusic", "none"), "none");
    // A key has one value of one kind, so changing kind back and forth must not leave a second
    // entry behind.
    EXPECT_EQ(Prefs::Store().Keys(), std::vector<std::string>{"BGMusic"});
}

TEST_P(PrefsBackendTest, DeleteRemovesOneKeyAndDeleteAllRemovesEvery)
{
    ASSERT_TRUE(Prefs::SetInt("GameSaved", 1));
    ASSERT_TRUE(Prefs::SetString("TileData", "{}"));
    ASSERT_TRUE(Prefs::SetString("PawnData", "{}"));

    EXPECT_TRUE(Prefs::DeleteKey("TileData"));
    EXPECT_FALSE(Prefs::HasKey("TileData"));
    EXPECT_EQ(Prefs::GetString("TileData", "gone"), "gone");
    EXPECT_EQ(Prefs::GetInt("GameSaved"), 1);
    // Deleting a key that does not exist counts as success, because the wanted state already
    // holds.
    EXPECT_TRUE(Prefs::DeleteKey("never there"));

    EXPECT_TRUE(Prefs::DeleteAll());
    EXPECT_FALSE(Prefs::HasKey("GameSaved"));
    EXPECT_FALSE(Prefs::HasKey("PawnData"));
    EXPECT_TRUE(Prefs::Store().Keys().empty());

    // The store is usable again after being emptied.
    ASSERT_TRUE(Prefs::SetInt("1", 1));
    EXPECT_EQ(Prefs::GetInt("1"), 1);
    EXPECT_TRUE(Prefs::Save());
}

// ---- batches ----

// Every key and value of the current store.
std::map<std::string, PrefsValue> Contents()
{
    // A sorted map makes comparisons independent of the order in which the store lists its keys.
    // Reading through the store keeps each value's kind, so 1 and "1" compare as different.
    std::map<std::string, PrefsValue> out;
    for (const std::string& key : Prefs::Store().Keys())
    {
        if (std::optional<PrefsValue> value = Prefs::Store().Get(key))
        {
            out.emplace(key, *value);
        }
    }
    return out;
}

// Passes everything to the store underneath, but refuses to write or delete one key, as a full
// disk or a locked file refuses a write.
class RefusingStore final : public PrefsStore
{
  public:
    // Takes ownership of the inner store. The refused key is fixed for the wrapper's lifetime;
    // other keys behave as they would without it.
    RefusingStore(std::unique_ptr<PrefsStore> inner, std::string refusedKey)
        : mInner(std::move(inner)), mRefused(std::move(refusedKey))
    {
    }
    std::optional<PrefsValue> Get(std::string_view key) override { return mInner->Get(key); }
    bool Set(std::string_view key, const PrefsValue& value) override
    {
        // The key test comes first and cuts the expression short, so a refused write never reaches
        // the inner store.
        return key != mRefused && mInner->Set(key, value);
    }
    bool Delete(std::string_view key) override { return key != mRefused && mInner->Delete(key); }
    bool DeleteAll() override { return mInner->DeleteAll(); }
    bool Save() override { return mInner->Save(); }
    std::vector<std::string> Keys() override { return mInner->Keys(); }
    // Begin, Commit and Rollback are forwarded, so what gets undone is the work of the real store
    // underneath and not of this wrapper.
    bool Begin() override { return mInner->Begin(); }
    bool Commit() override { return mInner->Commit(); }
    void Rollback() override { mInner->Rollback(); }

  private:
    std::unique_ptr<PrefsStore> mInner;
    std::string mRefused;
};

TEST_P(PrefsBackendTest, ABatchCommitsItsWritesAsOne)
{
    ASSERT_TRUE(Prefs::SetInt("GameSaved", 1));
    ASSERT_TRUE(Prefs::SetString("TileData", "old tiles"));
    ASSERT_TRUE(Prefs::SetString("Stale", "x"));
    {
        PrefsBatch batch;
        EXPECT_TRUE(Prefs::SetString("TileData", "new tiles"));
        EXPECT_TRUE(Prefs::SetString("PawnData", "new pawns"));
        EXPECT_TRUE(Prefs::DeleteKey("Stale"));
        {
            PrefsBatch joined; // joins the open batch: it commits nothing by itself
            EXPECT_TRUE(Prefs::SetInt("GameSaved", 2));
            // Success here means only that nothing has failed so far; the write becomes final with
            // the outer batch.
            EXPECT_TRUE(joined.Commit());
        }
        // The batch reads its own writes.
        EXPECT_EQ(Prefs::GetString("TileData"), "new tiles");
        EXPECT_FALSE(Prefs::HasKey("Stale"));
        EXPECT_TRUE(batch.Commit());
        EXPECT_TRUE(batch.Commit()); // a second call gives the same answer
    }
    // GameSaved is 2, which shows that the joined batch's write was carried along by the outer
    // commit. Stale is absent because its deletion belonged to the same batch.
    const std::map<std::string, PrefsValue> expected = {{"GameSaved", PrefsValue(2)},
                                                        {"PawnData", PrefsValue(std::string("new pawns"))},
                                                        {"TileData", PrefsValue(std::string("new tiles"))}};
    EXPECT_EQ(Contents(), expected);

    // The store is back to plain writes, and a new batch can follow.
    EXPECT_TRUE(Prefs::SetInt("after", 1));
    // The earlier batch has left its scope, so this one starts a batch of its own and does not
    // join.
    PrefsBatch next;
    EXPECT_TRUE(Prefs::SetInt("after", 2));
    EXPECT_TRUE(next.Commit());
    EXPECT_EQ(Prefs::GetInt("after"), 2);
}

// How a batch ends without being committed whole.
enum class BatchEnd
{
    FirstWriteRefused,
    MiddleWriteRefused,
    LastWriteRefused,
    JoinedBatchWriteRefused,
    DeleteRefused,
    LeftWithoutCommit,
};

struct BatchEndCase
{
    Backend backend;
    BatchEnd end;
};

std::string CaseName(const BatchEndCase& c)
{
    // Indexed by the enumerator's value, so the order must match BatchEnd and each enumerator
    // needs an entry here. DeleteRefused has value 4 and finds the fifth name, giving for example
    // "File_DeleteRefused".
    static const char* const kEnds[] = {"FirstWriteRefused",       "MiddleWriteRefused", "LastWriteRefused",
                                        "JoinedBatchWriteRefused", "DeleteRefused",      "LeftWithoutCommit"};
    // The parts are joined by an underscore because GoogleTest allows only letters, digits and
    // underscores in a parameter's name.
    return std::string(c.backend == Backend::Memory ? "Memory" : "File") + "_" +
           kEnds[static_cast<int>(c.end)];
}

void PrintTo(const BatchEndCase& c, std::ostream* out)
{
    *out << CaseName(c);
}

class PrefsBatchRollbackTest : public testing::TestWithParam<BatchEndCase>
{
  protected:
    void TearDown() override { Prefs::Close(); }
    TempFolder mFolder;
};

// Each case runs the same batch and spoils it at one point. The batch both overwrites old keys
// (TileData, PawnData) and adds new ones (SaveString, LogData), so undoing it means restoring
// values as well as removing keys.
TEST_P(PrefsBatchRollbackTest, LeavesTheStoreAsBefore)
{
    const BatchEndCase c = GetParam();
    std::unique_ptr<PrefsStore> inner;
    if (c.backend == Backend::Memory)
    {
        inner = std::make_unique<MemoryPrefsStore>();
    }
    else
    {
        inner = SqlitePrefsStore::Open(mFolder.Path() / "prefs.sqlite");
        ASSERT_NE(inner, nullptr);
    }
    // The wrapper goes in before the starting values are written, so plain writes and batch writes
    // take the same route through it.
    Prefs::UseStore(std::make_unique<RefusingStore>(std::move(inner), "refused"));
    ASSERT_TRUE(Prefs::SetInt("GameSaved", 1));
    ASSERT_TRUE(Prefs::SetString("TileData", "old tiles"));
    ASSERT_TRUE(Prefs::SetString("PawnData", "old pawns"));
    const std::map<std::string, PrefsValue> before = Contents();

    // Writes a text; the refused key stands in for the write the case refuses.
    auto write = [&](BatchEnd refusedHere, const char* key, const char* text)
    { return Prefs::SetString(c.end == refusedHere ? "refused" : key, text); };
    bool committed = true;
    {
        PrefsBatch batch;
        const bool first = write(BatchEnd::FirstWriteRefused, "SaveString", "new count");
        const bool middle = write(BatchEnd::MiddleWriteRefused, "TileData", "new tiles");
        {
            PrefsBatch joined;
            write(BatchEnd::JoinedBatchWriteRefused, "LogData", "new log");
            // Only refusals that happen before the joined commit can affect its answer. With
            // LastWriteRefused or DeleteRefused, joined.Commit() still returns true and the outer
            // commit fails later.
            const bool refusedSoFar = c.end == BatchEnd::FirstWriteRefused ||
                                      c.end == BatchEnd::MiddleWriteRefused ||
                                      c.end == BatchEnd::JoinedBatchWriteRefused;
            EXPECT_EQ(joined.Commit(), !refusedSoFar);
        }
        if (c.end == BatchEnd::DeleteRefused)
        {
            EXPECT_FALSE(Prefs::DeleteKey("refused"));
        }
        const bool last = write(BatchEnd::LastWriteRefused, "PawnData", "new pawns");
        if (c.end == BatchEnd::FirstWriteRefused)
        {
            // Once a write is refused, the batch's later writes never reach the store.
            EXPECT_FALSE(first);
            // This write used the key TileData, which the wrapper would accept. It fails only
            // because the batch had already failed.
            EXPECT_FALSE(middle);
            EXPECT_FALSE(last);
        }
        if (c.end != BatchEnd::LeftWithoutCommit)
        {
            // Assigned inside the scope but checked after it, once the batch's destructor has run
            // as well.
            committed = batch.Commit();
        }
        else
        {
            // Here every write succeeded and Commit is not called, so leaving the scope is the
            // only thing that can undo them.
            EXPECT_TRUE(first && middle && last);
        }
    }
    if (c.end != BatchEnd::LeftWithoutCommit)
    {
        EXPECT_FALSE(committed);
    }
    // The batch is gone by now, so this sees the final state whether the undoing came from a
    // refused write or from the destructor.
    EXPECT_EQ(Contents(), before);

    // Plain writes go on as before.
    EXPECT_TRUE(Prefs::SetInt("GameSaved", 0));
    EXPECT_EQ(Prefs::GetInt("GameSaved", -1), 0);
}

std::vector<BatchEndCase> AllBatchEnds()
{
    std::vector<BatchEndCase> cases;
    // Two backends times six endings give twelve cases. A new ending has to be listed here as
    // well, or it is never run.
    for (Backend backend : {Backend::Memory, Backend::File})
    {
        for (BatchEnd end :
             {BatchEnd::FirstWriteRefused, BatchEnd::MiddleWriteRefused, BatchEnd::LastWriteRefused,
              BatchEnd::JoinedBatchWriteRefused, BatchEnd::DeleteRefused, BatchEnd::LeftWithoutCommit})
        {
            cases.push_back({backend, end});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ends, PrefsBatchRollbackTest, testing::ValuesIn(AllBatchEnds()),
                         [](const testing::TestParamInfo<BatchEndCase>& info)
                         { return CaseName(info.param); });

// The names replace the default numeric suffixes, so a failing case shows its backend in the
// test's name.
INSTANTIATE_TEST_SUITE_P(Backends, PrefsBackendTest, testing::Values(Backend::Memory, Backend::File),
                         [](const testing::TestParamInfo<Backend>& info)
                         { return info.param == Backend::Memory ? "Memory" : "File"; });

// ---- the file store across runs and crashes ----

class PrefsFileTest : public testing::Test
{
  protected:
    void TearDown() override { Prefs::Close(); }

    fs::path File() const { return mFolder.Path() / "prefs.sqlite"; }

    TempFolder mFolder;
};

TEST_F(PrefsFileTest, ValuesSurviveClosingAndReopening)
{
    ASSERT_TRUE(Prefs::UseFile(File()));
    ASSERT_TRUE(Prefs::SetInt("saved", 3));
    ASSERT_TRUE(Prefs::SetString("name", "Ada"));
    ASSERT_TRUE(Prefs::Save());
    ASSERT_TRUE(Prefs::SetInt("unsaved", 4)); // committed, though Save was not called again
    ASSERT_TRUE(Prefs::DeleteKey("name"));
    Prefs::Close();

    // Reopening forces the values to come from the file and not from anything the closed store
    // held.
    ASSERT_TRUE(Prefs::UseFile(File()));
    EXPECT_EQ(Prefs::GetInt("saved"), 3);
    EXPECT_EQ(Prefs::GetInt("unsaved"), 4);
    EXPECT_FALSE(Prefs::HasKey("name"));
}

TEST_F(PrefsFileTest, ACommittedBatchIsReadBackFromTheFileAndAnOpenOneIsNot)
{
    ASSERT_TRUE(Prefs::UseFile(File()));
    {
        PrefsBatch batch;
        ASSERT_TRUE(Prefs::SetString("TileData", "tiles"));
        ASSERT_TRUE(Prefs::SetInt("GameSaved", 1));
        ASSERT_TRUE(batch.Commit());
    }
    {
        PrefsBatch open;
        ASSERT_TRUE(Prefs::SetInt("GameSaved", 2));
        // Closing normally lets the next use open a default store. While a batch is open that must
        // not happen, or the write below would land in a different store outside the batch.
        Prefs::Close(); // the store goes away with the batch still open
        EXPECT_FALSE(Prefs::SetInt("GameSaved", 3));
        EXPECT_FALSE(open.Commit());
    }

    ASSERT_TRUE(Prefs::UseFile(File()));
    EXPECT_EQ(Prefs::GetString("TileData"), "tiles");
    // The value is 1 from the committed batch: neither the 2 written in the open batch nor the 3
    // tried after closing reached the file.
    EXPECT_EQ(Prefs::GetInt("GameSaved"), 1);
}

// SQLite itself refuses a write (here a trigger on the key, as a constraint would): the batch's
// earlier writes on the same connection are rolled back with it.
TEST_F(PrefsFileTest, AWriteTheFileRefusesRollsTheBatchBack)
{
    ASSERT_TRUE(Prefs::UseFile(File()));
    ASSERT_TRUE(Prefs::SetString("TileData", "old tiles"));
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
        // earlier TileData write disappears only if the batch itself rolls back. The trigger is
        // added through a second connection while the store has the file open.
        const int made = sqlite3_exec(db,
                                      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'LogData' "
                                      "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                                      nullptr, nullptr, nullptr);
        // Closed before the result is asserted, because a fatal assertion returns at once and
        // would leave the connection open.
        sqlite3_close(db);
        ASSERT_EQ(made, SQLITE_OK);
    }
    std::vector<std::string> errors;
    // The sink holds a reference to the local errors, so it is reset below before that vector goes
    // away. The checks in between are non-fatal, so control always gets there.
    Log::SetSink([&](LogLevel, std::string_view message) { errors.emplace_back(message); });
    PrefsBatch batch;
    EXPECT_TRUE(Prefs::SetString("TileData", "new tiles"));
    EXPECT_FALSE(Prefs::SetString("LogData", "log"));
    // The old text is back before Commit is called, so the rollback happens at the refused write
    // itself.
    EXPECT_EQ(Prefs::GetString("TileData"), "old tiles");
    EXPECT_FALSE(batch.Commit());
    Log::SetSink({});
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(Prefs::Store().Keys(), std::vector<std::string>{"TileData"});
}

// A child process commits batches that give ten keys one generation number each, and reports
// each commit that returned. Killed at any moment, it leaves every key at one generation, never
// older than the last reported.
TEST_F(PrefsFileTest, AKilledWriterLeavesOneWholeBatch)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        // Each process closes the pipe end it does not use; the child only writes reports and the
        // parent only reads them.
        close(report[0]);
        if (!Prefs::UseFile(File()))
        {
            // _exit ends the child without returning into the test runner or running its cleanup.
            // The distinct codes tell which step failed.
            _exit(2);
        }
        // The padding makes each batch rewrite about 20,000 bytes, which gives the kill more
        // chance to land in the middle of one.
        const std::string padding(2000, '.');
        for (int generation = 0;; ++generation)
        {
            PrefsBatch batch;
            for (int k = 0; k < 10; ++k)
            {
                if (!Prefs::SetString("k" + std::to_string(k), std::to_string(generation) + padding))
                {
                    _exit(3);
                }
            }
            // The generation is reported only after its commit returned, so each number the parent
            // reads stands for a finished batch.
            if (!batch.Commit() || write(report[1], &generation, sizeof generation) != sizeof generation)
            {
                _exit(4);
            }
        }
    }
    // If the parent kept its copy of the writing end open, read would wait forever after the child
    // exited early, because end of file comes only when every writer has closed.
    close(report[1]);
    int lastReported = -1;
    int value = 0;
    while (read(report[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
    {
        lastReported = value;
        if (lastReported >= 200)
        {
            kill(child, SIGKILL);
            break;
        }
    }
    close(report[0]);
    int status = 0;
    // Waiting ensures that the child is gone, and its locks on the database with it, before the
    // parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that left through one of its error exits was not ended by a signal, so this also
    // catches a failure in the writer.
    ASSERT_TRUE(WIFSIGNALED(status));

    ASSERT_TRUE(Prefs::UseFile(File()));
    const std::string first = Prefs::GetString("k0");
    // atoi stops at the first dot of the padding, so "203..." gives 203.
    const int generation = std::atoi(first.c_str());
    EXPECT_GE(generation, lastReported); // commits may have returned after the last one read
    for (int k = 1; k < 10; ++k)
    {
        // The whole text is compared, padding included, so a value cut short would fail as well as
        // one from another generation.
        EXPECT_EQ(Prefs::GetString("k" + std::to_string(k)), first) << "key " << k << " is of another batch";
    }
}

enum class Ending
{
    Killed,          // SIGKILL from outside, in the middle of the writes
    ExitedWithClose, // _exit with the store still open: no destructor, no flush
};

void PrintTo(Ending value, std::ostream* os)
{
    switch (value)
    {
    case Ending::Killed:
        *os << "Killed";
        return;
    case Ending::ExitedWithClose:
        *os << "ExitedWithClose";
        return;
    }
}

// PrefsFileTest already derives from testing::Test, so the parameter comes from the interface
// alone; TestWithParam would bring in a second Test base.
class PrefsCrashTest : public PrefsFileTest, public testing::WithParamInterface<Ending>
{
};

// A child process writes a stream of keys, saving now and then, and reports each write that
// returned. Whatever it reported must be there after it dies, however it dies.
TEST_P(PrefsCrashTest, DyingWriterLosesNothingItWrote)
{
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(report[0]);
        // The child uses the store directly, without the facade or a batch, so each Set must last
        // by itself.
        auto store = SqlitePrefsStore::Open(File());
        if (!store)
        {
            _exit(2);
        }
        // The killed writer gets a limit it is not expected to reach; the other stops by itself
        // after writing 0 to 299.
        const int stopAt = GetParam() == Ending::Killed ? 1000000 : 300;
        for (int i = 0; i < stopAt; ++i)
        {
            // The numbered key is written before "last", so "last" can never name a write that is
            // missing.
            if (!store->Set("k" + std::to_string(i), PrefsValue(i)) || !store->Set("last", PrefsValue(i)))
            {
                _exit(3);
            }
            if (i % 25 == 0 && !store->Save())
            {
                _exit(4);
            }
            // Sent after both writes returned: a report is the child's claim that they are stored,
            // which the parent later checks.
            if (write(report[1], &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            {
                _exit(5);
            }
        }
        _exit(0);
    }
    close(report[1]);

    int lastReported = -1;
    int value = 0;
    while (read(report[0], &value, sizeof value) == static_cast<ssize_t>(sizeof value))
    {
        lastReported = value;
        // Between two saves, so that writes made since the last Save are at stake too.
        if (GetParam() == Ending::Killed && lastReported >= 210)
        {
            kill(child, SIGKILL);
            break;
        }
    }
    close(report[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (GetParam() == Ending::Killed)
    {
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    else
    {
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_EQ(WEXITSTATUS(status), 0);
        // The pipe keeps unread reports after the child exits, so the parent must have received
        // all 300, ending with 299.
        ASSERT_EQ(lastReported, 299);
    }
    ASSERT_GE(lastReported, 0);

    ASSERT_TRUE(Prefs::UseFile(File()));
    // The child may have finished more writes between its last report read here and its death, so
    // a larger value is correct too.
    EXPECT_GE(Prefs::GetInt("last", -1), lastReported);
    // Checks each reported write, since a correct "last" alone would not reveal a gap among the
    // earlier keys.
    for (int i = 0; i <= lastReported; ++i)
    {
        ASSERT_EQ(Prefs::GetInt("k" + std::to_string(i), -1), i) << "write " << i << " was lost";
    }
}

INSTANTIATE_TEST_SUITE_P(Endings, PrefsCrashTest, testing::Values(Ending::Killed, Ending::ExitedWithClose),
                         [](const testing::TestParamInfo<Ending>& info)
                         { return info.param == Ending::Killed ? "Killed" : "ExitedWithStoreOpen"; });

// ---- the default store ----

class PrefsDefaultStoreTest : public PrefsFileTest
{
  protected:
    void SetUp() override
    {
        const char* previous = std::getenv("LANDVELL_DATA");
        // Copied at once, because the setenv below may invalidate the pointer getenv returned. An
        // empty optional records that the variable was not set, which differs from set but empty.
        mPreviousData = previous != nullptr ? std::optional<std::string>(previous) : std::nullopt;
        setenv("LANDVELL_DATA", mFolder.Path().c_str(), 1);
        // Drops a store that may already be open, so that the test's first use looks up the path
        // again under the new folder.
        Prefs::Close();
    }
    void TearDown() override
    {
        Prefs::Close();
        if (mPreviousData)
        {
            setenv("LANDVELL_DATA", mPreviousData->c_str(), 1);
        }
        else
        {
            // Restoring an absent variable means removing it; setting it to an empty text would
            // leave later tests with a different environment.
            unsetenv("LANDVELL_DATA");
        }
        Log::SetSink({});
    }

    std::optional<std::string> mPreviousData;
};

TEST_F(PrefsDefaultStoreTest, FirstUseOpensTheFileInTheDataFolder)
{
    EXPECT_EQ(Prefs::DefaultPath(), mFolder.Path() / "prefs.sqlite");
    // No store was chosen, so this write has to open the default one itself.
    ASSERT_TRUE(Prefs::SetInt("launchCount", 1));
    EXPECT_TRUE(fs::exists(mFolder.Path() / "prefs.sqlite"));
    Prefs::Close();
    // Reading after Close opens the file again, so the value must have reached the disk.
    EXPECT_EQ(Prefs::GetInt("launchCount"), 1);
}

TEST_F(PrefsDefaultStoreTest, UnreadableFileIsLeftAloneAndTheRunGoesOnInMemory)
{
    const std::string garbage = "this is not a preferences file, but someone's data\n";
    {
        std::ofstream out(mFolder.Path() / "prefs.sqlite", std::ios::binary);
        out << garbage;
    }
    std::vector<std::string> errors;
    Log::SetSink(
        [&](LogLevel level, std::string_view message)
        {
            // Only messages at error level are kept, so a warning or a notice about the file would
            // not satisfy the check below.
            if (level == LogLevel::Error)
            {
                errors.emplace_back(message);
            }
        });

    EXPECT_FALSE(Prefs::UseFile(mFolder.Path() / "prefs.sqlite"));
    EXPECT_TRUE(Prefs::SetInt("coins", 1000));
    EXPECT_EQ(Prefs::GetInt("coins"), 1000);
    // The cast gives null for any other store type, so this proves that the values live in memory
    // and not in a new file.
    EXPECT_NE(dynamic_cast<MemoryPrefsStore*>(&Prefs::Store()), nullptr);
    EXPECT_FALSE(errors.empty());
    // Compared after a write has been made, so it covers both the failed opening and the use that
    // followed.
    EXPECT_EQ(ReadFile(mFolder.Path() / "prefs.sqlite"), garbage);
}

} // namespace
