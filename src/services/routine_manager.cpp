/*
 * Keeps one runner component, made on first use, and starts and stops routines on it.
 */
#include "services/routine_manager.h"

#include "platform/core/game_object.h"

namespace Tavrino {

platform::Ref<RoutineManager> RoutineManager::_instance;

RoutineManager& RoutineManager::GetInstance() {
    // Once the old runner is gone the reference yields null and a new one is made, even when the
    // call came from Stop.
    if (RoutineManager* existing = _instance.get()) return *existing;
    auto& runner = platform::GameObject::Create("RoutineManager").AddComponent<RoutineManager>();
    _instance = &runner;
    return runner;
}

platform::RoutineHandle RoutineManager::Start(platform::Routine routine) {
    return GetInstance().StartCoroutine(std::move(routine));
}

void RoutineManager::Stop(platform::RoutineHandle handle) {
    GetInstance().StopCoroutine(handle);
}

}  // namespace Tavrino
