#include "gameplay/ghost_car.h"

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/friend_race.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/ghost_store.h"
#include "gameplay/map.h"
#include "gameplay/play_notices.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/video/world_text.h"

namespace {

constexpr float kLabelAbove = 2.2f;  // metres above the ghost's body

Car* PrototypeOf(const std::string& carID) {
    if (!CarManager::instance) return nullptr;
    for (const auto& car : CarManager::instance->carList)
        if (car && car->ID == carID && car->ghostLook) return car.get();
    return nullptr;
}

}  // namespace

void GhostCar::Start() {
    // Start, not Awake: the run's car stands at the start by now, and the switch is read once
    // a run, so turning it off shows from the next run on.
    Map* map = GetComponentInParent<Map>();
    if (!map) return;
    if (const GhostTrack* friendTrack = FriendRace::Current().TrackFor(map->ID)) {
        m_track = *friendTrack;
        m_name = FriendRace::kName;
    } else if (GhostStore::IsOn()) {
        m_track = GhostStore::Current().Load(map->ID);
    }
    if (m_track && !BuildLook()) m_track.reset();
    if (m_track) Follow(0.0f);
}

bool GhostCar::BuildLook() {
    Car* prototype = PrototypeOf(m_track->carID);
    if (!prototype) return false;  // a car this game does not have (any more)
    platform::GameObject& look =
        gameObject().scene().Instantiate(prototype->ghostLook, &gameObject());
    for (platform::Transform* child : look.transform().children())
        if (child->gameObject().name() == "GhostWheel") m_wheels.emplace_back(&child->gameObject());
    if (static_cast<int>(m_wheels.size()) != m_track->wheelCount) {
        Destroy(look);
        m_wheels.clear();
        return false;
    }
    m_look = &look;
    if (!m_name.empty()) {
        platform::GameObject& label = platform::GameObject::Create("GhostName", &gameObject());
        auto& text = label.AddComponent<platform::WorldText>();
        text.text = m_name;
        text.size = 0.55f;
        text.color = platform::Color(0.85f, 0.95f, 1.0f, 0.9f);
        text.sortingOrder = 8;
        m_label = &label;
    }
    return true;
}

void GhostCar::FixedUpdate() {
    // Counted as the recorder counts: steps of a run in play, from its set-up (also before
    // Start has found the track, should a step come first).
    GamePlayManager* game = GamePlayManager::instance.get();
    if (game && game->isPlaying()) ++m_steps;
}

void GhostCar::Update() {
    if (!m_track || !m_look) return;
    Follow(static_cast<float>(m_steps) * platform::Time::fixedDeltaTime());
    GamePlayManager* game = GamePlayManager::instance.get();
    if (!m_passed && game && game->isPlaying() && m_track->distance > 0 &&
        game->ledger().Distance() > m_track->distance) {
        m_passed = true;
        PlayNotices::Current().trickPaid.Fire(m_name.empty() ? kBeatOwn : kBeatFriend);
    }
}

void GhostCar::Follow(float seconds) {
    const GhostFrame frame = m_track->At(seconds);
    m_look->transform().SetPositionAndRotation(frame.position, frame.rotation);
    for (size_t i = 0; i < m_wheels.size(); ++i) {
        if (!m_wheels[i]) continue;
        m_wheels[i]->transform().SetLocalPosition(frame.wheels[i].position);
        m_wheels[i]->transform().SetLocalRotation(frame.wheels[i].spin);
    }
    if (m_label)
        m_label->transform().SetPosition(frame.position + platform::Vector2{0, kLabelAbove});
}
