/*
 * Exercises the settings store against real SQLite files: values across reopening, damaged files,
 * locks held by others, read-only places and several processes at once. Each fixture test gets its
 * own temporary folder and a cleared log, then judges the store by what a later open reads back
 * and by how many error lines were logged. Tests that need a crash, a race or lost rights fork a
 * child and learn the result through a pipe or the exit code. Stores are closed by scope or reset
 * before a reopen wherever the test must see the disk and not memory.
 */
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <thread>

#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace fs = std::filesystem;

namespace sp {
namespace {

// Owns a fresh folder for one test and removes it with its contents on destruction.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "sp-settings-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs a writable buffer; path_ takes its
        // own copy before the buffer goes out of scope.
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The same seed gives the same bytes on every run, so a damage case that fails can be repeated.
std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

// A file that cannot be opened reads as an empty string, so callers that care check for existence
// first.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Returns copies in log order; clearing the log afterwards does not change a list already taken.
std::vector<LogLine> errorLines() {
    std::vector<LogLine> out;
    for (const auto& l : log().lines())
        if (l.level == LogLevel::Error) out.push_back(l);
    return out;
}

// SQL run straight on a file, as another program (or an older build) would.
void runSql(const fs::path& file, const char* sql) {
    // ASSERT leaves only this helper, not the calling test, so a caller carries on after a failed
    // open.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // error stays null when the SQL succeeds, and sqlite3_free accepts null.
    sqlite3_free(error);
    sqlite3_close(db);
}

// Runs `body` in a child process and returns what it wrote to `out`, with its exit code.
struct ChildResult {
    // Stays -1 when no pipe could be made, and is set to -1 when a signal ended the child; a real
    // exit code is 0 to 255.
    int code = -1;
    std::string said;
};
template <class Body>
ChildResult inChild(Body body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        log().setEcho(false);
        std::string out;
        const int code = body(out);
        if (write(fds[1], out.data(), out.size()) < 0) _exit(3);
        // _exit skips destructors and exit handlers. A plain return would let the child run on
        // through the test and delete the folder the parent still uses.
        _exit(code);
    }
    // The read loop ends only when every write end is closed, so the parent has to drop its own
    // first.
    close(fds[1]);
    ChildResult r;
    char buf[512];
    // Drained before waitpid: a child with more to say than the pipe holds would otherwise block
    // in write while the parent waits for it to exit.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) r.said.append(buf, std::size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log().setEcho(false);
        log().clear();
    }
    void TearDown() override { log().setEcho(true); }
    // Destroyed after TearDown has run, so a derived TearDown can still repair the folder's
    // permissions before it is removed.
    TempDir dir;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopeningAndDefaultsAreNotStored) {
    {
        auto store = SettingsStore::openFolder(dir.path() / "nested" / "data");
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->get("Cash", 500), 500);
        EXPECT_EQ(store->get("Cash", 40), 40);  // the default is the reader's, not the store's
        store->set("Cash", 75);
        store->set("Cash", 1075);  // an overwrite, not a second row
        store->set("Rings12", -3);
        // Both ends of the 32-bit range, where a narrower column or a sign slip would show.
        store->set("INT32_MIN", INT32_MIN);
        store->set("INT32_MAX", INT32_MAX);
        // If the key were pasted into the SQL text, its quote would end the string and the rest
        // would run as a statement. Reading 9 back after reopening shows it is handled as plain
        // data.
        store->set("it's \"quoted\"; DROP TABLE prefs; --", 9);
        // An empty key is a key like any other and must come back too.
        store->set("", 4);
    }
    auto store = SettingsStore::openFolder(dir.path() / "nested" / "data");
    EXPECT_EQ(store->get("Cash", 500), 1075);
    EXPECT_EQ(store->get("Rings12", 0), -3);
    // A prefix of a stored key is still a missing key, so the default 0 comes back and not -3.
    EXPECT_EQ(store->get("Rings1", 0), 0);
    EXPECT_EQ(store->get("INT32_MIN", 0), INT32_MIN);
    EXPECT_EQ(store->get("INT32_MAX", 0), INT32_MAX);
    EXPECT_EQ(store->get("it's \"quoted\"; DROP TABLE prefs; --", 0), 9);
    EXPECT_EQ(store->get("", 0), 4);
    EXPECT_EQ(store->file(), dir.path() / "nested" / "data" / SettingsStore::kFileName);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SettingsStoreTest, ProcessWideStoreFollowsTheFolderItWasOpenedAt) {
    openSettings(dir.path()).set("UnlockedLevel", 4);
    // The switch must leave the folder's 4 behind; the 7 set next belongs to the memory store and
    // must not reach the file.
    openSettingsInMemory();
    EXPECT_EQ(settings().get("UnlockedLevel", 0), 0);
    settings().set("UnlockedLevel", 7);
    openSettings(dir.path());
    EXPECT_EQ(settings().get("UnlockedLevel", 0), 4);
    // The process-wide store outlives this test, so it is taken off the folder before the folder
    // is deleted.
    openSettingsInMemory();
}

