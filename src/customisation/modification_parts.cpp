/*
 * Turns a car's modification spec and its built look into customisation groups and registers them
 * with one ModifyManager. Build adds the manager, then walks kParts in order; each builder adds
 * one group through AddGroup, fills its elements from the spec, the look or both, and stores the
 * group's address in the manager. Where choices and prices come from separate lists, they are
 * matched by index. The car's CarController2D, the horn object and the suspensions have to exist
 * before Build, because builders look them up or dereference them at once.
 */
#include "customisation/modification_parts.h"

#include <memory>

#include "customisation/air_control_group.h"
#include "customisation/bumper_group.h"
#include "customisation/car_look.h"
#include "customisation/car_sounds.h"
#include "customisation/engine_group.h"
#include "customisation/glass_film_group.h"
#include "customisation/handling_group.h"
#include "customisation/horn_group.h"
#include "customisation/modification_spec.h"
#include "customisation/modify_manager.h"
#include "customisation/neon_group.h"
#include "customisation/paint_group.h"
#include "customisation/rim_group.h"
#include "customisation/spoiler_group.h"
#include "customisation/suspension_group.h"
#include "customisation/tire_group.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/suspension.h"

using platform::GameObject;

namespace Tavrino::CarSystem2D {

namespace {

// Accepts any spec that carries GroupKeys and copies the two keys onto the new component; the
// returned reference lets the builder fill in the rest.
template <class Group>
Group& AddGroup(GameObject& on, const GroupKeys& keys) {
    auto& group = on.AddComponent<Group>();
    group.ID = keys.ID;
    group._default = keys._default;
    return group;
}

// Makes a record with only its price set. A price list shorter than the choices throws
// std::out_of_range: with three choices and two prices, i = 2 fails. Surplus prices are not read.
template <class Record>
std::shared_ptr<Record> Priced(const std::vector<int>& prices, size_t i) {
    auto record = std::make_shared<Record>();
    record->price = prices.at(i);
    return record;
}

// Shared by body, rims and calipers: each call adds a separate PaintGroup to the same car, with
// its own keys and renderers to tint.
PaintGroup& Paint(GameObject& car, const PaletteSpec& spec,
                  const std::vector<platform::Ref<platform::SpriteRenderer>>& on) {
    auto& group = AddGroup<PaintGroup>(car, spec);
    group.pricePerColor = spec.pricePerColor;
    group.elements = spec.colors;
    group.colorableObjects = on;
    return group;
}

void BodyPaint(GameObject& car, const ModificationSpec& mods, const CarLook& look,
               ModifyManager& m) {
    m.bodyPaintGroup = &Paint(car, mods.bodyPaint, look.paint);
}

void RimPaint(GameObject& car, const ModificationSpec& mods, const CarLook& look,
              ModifyManager& m) {
    m.rimPaintGroup = &Paint(car, mods.rimPaint, look.rims);
}

void CaliperPaint(GameObject& car, const ModificationSpec& mods, const CarLook& look,
                  ModifyManager& m) {
    m.caliperPaintGroup = &Paint(car, mods.caliperPaint, look.calipers);
}

void Rims(GameObject& car, const ModificationSpec& mods, const CarLook& look, ModifyManager& m) {
    auto& rims = AddGroup<RimGroup>(car, mods.rims);
    for (size_t i = 0; i < look.rimChoices.size(); ++i) {
        auto rim = Priced<Rim>(mods.rims.prices, i);
        rim->sprite = look.rimChoices[i];
        rims.elements.push_back(rim);
    }
    rims.rimRenderers = look.rims;
    m.rimGroup = &rims;
}

void Tyres(GameObject& car, const ModificationSpec& mods, const CarLook& look, ModifyManager& m) {
    auto& tyres = AddGroup<TireGroup>(car, mods.tyres);
    for (size_t i = 0; i < look.tyreChoices.size(); ++i) {
        auto tyre = Priced<Tire>(mods.tyres.prices, i);
        tyre->sprite = look.tyreChoices[i];
        // Three lists run in step here: picture, price and rim scale. A missing scale throws just
        // as a missing price does.
        tyre->rimSize = look.rimSizes.at(i);
        tyres.elements.push_back(tyre);
    }
    tyres.tireRenderers = look.tyres;
    tyres.rims = look.rimObjects;
    m.tireGroup = &tyres;
}

BumperGroup& Bumpers(GameObject& car, const PricedSpec& keys,
                     const std::vector<platform::Ref<GameObject>>& objects) {
    auto& group = AddGroup<BumperGroup>(car, keys);
    for (size_t i = 0; i < objects.size(); ++i) {
        auto bumper = Priced<Bumper>(keys.prices, i);
        bumper->gameObject = objects[i];
        // The tile picture is taken from the bumper's own renderer, so every listed object must
        // carry a SpriteRenderer.
        bumper->sprite = objects[i]->GetComponent<platform::SpriteRenderer>()->sprite;
        group.elements.push_back(bumper);
    }
    return group;
}

void FrontBumpers(GameObject& car, const ModificationSpec& mods, const CarLook& look,
                  ModifyManager& m) {
    m.frontBumperGroup = &Bumpers(car, mods.frontBumpers, look.frontBumpers);
}

void RearBumpers(GameObject& car, const ModificationSpec& mods, const CarLook& look,
                 ModifyManager& m) {
    m.rearBumperGroup = &Bumpers(car, mods.rearBumpers, look.rearBumpers);
}

// Spoilers get no separate records. The look's Spoiler components serve as the elements
// themselves, and the price is written straight into them; the const look protects its list, not
// the components it refers to.
void Spoilers(GameObject& car, const ModificationSpec& mods, const CarLook& look,
              ModifyManager& m) {
    auto& spoilers = AddGroup<SpoilerGroup>(car, mods.spoilers);
    for (size_t i = 0; i < look.spoilers.size(); ++i)
        look.spoilers[i]->price = mods.spoilers.prices.at(i);
    spoilers.elements = look.spoilers;
    m.spoilerGroup = &spoilers;
}

void GlassFilm(GameObject& car, const ModificationSpec& mods, const CarLook& look,
               ModifyManager& m) {
    auto& glass = AddGroup<GlassFilmGroup>(car, mods.glassFilm);
    glass.elements = mods.glassFilm.colors;
    // The spec's opacities replace the group's four built-in ones, so a stored level is checked
    // against this list.
    glass.alphaLevels = mods.glassFilm.alphaLevels;
    glass.levelPrices = mods.glassFilm.levelPrices;
    glass.glassRenderer = look.glass;
    m.glassFilmGroup = &glass;
}

void Neons(GameObject& car, const ModificationSpec& mods, const CarLook& look, ModifyManager& m) {
    auto& neon = AddGroup<NeonGroup>(car, mods.neon);
    for (const NeonSpec::Light& light : mods.neon.lights)
        neon.elements.push_back(std::make_shared<Neon>(Neon{light.price, light.color}));
    neon.glowRenderer = look.neon;
    m.neonGroup = &neon;
}

// The car goes unused because the group sits on look.horn, where HornGroup::Awake looks for its
// AudioSource; the parameter stays to match the signature that kParts needs.
void Horns(GameObject&, const ModificationSpec& mods, const CarLook& look, ModifyManager& m) {
    // On the horn's own object: the first sound source under the car is the engine's.
    auto& horn = AddGroup<HornGroup>(*look.horn, mods.horns);
    // The sounds list sets the count, and clips come from the CarSounds cache, so cars share them.
    for (size_t i = 0; i < mods.horns.sounds.size(); ++i) {
        auto record = Priced<Horn>(mods.horns.prices, i);
        record->clip = CarSounds::Clip(mods.horns.sounds[i]);
        horn.elements.push_back(record);
    }
    m.hornGroup = &horn;
}

void EngineLevels(GameObject& car, const ModificationSpec& mods, const CarLook&, ModifyManager& m) {
    auto& engine = AddGroup<EngineGroup>(car, mods.engine);
    // Each level is copied into its own record, so changing an element leaves the spec untouched.
    for (const Engine& level : mods.engine.levels)
        engine.elements.push_back(std::make_shared<Engine>(level));
    // Looked up once, now: the controller must be on the car before this runs.
    engine.controller = car.GetComponent<CarController2D>();
    m.engineGroup = &engine;
}

void HandlingLevels(GameObject& car, const ModificationSpec& mods, const CarLook& look,
                    ModifyManager& m) {
    auto& handling = AddGroup<HandlingGroup>(car, mods.handling);
    for (const Handling& level : mods.handling.levels)
        handling.elements.push_back(std::make_shared<Handling>(level));
    handling.wheels = look.wheels;
    m.handlingGroup = &handling;
}

void AirControlLevels(GameObject& car, const ModificationSpec& mods, const CarLook&,
                      ModifyManager& m) {
    auto& air = AddGroup<AirControlGroup>(car, mods.airControl);
    for (const AirControl& level : mods.airControl.levels)
        air.elements.push_back(std::make_shared<AirControl>(level));
    air.controller = car.GetComponent<CarController2D>();
    m.airControlGroup = &air;
}

void SuspensionSettings(GameObject& car, const ModificationSpec& mods, const CarLook& look,
                        ModifyManager& m) {
    auto& suspension = AddGroup<SuspensionGroup>(car, mods.suspension);
    // One price for the whole group, since the elements are the car's live Suspension components
    // and not priced records.
    suspension.settingPrice = mods.suspension.settingPrice;
    suspension.elements = look.suspensions;
    m.suspensionGroup = &suspension;
    // The list must not be empty and must run front to rear. With two entries these are index 0
    // and index 1; with one, both name the same suspension.
    m.frontSuspension = look.suspensions.front();
    m.rearSuspension = look.suspensions.back();
}

// In the order the groups wake, which is the order they dress the car in.
constexpr ModificationPart kParts[] = {
    {"bodyPaint", &BodyPaint},
    {"rimPaint", &RimPaint},
    {"caliperPaint", &CaliperPaint},
    {"rims", &Rims},
    {"tyres", &Tyres},
    {"frontBumpers", &FrontBumpers},
    {"rearBumpers", &RearBumpers},
    {"spoilers", &Spoilers},
    {"glassFilm", &GlassFilm},
    {"neon", &Neons},
    {"horns", &Horns},
    {"engine", &EngineLevels},
    {"handling", &HandlingLevels},
    {"airControl", &AirControlLevels},
    {"suspension", &SuspensionSettings},
};

}  // namespace

ModifyManager& ModificationParts::Build(GameObject& car, const ModificationSpec& spec,
                                        const CarLook& look) {
    auto& manager = car.AddComponent<ModifyManager>();
    // Builders write to the manager but never read it, so none depends on what an earlier one
    // stored there.
    for (const ModificationPart& part : kParts) part.build(car, spec, look, manager);
    return manager;
}

}  // namespace Tavrino::CarSystem2D
