/*
 * Asks for the SDK only while an engine exists, so a dictionary reset before that records
 * generation 0.
 */
#include "ads/ad_unit_dictionary.h"

#include "platform/ads/ads_sdk.h"
#include "platform/core/engine.h"

namespace Quillon::AdMobIntegration {

uint64_t CurrentAdsGeneration() {
    return platform::Engine::CurrentOrNull() ? platform::AdsSdk::Current().generation() : 0;
}

}  // namespace Quillon::AdMobIntegration
