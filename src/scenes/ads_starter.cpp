/*
 * Calls ReklamScript::Init when the component's Start runs and keeps no state.
 */
#include "scenes/ads_starter.h"

#include "ads/reklam_script.h"

void AdsStarter::Start() {
    ReklamScript::Init();
}
