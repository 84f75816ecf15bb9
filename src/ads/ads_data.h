#pragma once

#include <string>

namespace Quillon::AdMobIntegration {

/// An authored ad description: the unit ids of one ad and whether it runs on the network's
/// sample ids. Shared by reference; its identity keys the managers' dictionaries.
class AdsData {
  public:
    virtual ~AdsData() = default;

    bool testMode = false;
    std::string androidUnitID;
    /// Carried for the iOS build; never chosen here.
    std::string iosUnitID;

    /// The network's published sample ids for this kind of ad.
    virtual std::string AndroidTestUnitID() const = 0;
    virtual std::string IOSTestUnitID() const = 0;

    /// The Android sample id in test mode, else androidUnitID.
    std::string GetUnitID() const { return testMode ? AndroidTestUnitID() : androidUnitID; }
};

}  // namespace Quillon::AdMobIntegration
