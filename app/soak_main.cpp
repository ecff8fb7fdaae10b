// landvell-soak: kills single-player matches at random moments and continues them. A child
// process plays headless matches with the scripted person at seat 0, on one data folder; the
// parent kills it with SIGKILL (at a random moment, or a moment after a save has begun), starts
// it again on the same folder, and checks that the match it continues is one of the two states
// saved around the kill.
//
// The child writes a journal next to the preferences: before each save it notes the digest of
// the match being saved ("pending"), and after the commit returns it notes it again ("saved").
// So after a kill the store must hold the last saved state, or the pending one whose commit was
// on its way, and nothing else. At each start the child notes what it found: no save ("start
// none"), or the digest of the match it restored, taken before that match moves.
#include "app/CommandLine.h"
#include "devtools/MatchDriver.h"
#include "devtools/MatchSignature.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Runtime.h"
#include "scene/Piece.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{

using namespace matchtest;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Parent and child parse into this same struct. Spawn passes on the seed, edition, seats, folder,
// pipe number and split flag, so the kill settings keep their defaults in a child, which does not
// read them.
struct Options
{
    int kills = 20;
    int seconds = 60;
    // In the parent this seeds the kill moments and is the base of the children's seeds. In a
    // child it is the base of its matches' seeds.
    std::uint64_t seed = 1;
    int edition = 0;
    int seats = 4;
    int maxDelayMs = 1500;
    int aimWindowUs = 0; // 0: twice the median batch seen so far
    int aimPercent = 50;
    std::string data;
    bool splitSaves = false;
    // Child side.
    bool child = false;
    // -1 means that no parent is listening, and Notify then does nothing.
    int notifyFd = -1;
};

// ---- the match's digest ----

// What a save holds, and what a continue must give back: seats, money, holdings, houses,
// mortgages, jail, the decks' held cards, the log and the knock-out order.
std::string StateText(GameManager& game)
{
    // The digest is taken over this text both before a save and after a continue, so a field
    // belongs here only if a save brings it back unchanged. A field that the text leaves out can
    // differ without the soak noticing.
    std::string out = fmt::format("seats {}\n", game.mPlayerCount);
    for (int i = 0; i < game.mPlayerCount; ++i)
    {
        const Player& p = game.mPlayers[static_cast<std::size_t>(i)];
        std::vector<int> deeds;
        for (const auto* card : p.mOwnedCards)
        {
            // A null entry becomes -1, so a lost card changes the digest and does not crash the
            // child.
            deeds.push_back(card != nullptr ? card->cardID : -1);
        }
        // Sorting makes the order of the cards in hand irrelevant: 5,1,3 and 3,5,1 both give
        // "1,3,5".
        std::sort(deeds.begin(), deeds.end());
        // The person's seat keeps the profile of the launch, which no save holds.
        const std::string name = i == 0 ? std::string("-") : p.mName;
        const int photo = i == 0 ? 0 : p.mPhotoID;
        out +=
            fmt::format("seat {}: money {} tile {} jail {}/{} cards {}{} out {} debt {} name \"{}\" photo {} "
                        "deeds {}\n",
                        i, p.mMoney, p.mPiece != nullptr ? p.mPiece->mTileID : -1, p.mIsInJail,
                        p.mWasInJailTurns, p.mHasGetOutOfJailChanceCard, p.mHasGetOutOfJailCommunityChestCard,
                        p.mIsBankrupt, p.mIsInDebt, name, photo, fmt::join(deeds, ","));
    }
    const int tiles = game.mBoard ? game.mBoard->TileCount() : 0;
    for (int t = 0; t < tiles; ++t)
    {
        const Tile* tile = game.TileByID(t);
        if (tile == nullptr)
        {
            // A missing tile still gets its line, so a board that lacks tile 7 differs from one
            // where tile 7 is merely unowned.
            out += fmt::format("tile {}: missing\n", t);
            continue;
        }
        const auto* card = tile->mCard.Get();
        // The owner is written twice, once from the tile and once from its card, so the two
        // drifting apart in a restore shows up in the digest.
        out += fmt::format("tile {}: owner {} card {} mortgaged {} houses {} hotel {}\n", t,
                           static_cast<int>(tile->mTileOwner), card ? static_cast<int>(card->mOwner) : -1,
                           card != nullptr && card->IsCardInMortgage(), tile->mHouses, tile->mHasHotel);
    }
    if (const auto* cards = game.mCardManager.Get())
    {
        auto held = [](const ::Card* c) { return c != nullptr && c->mIsPlayerOwned; };
        out += fmt::format("held chance {} community {}\n", held(cards->mGetOutOfJailChanceCard),
                           held(cards->mGetOutOfJailCommunityChestCard));
    }
    // The knock-out order is left unsorted because the order itself is part of the state.
    out += fmt::format("ko {}\nlog {}\n", fmt::join(game.mKOOrder, "-"), game.mLogLines.size());
    for (const std::string& line : game.mLogLines)
    {
        out += line + "\n";
    }
    return out;
}

