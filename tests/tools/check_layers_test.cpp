// Runs tools/check_layers.py on small trees, each with one fault, and on the real tree.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/engine_fixture.h"
#include "test_paths.h"

namespace {

struct Outcome {
    // Stays at -1 when the script could not be started or did not exit normally, which matches
    // neither the 0 nor the 1 the tests expect.
    int exitCode = -1;
    std::string output;
};

// The root is quoted so that a path with spaces stays one argument, while `extra` goes in bare as
// command line flags. Joining stderr to stdout puts a Python traceback into the output that a
// failing test prints.
Outcome CheckLayers(const std::filesystem::path& root, const char* extra = "") {
    const std::string command = std::string("python3 ") + DORVELA_SOURCE_DIR +
                                "/tools/check_layers.py --root '" + root.string() + "' " + extra +
                                " 2>&1";
    Outcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return outcome;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    // pclose waits for the script and returns a wait status, not the exit code, so the code has to
    // be taken out of it below.
    const int status = pclose(pipe);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// Creates the missing parent folders first, because ofstream does not. The temporary stream closes
// at the end of its statement, so the text is on disk before the script runs.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// These declarations match the includes of the sample headers exactly: gameplay uses platform, and
// missions uses both. A module more or less would be a fault of its own.
constexpr const char* kSoundCmake =
    "dorvela_module(platform DEPENDS x)\n"
    "dorvela_module(gameplay DEPENDS platform)\n"
    "dorvela_module(missions DEPENDS platform gameplay)\n";

// A sound three-layer tree plus one file and a build file, which may bring a fault.
struct Tree {
    const char* name;
    const char* extraPath;
    const char* extraText;
    const char* cmake;
    const char* expected;  // a fragment of the report; empty when the tree is sound
};

class LayerCheck : public ::testing::TestWithParam<Tree> {};

}  // namespace

TEST_P(LayerCheck, ReportsTheFaultOfEachTree) {
    TempDir dir;
    const Tree& tree = GetParam();
    Write(dir.path() / "CMakeLists.txt", tree.cmake);
    Write(dir.path() / "src/platform/p.h", "#pragma once\n");
    Write(dir.path() / "src/gameplay/g.h", "#include \"platform/p.h\"\n");
    Write(dir.path() / "src/missions/m.h",
          "#include \"gameplay/g.h\"\n#include \"platform/p.h\"\n");
    Write(dir.path() / tree.extraPath, tree.extraText);
    const Outcome outcome = CheckLayers(dir.path());
    // A faulty tree must give both exit code 1 and the expected text. The code alone would not do,
    // since Python also exits with 1 on an uncaught exception.
    if (*tree.expected == '\0') {
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    } else {
        EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
        EXPECT_NE(outcome.output.find(tree.expected), std::string::npos) << outcome.output;
    }
}

// A case changes the extra file, the build file or both, so that the expected fault shows.
// UpwardInclude, for example, also declares missions for gameplay, so the include is not
// undeclared as well. The names become part of the test names and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Trees, LayerCheck,
    ::testing::Values(
        Tree{"Sound", "src/missions/n.cpp", "#include \"missions/m.h\"\n", kSoundCmake, ""},
        Tree{"UpwardInclude", "src/gameplay/up.cpp", "#include \"missions/m.h\"\n",
             "dorvela_module(platform DEPENDS x)\ndorvela_module(gameplay DEPENDS platform "
             "missions)\n"
             "dorvela_module(missions DEPENDS platform gameplay)\n",
             "src/gameplay/up.cpp includes missions/m.h: missions is above gameplay"},
        Tree{"EngineIncludesTheGame", "src/platform/q.cpp", "#include \"gameplay/g.h\"\n",
             kSoundCmake, "src/platform/q.cpp includes gameplay/g.h: gameplay is above platform"},
        Tree{"UndeclaredDependency", "src/missions/n.cpp", "",
             "dorvela_module(platform DEPENDS x)\ndorvela_module(gameplay DEPENDS platform)\n"
             "dorvela_module(missions DEPENDS platform)\n",
             "dorvela_module(missions) does not declare gameplay, which it includes"},
        Tree{"DeclaredButUnused", "src/gameplay/h.cpp", "",
             "dorvela_module(platform DEPENDS x)\ndorvela_module(gameplay DEPENDS platform "
             "missions)\n"
             "dorvela_module(missions DEPENDS platform gameplay)\n",
             "dorvela_module(gameplay) declares missions, which it never includes"},
        Tree{"FolderWithoutALayer", "src/extras/e.cpp", "#include \"platform/p.h\"\n", kSoundCmake,
             "src/extras/ has no place in LAYERS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayerCheck, TheGameItselfIsLayered) {
    const Outcome outcome = CheckLayers(DORVELA_SOURCE_DIR);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

TEST(LayerCheck, FilesThatUseEachOtherAreReportedAsACircle) {
    TempDir dir;
    Write(dir.path() / "CMakeLists.txt", kSoundCmake);
    Write(dir.path() / "src/platform/p.h", "#pragma once\n");
    Write(dir.path() / "src/gameplay/g.h", "#include \"platform/p.h\"\n");
    Write(dir.path() / "src/missions/m.h", "#include \"gameplay/g.h\"\n");
    // A kind and its manager: each one's source includes the other's header.
    Write(dir.path() / "src/missions/kinds.h", "#pragma once\n");
    // The headers alone form no loop, as kinds.h includes nothing. The circle closes only when a
    // source and its header count as one unit: kinds.cpp needs manager.h, which needs kinds.h.
    Write(dir.path() / "src/missions/kinds.cpp", "#include \"missions/manager.h\"\n");
    Write(dir.path() / "src/missions/manager.h", "#include \"missions/kinds.h\"\n");
    const Outcome outcome = CheckLayers(dir.path(), "--cycles");
    EXPECT_EQ(outcome.exitCode, 0) << "a report, not a breach";
    EXPECT_NE(outcome.output.find("circle: missions/kinds missions/manager"), std::string::npos)
        << outcome.output;

    // The search covers the whole report, so one mention of a path under missions/ fails the test.
    const Outcome game = CheckLayers(DORVELA_SOURCE_DIR, "--cycles");
    EXPECT_EQ(game.output.find("missions/"), std::string::npos)
        << "the missions' kinds, counters and manager use each other in one direction only\n"
        << game.output;
}
