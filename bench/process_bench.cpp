#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The real game binary as a child: its first line of output, its exit code and its peak
// resident memory from wait4.
class Child {
  public:
    explicit Child(std::vector<std::string> args) : m_args(std::move(args)) {}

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
        argv.push_back(const_cast<char*>(DORVELA_BINARY));
        for (std::string& a : m_args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const int spawned =
            posix_spawn(&m_pid, DORVELA_BINARY, &actions, nullptr, argv.data(), environ);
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

// From spawning the game to its first drawn frame that shows the garage menu (software
// renderer, off screen, 1280x720), with the consent already given as on every start after the
// first. The child's own count from its process start comes alongside.
void BM_StartUpToFirstMenuFrame(benchmark::State& state) {
    const auto dir = ScratchDir("dorvela-bench-startup");
    if (!RunToEnd({"sim", "--runs", "0", "--data-dir", dir.string()})) {
        state.SkipWithError("the game did not accept the consent");
        return;
    }
    double total = 0.0, self = 0.0;
    for (auto _ : state) {
        Child child({"--startup-probe", "--data-dir", dir.string()});
        const auto began = std::chrono::steady_clock::now();
        if (!child.Start()) {
            state.SkipWithError("cannot start the game");
            break;
        }
        const std::string line = child.ReadLine();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                .count();
        if (!child.Finish() || line.rfind("first_menu_frame_ms ", 0) != 0) {
            state.SkipWithError("the game showed no menu");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        self += std::stod(line.substr(std::char_traits<char>::length("first_menu_frame_ms ")));
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = n > 0 ? total / n : 0.0;
    state.counters["startup_self_ms"] = n > 0 ? self / n : 0.0;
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

}  // namespace
