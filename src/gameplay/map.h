#pragma once

#include <memory>
#include <string>

#include "identity/random_id_behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {
class Sprite;
}

/// A course: what is known about it (name, price, pictures, start) and its stored record
/// (bought, best distance, runs). The map list reads it on the inactive prototype; a run plays
/// a live copy.
class Map : public Tavrino::RandomIDBehaviour {
  public:
    std::string mapName;
    int price = 0;
    std::shared_ptr<platform::Sprite> sprite;
    std::shared_ptr<platform::Sprite> background;
    /// The run's music, a file under sounds/; empty for the drive's own.
    std::string music;
    /// Where the car starts; the origin of the distance driven.
    platform::Ref<platform::GameObject> startPosition;

    /// Free maps count as bought without a stored key.
    bool IsPurchased() const;
    void SetIsPurchased(bool value);
    /// Best distance in whole metres; a lower value than the stored one is ignored.
    int MaxDistance() const;
    void SetMaxDistance(int value);
    /// Runs on this map that ended through the end of a run; never below 0.
    int TotalPlayCount() const;
    void SetTotalPlayCount(int value);
};
