/*
 * Activates the android facade's object on Awake, or does nothing if that reference is empty.
 */
#include "ads/ads_platform_changer.h"

#include "ads/reklam_script.h"

namespace Quillon::AdMobIntegration {

void ADSPlatformChanger::Awake() {
    if (android) android->gameObject().SetActive(true);
}

}  // namespace Quillon::AdMobIntegration
