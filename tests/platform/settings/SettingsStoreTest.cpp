#include "platform/settings/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>

#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace sp {
namespace {

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "sp-settings-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

std::string randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string s(n, '\0');
    for (auto& c : s) c = static_cast<char>(rng());
    return s;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<LogLine> errorLines() {
    std::vector<LogLine> out;
    for (const auto& l : log().lines())
        if (l.level == LogLevel::Error) out.push_back(l);
    return out;
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        log().setEcho(false);
        log().clear();
    }
    void TearDown() override { log().setEcho(true); }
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
        store->set("INT32_MIN", INT32_MIN);
        store->set("INT32_MAX", INT32_MAX);
        store->set("it's \"quoted\"; DROP TABLE prefs; --", 9);
        store->set("", 4);
    }
    auto store = SettingsStore::openFolder(dir.path() / "nested" / "data");
    EXPECT_EQ(store->get("Cash", 500), 1075);
    EXPECT_EQ(store->get("Rings12", 0), -3);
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
    openSettingsInMemory();
    EXPECT_EQ(settings().get("UnlockedLevel", 0), 0);
    settings().set("UnlockedLevel", 7);
    openSettings(dir.path());
    EXPECT_EQ(settings().get("UnlockedLevel", 0), 4);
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
            store->set("key" + std::to_string(i), i * 7 - 1000);
            if (write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    close(fds[1]);
    std::int32_t last = -1, got = 0;
    while (last < 300 && read(fds[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    while (read(fds[0], &got, sizeof got) == sizeof got) last = got;  // reports still in flight
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_GE(last, 300);

    auto store = SettingsStore::openFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(errorLines().empty());
    for (std::int32_t i = 0; i <= last; ++i)
        ASSERT_EQ(store->get("key" + std::to_string(i), INT32_MIN), i * 7 - 1000) << "key" << i;
}

struct BadFileCase {
    const char* name;
    // Damages the store file in `folder` (which may already hold a good store).
    void (*damage)(const fs::path& file);
};

class BadStoreFile : public SettingsStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadStoreFile, IsMovedAsideWithOneErrorAndPlayGoesOnFresh) {
    const fs::path file = dir.path() / SettingsStore::kFileName;
    GetParam().damage(file);
    const std::string badBytes = readFile(file);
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
        if (name.rfind("settings.db.corrupt-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos) {
            ++aside;
            EXPECT_EQ(readFile(entry.path()), badBytes);
        }
    }
    EXPECT_EQ(aside, 1);
    log().clear();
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
                            auto store = SettingsStore::openFolder(file.parent_path());
                            for (int i = 0; i < 2000; ++i)
                                store->set("a fairly long key to fill pages " + std::to_string(i), i);
                        }
                        ASSERT_GT(fs::file_size(file), 4u * 4096u);
                        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                        f.seekp(2 * 4096);
                        f << randomBytes(4096, 2);
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, UnwritableFolderKeepsValuesInMemoryAndLogsOnce) {
    // A folder under a regular file cannot be made, not even by root.
    std::ofstream(dir.path() / "blocker") << "x";
    auto store = SettingsStore::openFolder(dir.path() / "blocker" / "data");
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(store->get("Cash", 500), 500);
    for (int i = 0; i < 10; ++i) store->set("Cash", 100 + i);
    store->set("CurrentLevel", 3);
    EXPECT_EQ(store->get("Cash", 500), 109);
    EXPECT_EQ(store->get("CurrentLevel", 0), 3);
    auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("kept in memory"), std::string::npos) << errors[0].text;
}

TEST(SettingsDataDir, OptionThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* option;
        std::map<std::string, std::string> env;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/d", {{"SUMMERPARK_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/opt/d"},
        {"", {{"SUMMERPARK_DATA_DIR", "/e"}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/e"},
        {"", {{"SUMMERPARK_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/summerpark"},
        {"", {{"HOME", "/h"}}, "/h/.local/share/summerpark"},
    };
    for (const auto& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(resolveDataDir(c.option, env), fs::path(c.expected)) << c.expected;
    }
}

}  // namespace
}  // namespace sp