// A child writes a stream of keys and reports each finished write through a pipe; it is
// killed without warning mid-stream. Every write it reported must be there.
TEST_F(SettingsStoreTest, KilledWriterLosesNoCompletedWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        auto store = SettingsStore::openFolder(dir.path());
        for (std::int32_t i = 0;; ++i) {
            // The order matters: the number is reported only after set has returned, so a reported
            // key is one the store claims to have finished.
            store->set("key" + std::to_string(i), i * 7 - 1000);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    // Without this the draining loop after the kill would never see the end of the pipe.
    close(fds[1]);
    // The loop stops once key 300 is reported, so at least 301 writes are behind the child when it
    // is killed.
    std::int32_t last = -1, got = 0;
    while (last < 300 && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;  // reports still in flight
    close(fds[0]);
    // Proves the child died from the signal and did not leave by its own _exit(3).
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 300);

    auto store = SettingsStore::openFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(errorLines().empty());
    // key0 holds -1000 and key300 holds 1100. A missing key would read as INT32_MIN, which is far
    // from any value written here. The child may have stored one key more than it reported; that
    // one is not checked.
    for (std::int32_t i = 0; i <= last; ++i)
        ASSERT_EQ(store->get("key" + std::to_string(i), INT32_MIN), i * 7 - 1000) << "key" << i;
}

// One way to spoil a store. The damage is a plain function pointer, so the lambdas below cannot
// capture and build everything from the path they are given.
struct BadFileCase {
    const char* name;
    // Damages the store file in `folder` (which may already hold a good store).
    void (*damage)(const fs::path& file);
};

class BadStoreFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadStoreFile, IsMovedAsideWithOneErrorAndPlayGoesOnFresh) {
    const fs::path file = dir.path() / SettingsStore::kFileName;
    GetParam().damage(file);
    // Taken before the open, which moves the file away; the copy set aside is compared with these
    // bytes.
    const std::string badBytes = readFile(file);
    const fs::path wal = file.string() + "-wal";
    // Empty when there is no journal, and the journal comparison below is then skipped.
    const std::string badJournal = fs::exists(wal) ? readFile(wal) : "";
    // Several damage steps open a store themselves; only lines from the open under test may count.
    log().clear();

