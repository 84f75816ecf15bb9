#include "gameplay/coin_take_animation.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/world_text.h"

void CoinTakeAnimation::OnEnable() {
    m_elapsed = 0.0f;
    m_startY = transform().localPosition().y;
    if (platform::GameObject* shown = label.get()) shown->SetActive(true);
    FadeLabel(0.0f);
}

void CoinTakeAnimation::Update() {
    // Real time: a coin taken as the run ends finishes its goodbye behind the game-over screen
    // instead of hanging there frozen.
    m_elapsed += platform::Time::unscaledDeltaTime();
    float t = std::clamp(m_elapsed / seconds, 0.0f, 1.0f);
    float ease = 1.0f - (1.0f - t) * (1.0f - t);
    auto p = transform().localPosition();
    transform().SetLocalPosition({p.x, m_startY + rise * ease});
    float grow = 1.0f + (kGrowth - 1.0f) * ease;
    transform().SetLocalScale({grow, grow});
    if (auto* sprite = GetComponent<platform::SpriteRenderer>()) sprite->color.a = 1.0f - t;
    FadeLabel(t);
    if (t >= 1.0f) Destroy(gameObject());
}

void CoinTakeAnimation::FadeLabel(float t) {
    platform::GameObject* shown = label.get();
    if (!shown) return;
    // Fully readable for the first half, then gone with the coin.
    if (auto* text = shown->GetComponent<platform::WorldText>())
        text->color.a = std::clamp(2.0f - 2.0f * t, 0.0f, 1.0f);
}
