/*
 * Gives tests a headless engine that they advance frame by frame, along with a log recorder and
 * temporary folders. The engine can be replaced within a test while its data folder stays, which
 * is how saved state is checked across a restart.
 */
#include "support/engine_fixture.h"

#include <atomic>
#include <cmath>

#include <unistd.h>

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in reverse order for the
    // right sink to be restored.
    m_previous = platform::Log::SetSink(
        [this](platform::LogLevel, std::string_view line) { m_lines.emplace_back(line); });
}

LogCapture::~LogCapture() {
    platform::Log::SetSink(std::move(m_previous));
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (auto& line : m_lines)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates test processes running side by side, the counter the folders within
    // one.
    m_path = std::filesystem::temp_directory_path() /
             ("dorvela-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

EngineTest::EngineTest() {
    RestartEngine();
}

void EngineTest::RestartEngine() {
    // The old engine must be gone before a new one opens the same folder.
    m_engine.reset();
    platform::EngineOptions options;
    options.dataDir = m_dataDir.path();
    options.cacheDir = m_dataDir.path() / "cache";
    m_engine = std::make_unique<platform::Engine>(options);
}

EngineTest::~EngineTest() {
    m_engine.reset();
}

platform::GameObject& EngineTest::Make(std::string name, platform::GameObject* parent) {
    return m_engine->scene().CreateObject(std::move(name), parent);
}

void EngineTest::Frames(int count) {
    for (int i = 0; i < count; ++i) m_engine->RunFrame();
}

void EngineTest::Seconds(double seconds) {
    // The small tolerance avoids an extra frame when the summed frame times land just below the
    // target.
    double end = m_engine->time().unscaledTime + seconds - 1e-9;
    while (m_engine->time().unscaledTime < end) m_engine->RunFrame();
}
