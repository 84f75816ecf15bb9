/*
 * Animates a fixed set of confetti images from one clock, m_elapsed, which also serves as the
 * playing flag. Play rewinds it, Update advances it and has Place pose the pieces, and at the end
 * Stop hides them. The clock starts far beyond `seconds`, so the component is idle until Play.
 */
#include "screens/run/finish_celebration.h"

#include <algorithm>
#include <cmath>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "services/haptics.h"

void FinishCelebration::Play() {
    m_elapsed = 0.0f;
    Place(0.0f);
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->purchase) sound->purchase->Play();
    Haptics::Pulse(Haptics::Kind::Purchase);
}

void FinishCelebration::Stop() {
    // Puts the clock at the end, so IsPlaying turns false and Update does nothing more.
    m_elapsed = seconds;
    for (auto& piece : pieces)
        if (platform::Image* image = piece.get()) image->gameObject().SetActive(false);
}

void FinishCelebration::Update() {
    if (!IsPlaying()) return;
    // Capped at `seconds`, so the last frame makes IsPlaying false and goes to Stop instead of
    // Place.
    m_elapsed = std::min(m_elapsed + platform::Time::unscaledDeltaTime(), seconds);
    if (IsPlaying())
        Place(m_elapsed / seconds);
    else
        Stop();
}

// Poses depend on t (0 to 1) and the piece's index alone, so each showing looks the same. Alpha at
// t = 0.9 is 5 * 0.1 = 0.5.
void FinishCelebration::Place(float t) {
    // Each piece falls at its own pace, sways and spins, and fades in the last fifth.
    const float alpha = t < 0.8f ? 1.0f : std::max(0.0f, 5.0f * (1.0f - t));
    for (size_t i = 0; i < pieces.size(); ++i) {
        platform::Image* piece = pieces[i].get();
        if (!piece) continue;
        piece->gameObject().SetActive(true);
        auto* rect = piece->GetComponent<platform::RectTransform>();
        if (!rect) continue;
        const float seed = static_cast<float>(i);
        // Ranges from 0.5 to 1, so with a fall of 1500 the pieces end 750 to 1500 units down.
        const float pace = 0.75f + 0.25f * std::sin(seed * 2.3f);
        const float delay = 0.15f * std::fmod(seed * 0.37f, 1.0f);
        // Stretches what is left after the delay back to 0..1, so a late starter also finishes at
        // t = 1. With a delay of 0.1, t = 0.55 gives 0.5.
        const float u = std::clamp((t - delay) / (1.0f - delay), 0.0f, 1.0f);
        rect->anchoredPosition.y = -fall * pace * u;
        // Each piece hangs from its own point along the top edge (its anchor).
        rect->anchoredPosition.x = 30.0f * std::sin(seed + 9.0f * u);
        piece->transform().SetLocalRotation(360.0f * u * (i % 2 ? 1.0f : -1.5f));
        piece->color.a = alpha;
    }
}