// The digest is 16 hex digits, padded with zeros and free of blanks. Apply relies on that when it
// cuts a "saved" line at its first blank.
std::string Digest(GameManager& game)
{
    Fnv1a hash;
    hash.Add(StateText(game));
    return fmt::format("{:016x}", hash.Value());
}

// Every card of each deck lies once in the deck or its used pile, but a held get-out-of-jail
// card, which lies in neither.
std::string DeckProblem(const QBX::Tessera::Landvell::CardManager& cards)
{
    using ::Card;
    using QBX::Tessera::Landvell::CardManager;
    // Counts how often each id lies in the two piles together and returns the first mismatch, or
    // an empty string. If card 4 is held by a player its count must be 0, otherwise 1. A card
    // found in both the deck and the used pile counts 2 and is reported.
    auto check = [](const std::vector<Card*>& deck, const std::vector<Card*>& used, const Card* held,
                    const char* which) -> std::string
    {
        std::vector<int> count(CardManager::kCardsPerDeck, 0);
        for (const auto* pile : {&deck, &used})
        {
            for (const Card* c : *pile)
            {
                // The id is checked before it is used as an index into count, so a damaged card
                // ends in a message and not in a write out of bounds.
                if (c == nullptr || c->mCardID < 0 || c->mCardID >= CardManager::kCardsPerDeck)
                {
                    return fmt::format("a {} card is not of the deck", which);
                }
                ++count[static_cast<std::size_t>(c->mCardID)];
            }
        }
        for (int id = 0; id < CardManager::kCardsPerDeck; ++id)
        {
            // The card has to be marked as owned by a player as well. A get-out-of-jail card that
            // nobody holds must lie in a pile like any other.
            const bool isHeld = held != nullptr && held->mCardID == id && held->mIsPlayerOwned;
            if (count[static_cast<std::size_t>(id)] != (isHeld ? 0 : 1))
            {
                return fmt::format("{} card {} lies {} times in its deck and used pile", which, id,
                                   count[static_cast<std::size_t>(id)]);
            }
        }
        return {};
    };
    // The community chest is looked at only when the chance deck is sound, so one call names one
    // problem at most.
    std::string problem =
        check(cards.mChanceCards, cards.mUsedChanceCards, cards.mGetOutOfJailChanceCard, "chance");
    return problem.empty() ? check(cards.mCommunityChestCards, cards.mUsedCommunityChestCards,
                                   cards.mGetOutOfJailCommunityChestCard, "community chest")
                           : problem;
}

// ---- the child ----

// Lines appended whole, each synced before the call returns, so the parent reads after a kill
// every line the child got past.
class Journal
{
  public:
    // The file is opened for appending and never truncated here, because the parent keeps a byte
    // offset into it from one child to the next. Check Ok before the first Line, since a failed
    // open leaves mFd at -1.
    Journal(const fs::path& path, int notifyFd)
        : mFd(open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644)), mNotifyFd(notifyFd)
    {
    }
    ~Journal()
    {
        if (mFd >= 0)
        {
            close(mFd);
        }
    }
    // A copy would close the same descriptor a second time.
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    bool Ok() const { return mFd >= 0; }

    // The order of lines is the evidence the parent judges by, so a line that did not reach the
    // disk whole must not be passed over. A short write or a failed sync ends the process at once
    // with status 4, which the parent records as a child that ended by itself.
    void Line(const std::string& text)
    {
        const std::string line = text + "\n";
        if (write(mFd, line.data(), line.size()) != static_cast<ssize_t>(line.size()) || fdatasync(mFd) != 0)
        {
            std::fprintf(stderr, "landvell-soak: the journal cannot be written\n");
            _exit(4);
        }
    }

    // Wakes the parent, which may be waiting to aim a kill at a save.
    void Notify() const
    {
        if (mNotifyFd >= 0)
        {
            const char byte = 's';
            // The result is dropped on purpose. The pipe does not block, so when it is full the
            // byte is lost and the match goes on. The parent then merely counts one save fewer.
            [[maybe_unused]] const ssize_t ignored = write(mNotifyFd, &byte, 1);
        }
    }

  private:
    int mFd;
    int mNotifyFd;
};

// The file store, with the journal around each save. With split saves it plays the store that
// writes each key on its own: the batch opens no transaction, and a pause follows each write.
class JournalStore final : public engine::PrefsStore
{
  public:
    // The wrapper owns the inner store but only refers to the journal, so the journal must outlive
    // it.
    JournalStore(std::unique_ptr<engine::PrefsStore> inner, Journal& journal, bool split)
        : mInner(std::move(inner)), mJournal(journal), mSplit(split)
    {
    }

