#include <gtest/gtest.h>

#include <string>

#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "gameplay/map_manager.h"
#include "platform/core/game_object.h"
#include "platform/store/settings_store.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/video/renderer.h"
#include "screens/run/finish_celebration.h"
#include "screens/run/game_over_ui.h"
#include "shot_showcase.h"
#include "support/canvas_box.h"
#include "support/game_fixture.h"
#include "ui/ui_controller.h"

namespace {

using platform::Rect;
using platform::RectTransform;
using platform::Vector2;

Rect BoxOf(const platform::Component& c) {
    return CanvasBox(*c.GetComponent<RectTransform>());
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersect(b);
    return both.width > 0.5f && both.height > 0.5f;
}

class RunEndTest : public GameTest {
  protected:
    void SetWindow(int width, int height) {
        engine().Module<platform::Renderer>().EnableOffscreen(width, height);
        engine().Module<platform::UISystem>().Layout();
    }
    GameOverUI& Over() { return *UIController::instance->gameover->GetComponent<GameOverUI>(); }
};

}  // namespace

// Each ending says what it is: the finish has its title and its confetti; the fuel and the roof
// keep "OYUN BİTTİ". The best distance stands beside the run's, and over a lower best the
// "YENİ REKOR!" sticker shows, on every window shape clear of the title and of the reason.
TEST_F(RunEndTest, EachEndingHasItsTitleTheBestBesideTheRunAndTheRecordStickerClearOfTheTitle) {
    const struct {
        const char* show;
        const char* title;
        const char* reason;
        bool confetti;
    } endings[] = {
        {"gameoverFuel", "OYUN BİTTİ", "BENZİN BİTTİ", false},
        {"gameoverFlipped", "OYUN BİTTİ", "ARABA DEVRİLDİ", false},
        {"gameoverFinish", "TEBRİKLER!", "BİTİŞ ÇİZGİSİNİ GEÇTİN", true},
    };
    Map& adana = *MapManager::instance->maps.front();
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.show);
        // A best well below the short drive the shot takes, so the run beats it (the setter only
        // ever raises it).
        platform::Settings::SetInt(adana.ID + "md", 5);
        auto ready = ShotShowcase::ShowAny(ending.show, engine());
        ASSERT_TRUE(ready);
        ASSERT_TRUE(RunUntil(ready));
        GameOverUI& over = Over();
        EXPECT_EQ(over.title->text, ending.title);
        EXPECT_EQ(over.endReason->text, ending.reason);
        const std::string run = over.distance->text;
        EXPECT_EQ(over.bestDistance->text, run) << "the run is the new best";
        EXPECT_EQ(run, std::to_string(adana.MaxDistance()) + "m");
        ASSERT_TRUE(over.newRecord->activeSelf());
        EXPECT_EQ(over.celebration->IsPlaying(), ending.confetti);
        for (const WindowSize& window : kWindows) {
            SCOPED_TRACE(window.name);
            SetWindow(window.width, window.height);
            const Rect sticker = CanvasBox(*over.newRecord->GetComponent<RectTransform>());
            EXPECT_FALSE(Overlap(sticker, BoxOf(*over.title)));
            EXPECT_FALSE(Overlap(sticker, BoxOf(*over.endReason)));
            EXPECT_FALSE(Overlap(sticker, BoxOf(*over.distance)));
            const Vector2 canvas = engine().Module<platform::UISystem>().canvasSize();
            EXPECT_GE(sticker.x, 0.0f);
            EXPECT_LE(sticker.yMax(), canvas.y) << "the sticker leaves the top of the screen";
            EXPECT_FALSE(Overlap(BoxOf(*over.distance), BoxOf(*over.bestDistance)));
        }
        over.Menu();
        ASSERT_TRUE(RunUntil([] {
            UIController& ui = *UIController::instance;
            return ui.menu->activeSelf() && ui.queue.empty() && !ui.loading->activeSelf();
        }));
    }
}

// A run short of the best keeps the best beside it and shows no sticker.
TEST_F(RunEndTest, ARunShortOfTheBestShowsTheBestAndNoSticker) {
    Map& adana = *MapManager::instance->maps.front();
    platform::Settings::SetInt(adana.ID + "md", 4321);
    auto ready = ShotShowcase::ShowAny("gameoverFuel", engine());
    ASSERT_TRUE(ready);
    ASSERT_TRUE(RunUntil(ready));
    EXPECT_EQ(Over().bestDistance->text, "4321m");
    EXPECT_NE(Over().distance->text, "4321m");
    EXPECT_FALSE(Over().newRecord->activeSelf());
}
