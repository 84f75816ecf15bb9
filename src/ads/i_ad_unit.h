#pragma once

#include <string>

namespace Quillon::AdMobIntegration {

/// One ad unit over the ads SDK: it owns at most one SDK ad object at a time. Units live on the
/// main thread; the SDK delivers every notification there.
class IAdUnit {
  public:
    virtual ~IAdUnit() = default;
    /// The network's unit id this unit loads from.
    virtual const std::string& UnitID() const = 0;
};

}  // namespace Quillon::AdMobIntegration
