/*
 * Checks the key-value settings store that is kept in an SQLite file: typed reads, odd keys,
 * reopening, a killed writer, damaged files, an unusable path and numbers too big for an int. The
 * fixture gives a test its own temporary folder and log capture, and Open builds a store on the
 * same file there, so a second Open shows what really reached the disk. Some tests go round the
 * store and change the file directly, and they close the store first.
 */
#include "platform/store/settings_store.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <fstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "support/engine_fixture.h"

using platform::SettingsStore;

namespace {

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::to_string.
std::string Key(const char* prefix, int i) {
    std::string key = prefix;
    key += std::to_string(i);
    return key;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    std::filesystem::path File() const { return m_dir.path() / "settings.db"; }
    std::unique_ptr<SettingsStore> Open() { return SettingsStore::Open(File()); }
    // Looks for the name's beginning, whatever follows the last dash; rfind with position 0 can
    // match just at the start.
    bool HasCorruptCopy() const {
        for (auto& entry : std::filesystem::directory_iterator(m_dir.path()))
            if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0) return true;
        return false;
    }
    TempDir m_dir;
    LogCapture m_log;
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesKeepTheirTypeAndAbsentKeysReadAsTheDefault) {
    auto store = Open();
    EXPECT_EQ(store->GetInt("coin", 7), 7);
    // Reading with a default must not store that default.
    EXPECT_FALSE(store->HasKey("coin"));
    EXPECT_TRUE(store->SetInt("coin", -1500));
    EXPECT_TRUE(store->SetFloat("music", 0.25f));
    EXPECT_EQ(store->GetInt("coin", 7), -1500);
    EXPECT_FLOAT_EQ(store->GetFloat("music", 1.0f), 0.25f);
    // Read with the other type: the default, not a conversion.
    EXPECT_FLOAT_EQ(store->GetFloat("coin", 3.5f), 3.5f);
    EXPECT_EQ(store->GetInt("music", 9), 9);
    // A set with the other type replaces the value and its type.
    store->SetFloat("coin", 2.0f);
    // Neither the old -1500 nor a converted 2 may come back: the key now holds a float, so an int
    // read gives the default.
    EXPECT_EQ(store->GetInt("coin", 9), 9);
    EXPECT_TRUE(store->DeleteKey("coin"));
    EXPECT_FALSE(store->HasKey("coin"));
}

TEST_F(SettingsStoreTest, KeysAreDataNotSql) {
    auto store = Open();
    // Pasted into a statement, the quote would end the string and the rest would run as SQL. Both
    // values reading back shows that the key was stored as text.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    store->SetInt(hostile, 5);
    store->SetInt("other", 6);
    EXPECT_EQ(store->GetInt(hostile, 0), 5);
    EXPECT_EQ(store->GetInt("other", 0), 6);
}

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
    // The temporary store is destroyed at the end of this statement, so the next line reads
    // through a new one.
    Open()->SetInt("selected_car", 3);
    EXPECT_EQ(Open()->GetInt("selected_car", 0), 3);
}

TEST_F(SettingsStoreTest, EveryAcknowledgedWriteSurvivesSigkill) {
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The child opens its own store after the fork, because an SQLite connection must not be
        // carried across one.
        auto store = SettingsStore::Open(File());
        for (int i = 0; i < 1000000; ++i) {
            // _exit leaves without running destructors or the test runner's exit code in the
            // child. The codes 3 and 4 tell a failed set from a failed pipe write.
            if (!store->SetInt(Key("k", i), i)) ::_exit(3);
            // The index is sent after SetInt has returned true, so a number in the pipe means that
            // the store has claimed that write as done.
            if (::write(pipeFds[1], &i, sizeof i) != sizeof i) ::_exit(4);
        }
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    // -1 stands for nothing acknowledged yet. The loop ends once index 400 arrives, or earlier if
    // the child closes its end.
    int acked = -1, value = 0;
    while (acked < 400 && ::read(pipeFds[0], &value, sizeof value) == sizeof value) acked = value;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(pipeFds[0]);
    // Death by signal shows that the writer was cut off in the middle of its work rather than
    // finishing or failing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << status;

    auto store = Open();
    // Checked up to the last index received. The child may have got further, but nothing is
    // promised for writes it had not reported.
    for (int i = 0; i <= acked; ++i) ASSERT_EQ(store->GetInt(Key("k", i), -1), i) << "key k" << i;
}

