#pragma once

#include <memory>

#include "customisation/modify_item_group.h"

namespace platform {
class AudioClip;
class AudioSource;
}  // namespace platform

namespace Tavrino::CarSystem2D {

/// A horn sound. No screen sells horns; the price is authored only.
struct Horn {
    int price = 0;
    std::shared_ptr<const platform::AudioClip> clip;
};

/// The horn sound, on the object that carries the horn's sound source. The source loops, so
/// the horn sounds for as long as the horn control is held.
class HornGroup : public ModifyItemGroup<Horn> {
  public:
    using ModifyItemGroup::ApplyUpgrade;

    /// The source that plays the horn; null when the object has none.
    platform::AudioSource* source() const { return m_source.get(); }

    /// Sounds the horn at the player's vehicle volume, like every other sound of the car.
    void Sound();
    void Silence();

    /// Does nothing without a source.
    void ApplyUpgrade(const Element& item) override;
    void Awake() override;

  private:
    platform::Ref<platform::AudioSource> m_source;
};

}  // namespace Tavrino::CarSystem2D