    {
        auto store = SettingsStore::openFolder(dir.path());
        auto errors = errorLines();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].text.find("moved it to"), std::string::npos) << errors[0].text;
        EXPECT_NE(errors[0].text.find(file.string()), std::string::npos) << errors[0].text;
        ASSERT_TRUE(store->persistent());
        EXPECT_EQ(store->get("Cash", 500), 500);
        store->set("Cash", 75);
    }
    // The damaged bytes are kept for whoever wants to look, under a new name beside the store.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 tests for a prefix. A moved journal shares that prefix, so it is
        // left out to keep the count at one per damaged store.
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++aside;
            EXPECT_EQ(readFile(entry.path()), badBytes);
            // Its journal beside it, untouched: neither replayed into the fresh store nor
            // checkpointed into the bad file on the way out.
            if (!badJournal.empty()) {
                EXPECT_EQ(readFile(entry.path().string() + "-wal"), badJournal);
            }
        }
    }
    EXPECT_EQ(aside, 1);
    log().clear();
    // The second open must find a sound file: the 75 is there and nothing is moved or logged
    // again.
    auto store = SettingsStore::openFolder(dir.path());
    EXPECT_EQ(store->get("Cash", 500), 75);
    EXPECT_TRUE(errorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Damage, BadStoreFile,
    ::testing::Values(
        BadFileCase{"RandomBytes",
                    [](const fs::path& file) {
                        std::ofstream(file, std::ios::binary) << randomBytes(8192, 1);
                    }},
        BadFileCase{"DamagedPage",
                    [](const fs::path& file) {
                        {
                            // The inner scope closes the store first, so the 2000 rows are in the
                            // main file before it is overwritten.
                            auto store = SettingsStore::openFolder(file.parent_path());
                            for (int i = 0; i < 2000; ++i)
                                store->set("a fairly long key to fill pages " + std::to_string(i),
                                           i);
                        }
                        // Makes sure the block damaged next lies inside the file and not past its
                        // end.
                        ASSERT_GT(fs::file_size(file), 4u * 4096u);
                        // Opening for both in and out keeps the existing contents; out alone would
                        // truncate the file.
                        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                        // Bytes 8192 to 12287 are replaced, the third 4096-byte block. The header
                        // at the start stays intact, so the file still looks like a database.
                        f.seekp(2 * 4096);
                        f << randomBytes(4096, 2);
                    }},
        // Every page reads, but the check answers with what is wrong rather than an error.
        BadFileCase{"IntegrityVerdict",
                    [](const fs::path& file) {
                        // The temporary store is destroyed at the end of this statement, so runSql
                        // has the file to itself.
                        SettingsStore::openFolder(file.parent_path())->set("Cash", 3);
                        // The index was filled from column a with 1 and 3, then its stored
                        // definition is changed to column b, which holds 2 and 4. The entries no
                        // longer match the rows they should describe.
                        runSql(file,
                               "CREATE TABLE extra(a, b); CREATE INDEX extra_a ON extra(a);"
                               "INSERT INTO extra VALUES(1, 2), (3, 4);"
                               "PRAGMA writable_schema=ON;"
                               "UPDATE sqlite_master SET sql='CREATE INDEX extra_a ON extra(b)'"
                               " WHERE name='extra_a';");
                    }},
        // A sound database whose settings table would refuse or lose every write.
        BadFileCase{"OtherColumns",
                    [](const fs::path& file) {
                        // The table has the expected name but columns k and v. Its 9 must not show
                        // through: the test expects the default 500.
                        runSql(file,
                               "CREATE TABLE prefs(k TEXT PRIMARY KEY, v INTEGER);"
                               "INSERT INTO prefs VALUES('Cash', 9);");
                    }},
        BadFileCase{"TextValues",
                    [](const fs::path& file) {
                        // Names match but the value column is TEXT, so this file must go aside as
                        // well.
                        runSql(file,
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                               "INSERT INTO prefs VALUES('Cash', '9');");
                    }},
        BadFileCase{"NoKeyConstraint",
                    [](const fs::path& file) {
                        // With no primary key, nothing stops a second row for the same key, and an
                        // overwrite could leave two answers.
                        runSql(file, "CREATE TABLE prefs(key TEXT, value INTEGER);");
                    }},
        // Damaged while its journal still held the last writes: the journal goes aside with it.
        BadFileCase{"DamagedWithJournal",
                    [](const fs::path& file) {
                        // The store is built in a side folder and copied while open, because
                        // SQLite removes the journal when the last connection closes.
                        const fs::path live = file.parent_path() / "live";
                        SettingsStore::openFolder(live);  // made, then filled in one go
                        // Inserts i from 0 to 1999 in one statement. Closing this last connection
                        // folds the rows into the main file, which makes it large enough to damage
                        // at the offset used below.
                        runSql(live / SettingsStore::kFileName,
                               "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n"
                               " WHERE i < 1999) INSERT INTO prefs"
                               " SELECT 'a fairly long key to fill pages ' || i, i FROM n;");
                        auto store = SettingsStore::openFolder(live);
                        store->set("Cash", 999);  // in the journal only, while the store is open
                        for (const char* suffix : {"", "-wal", "-shm"})
                            fs::copy_file(live / (std::string(SettingsStore::kFileName) + suffix),
                                          file.string() + suffix);
                        ASSERT_GT(fs::file_size(file.string() + "-wal"), 0u);
                        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                        // Overwrites four blocks of 4096 from byte 20480 on, in the copy only; the
                        // journal copied beside it stays whole.
                        f.seekp(5 * 4096);
                        f << randomBytes(4 * 4096, 3);
                        // Closed before its folder is removed. Its final checkpoint touches only
                        // the live files, not the copies.
                        store.reset();
                        fs::remove_all(live);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // A folder under a regular file cannot be made, not even by root.
    std::ofstream(dir.path() / "blocker") << "x";
    auto store = SettingsStore::openFolder(dir.path() / "blocker" / "data");
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->get("Cash", 500), 500);
    // Writes 100 to 109, so the last one, 109, must be read back. These ten and the CurrentLevel
    // write may add no error line of their own.
    for (int i = 0; i < 10; ++i) store->set("Cash", 100 + i);
    store->set("CurrentLevel", 3);
    EXPECT_EQ(store->get("Cash", 500), 109);
    EXPECT_EQ(store->get("CurrentLevel", 0), 3);
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("kept in memory"), std::string::npos) << errors[0].text;
}

// Two games started at once on a fresh folder: both must end up saving, none may fall back
// to memory because the other was creating the file.
TEST_F(SettingsStoreTest, ProcessesOpeningAFreshFolderAtOnceAllSave) {
    constexpr int kRounds = 12, kProcesses = 4;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path folder = dir.path() / ("round" + std::to_string(round));
        // A starting gate: nothing is ever written to it, and a child's read returns only when the
        // last write end is closed.
        int gate[2];
        ASSERT_EQ(pipe(gate), 0);
        std::vector<pid_t> children;
        for (int p = 0; p < kProcesses; ++p) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child inherited a write end; keeping it open would hold the gate shut for
                // itself and its siblings.
                close(gate[1]);
                log().setEcho(false);
                char c;
                if (read(gate[0], &c, 1) < 0) _exit(3);  // all start when the gate closes
                auto store = SettingsStore::openFolder(folder);
                store->set("process" + std::to_string(p), p + 1);
                // One row that all four processes write, so they also contend for the same key.
                store->set("Shared", p);
                // Reports through the exit code, since the child's log and store are out of the
                // parent's reach.
                _exit(store->persistent() && errorLines().empty() ? 0 : 1);
            }
            children.push_back(child);
        }
        close(gate[0]);
        // Closing the parent's write end lets the children go; it comes after the fork loop so
        // that all of them exist by then.
        close(gate[1]);
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
        }
        auto store = SettingsStore::openFolder(folder);
        // Values start at 1, so the default 0 can only mean a lost write.
        for (int p = 0; p < kProcesses; ++p)
            EXPECT_EQ(store->get("process" + std::to_string(p), 0), p + 1) << "round " << round;
    }
}