TEST_F(SettingsStoreTest, ACorruptFileIsMovedAsideAndAFreshStoreStarts) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
    };
    const Damage damages[] = {
        {"not a database",
         [](const std::filesystem::path& f) { std::ofstream(f) << "this is not SQLite at all"; }},
        {"damaged pages",
         [](const std::filesystem::path& f) {
             {
                 // Many keys make the file several pages long, and the inner scope closes the
                 // store before its bytes are overwritten.
                 auto store = SettingsStore::Open(f);
                 for (int i = 0; i < 2000; ++i) store->SetInt(Key("key-", i), i);
             }
             std::fstream file(f, std::ios::in | std::ios::out | std::ios::binary);
             // The start of the file, with SQLite's 100-byte header, stays intact, so it still
             // looks like a database and the damage lies deeper. The junk covers bytes 4196 to
             // 16483.
             file.seekp(4096 + 100);
             std::string junk(4096 * 3, '\x5a');
             file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        // Emptied for each case, so a corrupt copy left by the first cannot satisfy the check in
        // the second.
        std::filesystem::remove_all(m_dir.path());
        std::filesystem::create_directories(m_dir.path());
        damage.apply(File());
        auto store = Open();
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_TRUE(HasCorruptCopy());
        EXPECT_TRUE(store->SetInt("coin", 10));
        // Read through a second store, so the value must have reached the new file and not just
        // the first store's memory.
        EXPECT_EQ(Open()->GetInt("coin", 0), 10);
        EXPECT_TRUE(m_log.Contains("moved it aside"));
    }
}

TEST_F(SettingsStoreTest, AnUnusablePlaceGivesAWorkingMemoryStore) {
    // A path that runs through a regular file cannot be created, so opening has to fail here.
    std::ofstream(m_dir.path() / "blocker") << "a file where a folder should be";
    auto store = SettingsStore::Open(m_dir.path() / "blocker" / "settings.db");
    EXPECT_FALSE(store->IsPersistent());
    EXPECT_TRUE(store->SetInt("coin", 4));
    EXPECT_EQ(store->GetInt("coin", 0), 4);
    EXPECT_TRUE(m_log.Contains("cannot be opened"));
}

// Numbers written past 32 bits, by hand or by another build, are read whole: held to the end
// of the range with one warning a key, never wrapped into a small or negative number.
TEST_F(SettingsStoreTest, StoredNumbersPastThirtyTwoBitsAreHeldToTheRangeNotWrapped) {
    struct Case {
        const char* key;
        const char* stored;
        int read;
    };
    const Case cases[] = {
        {"five_billion", "5000000000", INT_MAX},
        {"a_trillion", "1000000000000", INT_MAX},
        {"below", "-5000000000", INT_MIN},
        {"at_the_top", "2147483647", INT_MAX},
        {"ordinary", "1250", 1250},
    };
    {
        auto store = Open();
        // Opening and writing once creates the prefs table that the raw inserts below need; the
        // scope then closes the store.
        store->SetInt("coin", 0);  // the table exists
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) {
        // The rows go in through SQLite itself, since an int argument could not carry values such
        // as 5000000000.
        const std::string sql = std::string("INSERT INTO prefs(key, type, value) VALUES('") +
                                c.key + "', 'int', " + c.stored + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    }
    sqlite3_close(db);
    auto store = Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store->GetInt(c.key), c.read);
        // Read a second time to see that the value stays the same and that no further warning is
        // logged.
        EXPECT_EQ(store->GetInt(c.key), c.read);
    }
    int warnings = 0;
    for (const std::string& line : m_log.lines())
        warnings += line.find("past what the game counts") != std::string::npos;
    // The three are five_billion, a_trillion and below. 2147483647 is exactly INT_MAX, so it is in
    // range and gets no warning.
    EXPECT_EQ(warnings, 3) << "one for each key out of range, however often it is read";
    EXPECT_TRUE(m_log.Contains("\"five_billion\" holds 5000000000"));
}
