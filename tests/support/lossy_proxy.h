#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A proxy on 127.0.0.1 in front of an HTTP server, for the faults of the way between a game and
/// its store: requests go on slowly, answers are lost after the store has acted on them, and a
/// request can be held at a point of the test's choosing (before the store has it, or after it
/// answered) while the test does something to the client, such as killing it. One request a
/// connection; everything a test waits for is a state it can wait on.
class LossyProxy {
  public:
    enum class Hold {
        None,
        BeforeStore,  ///< the request waits at the proxy; the store has not seen it
        AfterStore,   ///< the store has answered; the answer waits at the proxy
    };

    explicit LossyProxy(int upstreamPort);
    ~LossyProxy();
    LossyProxy(const LossyProxy&) = delete;
    LossyProxy& operator=(const LossyProxy&) = delete;

    /// `url` with its host and port replaced by the proxy's.
    std::string Through(const std::string& url) const;
    /// Each request waits this long before it goes on to the store.
    void SetDelay(std::chrono::milliseconds delay) { m_delayMs = static_cast<int>(delay.count()); }
    /// The store's answer to every n-th request is dropped (the client's connection just closes).
    void LoseEvery(int n) { m_loseEvery = n; }
    /// Where the next requests stop until Release().
    void SetHold(Hold hold);
    /// Waits until a request stands at the hold point; false after `limit`.
    bool WaitUntilHeld(std::chrono::seconds limit);
    /// Lets every held request go on (a held answer whose client has gone is dropped).
    void Release();
    int requests() const { return m_requests; }
    int answersLost() const { return m_lost; }

  private:
    void AcceptLoop();
    void Carry(int client);
    bool Pause(int ms) const;
    void WaitAtHold(Hold point, int request);

    int m_listener = -1;
    int m_port = 0;
    int m_upstreamPort;
    std::atomic<bool> m_stopping{false};
    std::atomic<int> m_delayMs{0};
    std::atomic<int> m_loseEvery{0};
    std::atomic<int> m_requests{0};
    std::atomic<int> m_lost{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Hold m_hold = Hold::None;
    int m_held = 0;
    int m_holdFrom = 0;
    uint64_t m_releases = 0;
    std::thread m_thread;
    std::vector<std::thread> m_clients;
};
