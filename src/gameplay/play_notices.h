#pragma once

#include <string>

#include "platform/core/event.h"

/// What happens in play that the layers above gameplay keep count of (the missions): gameplay
/// raises these and never calls up. A listener removes its handler before it goes.
struct PlayNotices {
    /// Coins picked up on the course, with their amount.
    static inline platform::Event<int> coinsTaken;
    /// A fuel can picked up.
    static inline platform::Event<> fuelCanTaken;
    /// A run ended with its game-over screen.
    static inline platform::Event<> runEnded;
    /// A map's stored play count changed.
    static inline platform::Event<> mapPlayCountChanged;
    /// A trick or a distance milestone paid, with its callout ("TAKLA! +50").
    static inline platform::Event<const std::string&> trickPaid;
};
