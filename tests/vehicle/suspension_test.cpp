/*
 * Checks how a car's rear suspension moves between three places: the stored settings, the
 * component's public fields, and the wheel with its joint. Each test loads a track, then attaches
 * a suspension to the first wheel through Make, which already loads, clamps and applies the
 * values. Changing a field afterwards is just a preview: UpdateSuspension pushes it to the wheel,
 * Save stores it, and Reset brings the stored value back into the field.
 */
#include "vehicle/suspension.h"

#include <gtest/gtest.h>

#include "driving_fixture.h"
#include "platform/store/settings_store.h"
#include "vehicle/wheel2d.h"

using namespace Tavrino::CarSystem2D;
using platform::Settings;

namespace {

class SuspensionTest : public DrivingTest {
  protected:
    // Prefix of the settings keys: the tests read and write the height under this ID plus "h" and
    // the damping under it plus "d".
    static constexpr const char* kID = "aB3dE5gH7j";

    Wheel2D& wheel() { return *car().wheels[0]; }
    /// A rear suspension with bounds height 0.3..0.8 and stiffness 2..8.
    Suspension& Make(float height, float damping) {
        Suspension* made = nullptr;
        // The fields are filled inside the Build callback, and the tests expect loaded and applied
        // values as soon as Make returns.
        engine().scene().Build([&] {
            made = &EngineTest::Make("rear suspension", &car().gameObject())
                        .AddComponent<Suspension>();
            made->ID = kID;
            made->height = height;
            made->damping = damping;
            made->wheel = &wheel();
        });
        return *made;
    }
};

TEST_F(SuspensionTest, AFreshInstallStoresTheAuthoredValuesClampedAndAppliesThem) {
    Track("flat");
    Suspension& s = Make(0.95f, 4.0f);
    // The fallback of -1 lies outside both ranges, so a key that was not stored fails the check.
    EXPECT_FLOAT_EQ(Settings::GetFloat(std::string(kID) + "h", -1), 0.8f);
    EXPECT_FLOAT_EQ(Settings::GetFloat(std::string(kID) + "d", -1), 4.0f);
    EXPECT_FLOAT_EQ(s.height, 0.8f);
    EXPECT_FLOAT_EQ(wheel().height, 0.8f);
    EXPECT_FLOAT_EQ(wheel().frequency, 4.0f);  // stiffness is the spring's frequency
    EXPECT_FLOAT_EQ(wheel().wheelJoint->anchor().y, -0.8f);
    EXPECT_FLOAT_EQ(wheel().wheelJoint->suspension().frequency, 4.0f);
    EXPECT_FLOAT_EQ(wheel().wheelJoint->suspension().dampingRatio, wheel().dampingRatio);
}

TEST_F(SuspensionTest, StoredValuesWinOverTheAuthoredOnes) {
    // Stored before Make, because the component takes its values while it is being created.
    Settings::SetFloat(std::string(kID) + "h", 0.4f);
    Settings::SetFloat(std::string(kID) + "d", 6.0f);
    Track("flat");
    Suspension& s = Make(0.7f, 3.0f);
    EXPECT_FLOAT_EQ(s.height, 0.4f);
    EXPECT_FLOAT_EQ(s.damping, 6.0f);
    EXPECT_FLOAT_EQ(wheel().height, 0.4f);
}

TEST_F(SuspensionTest, StoredValuesAreAlwaysWithinTheirBounds) {
    Track("flat");
    Suspension& s = Make(0.5f, 5.0f);
    struct Case {
        float height, expectedHeight, damping, expectedDamping;
    };
    // One case below both ranges, one inside and one above: 0.1 becomes 0.3, 0.6 stays, 3.0
    // becomes 0.8.
    for (Case c : {Case{0.1f, 0.3f, 1.0f, 2.0f}, Case{0.6f, 0.6f, 7.5f, 7.5f},
                   Case{3.0f, 0.8f, 50.0f, 8.0f}}) {
        s.SetHeight(c.height);
        s.SetDamping(c.damping);
        EXPECT_FLOAT_EQ(s.Height(), c.expectedHeight);
        EXPECT_FLOAT_EQ(s.Damping(), c.expectedDamping);
    }
    s.height = 0.1f;  // a preview outside the bounds...
    s.Save();
    EXPECT_FLOAT_EQ(s.Height(), 0.3f);  // ...is stored clamped
    EXPECT_FLOAT_EQ(s.height, 0.1f);
}

TEST_F(SuspensionTest, ResetAloneLeavesTheWheelAtThePreviewUntilUpdateSuspension) {
    Track("flat");
    Suspension& s = Make(0.6f, 5.0f);
    s.height = 0.35f;
    s.UpdateSuspension();
    EXPECT_FLOAT_EQ(wheel().wheelJoint->anchor().y, -0.35f);
    // Reset touches the field alone, so 0.6 is back in it while the joint still hangs at -0.35.
    s.Reset();
    EXPECT_FLOAT_EQ(s.height, 0.6f);
    EXPECT_FLOAT_EQ(wheel().height, 0.35f);
    EXPECT_FLOAT_EQ(wheel().wheelJoint->anchor().y, -0.35f);
    s.UpdateSuspension();
    EXPECT_FLOAT_EQ(wheel().wheelJoint->anchor().y, -0.6f);
    Seconds(1.0);
    EXPECT_NEAR(wheel().transform().localPosition().y, -0.6f, 0.05f);  // the car rides on it
}

TEST_F(SuspensionTest, ReenablingTakesTheStoredValuesAgain) {
    Track("flat");
    Suspension& s = Make(0.6f, 5.0f);
    s.height = 0.75f;
    s.UpdateSuspension();
    // The 0.75 was applied but not saved, so enabling again drops it and also moves the wheel,
    // with no call to UpdateSuspension.
    s.SetEnabled(false);
    s.SetEnabled(true);
    EXPECT_FLOAT_EQ(s.height, 0.6f);
    EXPECT_FLOAT_EQ(wheel().height, 0.6f);
}

}  // namespace
