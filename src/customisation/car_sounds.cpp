/*
 * Caches sound clips by file name, so repeated requests return the same shared clip.
 */
#include "customisation/car_sounds.h"

#include <map>

#include "platform/audio/audio_clip.h"
#include "platform/content/assets.h"

namespace Tavrino::CarSystem2D {

std::shared_ptr<const platform::AudioClip> CarSounds::Clip(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const platform::AudioClip>> cache;
    // A new name gets an empty pointer here, which triggers the load.
    auto& clip = cache[name];
    if (!clip) clip = platform::AudioClip::Load(platform::Assets::AssetPath("sounds/" + name));
    return clip;
}

}  // namespace Tavrino::CarSystem2D
