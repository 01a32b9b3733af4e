#include "platform/settings/SettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace sp {

namespace {

enum class OpenResult { Ok, Corrupt, Unusable };

// Errors that mean the bytes on disk are not a sound database, as opposed to the folder or
// the disk refusing us.
bool isCorruption(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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

}  // namespace

// Opening ---------------------------------------------------------------------------------

std::unique_ptr<SettingsStore> SettingsStore::openMemory() {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore);
    std::string error;
    if (store->openDatabase(":memory:", error) != static_cast<int>(OpenResult::Ok)) {
        logError("settings: cannot start an in-memory store (" + error + ")");
        store->close();
    }
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::openFolder(const fs::path& folder) {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        logError("settings: cannot create the data folder " + folder.string() + " (" +
                 ec.message() + "); settings are kept in memory for this run");
        return store;
    }
    const fs::path file = folder / kFileName;
    std::string error;
    auto result = static_cast<OpenResult>(store->openDatabase(file.string(), error));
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
        result = static_cast<OpenResult>(store->openDatabase(file.string(), error));
    }
    if (result != OpenResult::Ok) {
        store->close();
        logError("settings: cannot open " + file.string() + " (" + error +
                 "); settings are kept in memory for this run");
        return store;
    }
    store->file_ = file;
    store->persistent_ = true;
    return store;
}

int SettingsStore::openDatabase(const std::string& name, std::string& error) {
    auto fail = [&](int code) {
        error = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return static_cast<int>(isCorruption(code) ? OpenResult::Corrupt : OpenResult::Unusable);
    };
    int rc = sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // The first read of the header tells garbage apart; the check then walks every page.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    std::string verdict;
    while ((rc = sqlite3_step(check)) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        verdict += reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_DONE) return fail(rc);
    if (verdict != "ok") {
        error = "integrity check: " + verdict;
        return static_cast<int>(OpenResult::Corrupt);
    }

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
    rc = sqlite3_prepare_v3(db_, "SELECT value FROM prefs WHERE key = ?1", -1,
                            SQLITE_PREPARE_PERSISTENT, &select_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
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

void SettingsStore::set(std::string_view key, std::int32_t value) {
    if (!upsert_) {
        unsaved_[std::string(key)] = value;
        return;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(upsert_, 2, value);
    int rc = sqlite3_step(upsert_);
    std::string why = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    if (rc == SQLITE_DONE) {
        unsaved_.erase(std::string(key));
    } else {
        unsaved_[std::string(key)] = value;
        noteWriteFailure(why);
    }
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
