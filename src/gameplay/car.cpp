/*
 * Stores a car's purchase under its ID, sets the car down at a spawn point and ends a run on its
 * behalf. While a run plays, Update calls GameOverChecker, which tests for the roof first and
 * looks at the fuel only when the car is not lying on it; both cases add to gameOverTimer.
 * Reaching the finish comes in separately, through the trigger. Awake fetches the controller:
 * until then Respawn moves only the transform and the checker leaves at once.
 */
#include "gameplay/car.h"

#include "vehicle/wheel2d.h"

#include "audio/sound_manager.h"
#include "customisation/modify_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map_manager.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/store/settings_store.h"
#include "services/analytics.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"

using Tavrino::CarSystem2D::CarController2D;

namespace {
constexpr float kRoofRayLength = 2.0f;
constexpr float kStillSpeed = 0.5f;
constexpr float kFlippedSeconds = 2.0f;
constexpr float kEmptyTankSeconds = 5.0f;
}  // namespace

bool Car::IsPurchased() const {
    return price == 0 || platform::Settings::GetInt(ID, 0) == 1;
}

void Car::SetIsPurchased(bool value) {
    platform::Settings::SetInt(ID, value ? 1 : 0);
}

Tavrino::CarSystem2D::ModifyManager* Car::modifyManager() const {
    return GetComponent<Tavrino::CarSystem2D::ModifyManager>();
}

void Car::Awake() {
    m_controller = GetComponent<CarController2D>();
    if (SoundManager* sound = SoundManager::instance.get()) sound->UpdateSourceVolumes();
}

void Car::Respawn(const platform::Transform& spawnPoint) {
    transform().SetPositionAndRotation(spawnPoint.position(), spawnPoint.rotation());
    CarController2D* c = controller();
    if (!c) return;
    // The last run may have ended with a wheel driven up into the body; the next starts whole.
    for (const auto& wheel : c->wheels)
        if (wheel) wheel->Settle();
    c->Stop();
}

void Car::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    if (game && game->isPlaying()) GameOverChecker();
}

bool Car::LiesOnItsRoof() const {
    GamePlayManager* game = GamePlayManager::instance.get();
    uint32_t mask = game ? game->carRaycastMask : platform::PhysicsWorld::kAllLayers;
    // The ray follows the car's own up, so it points at the ground once the car is turned over.
    auto hit = platform::Physics2D::Raycast(transform().position(), transform().up(),
                                            kRoofRayLength, mask);
    return hit.collider && hit.collider->CompareTag("Terrain");
}

void Car::GameOverChecker() {
    // Update calls this only with a live manager, which the GameOver calls below need.
    CarController2D* drive = controller();
    if (!drive) return;
    const float frameTime = platform::Time::deltaTime();
    if (LiesOnItsRoof()) {
        // Sliding on the roof at 0.5 or faster neither adds to the timer nor clears it.
        if (drive->rigidbody()->velocity().magnitude() < kStillSpeed) {
            gameOverTimer += frameTime;
            if (gameOverTimer >= kFlippedSeconds)
                GamePlayManager::instance->GameOver(RunEnd::Flipped);
        }
        return;
    }
    if (!drive->fuel.IsEmpty()) {
        // Only a car off its roof with fuel left clears the timer. After 3 s on an empty tank, a
        // still moment on the roof ends the run as Flipped at once, 3 being past the 2 s limit.
        gameOverTimer = 0.0f;
        return;
    }
    gameOverTimer += frameTime;
    if (gameOverTimer >= kEmptyTankSeconds) GamePlayManager::instance->GameOver(RunEnd::Fuel);
}

void Car::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!other.CompareTag("MapFinish")) return;
    GamePlayManager* game = GamePlayManager::instance.get();
    if (!game || !game->isPlaying()) return;  // the finish ends a run once
    game->GameOver(RunEnd::Finish);
    Map* map = game->instantiatedMap.get();
    Analytics::LogGameComplete(map ? map->mapName : std::string(), model,
                               game->ledger().Distance());
}