    // RunChild points this at the running match and sets it back to null before that match is
    // destroyed. A save begun while it is null is journalled as "unknown".
    GameManager* game = nullptr;
    bool awaitingRestore = false; // a continued match has not been noted yet
    // The log sink keeps the latest message above Info level here, and NoteStart gives it as the
    // reason of a refusal.
    std::string lastWarning;

    // Notes what the continue gave: the restored match, before it moves, or a refusal.
    void NoteStart()
    {
        // Called from the continue callback, from Begin and from a clearing Set. Whichever comes
        // first writes the line and the later calls return here, so one continued match yields one
        // "start" line.
        if (!awaitingRestore || game == nullptr)
        {
            return;
        }
        awaitingRestore = false;
        if (game->mIsContinuingGame && game->isNotFirstTurn)
        {
            mJournal.Line("start restored " + Digest(*game));
        }
        else
        {
            mJournal.Line("start refused " + lastWarning);
        }
    }

    std::optional<engine::PrefsValue> Get(std::string_view key) override { return mInner->Get(key); }

    bool Set(std::string_view key, const engine::PrefsValue& value) override
    {
        const int* number = std::get_if<int>(&value);
        // Setting GameSaved to an integer other than 1 outside a batch withdraws the save. It is
        // journalled like a save whose state is "none". Inside a batch the key is covered by the
        // lines of Begin and Commit.
        const bool clearing = !mInBatch && key == "GameSaved" && number != nullptr && *number != 1;
        if (clearing)
        {
            // The start has to be noted before "pending none". Otherwise the parent would accept
            // "none" as a state left by the previous kill.
            NoteStart();
            mJournal.Line("pending none");
        }
        const bool written = mInner->Set(key, value);
        if (clearing)
        {
            // "saved none" carries no time, so Apply updates the expected state without counting a
            // save or a batch duration.
            mJournal.Line(written ? "saved none" : "rolledback");
        }
        if (mInBatch && mSplit)
        {
            // The pause widens the gap between two keys in which a kill can land. A save of 20
            // keys, for instance, then stays half written for about 100 ms.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return written;
    }
    bool Delete(std::string_view key) override { return mInner->Delete(key); }
    bool DeleteAll() override { return mInner->DeleteAll(); }
    bool Save() override { return mInner->Save(); }
    std::vector<std::string> Keys() override { return mInner->Keys(); }

    // The pending line must be on disk before the first key is written. If a kill came after a
    // commit that had no such line, the parent would find a state it had never heard of and report
    // a failure.
    bool Begin() override
    {
        NoteStart();
        mPending = game != nullptr ? Digest(*game) : "unknown";
        mJournal.Line("pending " + mPending);
        mJournal.Notify();
        // The clock starts after the journal has been synced, so the measured time covers the
        // batch and not the soak's own disk writes.
        mBegun = Clock::now();
        // With split saves the inner store is never told of a batch, so each Set reaches it as a
        // write of its own.
        mInBatch = mSplit || mInner->Begin();
        if (!mInBatch)
        {
            // No batch was opened, so the pending state is withdrawn and the last committed one
            // stands alone again.
            mJournal.Line("rolledback");
        }
        return mInBatch;
    }
    // A kill between the inner commit and the "saved" line leaves the new state in the store while
    // the journal still calls it pending. That is why the parent allows two states after a kill.
    bool Commit() override
    {
        mInBatch = false;
        const bool committed = mSplit || mInner->Commit();
        // The time is taken before the line is written, because syncing the journal would
        // otherwise count as part of the batch.
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - mBegun).count();
        mJournal.Line(committed ? fmt::format("saved {} {}", mPending, micros) : "rolledback");
        return committed;
    }
    void Rollback() override
    {
        // Split writes have landed already; the soak never refuses one, so this does not arise.
        if (mInBatch && !mSplit)
        {
            mInner->Rollback();
        }
        if (mInBatch)
        {
            mJournal.Line("rolledback");
        }
        mInBatch = false;
    }

  private:
    std::unique_ptr<engine::PrefsStore> mInner;
    Journal& mJournal;
    bool mSplit;
    bool mInBatch = false;
    std::string mPending;
    Clock::time_point mBegun;
};

