#pragma once

#include <string>

#include "platform/core/engine_module.h"
#include "platform/core/event.h"

namespace platform {
class Engine;
}

/// What happens in play that the layers above gameplay keep count of (the missions) or show
/// (the HUD): gameplay raises these and never calls up. They belong to the running engine, so
/// the listeners of one game never hear another; a listener adds its handler with itself as
/// the owner and the handler goes when it does.
class PlayNotices : public platform::EngineModule {
  public:
    explicit PlayNotices(platform::Engine&) {}

    /// The running engine's notices (made on first use).
    static PlayNotices& Current();

    /// Coins picked up on the course, with their amount.
    platform::Event<int> coinsTaken;
    /// A fuel can picked up.
    platform::Event<> fuelCanTaken;
    /// A run ended with its game-over screen.
    platform::Event<> runEnded;
    /// A map's stored play count changed.
    platform::Event<> mapPlayCountChanged;
    /// A trick or a distance milestone paid, with its callout ("TAKLA! +50").
    platform::Event<const std::string&> trickPaid;
};
