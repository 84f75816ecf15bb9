#include "gameplay/load_scene.h"

#include <gtest/gtest.h>

#include "platform/core/scene_loader.h"
#include "scenes/game_scenes.h"
#include "support/engine_fixture.h"

TEST_F(EngineTest, TheBootSceneLoadsTheGameScene) {
    GameScenes::Register(engine().sceneLoader());
    engine().sceneLoader().LoadNow(GameScenes::kBoot);
    EXPECT_EQ(platform::SceneManager::GetActiveSceneIndex(), GameScenes::kBoot);
    Frames(1);  // LoadScene starts and asks for the load; it happens at the end of the frame
    EXPECT_EQ(platform::SceneManager::GetActiveSceneIndex(), GameScenes::kGame);
    EXPECT_EQ(engine().scene().FindObjectOfType<LoadScene>(true), nullptr);
}