TEST_F(SettingsStoreTest, ConcurrentWritersLoseNoWrite) {
    // Three processes with 150 keys each, 450 rows under separate names: a lost write cannot be
    // hidden by another writer's value.
    constexpr int kWriters = 3, kWrites = 150;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            log().setEcho(false);
            auto store = SettingsStore::openFolder(dir.path());
            for (int i = 0; i < kWrites; ++i)
                store->set("w" + std::to_string(w) + "-" + std::to_string(i), i);
            _exit(store->persistent() && errorLines().empty() ? 0 : 1);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Opened after every child has been waited for, so it reads the final state. The default -1 is
    // outside the 0 to 149 written.
    auto store = SettingsStore::openFolder(dir.path());
    for (int w = 0; w < kWriters; ++w)
        for (int i = 0; i < kWrites; ++i)
            ASSERT_EQ(store->get("w" + std::to_string(w) + "-" + std::to_string(i), -1), i)
                << w << " " << i;
}

// Another program holds the file longer than SQLite's own wait at open: the store waits it
// out instead of playing the run from memory.
TEST_F(SettingsStoreTest, OpeningWaitsOutALockHeldLongerThanOneWait) {
    const fs::path file = dir.path() / SettingsStore::kFileName;
    SettingsStore::openFolder(dir.path())->set("Cash", 40);
    runSql(file, "PRAGMA journal_mode=DELETE;");  // so a writer shuts readers out
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // From here to the join no ASSERT may be used: its early return would destroy a joinable
    // thread, which ends the process.
    std::thread release([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    // Blocks until the other connection commits after about 2.6 seconds.
    auto store = SettingsStore::openFolder(dir.path());
    release.join();
    EXPECT_TRUE(store->persistent());
    EXPECT_EQ(store->get("Cash", 0), 40);
    EXPECT_TRUE(errorLines().empty());
}

// A lock that outlasts the patience fails the writes (kept for the run, one line); the first
// write after it is gone saves its own value and every value refused before it.
TEST_F(SettingsStoreTest, WritesRefusedByALockAreSavedByTheNextWriteThatGoesThrough) {
    const fs::path file = dir.path() / SettingsStore::kFileName;
    // A short patience keeps the test quick, as the writes below are meant to run out of it.
    auto store = SettingsStore::openFolder(dir.path(), std::chrono::milliseconds(150));
    store->set("Cash", 1);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write in the
    // transaction.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Refused by the lock, yet get must answer with the new values. Two refused writes share one
    // error line.
    store->set("Cash", 5);
    store->set("UnlockedLevel", 2);
    EXPECT_EQ(store->get("Cash", 0), 5);
    EXPECT_EQ(store->get("UnlockedLevel", 0), 2);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].text.find("cannot write"), std::string::npos) << errorLines()[0].text;
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Must carry UnlockedLevel 2 to disk along with itself, and the refused 5 must not land on top
    // of the 6.
    store->set("Cash", 6);
    EXPECT_EQ(store->get("Cash", 0), 6);
    // Closed first, so the values read next come from the file and not from this store's memory.
    store.reset();
    auto reopened = SettingsStore::openFolder(dir.path());
    EXPECT_EQ(reopened->get("Cash", 0), 6);
    EXPECT_EQ(reopened->get("UnlockedLevel", 0), 2);
}