// Plays match after match until it is killed, so every return is an error: 5 for a lost parent, 4
// for the journal, 3 for the preferences file, 1 for an unreadable seat count or a scene that
// cannot be built. The parent prints the status in its failure message.
int RunChild(const Options& options)
{
    // The child never outlives the soak.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal covers only a parent that dies after prctl. If the parent was gone already,
    // the child has been handed to process 1 and leaves here.
    if (getppid() == 1)
    {
        return 5;
    }
    // A parent that does not read must not stall the match.
    if (options.notifyFd >= 0)
    {
        // The flag is added to those already set. It affects the write end only, so the parent's
        // reads from the other end still block.
        fcntl(options.notifyFd, F_SETFL, fcntl(options.notifyFd, F_GETFL) | O_NONBLOCK);
    }
    Journal journal(fs::path(options.data) / "journal.txt", options.notifyFd);
    if (!journal.Ok())
    {
        std::fprintf(stderr, "landvell-soak: the journal cannot be opened\n");
        return 4;
    }
    std::unique_ptr<engine::SqlitePrefsStore> file =
        engine::SqlitePrefsStore::Open(engine::Prefs::DefaultPath());
    if (!file)
    {
        journal.Line("violation the preferences file cannot be opened");
        return 3;
    }
    auto owned = std::make_unique<JournalStore>(std::move(file), journal, options.splitSaves);
    // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
    // object where it is, so the reference stays good while Prefs holds the store.
    JournalStore& store = *owned;
    engine::Prefs::UseStore(std::move(owned));
    engine::Log::SetSink(
        [&store](engine::LogLevel level, std::string_view message)
        {
            if (level != engine::LogLevel::Info)
            {
                // The message is copied into a string of its own, as the view may not last beyond
                // this call.
                store.lastWarning = std::string(message);
                std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
            }
        });

    for (std::uint64_t match = 0;; ++match)
    {
        // Read afresh for each match. The first pass of a child meets what the killed child left,
        // and later passes meet what the previous match left.
        const bool continuing = engine::Prefs::GetInt("GameSaved", 0) == 1;
        MatchSetup setup;
        setup.edition = options.edition;
        setup.seats = options.seats;
        if (continuing)
        {
            // A continued match takes its seat count from the save and not from --seats. Zero
            // means that the count could not be read, which the parent records as a refused save.
            setup.seats = GameManager::SavedPlayerCount();
            if (setup.seats == 0)
            {
                journal.Line("start unreadable the seat count cannot be read");
                return 1;
            }
        }
        else
        {
            journal.Line("start none");
        }
        // Each match of a child gets its own seed: with a base of 1000003, match 0 uses 1000003
        // and match 2 uses 1000003 + 15838 = 1015841.
        setup.seed = options.seed + match * 7919;
        setup.maxTurns = 400;
        setup.seating = Seating::PersonAndComputers;
        setup.idleSkipping = true;
        setup.continuing = continuing;

        // Counts the violations already journalled for this match, so that calling
        // reportViolations again writes only the new ones. With 2 reported and 3 found, one line
        // is added.
        std::size_t reported = 0;
        // The callback below is stored in the setup before the driver exists, so it reaches the
        // driver through this pointer. It must therefore not run while the driver is still being
        // constructed.
        MatchDriver* current = nullptr;
        auto reportViolations = [&]
        {
            const std::vector<std::string>& found = current->Violations();
            for (; reported < found.size(); ++reported)
            {
                journal.Line("violation " + found[reported]);
            }
        };
        setup.onContinued = [&](GameManager& game, bool)
        {
            // The digest is taken first, while the match still stands as it was restored.
            store.NoteStart();
            if (game.mCardManager)
            {
                if (const std::string problem = DeckProblem(*game.mCardManager); !problem.empty())
                {
                    journal.Line("violation after the continue: " + problem);
                }
            }
            reportViolations();
        };

        // Declared before the driver, so it is destroyed after it at the end of each pass.
        engine::Runtime runtime;
        MatchDriver driver(setup);
        current = &driver;
        if (!driver.Scene().Ok())
        {
            journal.Line("violation the game scene could not be built");
            return 1;
        }
        // Both fields must be set before Play, since saves and the continue are noted from inside
        // it.
        store.game = &driver.Game();
        store.awaitingRestore = continuing;
        const MatchResult result = driver.Play();
        reportViolations();
        journal.Line(
            fmt::format("match {} {} turns", result.finished ? "finished" : "unfinished", result.turns));
        // The driver's game is destroyed at the end of this pass, so the store must let go of it
        // first.
        store.game = nullptr;
    }
}

// ---- the parent ----

// What the store may hold: the last committed save, or the one whose commit was on its way.
struct Expected
{
    // The run begins on an empty folder, so the first child is expected to find no save.
    std::string committed = "none";
    std::optional<std::string> pending;

    bool Allows(const std::string& state) const
    {
        // With A committed and B pending, finding A or B passes, while "none" or a mix of the two
        // fails. Without a pending save only A passes.
        return state == committed || (pending && state == *pending);
    }
    std::string Describe() const { return pending ? committed + " or " + *pending : committed; }
};

