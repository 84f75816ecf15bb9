/*
 * Checks that the choices made for a car end up on the car itself, as colours, sprites, active
 * parts, a horn clip, engine figures and wheel friction. Choices go in through the groups held by
 * a car's ModifyManager, and the results are read from the renderers, controller and wheels that
 * those groups drive. The main case stores a look on the selected car and reads it from a second
 * copy, to which the test itself hands nothing but the recipe. The other cases cover the authored
 * contents of the groups, the look before anything is chosen, and the suspension heights.
 */
#include <gtest/gtest.h>

#include "customisation/air_control_group.h"
#include "customisation/bumper_group.h"
#include "customisation/engine_group.h"
#include "customisation/glass_film_group.h"
#include "customisation/handling_group.h"
#include "customisation/horn_group.h"
#include "customisation/modify_manager.h"
#include "customisation/paint_group.h"
#include "customisation/rim_group.h"
#include "customisation/spoiler_group.h"
#include "customisation/suspension_group.h"
#include "customisation/tire_group.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_material2d.h"
#include "platform/video/sprite_renderer.h"
#include "support/game_fixture.h"
#include "vehicle/car_controller2d.h"
#include "vehicle/wheel2d.h"

namespace {

using namespace Tavrino::CarSystem2D;

/// The garage's car, its look chosen through its groups, then built again from its recipe as
/// a run or the garage does: the new copy must show every choice with no screen opened.
class CarLookTest : public GameTest {
  protected:
    ModifyManager& Groups(Car& car) { return *car.modifyManager(); }
    // The first car stays in the scene beside the copy. The frame lets the copy start up before
    // its look is read, and the scene owns the object behind the returned reference.
    Car& Rebuild(Car& car) {
        auto& copy = engine().scene().Instantiate(car.gameObject().recipe());
        Frames(1);
        return *copy.GetComponent<Car>();
    }
    // None of these indices is 0, since 0 is what an untouched car shows for its bumpers, spoiler
    // and engine, and a choice that got lost would then look correct. The bumpers get 1 and 2, so
    // swapping front and rear is noticed too.
    static void StoreLook(ModifyManager& m) {
        m.bodyPaintGroup->SetCurrentIndex(3);
        m.rimPaintGroup->SetCurrentIndex(2);
        m.caliperPaintGroup->SetCurrentIndex(4);
        m.rimGroup->SetCurrentIndex(2);
        m.tireGroup->SetCurrentIndex(2);
        m.frontBumperGroup->SetCurrentIndex(1);
        m.rearBumperGroup->SetCurrentIndex(2);
        m.spoilerGroup->SetCurrentIndex(3);
        m.glassFilmGroup->SetCurrentIndex(2);
        // This is an index into alphaLevels, not an opacity: level 3 stands for 0.65.
        m.glassFilmGroup->SetCurrentAlphaLevel(3);
        m.hornGroup->SetCurrentIndex(1);
        m.engineGroup->SetCurrentIndex(4);
        m.handlingGroup->SetCurrentIndex(3);
        m.airControlGroup->SetCurrentIndex(2);
    }
};

TEST_F(CarLookTest, EveryCarCarriesEveryGroupWithAuthoredElements) {
    for (auto& prototype : CarManager::instance->carList) {
        ModifyManager& m = Groups(*prototype);
        // Stops the case here when a group is absent, because the lines below dereference most of
        // them.
        ASSERT_TRUE(m.engineGroup && m.handlingGroup && m.airControlGroup && m.frontSuspension &&
                    m.rearSuspension && m.suspensionGroup && m.tireGroup && m.spoilerGroup &&
                    m.rimGroup && m.bodyPaintGroup && m.rimPaintGroup && m.caliperPaintGroup &&
                    m.frontBumperGroup && m.rearBumperGroup && m.hornGroup && m.glassFilmGroup)
            << prototype->model;
        // The paints have only a lower limit, so colours may be added freely. The parts have exact
        // counts, and the cases below rely on them when they loop over 3 bumpers and 4 spoilers.
        EXPECT_GE(m.bodyPaintGroup->elements.size(), 8u);
        EXPECT_GE(m.caliperPaintGroup->elements.size(), 6u);
        EXPECT_GE(m.rimPaintGroup->elements.size(), 6u);
        EXPECT_EQ(m.rimGroup->elements.size(), 5u);
        EXPECT_EQ(m.tireGroup->elements.size(), 4u);
        EXPECT_EQ(m.frontBumperGroup->elements.size(), 3u);
        EXPECT_EQ(m.rearBumperGroup->elements.size(), 3u);
        EXPECT_EQ(m.spoilerGroup->elements.size(), 4u);
        EXPECT_EQ(m.hornGroup->elements.size(), 3u);
        EXPECT_EQ(m.glassFilmGroup->alphaLevels, (std::vector<float>{0.2f, 0.35f, 0.5f, 0.65f}));
        for (size_t n : {m.engineGroup->elements.size(), m.handlingGroup->elements.size(),
                         m.airControlGroup->elements.size()})
            EXPECT_EQ(n, 5u);
        // One object shared by both axles would let the rear height overwrite the front one.
        EXPECT_NE(m.frontSuspension.get(), m.rearSuspension.get());
    }
}

TEST_F(CarLookTest, ACarBuiltAgainShowsTheStoredLook) {
    Car& shown = *CarManager::instance->SelectedCar();
    StoreLook(Groups(shown));
    Car& car = Rebuild(shown);
    ModifyManager& m = Groups(car);
    for (auto& r : m.bodyPaintGroup->colorableObjects)
        EXPECT_EQ(r->color, m.bodyPaintGroup->elements[3]);
    for (auto& r : m.rimPaintGroup->colorableObjects)
        EXPECT_EQ(r->color, m.rimPaintGroup->elements[2]);
    for (auto& r : m.caliperPaintGroup->colorableObjects)
        EXPECT_EQ(r->color, m.caliperPaintGroup->elements[4]);
    for (auto& r : m.rimGroup->rimRenderers) EXPECT_EQ(r->sprite, m.rimGroup->elements[2]->sprite);
    for (auto& r : m.tireGroup->tireRenderers)
        EXPECT_EQ(r->sprite, m.tireGroup->elements[2]->sprite);
    // The rim's scale is dictated by the chosen tire, not by the chosen rim, so a change of tire
    // has to resize the rims as well.
    const float rimSize = m.tireGroup->elements[2]->rimSize;
    for (auto& rim : m.tireGroup->rims) EXPECT_FLOAT_EQ(rim->transform().localScale().x, rimSize);
    // Exactly one part of each kind may be active. For the front bumper that is 1, so parts 0 and
    // 2 must be off.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.frontBumperGroup->elements[i]->gameObject->activeSelf(), i == 1) << i;
        EXPECT_EQ(m.rearBumperGroup->elements[i]->gameObject->activeSelf(), i == 2) << i;
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.spoilerGroup->elements[i]->gameObject().activeSelf(), i == 3) << i;
    // The film's colour is put together from two choices: red, green and blue come from element 2,
    // and the opacity comes from level 3, replacing the element's own alpha.
    platform::Color film = m.glassFilmGroup->elements[2];
    film.a = 0.65f;
    EXPECT_EQ(m.glassFilmGroup->glassRenderer->color, film);
    EXPECT_EQ(m.hornGroup->source()->clip(), m.hornGroup->elements[1]->clip);
    // Element 4 is the last of the five engine steps, and it sets both the torque and its maximum.
    EXPECT_FLOAT_EQ(car.controller()->torque, m.engineGroup->elements[4]->torque);
    EXPECT_FLOAT_EQ(car.controller()->maxTorque, m.engineGroup->elements[4]->maxTorque);
    // Turning in the air has its own group and its own index, so this must follow step 2 even
    // though the engine is at step 4.
    EXPECT_FLOAT_EQ(car.controller()->rotationTorque,
                    m.airControlGroup->elements[2]->rotationTorque);
    // Grip reaches the physics through the material on each wheel's collider. Setting the friction
    // must leave the bounciness at zero.
    for (auto& wheel : m.handlingGroup->wheels) {
        EXPECT_FLOAT_EQ(wheel->collider->sharedMaterial()->friction(),
                        m.handlingGroup->elements[3]->value);
        EXPECT_FLOAT_EQ(wheel->collider->sharedMaterial()->bounciness(), 0.0f);
    }
}

