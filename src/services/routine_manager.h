#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace Tavrino {

/// Runs routines for code that is not a component. The runner is an ordinary scene object: it
/// goes with its scene, taking its routines along, and the next Start makes a new one.
class RoutineManager : public platform::Component {
  public:
    static RoutineManager& GetInstance();
    static platform::RoutineHandle Start(platform::Routine routine);
    static void Stop(platform::RoutineHandle handle);

  private:
    static platform::Ref<RoutineManager> _instance;
};

}  // namespace Tavrino
