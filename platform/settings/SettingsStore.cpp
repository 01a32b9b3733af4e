#include "platform/settings/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <map>
#include <random>
#include <thread>

#include "platform/core/Log.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace sp {

namespace {

enum class OpenResult { Ok, Corrupt, Busy, ReadOnly, Unusable };

// Errors that mean the bytes on disk are not a sound database, as opposed to the folder or
// the disk refusing us.
bool isCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Another connection holds the lock: worth waiting for.
bool isBusy(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The file opened but cannot be written (or its journal cannot be made beside it).
bool isReadOnly(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
           primary == SQLITE_AUTH;
}

// ".corrupt-20250101-120000", with a counter when that name is taken already.
fs::path asideName(const fs::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    fs::path base = file;
    base += std::string(".corrupt-") + stamp;
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 2; fs::exists(candidate, ec); ++n) {
        candidate = base;
        candidate += "-" + std::to_string(n);
    }
    return candidate;
}

fs::path withSuffix(const fs::path& p, const char* suffix) {
    fs::path r = p;
    r += suffix;
    return r;
}

// A file name as an SQLite URI path: everything but unreserved characters and '/' escaped.
std::string uriPath(const fs::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : fs::absolute(file).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// A pause between tries at a lock, growing and jittered so two waiting processes do not keep
// meeting. Its own generator: the game's seeded random source must not be drawn from here.
void pauseBeforeRetry(int attempt) {
    static thread_local std::minstd_rand jitter(static_cast<unsigned>(getpid()));
    const int base = std::min(100, 5 << std::min(attempt, 5));
    std::this_thread::sleep_for(
        std::chrono::milliseconds(base / 2 + int(jitter() % unsigned(base))));
}

// What the settings table looks like: "" when it is the layout this store writes, "missing"
// when there is none, else its columns as found.
std::string tableLayout(sqlite3* db, int& rc) {
    sqlite3_stmt* info = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &info, nullptr);
    if (rc != SQLITE_OK) return "";
    std::string found;
    bool keyOk = false, valueOk = false;
    int columns = 0;
    while ((rc = sqlite3_step(info)) == SQLITE_ROW) {
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
        std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
        std::transform(type.begin(), type.end(), type.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        const bool pk = sqlite3_column_int(info, 5) != 0;
        keyOk = keyOk || (name == "key" && type == "TEXT" && pk);
        valueOk = valueOk || (name == "value" && type == "INTEGER" && !pk);
        found += (found.empty() ? "" : ", ") + name + " " + type + (pk ? " PRIMARY KEY" : "");
        ++columns;
    }
    sqlite3_finalize(info);
    if (rc != SQLITE_DONE) return "";
    rc = SQLITE_OK;
    if (columns == 0) return "missing";
    return columns == 2 && keyOk && valueOk ? "" : found;
}

}  // namespace

// Opening ---------------------------------------------------------------------------------

std::unique_ptr<SettingsStore> SettingsStore::openMemory() {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore);
    std::string error;
    if (store->openDatabase(":memory:", false, error) != static_cast<int>(OpenResult::Ok)) {
        logError("settings: cannot start an in-memory store (" + error + ")");
        store->close();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::openFolder(const fs::path& folder,
                                                         std::chrono::milliseconds lockPatience) {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore);
    store->lockPatience_ = lockPatience;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec && !fs::is_directory(folder)) {
        logError("settings: cannot create the data folder " + folder.string() + " (" +
                 ec.message() + "); settings are kept in memory for this run");
        return store;
    }
    const fs::path file = folder / kFileName;
    store->file_ = file;
    std::string error;
    auto result = static_cast<OpenResult>(store->openWaitingOutLocks(file, false, error));
    if (result == OpenResult::Corrupt) {
        store->close();
        const fs::path aside = asideName(file);
        fs::rename(file, aside, ec);
        if (ec) {
            logError("settings: " + file.string() + " is not a usable settings store (" + error +
                     ") and cannot be moved aside (" + ec.message() +
                     "); settings are kept in memory for this run");
            return store;
        }
        // A journal left beside the bad file belongs to it; SQLite would replay it into the
        // fresh store otherwise.
        for (const char* suffix : {"-wal", "-shm"}) {
            std::error_code ignored;
            if (fs::exists(withSuffix(file, suffix), ignored))
                fs::rename(withSuffix(file, suffix), withSuffix(aside, suffix), ignored);
        }
        logError("settings: " + file.string() + " is not a usable settings store (" + error +
                 "); moved it to " + aside.string() + " and started a fresh store");
        result = static_cast<OpenResult>(store->openWaitingOutLocks(file, false, error));
    }
    if (result == OpenResult::ReadOnly) {
        store->close();
        const std::string why = error;
        result = static_cast<OpenResult>(store->openWaitingOutLocks(file, true, error));
        if (result == OpenResult::Ok) {
            store->readOnly_ = true;
            logError("settings: " + file.string() + " can be read but not written (" + why +
                     "); the saved progress is shown, but progress will not be saved this run");
            return store;
        }
    }
    if (result != OpenResult::Ok) {
        store->close();
        if (result == OpenResult::Busy)
            error += ", held by another program for over " +
                     std::to_string((lockPatience.count() + 999) / 1000) + " s";
        logError("settings: cannot open " + file.string() + " (" + error +
                 "); settings are kept in memory for this run");
        return store;
    }
    store->persistent_ = true;
    return store;
}

