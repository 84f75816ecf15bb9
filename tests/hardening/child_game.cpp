#include "hardening/child_game.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/run_game.h"
#include "test_paths.h"

namespace {

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void Exec(const std::vector<char*>& argv, const std::vector<char*>& envp,
                       const char* out, const char* err, uint64_t fileSizeLimit,
                       bool unprivileged) {
    int o = ::open(out, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int e = ::open(err, O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (o < 0 || e < 0) ::_exit(121);
    ::dup2(o, 1);
    ::dup2(e, 2);
    if (fileSizeLimit) {
        ::signal(SIGXFSZ, SIG_IGN);  // ignored dispositions survive exec
        rlimit limit{fileSizeLimit, fileSizeLimit};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
    }
    // Root keeps its user but loses the capabilities that let it ignore file modes; dropped from
    // the bounding set, they stay gone after exec. (Becoming another user would also need the
    // binary to be reachable by that user, which a private build folder is not.)
    if (unprivileged)
        for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            if (::prctl(PR_CAPBSET_DROP, capability, 0, 0, 0) != 0) ::_exit(123);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
}

}  // namespace

ChildGame::ChildGame(Options options) {
    std::vector<std::string> args{DORVELA_BINARY};
    args.insert(args.end(), options.args.begin(), options.args.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.insert(env.end(), options.env.begin(), options.env.end());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string out = (m_io.path() / "out").string(), err = (m_io.path() / "err").string();
    m_pid = ::fork();
    if (m_pid == 0)
        Exec(argv, envp, out.c_str(), err.c_str(), options.fileSizeLimit, options.unprivileged);
}

ChildGame::~ChildGame() {
    if (m_pid > 0 && !m_done) {
        Kill();
        Wait();
    }
}

void ChildGame::Kill() {
    if (m_pid > 0 && !m_done) ::kill(m_pid, SIGKILL);
}

bool ChildGame::Running() {
    if (m_done || m_pid <= 0) return false;
    if (::waitpid(m_pid, &m_status, WNOHANG) == m_pid) m_done = true;
    return !m_done;
}

int ChildGame::Wait() {
    if (m_pid <= 0) return -1000;
    if (!m_done) {
        ::waitpid(m_pid, &m_status, 0);
        m_done = true;
    }
    if (WIFEXITED(m_status)) return WEXITSTATUS(m_status);
    return WIFSIGNALED(m_status) ? -WTERMSIG(m_status) : -1000;
}

std::string ChildGame::out() const {
    return ReadTextFile(m_io.path() / "out");
}
std::string ChildGame::err() const {
    return ReadTextFile(m_io.path() / "err");
}

bool ChildGame::RunsAsRoot() {
    return ::geteuid() == 0;
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment) {
    std::vector<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.find(fragment) != std::string::npos) out.push_back(line);
    return out;
}