// Nothing is chosen before the checks, so they see what the car shows when its groups have no
// stored index.
TEST_F(CarLookTest, AFreshStoreShowsTheDefaultsAndTheStockDrive) {
    Car& car = *CarManager::instance->SelectedCar();
    ModifyManager& m = Groups(car);
    for (auto& r : m.bodyPaintGroup->colorableObjects)
        EXPECT_EQ(r->color, m.bodyPaintGroup->Default());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m.frontBumperGroup->elements[i]->gameObject->activeSelf(), i == 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.spoilerGroup->elements[i]->gameObject().activeSelf(), i == 0);
    // The first of the alpha levels, 0.2, applies when no level was chosen.
    EXPECT_FLOAT_EQ(m.glassFilmGroup->glassRenderer->color.a, 0.2f);
    EXPECT_FLOAT_EQ(car.controller()->torque, m.engineGroup->elements[0]->torque);
}

TEST_F(CarLookTest, ApplyingTheSuspensionGroupPushesBothHeightsToTheWheels) {
    ModifyManager& m = Groups(*CarManager::instance->SelectedCar());
    // The two axles go to opposite limits, so a group that mixed them up, or applied one height to
    // both, would fail below.
    m.frontSuspension->height = m.frontSuspension->maxHeight;
    m.rearSuspension->height = m.rearSuspension->minHeight;
    m.suspensionGroup->ApplyUpgrade(1);
    EXPECT_FLOAT_EQ(m.frontSuspension->wheel->height, m.frontSuspension->maxHeight);
    EXPECT_FLOAT_EQ(m.rearSuspension->wheel->height, m.rearSuspension->minHeight);
}

}  // namespace