int SettingsStore::openWaitingOutLocks(const fs::path& file, bool readOnly, std::string& error) {
    const auto deadline = Clock::now() + lockPatience_;
    for (int attempt = 0;; ++attempt) {
        int result = openDatabase(file.string(), readOnly, error);
        // A read-only file whose folder will not take the shared-memory index beside it is
        // still readable as an unchanging file.
        if (readOnly && result == static_cast<int>(OpenResult::ReadOnly)) {
            close();
            result = openDatabase("file:" + uriPath(file) + "?immutable=1", true, error);
        }
        if (result != static_cast<int>(OpenResult::Busy) || Clock::now() >= deadline) return result;
        close();
        pauseBeforeRetry(attempt);
    }
}

int SettingsStore::openDatabase(const std::string& name, bool readOnly, std::string& error) {
    // A bad file is kept as it is for whoever wants to look: closing must not checkpoint its
    // journal into it (and delete the journal).
    auto keepAsIs = [&] {
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return static_cast<int>(OpenResult::Corrupt);
    };
    auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        if (isCorruption(code)) return keepAsIs();
        const OpenResult r = isBusy(code)       ? OpenResult::Busy
                             : isReadOnly(code) ? OpenResult::ReadOnly
                                                : OpenResult::Unusable;
        return static_cast<int>(r);
    };
    const int flags = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI
                               : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // Not even readable: nothing to show either way.
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        return static_cast<int>(isBusy(rc) ? OpenResult::Busy : OpenResult::Unusable);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_,
                         static_cast<int>(std::min<std::int64_t>(2000, lockPatience_.count())));
    // SQLite falls back to reading a file it may not write.
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return static_cast<int>(OpenResult::ReadOnly);
    }

    // The first read of the header tells garbage apart; the check then walks every page. Its
    // verdict is text: "ok", or what is wrong.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict += text ? reinterpret_cast<const char*>(text) : "(no answer)";
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return keepAsIs();
    }

    // A table of another layout would refuse every write, or keep what it is given where
    // reads never find it. Found before anything is written, so the file goes aside as it was.
    const std::string layout = tableLayout(db_, rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (layout == "missing" && readOnly)
        return static_cast<int>(OpenResult::Ok);  // nothing saved yet
    if (!layout.empty() && layout != "missing") {
        error = "its prefs table has another layout: " + layout;
        return keepAsIs();
    }

    if (!readOnly) {
        // WAL keeps every committed write across a crash; FULL sync makes that hold for power
        // loss too. Writes are rare (a purchase, a finished level), so the sync cost is nothing.
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS prefs("
            "  key TEXT PRIMARY KEY NOT NULL,"
            "  value INTEGER NOT NULL) WITHOUT ROWID;";
        rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(rc);
    }
    rc = sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key = ?1", -1,
                            SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (readOnly) return static_cast<int>(OpenResult::Ok);
    rc = sqlite3_prepare_v3(db_,
                            "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                            -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return static_cast<int>(OpenResult::Ok);
}

void SettingsStore::close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    select_ = upsert_ = nullptr;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    persistent_ = false;
    readOnly_ = false;
}

SettingsStore::~SettingsStore() { close(); }

// Reading and writing -----------------------------------------------------------------------

std::int32_t SettingsStore::get(std::string_view key, std::int32_t fallback) const {
    if (auto it = unsaved_.find(std::string(key)); it != unsaved_.end()) return it->second;
    if (!select_) return fallback;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::int32_t value = fallback;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW && sqlite3_column_type(select_, 0) == SQLITE_INTEGER)
        value = static_cast<std::int32_t>(sqlite3_column_int64(select_, 0));
    else if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        logError("settings: cannot read " + std::string(key) + " (" + sqlite3_errmsg(db_) +
                 "); using its default");
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return value;
}

