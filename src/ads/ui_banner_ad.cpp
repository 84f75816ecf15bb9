/*
 * Ties the banner's visibility to this component's enabled state through ReklamScript's static
 * calls.
 */
#include "ads/ui_banner_ad.h"

#include "ads/reklam_script.h"

namespace Quillon::AdMobIntegration {

void UIBannerAD::OnEnable() {
    ReklamScript::BannerGoster();
}

void UIBannerAD::OnDisable() {
    ReklamScript::BannerGizle();
}

}  // namespace Quillon::AdMobIntegration
