// A store that is damaged, cannot be read or written, or sits on a disk that refuses to grow:
// the game starts, plays, says once what happened and never crashes.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "hardening/child_game.h"
#include "platform/store/settings_store.h"
#include "support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the game on a settings store that has been damaged or blocked beforehand, and checks that
// it still finishes its runs and complains once. Each Fault pairs a step that prepares the data
// directory with the text the game must then print. The test applies that step, starts a ChildGame
// on the directory, waits for it to end and reads its captured output. File modes are restored
// only after the child has ended, and before the store is reopened to look for the coins.
struct Fault {
    const char* name;
    std::function<void(const fs::path& dataDir)> arrange;
    const char* said;             // the one store line the game prints
    uint64_t fileSizeLimit = 0;   // bytes the child may write into any one file
    bool needsFileModes = false;  // only meaningful when modes bite (root's override dropped)
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.name;
}

// The 1234 is read back at the end of the test. This has to run before a row takes modes away,
// because it creates the directory and the file.
void StoreWithCoins(const fs::path& dataDir) {
    fs::create_directories(dataDir);
    platform::SettingsStore::Open(dataDir / "settings.db")->SetInt("coin", 1234);
}

const Fault kFaults[] = {
    {"corrupt file",
     [](const fs::path& d) {
         fs::create_directories(d);
         std::ofstream(d / "settings.db") << "junk, not SQLite";
     },
     "moved it aside"},
    {"read-only data dir",
     [](const fs::path& d) {
         StoreWithCoins(d);
         // Without write permission on the directory SQLite cannot create a journal beside
         // settings.db, although the file's own mode is untouched.
         fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
     },
     "cannot be opened for writing", 0, true},
    {"read-only store file",
     [](const fs::path& d) {
         StoreWithCoins(d);
         fs::permissions(d / "settings.db",
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         // The directory stays writable, so the file's own mode is the only obstacle.
         fs::permissions(d, fs::perms::all);
     },
     "cannot be opened for writing", 0, true},
    {"unreadable data dir",
     [](const fs::path& d) {
         StoreWithCoins(d);
         // Without the execute bit the path cannot be walked, so settings.db cannot even be
         // reached.
         fs::permissions(d, fs::perms::none);
     },
     "cannot be opened for writing", 0, true},
    {"full disk", [](const fs::path& d) { fs::create_directories(d); },
     "progress from now on is kept in memory", 64 * 1024},
};

class BrokenStoreTest : public ::testing::TestWithParam<Fault> {};

TEST_P(BrokenStoreTest, TheGamePlaysOnAndSaysSoOnce) {
    const Fault& fault = GetParam();
    // An ordinary user is already bound by file modes; only root has to give up its override.
    const bool withoutOverride = fault.needsFileModes && ChildGame::RunsAsRoot();
    TempDir scratch;
    const fs::path data = scratch.path() / "data";
    const fs::path cache = scratch.path() / "cache";
    fs::create_directories(cache);
    fs::permissions(scratch.path(), fs::perms::all);
    fs::permissions(cache, fs::perms::all);
    fault.arrange(data);

    // The size limit holds for each file the child writes, its captured output included.
    ChildGame game({{"sim", "--data-dir", data.string(), "--map", "Adana", "--drive", "auto",
                     "--runs", "3", "--seconds", "25"},
                    {"XDG_CACHE_HOME=" + cache.string(), "HOME=" + scratch.path().string()},
                    fault.fileSizeLimit,
                    withoutOverride});
    const int exit = game.Wait();
    fs::permissions(data, fs::perms::all);  // let the temp dir go

    // Wait returns -signal for a child ended by one, so a segmentation fault shows up as -11.
    EXPECT_EQ(exit, 0) << game.err();
    EXPECT_EQ(LinesWith(game.out(), "\"map\"").size(), 3u) << "every run is reported:\n"
                                                           << game.out();
    const auto storeLines = LinesWith(game.err(), "settings store");
    // Stops here on a mismatch, since front() below needs an element.
    ASSERT_EQ(storeLines.size(), 1u) << game.err();
    EXPECT_NE(storeLines.front().find(fault.said), std::string::npos) << storeLines.front();
    EXPECT_NE(storeLines.front().find("settings.db"), std::string::npos)
        << "names the file: " << storeLines.front();
    EXPECT_TRUE(LinesWith(game.err(), "exception").empty()) << game.err();

    // What could not be written is still there as it was.
    if (fault.needsFileModes) {
        // The read-only store file still has its read-only mode here, as only the directory was
        // opened up again.
        LogCapture log;
        EXPECT_EQ(platform::SettingsStore::Open(data / "settings.db")->GetInt("coin", -1), 1234);
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, BrokenStoreTest, ::testing::ValuesIn(kFaults),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores: "read-only
                             // data dir" becomes "read_only_data_dir".
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ' || c == '-') c = '_';
                             return name;
                         });

}  // namespace