std::vector<std::pair<std::string, std::int32_t>> SettingsStore::entries() const {
    std::map<std::string, std::int32_t> all;
    sqlite3_stmt* each = nullptr;
    if (db_ && select_ &&
        sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &each, nullptr) == SQLITE_OK) {
        while (sqlite3_step(each) == SQLITE_ROW)
            if (sqlite3_column_type(each, 1) == SQLITE_INTEGER)
                all[reinterpret_cast<const char*>(sqlite3_column_text(each, 0))] =
                    static_cast<std::int32_t>(sqlite3_column_int64(each, 1));
    }
    sqlite3_finalize(each);
    for (const auto& [key, value] : unsaved_) all[key] = value;
    return {all.begin(), all.end()};
}

int SettingsStore::write(std::string_view key, std::int32_t value, std::string& why) {
    // Once a lock has outlasted the patience, later writes try once until one gets through,
    // so a stuck program elsewhere costs each write a moment, not the whole patience.
    const auto deadline = lockStuck_ ? Clock::now() : Clock::now() + lockPatience_;
    for (int attempt = 0;; ++attempt) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(upsert_, 2, value);
        const int rc = sqlite3_step(upsert_);
        why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
        sqlite3_reset(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (rc == SQLITE_DONE || !isBusy(rc) || Clock::now() >= deadline) {
            lockStuck_ = isBusy(rc);
            return rc;
        }
        pauseBeforeRetry(attempt);
    }
}

void SettingsStore::set(std::string_view key, std::int32_t value) {
    if (!upsert_) {
        unsaved_[std::string(key)] = value;
        return;
    }
    std::string why;
    if (write(key, value, why) != SQLITE_DONE) {
        unsaved_[std::string(key)] = value;
        noteWriteFailure(why);
        return;
    }
    unsaved_.erase(std::string(key));
    // The file takes writes again: what it refused earlier goes in now, so nothing a player
    // earned is lost to a passing lock.
    for (auto it = unsaved_.begin(); it != unsaved_.end();)
        it = write(it->first, it->second, why) == SQLITE_DONE ? unsaved_.erase(it) : std::next(it);
}

void SettingsStore::noteWriteFailure(std::string_view why) {
    if (writeFailureLogged_) return;
    writeFailureLogged_ = true;
    logError("settings: cannot write to " + file_.string() + " (" + std::string(why) +
             "); values written from now on that fail are kept in memory for this run");
}

// Where the store lives ------------------------------------------------------------------

fs::path resolveDataDir(std::string_view option,
                        const std::function<const char*(const char*)>& env) {
    auto var = [&](const char* name) -> std::string {
        const char* v = env ? env(name) : std::getenv(name);
        return v ? v : "";
    };
    if (!option.empty()) return fs::path(option);
    if (auto v = var("SUMMERPARK_DATA_DIR"); !v.empty()) return v;
    if (auto v = var("XDG_DATA_HOME"); !v.empty()) return fs::path(v) / "summerpark";
    std::string home = var("HOME");
    if (home.empty() && !env)
        if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    return fs::path(home.empty() ? "." : home) / ".local" / "share" / "summerpark";
}

namespace {
std::unique_ptr<SettingsStore>& currentStore() {
    static std::unique_ptr<SettingsStore> store;
    return store;
}
}  // namespace

SettingsStore& settings() {
    auto& store = currentStore();
    if (!store) store = SettingsStore::openFolder(resolveDataDir(""));
    return *store;
}

SettingsStore& openSettings(const fs::path& folder) {
    auto& store = currentStore();
    store.reset();  // let go of the old file before the new one opens (it may be the same)
    store = SettingsStore::openFolder(folder.empty() ? resolveDataDir("") : folder);
    return *store;
}

SettingsStore& openSettingsInMemory() {
    auto& store = currentStore();
    store = SettingsStore::openMemory();
    return *store;
}

}  // namespace sp
