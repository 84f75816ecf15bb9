#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

/// Records log lines for the life of the object.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return m_lines; }
    bool Contains(std::string_view fragment) const;

  private:
    std::vector<std::string> m_lines;
    platform::Log::Sink m_previous;
};

/// A fresh temporary directory, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return m_path; }

  private:
    std::filesystem::path m_path;
};

/// A headless engine with its own data dir: build the objects a test needs, then advance.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest();
    ~EngineTest() override;

    platform::Engine& engine() { return *m_engine; }
    platform::GameObject& Make(std::string name, platform::GameObject* parent = nullptr);
    /// Shuts the engine down and starts a new one on the same data dir, as a quit and a new
    /// start of the game do.
    void RestartEngine();
    /// Runs `count` frames of 1/60 s.
    void Frames(int count);
    /// Runs frames until at least `seconds` of real (unscaled) time have passed.
    void Seconds(double seconds);

    TempDir m_dataDir;
    LogCapture m_log;
    std::unique_ptr<platform::Engine> m_engine;
};
