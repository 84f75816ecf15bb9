#pragma once

namespace platform {

/// Progress of work that completes on a later frame (a scene load). Awaitable in a routine
/// through a shared_ptr: `co_await SceneManager::LoadSceneAsync(1);`.
class AsyncOperation {
  public:
    bool isDone() const { return m_done; }
    float progress() const { return m_done ? 1.0f : 0.0f; }
    void Complete() { m_done = true; }

  private:
    bool m_done = false;
};

}  // namespace platform
