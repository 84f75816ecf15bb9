#pragma once

namespace Quillon::AdMobIntegration {

/// Starts the three managers' dictionaries empty. The app calls it once when it loads, before
/// the first scene.
void InitializeAdManagers();

}  // namespace Quillon::AdMobIntegration