// Run counts the kills, WaitToKill the aimed ones and ReadJournal those in flight. The other
// counts come from the journal lines. The run passes when failures is empty.
struct Tally
{
    int kills = 0;
    int aimed = 0;
    int inFlight = 0;       // kills with a save begun and not yet committed
    int continues = 0;      // restores checked
    int landedInFlight = 0; // restores of the save whose commit was on its way
    int newStarts = 0;      // starts without a save, checked
    int saves = 0;
    std::vector<long long> commitMicros; // of each save, begin to commit
    int matches = 0;
    std::vector<std::string> failures;
};

// Runs the children one after another on a single folder. The expected state and the journal
// offset carry over from round to round, because each child is judged by what the one before it
// wrote.
class Soak
{
  public:
    Soak(const Options& options, fs::path data)
        : mOptions(options), mData(std::move(data)), mRng(options.seed)
    {
    }

    int Run()
    {
        const auto start = Clock::now();
        std::ofstream(Journal(), std::ios::trunc).close();
        // Seeds 1 and 2 start at 1000003 and 2000006. A run has at most 1000001 rounds, so
        // neighbouring seeds never give their children the same seed.
        std::uint64_t childSeed = mOptions.seed * 1000003;
        // There is one round more than there are kills. With --kills 20, rounds 0 to 19 kill a
        // child in play and round 20 checks what the last of them left. When the time runs out,
        // the round about to begin becomes that last one.
        for (int round = 0; round <= mOptions.kills; ++round)
        {
            const bool last =
                round == mOptions.kills || Clock::now() - start > std::chrono::seconds(mOptions.seconds);
            int notify = -1;
            const pid_t child = Spawn(childSeed++, notify);
            if (child < 0)
            {
                return Fail("the child could not be started");
            }
            bool exited = false;
            if (last)
            {
                // The last child only shows what the last kill left.
                exited = !WaitForStart(child);
            }
            else
            {
                exited = !WaitToKill(child, notify);
            }
            // Each round opens a new pipe, so the read end is closed here or the descriptors would
            // pile up over the rounds.
            close(notify);
            if (!exited)
            {
                // A child that has been reaped gets no signal, because its process id may already
                // belong to another process.
                kill(child, SIGKILL);
            }
            int status = 0;
            // ChildAlive may have collected the status already. A second waitpid would then fail
            // and leave status at 0, hiding how the child ended.
            if (mReaped)
            {
                status = *mReaped;
                mReaped.reset();
            }
            else
            {
                waitpid(child, &status, 0);
            }
            // Death by SIGKILL is the only expected end. An exit or another signal counts as a
            // failure of the round, even when the journal reads well.
            if (exited || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
            {
                mTally.failures.push_back(
                    fmt::format("round {}: the child ended by itself ({} {}; see {})", round,
                                WIFSIGNALED(status) ? "signal" : "exit status",
                                WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
                                (mData / "children.log").string()));
            }
            if (!last && !exited)
            {
                ++mTally.kills;
                if (mTally.kills % 100 == 0)
                {
                    std::fprintf(stderr, "%d kills, %zu failures\n", mTally.kills, mTally.failures.size());
                }
            }
            // Comes after the child has been reaped, so nothing is appended any more while the
            // file is read and perhaps cut. The last round passes false, as its child is stopped
            // only to end the run and is no kill to be counted.
            ReadJournal(round, !last);
            if (last)
            {
                break;
            }
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::printf(
            "%d kills (%d aimed at a save, %d with a save in flight) in %.1f s: %d continues checked, "
            "%d of them the save in flight; %d new-match starts checked; %d saves committed; %d matches "
            "played out; %zu failures\n",
            mTally.kills, mTally.aimed, mTally.inFlight, seconds, mTally.continues, mTally.landedInFlight,
            mTally.newStarts, mTally.saves, mTally.matches, mTally.failures.size());
        if (!mTally.commitMicros.empty())
        {
            std::vector<long long> times = mTally.commitMicros;
            std::sort(times.begin(), times.end());
            // With 200 times the median is entry 100 and the 99th percentile entry 198. Both
            // indexes stay below the size even for a single entry.
            std::printf("one save's batch, begin to commit: median %lld us, 99th percentile %lld us, longest "
                        "%lld us\n",
                        times[times.size() / 2], times[times.size() * 99 / 100], times.back());
        }
        for (const std::string& failure : mTally.failures)
        {
            std::printf("FAILED: %s\n", failure.c_str());
        }
        if (!mTally.failures.empty())
        {
            std::printf("the data folder is kept: %s\n", mData.c_str());
        }
        return mTally.failures.empty() ? 0 : 1;
    }

  private:
    fs::path Journal() const { return mData / "journal.txt"; }

    int Fail(const std::string& why)
    {
        std::fprintf(stderr, "landvell-soak: %s\n", why.c_str());
        return 1;
    }

    // Starts this same program as a child and hands back the read end of its pipe in notifyRead. A
    // result below 0 means that nothing was started and that both pipe ends are closed.
    pid_t Spawn(std::uint64_t seed, int& notifyRead)
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0)
        {
            return -1;
        }
        const std::vector<std::string> args = {"landvell-soak", "--child",
                                               "--seed",        std::to_string(seed),
                                               "--edition",     std::to_string(mOptions.edition),
                                               "--seats",       std::to_string(mOptions.seats),
                                               "--data",        mData.string(),
                                               "--notify-fd",   "3"};
        std::vector<std::string> all = args;
        if (mOptions.splitSaves)
        {
            all.emplace_back("--split-saves");
        }
        const std::string log = (mData / "children.log").string();
        const pid_t pid = fork();
        if (pid == 0)
        {
            // All children append to one log, so the output of earlier rounds is kept.
            const int out = open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
            // The copies made by dup2 stay open across exec; a pipe end already at 3 is kept open
            // by clearing its flag instead.
            const bool notifyKept = fds[1] == 3 ? fcntl(3, F_SETFD, 0) == 0 : dup2(fds[1], 3) == 3;
            if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || !notifyKept)
            {
                // _exit skips the buffers and exit handlers copied from the parent. Statuses 6 and
                // 7 tell a failed setup from a failed exec in the parent's message.
                _exit(6);
            }
            std::vector<char*> argv;
            for (std::string& a : all)
            {
                argv.push_back(a.data());
            }
            argv.push_back(nullptr);
            // This link names the running program itself, so the child is the same binary whatever
            // the working directory or PATH.
            execv("/proc/self/exe", argv.data());
            _exit(7);
        }
        // The parent must give up its copy of the write end. While it stayed open, a read would
        // never report the end of the pipe after the child's death.
        close(fds[1]);
        notifyRead = fds[0];
        if (pid < 0)
        {
            close(fds[0]);
        }
        return pid;
    }

    // Waits for the moment of the kill; false when the child ended first.
    bool WaitToKill(pid_t child, int notify)
    {
        std::uniform_int_distribution<int> percent(0, 99);
        // The draw is 0 to 99, so a share of 0 never aims, 100 always does, and 50 leaves the
        // draws 50 to 99 to the random moments.
        if (percent(mRng) >= mOptions.aimPercent)
        {
            // The delay is drawn in microseconds. The largest --max-delay-ms, 600000, gives
            // 600000000, which still fits an int.
            std::uniform_int_distribution<int> delay(0, mOptions.maxDelayMs * 1000);
            return SleepWatching(child, std::chrono::microseconds(delay(mRng)));
        }
        ++mTally.aimed;
        // Right after a save has begun, within the aim window.
        std::uniform_int_distribution<int> which(1, 3);
        // Aims at the first, second or third save from here on. Each byte in the pipe stands for
        // one save begun, so reading 2 bytes while waiting for 3 leaves 1 to wait for.
        for (int saves = which(mRng); saves > 0;)
        {
            pollfd p{notify, POLLIN, 0};
            const int ready = poll(&p, 1, 30000);
            if (ready <= 0)
            {
                return ChildAlive(child); // no save for long: kill where it stands
            }
            char bytes[64];
            const ssize_t n = read(notify, bytes, sizeof bytes);
            // Zero bytes means that the write end was closed, so the child is ending. It has not
            // been reaped here, and Run waits for it.
            if (n <= 0)
            {
                return false;
            }
            saves -= static_cast<int>(n);
        }
        std::uniform_int_distribution<long long> delay(0, AimWindowMicros());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(mRng)));
        return ChildAlive(child);
    }

    // The window follows the speed of the disk: a median of 900 us gives 1800, while a median of
    // 300 gives 600 and is raised to 1000. Before any save has been measured it is 5000.
    long long AimWindowMicros() const
    {
        if (mOptions.aimWindowUs > 0)
        {
            return mOptions.aimWindowUs;
        }
        if (mTally.commitMicros.empty())
        {
            return 5000;
        }
        // nth_element reorders its input, so it works on a copy. Only the middle entry has to be
        // in its sorted place.
        std::vector<long long> times = mTally.commitMicros;
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                         times.end());
        return std::max(1000LL, 2 * times[times.size() / 2]);
    }

    // Reaps a child that has ended and keeps its status.
    bool ChildAlive(pid_t child)
    {
        int status = 0;
        // waitpid returns 0 while the child still runs. Any other answer counts as ended, and once
        // a status is kept waitpid is not called again for that child.
        if (mReaped || waitpid(child, &status, WNOHANG) != 0)
        {
            if (!mReaped)
            {
                mReaped = status;
            }
            return false;
        }
        return true;
    }

    bool SleepWatching(pid_t child, std::chrono::microseconds span)
    {
        const auto until = Clock::now() + span;
        while (Clock::now() < until)
        {
            if (!ChildAlive(child))
            {
                return false;
            }
            // Naps of at most 5 ms let a child that dies early be noticed soon. The last nap is
            // cut to the time that remains.
            std::this_thread::sleep_for(
                std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(5)));
        }
        return ChildAlive(child);
    }

    // Waits until the child has noted what it found at its start.
    bool WaitForStart(pid_t child)
    {
        const auto until = Clock::now() + std::chrono::seconds(120);
        while (Clock::now() < until)
        {
            if (!ChildAlive(child))
            {
                return false;
            }
            // Reads from the offset where the previous round stopped, so a "start" line of an
            // earlier child cannot be taken for this one's.
            std::ifstream in(Journal(), std::ios::binary);
            in.seekg(static_cast<std::streamoff>(mOffset));
            const std::string fresh{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            // The line counts only once its newline is there. A kill sent earlier could cut it
            // short, and ReadJournal would then drop it.
            if (fresh.find("start ") != std::string::npos &&
                fresh.find('\n', fresh.find("start ")) != std::string::npos)
            {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        mTally.failures.push_back("the last child noted no start within two minutes");
        // True although the wait failed: the child is still running, and Run must kill it.
        return true;
    }

    void ReadJournal(int round, bool killed)
    {
        std::string text;
        {
            std::ifstream in(Journal(), std::ios::binary);
            in.seekg(static_cast<std::streamoff>(mOffset));
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // A line the kill cut short is dropped, so that the next child's lines start afresh.
        const std::size_t whole = text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1;
        if (whole < text.size())
        {
            std::error_code ignored;
            fs::resize_file(Journal(), mOffset + whole, ignored);
            text.resize(whole);
        }
        // Advances past whole lines only, which keeps the offset equal to the end of the file that
        // the next child appends to.
        mOffset += whole;

        std::size_t at = 0;
        while (at < text.size())
        {
            // A newline is always found, since the text was cut right after its last one.
            const std::size_t end = text.find('\n', at);
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            Apply(round, line);
        }
        // A pending state left after the last line means that the kill fell between a save's
        // "pending" line and its "saved" line.
        if (killed && mExpected.pending)
        {
            ++mTally.inFlight;
        }
    }

    // Replays one journal line onto the expected state. The order of the tests matters: "start
    // none" and "start restored" must come before the bare "start ", which takes whatever is left
    // as a refusal.
    void Apply(int round, const std::string& line)
    {
        auto rest = [&](std::string_view head) { return line.substr(head.size()); };
        auto starts = [&](std::string_view head) { return line.rfind(head, 0) == 0; };
        if (starts("start none"))
        {
            ++mTally.newStarts;
            Check(round, "none", "found no save to continue");
        }
        else if (starts("start restored "))
        {
            ++mTally.continues;
            const std::string state = rest("start restored ");
            // When the pending digest equals the committed one, the restore cannot tell which of
            // the two it was, so it is not counted as landed.
            if (mExpected.pending && state == *mExpected.pending && state != mExpected.committed)
            {
                ++mTally.landedInFlight;
            }
            Check(round, state, "continued a match that was never saved whole: " + state);
        }
        else if (starts("start "))
        {
            mTally.failures.push_back(
                fmt::format("round {}: the save was refused at the continue ({}); expected {}", round, line,
                            mExpected.Describe()));
            // After a refusal the store is taken to hold nothing, and the lines that follow are
            // judged from there.
            mExpected = {};
        }
        else if (starts("pending "))
        {
            mExpected.pending = rest("pending ");
        }
        else if (starts("saved "))
        {
            // "saved <digest> <microseconds from the batch's start to its commit>"
            const std::string saved = rest("saved ");
            const std::size_t blank = saved.find(' ');
            // For "saved none" there is no blank, so substr takes the whole rest and the save
            // counters below are left alone.
            mExpected.committed = saved.substr(0, blank);
            mExpected.pending.reset();
            if (blank != std::string::npos)
            {
                ++mTally.saves;
                mTally.commitMicros.push_back(std::atoll(saved.c_str() + blank + 1));
            }
        }
        else if (starts("rolledback"))
        {
            // Only the pending state goes. The last committed one is still what the store must
            // hold.
            mExpected.pending.reset();
        }
        else if (starts("violation "))
        {
            mTally.failures.push_back(
                fmt::format("round {}: broken invariant: {}", round, rest("violation ")));
        }
        else if (starts("match finished"))
        {
            // "match unfinished", written when a match stops without an end, matches no branch and
            // is not counted.
            ++mTally.matches;
        }
    }

    void Check(int round, const std::string& state, const std::string& what)
    {
        if (!mExpected.Allows(state))
        {
            mTally.failures.push_back(fmt::format("round {}: {}; the saves around the kill were {}", round,
                                                  what, mExpected.Describe()));
        }
        // From here the store holds what the child found.
        mExpected.committed = state;
        mExpected.pending.reset();
    }

    Options mOptions;
    fs::path mData;
    std::mt19937_64 mRng;
    Expected mExpected;
    Tally mTally;
    // Bytes of the journal already applied. Run empties the file before the first child, so 0 is
    // the right start.
    std::uintmax_t mOffset = 0;
    std::optional<int> mReaped; // the status of a child that ended before its kill
};

// Both sides use this one parser, so the names and ranges here must accept what Spawn puts on a
// child's command line.
void AddOptions(CLI::App& app, Options& options)
{
    app.add_option("--kills", options.kills, "kills to survive")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--seconds", options.seconds, "stop starting kills after this long")
        ->check(CLI::Range(1, 1000000))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "seed of the kill moments and of the matches")
        ->check(CLI::Range(std::uint64_t{0}, UINT64_MAX / 2))
        ->capture_default_str();
    app.add_option("--edition", options.edition, "edition 0-5")
        ->check(CLI::Range(0, 5))
        ->capture_default_str();
    app.add_option("--seats", options.seats, "seats 2-6 of each new match")
        ->check(CLI::Range(2, 6))
        ->capture_default_str();
    app.add_option("--max-delay-ms", options.maxDelayMs,
                   "a kill at a random moment comes within this long of the start")
        ->check(CLI::Range(1, 600000))
        ->capture_default_str();
    app.add_option("--aim-window-us", options.aimWindowUs,
                   "a kill aimed at a save comes within this long of its start (0: twice the median time of "
                   "the saves' batches so far, 5000 at first)")
        ->check(CLI::Range(0, 10000000))
        ->capture_default_str();
    app.add_option("--aim-percent", options.aimPercent, "the share of kills aimed at a save, in percent")
        ->check(CLI::Range(0, 100))
        ->capture_default_str();
    app.add_option(
        "--data", options.data,
        "an empty or new folder to play in (default: a scratch folder, removed when the run passes)");
    app.add_flag(
        "--split-saves", options.splitSaves,
        "write each save key by key, as if it were not one commit, with a pause between the keys: the "
        "check must catch the mixed saves this leaves");
    // The parent starts its children with these.
    app.add_flag("--child", options.child)->group("");
    // Spawn always places the pipe at descriptor 3, so no other number is accepted. The empty
    // group keeps both options out of the help text.
    app.add_option("--notify-fd", options.notifyFd)->check(CLI::Range(3, 3))->group("");
}

} // namespace

// Returns 0 when every check passed, 1 when a check or the run itself failed, and 2 for a folder
// that cannot be used as given.
int main(int argc, char** argv)
{
    Options options;
    CLI::App app{"Kills a headless match at random moments and checks that its save survives.",
                 "landvell-soak"};
    AddOptions(app, options);
    if (const std::optional<int> exit = commandline::Parse(app, argc, argv))
    {
        return *exit;
    }
    if (options.child && options.data.empty())
    {
        std::fprintf(stderr, "landvell-soak: --child needs --data\n");
        return 2;
    }
    if (options.child)
    {
        // Has to happen before RunChild, which asks Prefs for its default path and opens the store
        // there.
        setenv("LANDVELL_DATA", options.data.c_str(), 1);
        return RunChild(options);
    }

    fs::path data = options.data;
    const bool scratch = data.empty();
    if (scratch)
    {
        // mkdtemp replaces the six X in place, so the string must be writable. Afterwards it holds
        // the name of the new folder.
        std::string pattern = (fs::temp_directory_path() / "landvell-soak-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::fprintf(stderr, "landvell-soak: no scratch folder: %s\n", std::strerror(errno));
            return 1;
        }
        data = pattern;
    }
    std::error_code error;
    if (!scratch && fs::exists(data, error) && !fs::is_empty(data, error))
    {
        // A save left in it would be continued by the first child, against nothing noted.
        std::fprintf(stderr, "landvell-soak: the data folder %s is not empty\n", data.c_str());
        return 2;
    }
    fs::create_directories(data, error);
    // The path goes to the children and into the messages, so it is made independent of the
    // working directory.
    data = fs::absolute(data, error);
    Soak soak(options, data);
    const int rc = soak.Run();
    // A failed run keeps its folder, with the journal and the children's log, for a closer look. A
    // folder given with --data is never removed.
    if (rc == 0 && scratch)
    {
        fs::remove_all(data, error);
    }
    return rc;
}
