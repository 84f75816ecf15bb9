#pragma once

#include <memory>
#include <string>

namespace platform {
class AudioClip;
}

namespace Tavrino::CarSystem2D {

/// The sounds cars are built with (engine, backfire, horns), by file name under sounds/.
class CarSounds {
  public:
    /// Loaded once and shared by every car built in this process: clips are plain memory.
    static std::shared_ptr<const platform::AudioClip> Clip(const std::string& name);
};

}  // namespace Tavrino::CarSystem2D