// A folder (or file) the game may read but not write: a read-only mount, another user's
// folder. Permissions do not bind root, so as root the child gives up its rights first.
struct ReadOnlyCase {
    const char* name;
    fs::perms folder, file;
    // The folder mounted read-only over itself, in a mount namespace of the child's own.
    bool mount = false;
};

// Makes `folder` a read-only mount for this process alone. False where the process may not.
bool mountReadOnly(const fs::path& folder) {
    // The order is fixed. A namespace of its own comes first, then private propagation so later
    // mounts do not spread back to the parent. The folder is bound onto itself to become a mount
    // point, and only a remount can then make that bind read-only. The chain stops at the first
    // step refused.
    return unshare(CLONE_NEWNS) == 0 &&
           mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

class ReadOnlyStore : public SettingsStoreTest, public ::testing::WithParamInterface<ReadOnlyCase> {
protected:
    void TearDown() override {
        // Gives the owner access again before the folder is deleted; a folder without write
        // permission cannot be emptied by an ordinary user.
        fs::permissions(dir.path(), fs::perms::owner_all);
        SettingsStoreTest::TearDown();
    }
};

TEST_P(ReadOnlyStore, ShowsTheSavedProgressAndSaysItWillNotSave) {
    const fs::path file = dir.path() / SettingsStore::kFileName;
    {
        auto store = SettingsStore::openFolder(dir.path());
        store->set("Cash", 1234);
        store->set("UnlockedLevel", 6);
    }
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "the store's last close leaves no journal";
    const std::string before = readFile(file);
    fs::permissions(file, GetParam().file);
    fs::permissions(dir.path(), GetParam().folder);

    // Done in a child because given-up rights cannot be taken back and would hamper the tests that
    // follow.
    const ChildResult r = inChild([&](std::string& out) {
        // Exit code 77 means the setup was not permitted, and the parent turns it into a skip. The
        // group is changed before the user, since without root's user id the group could no longer
        // be changed.
        if (GetParam().mount) {
            if (!mountReadOnly(dir.path())) return 77;
        } else if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
            return 77;
        }
        auto store = SettingsStore::openFolder(dir.path());
        // Captured before the write below, so the text sent back is what opening alone logged. The
        // count taken afterwards shows that the write added no second line.
        const auto errors = errorLines();
        out = std::to_string(store->persistent()) + " " + std::to_string(store->readOnly()) + " " +
              std::to_string(store->get("Cash", 0)) + " " +
              std::to_string(store->get("UnlockedLevel", 0));
        store->set("Cash", 7);  // kept for the run only
        out += " " + std::to_string(store->get("Cash", 0)) + " " +
               std::to_string(errorLines().size()) + "\n";
        for (const auto& e : errors) out += e.text + "\n";
        return 0;
    });
    if (r.code == 77)
        GTEST_SKIP() << (GetParam().mount ? "may not mount here"
                                          : "cannot give up root's rights here");
    ASSERT_EQ(r.code, 0) << r.said;
    const std::string first = r.said.substr(0, r.said.find('\n'));
    // In order: not persistent, read-only, the saved Cash and UnlockedLevel, Cash after the
    // unsaved write, and one error line.
    EXPECT_EQ(first, "0 1 1234 6 7 1") << r.said;
    EXPECT_NE(r.said.find("can be read but not written"), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("progress will not be saved this run"), std::string::npos) << r.said;
    // Byte for byte, so neither opening nor the refused write has touched the file.
    EXPECT_EQ(readFile(file), before);
}

