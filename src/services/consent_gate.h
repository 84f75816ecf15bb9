#pragma once

namespace platform {
struct AnalyticsUploadSettings;
}

/// The data-protection consent behind the consent screen. Until the player accepts, analytics
/// collects nothing, no ad is initialised and the catalogue of our other games is not fetched.
/// Acceptance is stored under "gpdr_accepted", so later launches pass at once.
class ConsentGate {
  public:
    /// True exactly when "gpdr_accepted" holds 1; any other stored value is not consent.
    static bool IsAccepted();
    static void SetIsAccepted(bool value);

    /// Switches every analytics stream off, before anything can report.
    static void Hold();
    /// Starts what needs consent: analytics and their upload to `upload`, the ad facade, the
    /// catalogue download.
    static void StartServices(const platform::AnalyticsUploadSettings& upload);
};
