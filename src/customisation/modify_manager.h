/*
 * Gathers references to a car's modification groups in one component, which Car::modifyManager()
 * looks up on the car. It holds no logic: a caller picks a group here and applies an element
 * through that group.
 */
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Tavrino::CarSystem2D {

class AirControlGroup;
class BumperGroup;
class EngineGroup;
class GlassFilmGroup;
class HandlingGroup;
class HornGroup;
class NeonGroup;
class PaintGroup;
class RimGroup;
class SpoilerGroup;
class Suspension;
class SuspensionGroup;
class TireGroup;

/// On the car's root: where screens find every group of the car and both suspensions.
class ModifyManager : public platform::Component {
  public:
    platform::Ref<EngineGroup> engineGroup;
    platform::Ref<HandlingGroup> handlingGroup;
    platform::Ref<AirControlGroup> airControlGroup;
    // Single suspensions, named by position; suspensionGroup below is the route for applying,
    // which updates its whole set.
    platform::Ref<Suspension> frontSuspension;
    platform::Ref<Suspension> rearSuspension;
    platform::Ref<SuspensionGroup> suspensionGroup;
    platform::Ref<TireGroup> tireGroup;
    platform::Ref<SpoilerGroup> spoilerGroup;
    platform::Ref<RimGroup> rimGroup;
    // These three share one type, so mixing them up compiles but tints the wrong part.
    platform::Ref<PaintGroup> bodyPaintGroup;
    platform::Ref<PaintGroup> rimPaintGroup;
    platform::Ref<PaintGroup> caliperPaintGroup;
    platform::Ref<BumperGroup> frontBumperGroup;
    platform::Ref<BumperGroup> rearBumperGroup;
    platform::Ref<HornGroup> hornGroup;
    platform::Ref<GlassFilmGroup> glassFilmGroup;
    platform::Ref<NeonGroup> neonGroup;
};

}  // namespace Tavrino::CarSystem2D
