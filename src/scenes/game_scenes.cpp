#include "scenes/game_scenes.h"

#include "gameplay/load_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "scenes/game_scene.h"
#include "services/consent_gate.h"

namespace {

void BuildBootScene(platform::Scene& scene) {
    // Nothing is collected before the player has said yes, not even what happens while scene 1
    // is still loading (the consent gate there switches collection off only once it is made).
    if (!ConsentGate::IsAccepted()) ConsentGate::Hold();
    scene.CreateObject("LoadScene").AddComponent<LoadScene>();
}

void BuildGameScene(platform::Scene& scene) {
    GameScene::Build(scene);
}

}  // namespace

void GameScenes::Register(platform::SceneLoader& loader) {
    loader.Register(kBoot, "Boot", BuildBootScene);
    loader.Register(kGame, "Game", BuildGameScene);
}
