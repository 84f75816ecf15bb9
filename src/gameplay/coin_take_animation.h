#pragma once

#include "platform/core/component.h"

/// A taken coin's goodbye: it rises, grows and fades over its last second. Off until the coin
/// is taken.
class CoinTakeAnimation : public platform::Component {
public:
    float seconds = 1.0f;
    float rise = 1.6f;  // metres

    void OnEnable() override;
    void Update() override;

private:
    float m_elapsed = 0.0f;
    float m_startY = 0.0f;
};
