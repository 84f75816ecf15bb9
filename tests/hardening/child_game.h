#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

/// The built game binary as a child process the test can starve, restrict and kill: extra
/// environment, a cap on file size (SIGXFSZ ignored, so writes past it fail with EFBIG), and,
/// when the test runs as root, a root without the power to ignore file modes, so they bite.
class ChildGame {
  public:
    struct Options {
        std::vector<std::string> args;
        std::vector<std::string> env;  // "NAME=value"
        uint64_t fileSizeLimit = 0;    // bytes; 0: none
        bool unprivileged = false;
    };

    explicit ChildGame(Options options);
    ~ChildGame();
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    void Kill();
    /// Waits for the end; the exit code, or -signal when a signal ended it.
    int Wait();
    std::string out() const;
    std::string err() const;
    /// True while the child has not ended.
    bool Running();

    /// Root ignores file modes, so tests that rely on them take that power from the child then.
    static bool RunsAsRoot();

  private:
    TempDir m_io;
    pid_t m_pid = -1;
    int m_status = 0;
    bool m_done = false;
};

/// The error lines among `text`'s lines that contain `fragment`.
std::vector<std::string> LinesWith(const std::string& text, const std::string& fragment);
