#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "frame_picture.h"
#include "running_game.h"
#include "test_paths.h"

extern char** environ;

namespace {

// A program as a child (the real game binary unless told): its first line of output, its
// exit code and its peak resident memory from wait4.
class Child {
  public:
    explicit Child(std::vector<std::string> args, std::string program = DORVELA_BINARY)
        : m_program(std::move(program)), m_args(std::move(args)) {}

    /// Starts the child with its stdout on a pipe; stderr is dropped.
    bool Start() {
        int fds[2];
        if (pipe(fds) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        argv.push_back(m_program.data());
        for (std::string& a : m_args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&m_pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        m_out = fds[0];
        return spawned == 0;
    }

    /// Blocks until the child has written a whole line (or closed its output).
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (read(m_out, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    /// Waits for the end; false unless it exited 0.
    bool Finish() {
        close(m_out);
        int status = 0;
        rusage usage{};
        if (wait4(m_pid, &status, 0, &usage) != m_pid) return false;
        m_peakKb = usage.ru_maxrss;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    double peakMb() const { return static_cast<double>(m_peakKb) / 1024.0; }

  private:
    std::string m_program;
    std::vector<std::string> m_args;
    pid_t m_pid = -1;
    int m_out = -1;
    long m_peakKb = 0;
};

bool RunToEnd(std::vector<std::string> args) {
    Child child(std::move(args));
    return child.Start() && child.Finish();
}

std::filesystem::path ScratchDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string(name) + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Spawns `child` and waits for its first line, which must start with `prefix`; the
// milliseconds from the spawn to that line, or a negative number when it failed.
double MillisecondsToFirstLine(Child& child, const std::string& prefix) {
    const auto began = std::chrono::steady_clock::now();
    if (!child.Start()) return -1.0;
    const std::string line = child.ReadLine();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    return child.Finish() && line.rfind(prefix, 0) == 0 ? ms : -1.0;
}

// The picture files a frame of `game` shows, each with the place and size it is drawn at
// (text and pictures made in code have no file and are left out).
using FramePictures = std::set<std::tuple<std::string, long, long, long, long>>;
void AddFramePictures(RunningGame& game, FramePictures& pictures) {
    game.engine().RunFrame();
    for (const auto& [file, at] : FramePicture::Capture(game.engine()).Files())
        pictures.emplace(file, std::lround(at.x), std::lround(at.y), std::lround(at.width),
                         std::lround(at.height));
}

// The anchor program's arguments: the screen's size, then FILE X Y WIDTH HEIGHT for each picture.
std::vector<std::string> AnchorArguments(const FramePictures& pictures) {
    std::vector<std::string> args = {"1280", "720"};
    for (const auto& [file, x, y, w, h] : pictures)
        args.insert(args.end(), {file, std::to_string(x), std::to_string(y), std::to_string(w),
                                 std::to_string(h)});
    return args;
}

// From spawning the game to its first frame that draws the garage menu (software renderer, off
// screen, 1280x720), with the consent already given as on every start after the first, against
// a minimal SDL program that decodes the picture files of a menu frame and draws each at its
// place and size, in the same run.
void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    const auto dir = ScratchDir("dorvela-bench-startup");
    if (!RunToEnd({"sim", "--runs", "0", "--data-dir", dir.string()})) {
        state.SkipWithError("the game did not accept the consent");
        return;
    }
    FramePictures pictures;
    {
        RunningGame menu({.width = 1280, .height = 720, .run = false});
        AddFramePictures(menu, pictures);
    }
    const std::vector<std::string> anchorArgs = AnchorArguments(pictures);
    double total = 0.0, anchor = 0.0;
    for (auto _ : state) {
        Child game({"--startup-probe", "--data-dir", dir.string()});
        const double ms = MillisecondsToFirstLine(game, "first_menu_frame_ms ");
        Child bare(anchorArgs, DORVELA_SDL_ANCHOR);
        const double bareMs = MillisecondsToFirstLine(bare, "first_frame_ms ");
        if (ms < 0.0 || bareMs < 0.0) {
            state.SkipWithError("the game showed no menu, or the anchor drew no frame");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        anchor += bareMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = n > 0 ? total / n : 0.0;
    state.counters["sdl_ms"] = n > 0 ? anchor / n : 0.0;
    state.counters["ratio_startup_vs_sdl"] = anchor > 0.0 ? total / anchor : 0.0;
    state.counters["anchor_pictures"] = static_cast<double>(pictures.size());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StartUpToFirstMenuFrame)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// An hour of simulated play by the monkey (every screen, runs, ads, restarts) in a child;
// its peak resident memory as the kernel counted it.
void BM_PeakMemoryOfAnHourSession(benchmark::State& state) {
    double peak = 0.0;
    for (auto _ : state) {
        Child child({"sim", "--monkey", "1", "--seed", "1"});
        if (!child.Start()) {
            state.SkipWithError("cannot start the game");
            break;
        }
        while (!child.ReadLine().empty()) {
        }
        if (!child.Finish()) {
            state.SkipWithError("the soak failed");
            break;
        }
        peak = std::max(peak, child.peakMb());
    }
    state.counters["peak_rss_mb"] = peak;
}
BENCHMARK(BM_PeakMemoryOfAnHourSession)->Iterations(1)->Unit(benchmark::kSecond);

// Peak resident memory in MB of `program args` run to its end through the anchor program,
// which starts it from a small process; negative when it failed.
double PeakMbOf(const std::string& program, std::vector<std::string> args) {
    args.insert(args.begin(), {"--peak-of", program});
    Child launcher(std::move(args), DORVELA_SDL_ANCHOR);
    if (!launcher.Start()) return -1.0;
    std::string line, last;
    while (!(line = launcher.ReadLine()).empty()) last = line;
    if (!launcher.Finish() || last.rfind("peak_kb ", 0) != 0) return -1.0;
    return std::stod(last.substr(8)) / 1024.0;
}

// Peak resident memory of a drawn session (the game off screen at 1280x720: the garage menu,
// then a run on Adana up to its first coin) against the anchor program holding every picture
// of a menu frame and a gameplay frame once, at its drawn size.
void BM_PeakMemoryOfADrawnSession(benchmark::State& state) {
    FramePictures pictures;
    {
        RunningGame menu({.width = 1280, .height = 720, .run = false});
        AddFramePictures(menu, pictures);
    }
    {
        RunningGame run({.width = 1280, .height = 720});
        for (int i = 0; i < 240; ++i) run.engine().RunFrame();
        AddFramePictures(run, pictures);
    }
    const std::vector<std::string> anchorArgs = AnchorArguments(pictures);
    const auto out = std::filesystem::temp_directory_path() /
                     ("dorvela-bench-session-" + std::to_string(getpid()) + ".png");
    double game = 0.0, anchor = 0.0;
    for (auto _ : state) {
        const double session =
            PeakMbOf(DORVELA_BINARY, {"shot", "--out", out.string(), "--show", "run:Adana",
                                      "--frames", "60", "--size", "1280x720"});
        const double bare = PeakMbOf(DORVELA_SDL_ANCHOR, anchorArgs);
        if (session < 0.0 || bare < 0.0) {
            state.SkipWithError("the session or the anchor failed");
            break;
        }
        game = std::max(game, session);
        anchor = std::max(anchor, bare);
    }
    std::filesystem::remove(out);
    state.counters["peak_rss_mb"] = game;
    state.counters["sdl_rss_mb"] = anchor;
    state.counters["anchor_pictures"] = static_cast<double>(pictures.size());
    state.counters["ratio_memory_vs_sdl"] = anchor > 0.0 ? game / anchor : 0.0;
}
BENCHMARK(BM_PeakMemoryOfADrawnSession)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
