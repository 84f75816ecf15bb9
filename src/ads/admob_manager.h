#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Quillon::AdMobIntegration {

/// A persistent component that initialises the ads SDK on its own. A later duplicate destroys
/// its whole object.
class AdmobManager : public platform::Component {
  public:
    static platform::Ref<AdmobManager> instance;

    void Awake() override;
    void Start() override;
    static void OnInitialized();
};

}  // namespace Quillon::AdMobIntegration
