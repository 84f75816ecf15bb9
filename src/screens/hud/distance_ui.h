#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Text;
}

/// The distance counter of the HUD: the run ledger's whole metres, shown as "1234m". It shows
/// only; the distance is the ledger's.
class DistanceUI : public platform::Component {
  public:
    platform::Ref<platform::Text> textUI;

    void Update() override;
};
