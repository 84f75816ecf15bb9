#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
}

/// A taken coin's goodbye: it rises, grows and fades over its last second while its "+amount"
/// label shows above it, on real time so a stopped game cannot freeze it; the coin goes at its
/// end. Off until the coin is taken.
class CoinTakeAnimation : public platform::Component {
  public:
    /// How much larger the coin and its label end than they start.
    static constexpr float kGrowth = 1.4f;

    float seconds = 1.0f;
    float rise = 1.6f;  // metres
    /// The coin's hidden label; shown when the animation starts, faded out over its second half.
    platform::Ref<platform::GameObject> label;

    void OnEnable() override;
    void Update() override;

  private:
    void FadeLabel(float t);

    float m_elapsed = 0.0f;
    float m_startY = 0.0f;
};