// The first case locks the folder but leaves the file writable by its owner, the second does the
// reverse, and the third keeps ordinary owner permissions and leaves the refusal to the mount.
INSTANTIATE_TEST_SUITE_P(
    Mounts, ReadOnlyStore,
    ::testing::Values(
        ReadOnlyCase{"ReadOnlyFolder",
                     fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                     fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                         fs::perms::others_read},
        ReadOnlyCase{"ReadOnlyFileInAnOpenFolder", fs::perms::all,
                     fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},
        ReadOnlyCase{"ReadOnlyMount", fs::perms::owner_all,
                     fs::perms::owner_read | fs::perms::owner_write, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsDataDir, OptionThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* option;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    // Each row takes away the strongest source left. In the third the variable is set but empty,
    // which counts as not set, so XDG_DATA_HOME decides. The option and SUMMERPARK_DATA_DIR are
    // used as given; the other two get a subfolder.
    const Case cases[] = {
        {"/opt/d",
         {{"SUMMERPARK_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/opt/d"},
        {"", {{"SUMMERPARK_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/e"},
        {"",
         {{"SUMMERPARK_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
         "/x/summerpark"},
        {"", {{"HOME", "/h"}}, "/h/.local/share/summerpark"},
    };
    for (const auto& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            // Null stands for an absent variable, while one set to nothing comes back as an empty
            // string, so the two can be told apart.
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(resolveDataDir(c.option, env), fs::path(c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace sp
