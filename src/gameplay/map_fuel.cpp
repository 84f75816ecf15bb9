#include "gameplay/map_fuel.h"

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider2d.h"
#include "vehicle/car_controller2d.h"

void MapFuel::OnTriggerEnter2D(platform::Collider2D& other) {
    // The car has several colliders; the can is destroyed at the end of the frame, so without
    // this a car entering with two of them would count the can twice.
    if (m_taken || !other.CompareTag("Player")) return;
    m_taken = true;
    GamePlayManager::TakeFuelCan();
    if (Car* car = CarManager::Selected())
        if (auto* drive = car->controller()) drive->fuel.Fill();
    if (SoundManager* sound = SoundManager::instance.get())
        if (sound->fuel) sound->fuel->Play();
    Destroy(gameObject());
}
