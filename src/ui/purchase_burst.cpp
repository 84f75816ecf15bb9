/*
 * Drives the coin burst from one number, the share t of its duration that has passed. Celebrate
 * finds the scene's burst and Play rewinds the clock to zero; each Update then advances the clock
 * and Place turns t into positions and opacity. A clock at or past `seconds` is what marks the
 * burst as idle.
 */
#include "ui/purchase_burst.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/haptics.h"

void PurchaseBurst::Start() {
    Place(1.0f);
}

void PurchaseBurst::Celebrate() {
    Haptics::Pulse(Haptics::Kind::Purchase);
    // Looked up, not kept: purchases are rare, and the scene holds one burst at most.
    if (auto* burst = platform::Engine::Current().scene().FindObjectOfType<PurchaseBurst>())
        burst->Play();
}

void PurchaseBurst::Play() {
    m_elapsed = 0.0f;
    Place(0.0f);
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->purchase) sound->purchase->Play();
    platform::InputSystem::Rumble(0.35f, 0.15f);
}

void PurchaseBurst::Update() {
    if (!IsPlaying()) return;
    // Real time: the garage runs at game speed 1, but a purchase must never hang mid-burst.
    m_elapsed = std::min(m_elapsed + platform::Time::unscaledDeltaTime(), seconds);
    // The clamp above makes the last pass land exactly on t = 1, where the alpha is 0. Without it
    // the coins could stay faintly visible, because no later Update would place them again.
    Place(m_elapsed / seconds);
}

void PurchaseBurst::Place(float t) {
    const float out = 1.0f - (1.0f - t) * (1.0f - t);  // fast, then slowing
    const float alpha = t < 0.5f ? 1.0f : std::max(0.0f, 2.0f - 2.0f * t);
    const size_t n = sparks.size();
    for (size_t i = 0; i < n; ++i) {
        platform::Image* spark = sparks[i].get();
        if (!spark) continue;
        // Odd coins sit half a slot further round and fly 70% as far, which gives an inner ring:
        // of 8 coins, coin 1 lies at 1.5/8 of a turn, 67.5 degrees.
        const float angle =
            6.2831853f * (static_cast<float>(i) + 0.5f * (i % 2)) / static_cast<float>(n);
        const float distance = reach * out * (i % 2 ? 0.7f : 1.0f);
        if (auto* rect = spark->GetComponent<platform::RectTransform>())
            rect->anchoredPosition = {distance * std::cos(angle), distance * std::sin(angle)};
        spark->color.a = alpha;
    }
}
