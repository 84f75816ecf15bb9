#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace platform {

/// What a later duplicate of a persistent singleton removes: itself only, or its whole object.
enum class DuplicateRemoval { Component, Object };

/// For singletons that survive scene loads: records `self` in `instance` and keeps its object
/// across loads, unless a live instance exists already; then the newcomer removes itself (as
/// `removal` says) and false is returned. Call from Awake.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T& self, DuplicateRemoval removal) {
    if (instance && instance.get() != &self) {
        if (removal == DuplicateRemoval::Object)
            Object::Destroy(self.gameObject());
        else
            Object::Destroy(self);
        return false;
    }
    instance = &self;
    Object::DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace platform
