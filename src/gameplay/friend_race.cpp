/*
 * Finds the one race held by the current engine's modules.
 */
#include "gameplay/friend_race.h"

#include "platform/core/engine.h"

FriendRace& FriendRace::Current() {
    return platform::Engine::Current().Module<FriendRace>();
}
