#pragma once

#include <string>

#include "platform/analytics/analytics_uploader.h"
#include "platform/core/component.h"

/// The data-protection consent gate. Until the player accepts, analytics collects nothing, no
/// ad is initialised and the catalogue of our other games is not fetched; the consent screen
/// stands in for the main menu. Acceptance is stored, so later launches pass silently.
class GPDRManager : public platform::Component {
  public:
    /// The privacy policy the consent screen offers to read.
    std::string uri;
    /// Where collected events are uploaded once consent is there (an empty endpoint: nowhere).
    platform::AnalyticsUploadSettings analyticsUpload;

    /// True exactly when "gpdr_accepted" holds 1; any other stored value is not consent.
    static bool IsAccepted();
    static void SetIsAccepted(bool value);

    /// Opens the privacy policy; changes nothing.
    void Read();
    /// Stores consent, swaps the consent screen for the menu and starts the services.
    void Accept();
    /// Leaves the app; consent stays unstored, so the gate comes back next launch.
    void Quit();
    /// Starts what needs consent: analytics and their upload, the ad facade, the catalogue
    /// download.
    void ContinueGame();

    /// Switches every analytics stream off before anything can report.
    void Awake() override;
    void Start() override;
};
