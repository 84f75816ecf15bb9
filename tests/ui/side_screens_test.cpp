// The rating prompt and the settings screen, as scene 1 builds them.
#include <gtest/gtest.h>

#include <memory>

#include "audio/sound_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "screens/kit/ui_builder.h"
#include "screens/side/rate_us_screen.h"
#include "screens/side/rate_us_ui.h"
#include "screens/side/settings_screen.h"
#include "screens/side/settings_ui.h"
#include "support/engine_fixture.h"
#include "support/recording_device.h"
#include "ui/ui_controller.h"

using platform::GameObject;

namespace {

// Each test starts with a UIController, whose queue runs the fades, and an empty canvas that
// screens are built under. Screens are built by the tests themselves, since several need stored
// settings in place first.
class SideScreenTest : public EngineTest {
  protected:
    SideScreenTest() {
        auto recording = std::make_unique<RecordingDevice>();
        // The raw pointer is taken before the move, because the unique_ptr is null afterwards. The
        // engine owns the device, so this pointer is valid only while the engine keeps it.
        device = recording.get();
        engine().SetDevice(std::move(recording));
        Make("UIController").AddComponent<UIController>().alphaSpeed = 10.0f;
        canvas = &Make("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }
    // The first frame runs unconditionally, so that a screen built just before can queue its fade;
    // with an empty queue the loop would end at once. The cap of 600 frames turns a stuck queue
    // into a failed expectation instead of a hang.
    void Settle() {
        Frames(1);
        for (int i = 0; i < 600 && !UIController::instance->queue.empty(); ++i) Frames(1);
    }
    // Finds the button by object name under the given screen and taps it through the UI system. A
    // failed assertion here returns from this helper only, so the calling test goes on to its next
    // line.
    void Press(GameObject& screen, const char* name) {
        for (auto* button : screen.GetComponentsInChildren<platform::Button>())
            if (button->gameObject().name() == name) {
                ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(button->gameObject()))
                    << name;
                Frames(1);
                return;
            }
        FAIL() << "no control " << name;
    }

    RecordingDevice* device = nullptr;
    GameObject* canvas = nullptr;
};

// With is_rated at 0 the prompt shows for 3, 6 and 9 but not for 0. A stored 1 suppresses it,
// while a stored 2 does not, so the flag is more than a test for nonzero.
TEST_F(SideScreenTest, TheRatingPromptAsksOnEveryThirdStartAfterTheFirstUntilRated) {
    const struct {
        int rusc;
        int isRated;
        bool shown;
    } cases[] = {{0, 0, false}, {1, 0, false}, {2, 0, false}, {3, 0, true}, {4, 0, false},
                 {6, 0, true},  {9, 0, true},  {3, 1, false}, {6, 2, true}, {5, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "rusc " << c.rusc << ", is_rated " << c.isRated);
        platform::Settings::SetInt("rusc", c.rusc);
        platform::Settings::SetInt("is_rated", c.isRated);
        UiBuilder ui(engine().scene());
        GameObject& prompt = RateUsScreen::Build(ui, *canvas);
        Settle();
        EXPECT_EQ(prompt.activeSelf(), c.shown);
        // The counter goes up by one whether or not the prompt was shown: 3 becomes 4 and 4
        // becomes 5.
        EXPECT_EQ(platform::Settings::GetInt("rusc", 0), c.rusc + 1);
        platform::Object::Destroy(prompt);
        // RateUsUI objects under the canvas are removed as well, so the next case builds its
        // prompt without leftovers of this one.
        for (auto* rate : canvas->GetComponentsInChildren<RateUsUI>(true))
            platform::Object::Destroy(rate->gameObject());
        Frames(1);
    }
}

TEST_F(SideScreenTest, RateOpensTheStorePageNeverAndCloseOnlyDifferInWhatTheyStore) {
    const struct {
        const char* control;
        int isRated;
        size_t links;
    } cases[] = {{"Later", 0, 0}, {"Never", 1, 0}, {"Rate", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.control);
        // A count of 3 with is_rated at 0 is a combination that shows the prompt, so every case
        // starts from a visible one.
        platform::Settings::SetInt("rusc", 3);
        platform::Settings::SetInt("is_rated", 0);
        // All cases share one device, so links opened by an earlier case would otherwise be
        // counted again.
        device->openedUrls.clear();
        UiBuilder ui(engine().scene());
        GameObject& prompt = RateUsScreen::Build(ui, *canvas);
        Settle();
        ASSERT_TRUE(prompt.activeSelf());
        Press(prompt, c.control);
        Settle();
        EXPECT_FALSE(prompt.activeSelf());
        EXPECT_EQ(platform::Settings::GetInt("is_rated", 0), c.isRated);
        ASSERT_EQ(device->openedUrls.size(), c.links);
        if (c.links) {
            EXPECT_EQ(device->openedUrls[0], "market://details?id=com.dorvela.test");
        }
        platform::Object::Destroy(prompt);
        for (auto* rate : canvas->GetComponentsInChildren<RateUsUI>(true))
            platform::Object::Destroy(rate->gameObject());
        Frames(1);
    }
}

TEST_F(SideScreenTest, TheVolumeSlidersShowTheStoredVolumesAndChangeTheSoundsAtOnce) {
    GameObject& managers = Make("Sound");
    auto& sounds = managers.AddComponent<SoundManager>();
    sounds.menuMusic =
        &GameObject::Create("MenuMusic", &managers).AddComponent<platform::AudioSource>();
    sounds.coin = &GameObject::Create("Coin", &managers).AddComponent<platform::AudioSource>();
    // The three volumes differ from each other, so a slider bound to the wrong setting shows up
    // below. They are stored before the screen is built and shown.
    SoundManager::SetMusicVolume(0.2f);
    SoundManager::SetSoundVolume(0.7f);
    SoundManager::SetVehicleVolume(0.4f);
    UiBuilder ui(engine().scene());
    GameObject& screen = SettingsScreen::Build(ui, *canvas);
    // Each slider's own action would store and apply on every change; count them instead.
    int actions = 0;
    // The counters are attached before the screen is shown, so they also catch a change event
    // raised while the sliders take over the stored volumes. The count must still be 0 after that.
    for (auto* slider : screen.GetComponentsInChildren<platform::Slider>(true))
        slider->onValueChanged.AddListener([&actions](float) { ++actions; });
    UIController::instance->ShowUI(&screen);
    Settle();
    SettingsUI& settings = *screen.GetComponent<SettingsUI>();
    EXPECT_FLOAT_EQ(settings.music->value(), 0.2f);
    EXPECT_FLOAT_EQ(settings.sound->value(), 0.7f);
    EXPECT_FLOAT_EQ(settings.vehicle->value(), 0.4f);
    EXPECT_EQ(actions, 0);

    // A press in the middle of the music bar: half volume, and the music plays at it now.
    ASSERT_TRUE(engine().Module<platform::UISystem>().PressControl(settings.music->gameObject()));
    Frames(1);
    EXPECT_EQ(actions, 1);
    EXPECT_NEAR(SoundManager::MusicVolume(), 0.5f, 0.02f);
    EXPECT_NEAR(sounds.menuMusic->volume(), 0.5f * sounds.musicVolumeMultiplier, 0.01f);
    settings.sound->SetValue(0.1f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.1f);
    EXPECT_FLOAT_EQ(sounds.coin->volume(), 0.1f * sounds.soundVolumeMultiplier);
    engine().Module<platform::UISystem>().ReleaseControl(settings.music->gameObject());

    // The Missions button opens whatever UIController::mission refers to, so the target is set
    // before the press. It shares the button's name without confusion, because Press searches only
    // buttons under the settings screen.
    UIController::instance->mission = &ui.Screen("Missions", *canvas);
    Press(screen, "Missions");
    Settle();
    EXPECT_FALSE(screen.activeSelf());
    EXPECT_TRUE(UIController::instance->mission->activeSelf());
}

}  // namespace
