/*
 * Start launches a coroutine that awaits the asynchronous load of scene 1.
 */
#include "gameplay/load_scene.h"

#include "platform/core/scene_loader.h"

void LoadScene::Start() {
    StartCoroutine(LoadSceneIE());
}

platform::Routine LoadScene::LoadSceneIE() {
    co_await platform::SceneManager::LoadSceneAsync(1);
}
