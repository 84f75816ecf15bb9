// A game killed with SIGKILL at a random moment keeps every write it had committed, and its
// store passes SQLite's integrity check when the game starts again.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include "hardening/child_game.h"
#include "platform/store/settings_store.h"
#include "platform/store/store_journal.h"
#include "support/engine_fixture.h"

namespace {

struct Stored {
    std::string type;  // int, float, none (removed)
    std::string value;
};

struct JournalState {
    std::map<std::string, Stored> committed;
    std::optional<std::pair<std::string, Stored>> inFlight;  // begun, not known to be committed
    int commits = 0;
};

// Reads the journal; a torn last line (the kill landed inside the write) is ignored.
JournalState ReadJournal(const std::filesystem::path& file, JournalState state) {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    std::string text = all.str();
    text.erase(text.find_last_of('\n') + 1);
    state.inFlight.reset();
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string mark, type, value, key;
        fields >> mark >> type >> value;
        std::getline(fields >> std::ws, key);
        if (mark == "begin") {
            state.inFlight = {key, {type, value}};
        } else if (mark == "commit") {
            state.committed[key] = {type, value};
            state.inFlight.reset();
            ++state.commits;
        }
    }
    return state;
}

bool Holds(const platform::SettingsStore& store, const std::string& key, const Stored& s) {
    if (s.type == "none") return !store.HasKey(key);
    if (s.type == "int")
        return store.HasKey(key) && store.GetInt(key, 0) == std::stoi(s.value) &&
               store.GetInt(key, 1) == std::stoi(s.value);
    return store.HasKey(key) &&
           store.GetFloat(key, 0.0f) == std::strtof(s.value.c_str(), nullptr) &&
           store.GetFloat(key, 1.0f) == std::strtof(s.value.c_str(), nullptr);
}

int Rounds() {
    const char* longTests = std::getenv("DORVELA_LONG_TESTS");
    return longTests && std::string(longTests) == "1" ? 40 : 3;
}

int CommitLines(const std::filesystem::path& journal) {
    std::ifstream in(journal);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("commit", 0) == 0;
    return n;
}

TEST(KilledMidRun, EveryCommittedWriteSurvivesAndTheStoreStaysIntact) {
    TempDir data, scratch;
    const auto journal = scratch.path() / "journal.txt";
    std::mt19937 random(20261223);
    JournalState expected;
    for (int round = 0; round < Rounds(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::filesystem::remove(journal);
        ChildGame game(
            {{"sim", "--data-dir", data.path().string(), "--map", "Adana", "--drive", "auto",
              "--runs", "100000", "--seconds", "40", "--seed", std::to_string(round + 1)},
             {std::string(platform::StoreJournal::kVariable) + "=" + journal.string()}});
        // Some writes first, then a kill at a random moment of the run that follows.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (CommitLines(journal) < 5 && game.Running() &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random)));
        game.Kill();
        ASSERT_EQ(game.Wait(), -SIGKILL) << "the game ended before the kill: " << game.err();

        expected = ReadJournal(journal, expected);
        ASSERT_GT(expected.commits, 0)
            << "the game committed nothing before the kill: " << game.err();
        LogCapture log;
        auto store = platform::SettingsStore::Open(data.path() / "settings.db");
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->IntegrityCheck(), "ok");
        EXPECT_TRUE(log.lines().empty()) << log.lines().front();
        for (const auto& [key, value] : expected.committed) {
            const bool inFlightHere = expected.inFlight && expected.inFlight->first == key &&
                                      Holds(*store, key, expected.inFlight->second);
            EXPECT_TRUE(Holds(*store, key, value) || inFlightHere)
                << key << " should hold " << value.value << " (" << value.type << ")";
        }
        // The write the kill interrupted is either fully there or not at all; from now on the
        // store's answer is what the next round builds on.
        if (expected.inFlight) {
            const auto& [key, value] = *expected.inFlight;
            if (Holds(*store, key, value)) expected.committed[key] = value;
        }
    }
}

}  // namespace
