#pragma once

#include <deque>

namespace platform {

/// How often an ad network lets one kind of ad be seen, as its dashboard sets it: at most
/// `impressions` within any `windowSeconds`. A spec with no impressions allowed caps nothing.
struct FrequencyCapSpec {
    int impressions = 0;
    double windowSeconds = 0.0;

    bool IsSet() const { return impressions > 0 && windowSeconds > 0.0; }
};

/// Counts the impressions of one kind of ad over a sliding window. Times are seconds on the
/// network's own clock, never going back.
class FrequencyCap {
  public:
    explicit FrequencyCap(FrequencyCapSpec spec = {}) : m_spec(spec) {}

    /// Whether one more impression fits at `now`.
    bool Allows(double now);
    /// Notes an impression at `now`.
    void Record(double now);

  private:
    void Forget(double now);

    FrequencyCapSpec m_spec;
    std::deque<double> m_shown;  // times of the impressions still in the window, oldest first
};

}  // namespace platform
