/*
 * Runs the horn on its object's looping audio source: Sound starts it and Silence must stop it.
 */
#include "customisation/horn_group.h"

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"

namespace Tavrino::CarSystem2D {

void HornGroup::ApplyUpgrade(const Element& item) {
    if (platform::AudioSource* s = source()) s->SetClip(item->clip);
}

void HornGroup::Sound() {
    if (platform::AudioSource* s = source()) {
        s->SetVolume(SoundManager::VehicleVolumeScale());
        s->Play();
    }
}

void HornGroup::Silence() {
    if (platform::AudioSource* s = source()) s->Stop();
}

void HornGroup::Awake() {
    m_source = GetComponent<platform::AudioSource>();
    if (platform::AudioSource* s = source()) {
        s->SetLoop(true);
        s->playOnAwake = false;
        s->Stop();
    }
    // Runs last, so that any ApplyUpgrade made from the base Awake already has a source to take
    // the clip.
    ModifyItemGroup::Awake();
}

}  // namespace Tavrino::CarSystem2D
