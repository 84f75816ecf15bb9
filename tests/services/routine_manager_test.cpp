/*
 * Checks that plain code can start a coroutine through RoutineManager, stop it by its handle, and
 * start another after a scene change has destroyed the manager. An endless counting routine serves
 * as the probe.
 */
#include "services/routine_manager.h"

#include <gtest/gtest.h>

#include "platform/core/scene_loader.h"
#include "support/engine_fixture.h"

using Tavrino::RoutineManager;

namespace {
// Suspends before it counts, so the total equals the frames run since Start. The counter is held
// by reference and must outlive the routine.
platform::Routine CountFrames(int& frames) {
    for (;;) {
        co_await platform::NextFrame{};
        ++frames;
    }
}
}  // namespace

TEST_F(EngineTest, RoutineManagerRunsRoutinesForPlainCodeAndStopsThem) {
    int frames = 0;
    auto handle = RoutineManager::Start(CountFrames(frames));
    Frames(3);
    EXPECT_EQ(frames, 3);
    RoutineManager::Stop(handle);
    Frames(3);
    EXPECT_EQ(frames, 3);
}

TEST_F(EngineTest, RoutineManagerMakesANewRunnerAfterItsSceneWasUnloaded) {
    engine().sceneLoader().Register(1, "One", [](platform::Scene&) {});
    int frames = 0;
    RoutineManager::Start(CountFrames(frames));
    platform::Ref<RoutineManager> first = &RoutineManager::GetInstance();
    Frames(2);
    engine().sceneLoader().LoadNow(1);
    EXPECT_FALSE(first);  // gone with its scene, its routine with it
    Frames(2);
    EXPECT_EQ(frames, 2);
    RoutineManager::Start(CountFrames(frames));
    EXPECT_NE(&RoutineManager::GetInstance(), nullptr);
    EXPECT_TRUE(RoutineManager::GetInstance().IsAlive());
    Frames(2);
    // Two frames from the first routine plus two from the second.
    EXPECT_EQ(frames, 4);
}
