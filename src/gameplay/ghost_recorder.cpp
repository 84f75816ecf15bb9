/*
 * Samples the selected car while the game is playing and offers the finished recording to the
 * ghost store. Awake ties the track to its map and subscribes Keep to the end of the run;
 * FixedUpdate counts steps and calls Sample on every second one. Sample adds each turn to the
 * angle in the previous frame, so the last raw angles and the last frame must always belong to the
 * same moment.
 */
#include "gameplay/ghost_recorder.h"

#include <cmath>

#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/ghost_store.h"
#include "gameplay/map.h"
#include "gameplay/play_notices.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"

namespace {

// Fixed steps between two frames of a track.
constexpr int kStepsPerFrame = 2;

// The turn from `last` to `now` (both as a transform reads, any number of turns apart), taken
// as the one nearest what the body's spin says it turned: a wheel at speed turns more than half
// a turn between frames, which the angles alone cannot tell from turning back.
float TurnedBy(float last, float now, float degreesPerSecond, float seconds) {
    // With last 0, now 80 and 11,000 degrees a second over 0.04 s, 440 is expected and 80 seen;
    // the gap of 360 rounds to one full turn, giving 440.
    const float expected = degreesPerSecond * seconds;
    const float seen = now - last;
    return seen + 360.0f * std::round((expected - seen) / 360.0f);
}

// Without a body the expected turn is 0, so TurnedBy picks the shortest way round.
float SpinOf(const platform::Rigidbody2D* body) {
    return body ? body->angularVelocity() : 0.0f;
}

}  // namespace

void GhostRecorder::Awake() {
    if (Map* map = GetComponent<Map>()) m_track.mapID = map->ID;
    PlayNotices::Current().runEnded.Add(*this, [this] { Keep(); });
}

void GhostRecorder::FixedUpdate() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Car* car = CarManager::Selected();
    if (!game || !game->isPlaying() || !car) return;
    // Steps 0, 2, 4 and so on are sampled. The counter runs on after the track is full, so steps()
    // still tells the run's time.
    if (m_steps++ % kStepsPerFrame == 0 && m_track.frames.size() < GhostTrack::kMaxFrames)
        Sample(*car);
}

void GhostRecorder::Sample(const Car& car) {
    const platform::Transform& body = car.transform();
    const float seconds = GhostTrack::kStepSeconds;
    const bool first = m_track.frames.empty();
    GhostFrame frame;
    frame.position = body.position();
    const float rotation = body.rotation();
    frame.rotation =
        first
            ? rotation
            : m_track.frames.back().rotation +
                  TurnedBy(m_lastBody, rotation,
                           SpinOf(car.gameObject().GetComponent<platform::Rigidbody2D>()), seconds);
    m_lastBody = rotation;
    if (first) {
        m_track.carID = car.ID;
        m_track.wheelCount = 0;
    }
    int count = 0;
    if (auto* drive = car.controller()) {
        for (const auto& wheel : drive->wheels) {
            // A null wheel takes no slot, so the filled slots stay together at the front.
            if (!wheel || count >= GhostFrame::kMaxWheels) continue;
            const auto i = static_cast<size_t>(count++);
            const platform::Transform& w = wheel->transform();
            GhostWheel& out = frame.wheels[i];
            out.position = body.InverseTransformPoint(w.position());
            const float spin = w.rotation() - rotation;
            // The stored spin is relative to the body, so the body's own turning speed has to come
            // off the wheel's.
            const float relative = SpinOf(wheel->rigidbody.get()) -
                                   SpinOf(car.gameObject().GetComponent<platform::Rigidbody2D>());
            out.spin = first ? spin
                             : m_track.frames.back().wheels[i].spin +
                                   TurnedBy(m_lastSpin[i], spin, relative, seconds);
            m_lastSpin[i] = spin;
        }
    }
    // The first frame settles the wheel count for the whole track; Keep drops a track that has
    // none.
    if (first) m_track.wheelCount = count;
    m_track.frames.push_back(frame);
}

void GhostRecorder::Keep() {
    GamePlayManager* game = GamePlayManager::instance.get();
    if (!game || m_track.frames.empty() || m_track.wheelCount == 0) return;
    m_track.distance = game->ledger().Distance();
    GhostStore& store = GhostStore::Current();
    // Load also returns nothing for an unreadable ghost, so any recording replaces that one. An
    // equal distance keeps the older ghost.
    const std::optional<GhostTrack> best = store.Load(m_track.mapID);
    if (best && best->distance >= m_track.distance) return;
    store.Save(m_track);
}
