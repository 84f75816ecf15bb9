#pragma once

#include "ads/ad_managers.h"
#include "support/engine_fixture.h"
#include "support/scripted_ad_network.h"

/// A headless engine whose ads SDK runs on the scripted network, with empty managers. The
/// managers are emptied again before the engine goes, so no unit outlives the test.
class AdsTest : public EngineTest {
  protected:
    AdsTest() : fake(ScriptedAdNetwork::Install(engine())) {
        Quillon::AdMobIntegration::InitializeAdManagers();
    }
    ~AdsTest() override { Quillon::AdMobIntegration::InitializeAdManagers(); }

    /// Completes the latest load of `format` and delivers it.
    void CompleteLast(platform::AdFormat format) {
        fake.CompleteLoad(fake.LastLoad(format));
        Frames(1);
    }

    ScriptedAdNetwork& fake;
};
