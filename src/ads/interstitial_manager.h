#pragma once

#include <memory>

#include "ads/ad_unit_dictionary.h"
#include "ads/admob_interstitial.h"
#include "ads/interstitial_data.h"

namespace Quillon::AdMobIntegration {

/// Maps InterstitialData descriptions to their AdmobInterstitial units, made on first use and kept
/// for the app's life. Class-level only. Every operation with a null description does nothing.
class InterstitialManager {
  public:
    InterstitialManager() = delete;

    static AdUnitDictionary<InterstitialData, AdmobInterstitial> interstitials;

    /// Starts the dictionary empty; runs before the first scene (and resets tests).
    static void Initialize();
    /// Makes the unit for `data` unless it exists.
    static void Initialize(const std::shared_ptr<InterstitialData>& data);
    /// The unit for `data`, made on a miss.
    static AdmobInterstitial* GetUnit(const std::shared_ptr<InterstitialData>& data);
    static bool IsInitialized(const std::shared_ptr<InterstitialData>& data);
    /// No readiness check: without a loaded ad this becomes a load, then a show.
    static void Show(const std::shared_ptr<InterstitialData>& data);
    /// A show still waiting for its load is dropped; the load goes on and is kept.
    static void CancelWaitingShow(const std::shared_ptr<InterstitialData>& data);
    static bool IsReady(const std::shared_ptr<InterstitialData>& data);
};

}  // namespace Quillon::AdMobIntegration
