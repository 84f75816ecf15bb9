#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Image;
}

/// The finish's little party on the game-over screen: confetti falls across the screen and the
/// chime sounds. It counts real time, since the game stands still behind the screen.
class FinishCelebration : public platform::Component {
  public:
    /// The confetti pieces, spread over the screen's width; each starts above the top edge.
    std::vector<platform::Ref<platform::Image>> pieces;
    float seconds = 2.6f;
    /// Canvas units the pieces fall over the whole time.
    float fall = 1500.0f;

    void Play();
    /// Puts every piece away (the screen came up for an ending that is not the finish).
    void Stop();
    bool IsPlaying() const { return m_elapsed < seconds; }

    void Update() override;

  private:
    void Place(float t);

    float m_elapsed = 1e9f;
};
