#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sp {

// Persistent 32-bit integers by string key. Every write is one committed statement on a
// WAL-journalled SQLite file, so a crash or a kill never loses a write that returned.
// When the file cannot be used the store still answers:
// - another process holding the file (two games started at once) is waited out, at open and
//   on every write, before anything is given up;
// - a file that is not a sound store (damaged bytes, a failed integrity check, a settings
//   table of another layout) is moved aside with its journal and a fresh one started;
// - a file that can be read but not written (a read-only folder or mount, another user's
//   file) is read: the saved progress shows, and new values live for this run only;
// - a folder that cannot be used at all keeps the values in memory for the run.
// Each of these says so in one error line.
class SettingsStore {
public:
    // The file name inside the data folder.
    static constexpr std::string_view kFileName = "settings.db";

    // How long a lock held by another process is waited out before a write (or the opening)
    // gives up. Tests shorten it.
    static constexpr std::chrono::milliseconds kLockPatience{8000};

    // Opens (creating if needed) the store in `folder`. Never fails: see the class comment.
    static std::unique_ptr<SettingsStore> openFolder(
        const std::filesystem::path& folder,
        std::chrono::milliseconds lockPatience = kLockPatience);
    // A store that lives only as long as the object (tests, headless runs without a folder).
    static std::unique_ptr<SettingsStore> openMemory();

    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The stored value, or `fallback` when the key was never written.
    std::int32_t get(std::string_view key, std::int32_t fallback) const;
    // Every key and value, in key order: what a run leaves behind, to compare runs by.
    std::vector<std::pair<std::string, std::int32_t>> entries() const;
    // Stores at once. A write the file refuses is logged (once) and kept in memory instead;
    // the next write the file takes saves those too.
    void set(std::string_view key, std::int32_t value);

    // False when values written now only live for this run (memory store, a read-only file,
    // or the file is unusable).
    bool persistent() const { return persistent_; }
    // True when the saved values are read from a file that cannot be written.
    bool readOnly() const { return readOnly_; }
    // The database file; empty for a memory store.
    const std::filesystem::path& file() const { return file_; }

private:
    SettingsStore() = default;
    // One of the OpenResult values of the source file.
    int openDatabase(const std::string& name, bool readOnly, std::string& error);
    int openWaitingOutLocks(const std::filesystem::path& file, bool readOnly, std::string& error);
    void close();
    // Steps the upsert for (key, value), retrying while another process holds the lock.
    int write(std::string_view key, std::int32_t value, std::string& why);
    void noteWriteFailure(std::string_view why);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::filesystem::path file_;
    std::chrono::milliseconds lockPatience_ = kLockPatience;
    bool persistent_ = false;
    bool readOnly_ = false;
    bool writeFailureLogged_ = false;
    bool lockStuck_ = false;
    // Writes the file refused, so reads still see them for the rest of the run.
    std::unordered_map<std::string, std::int32_t> unsaved_;
};

// Where the store lives: `option` (--data-dir) if given, else $SUMMERPARK_DATA_DIR, else
// $XDG_DATA_HOME/summerpark, else $HOME/.local/share/summerpark. `env` reads a variable
// (nullptr or empty: unset); tests pass their own.
std::filesystem::path resolveDataDir(std::string_view option,
                                     const std::function<const char*(const char*)>& env = {});

// The process-wide store that the game's static accessors use. Opened at the user's data
// folder on first use unless the app or a test opened one first.
SettingsStore& settings();
// Replaces the process-wide store with one in `folder` (empty: the resolved default folder).
SettingsStore& openSettings(const std::filesystem::path& folder);
SettingsStore& openSettingsInMemory();

}  // namespace sp
