// Feeds arbitrary bytes to the settings store as its database file. Whatever the file holds,
// the store opens (moving a bad file aside), a value written reads back at once, and one
// written to a store that says it persists is there after reopening.
//
// With SP_FUZZ_WRITE_SEED=DIR it first writes a seed into DIR: a store holding a few values.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/FuzzCheck.h"
#include "platform/core/Log.h"
#include "platform/settings/SettingsStore.h"

namespace fs = std::filesystem;

namespace {

fs::path scratch() {
    return fs::temp_directory_path() / ("sp_fuzz_store_" + std::to_string(getpid()));
}

void writeSeed(const fs::path& dir) {
    fs::remove_all(scratch());
    {
        auto store = sp::SettingsStore::openFolder(scratch());
        store->set("UnlockedLevel", 4);
        store->set("Coins", 1250);
        store->set("CurrentLevel", 2);
    }
    fs::copy_file(scratch() / sp::SettingsStore::kFileName, dir / "settings.dbseed",
                  fs::copy_options::overwrite_existing);
    fs::remove_all(scratch());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sp::log().setEcho(false);
    if (const char* dir = std::getenv("SP_FUZZ_WRITE_SEED")) writeSeed(dir);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path dir = scratch();
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / sp::SettingsStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    bool persistent = false;
    {
        auto store = sp::SettingsStore::openFolder(dir);
        store->get("UnlockedLevel", 0);
        store->set("FuzzKey", 1234);
        sp::fuzz::require(store->get("FuzzKey", 0) == 1234, "a value written does not read back");
        persistent = store->persistent();
    }
    if (persistent) {
        auto again = sp::SettingsStore::openFolder(dir);
        sp::fuzz::require(again->get("FuzzKey", 0) == 1234,
                          "a value written to a persistent store was lost");
    }
    sp::log().clear();
    fs::remove_all(dir);
    return 0;
}
