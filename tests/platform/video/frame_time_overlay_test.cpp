#include "platform/video/frame_time_overlay.h"

#include <gtest/gtest.h>

#include <regex>

#include "platform/video/camera.h"
#include "platform/video/renderer.h"
#include "support/engine_fixture.h"

namespace {

class FrameTimeOverlayTest : public EngineTest {
  protected:
    FrameTimeOverlayTest() {
        renderer.EnableOffscreen(320, 180);
        auto& camera = Make("Camera").AddComponent<platform::Camera>();
        camera.backgroundTop = camera.backgroundBottom = platform::Color(1, 1, 1);
    }
    float Brightness(int x, int y) {
        const platform::Color c = renderer.CaptureScreen().GetPixel(x, y);
        return c.r + c.g + c.b;
    }
    platform::Renderer& renderer = engine().Module<platform::Renderer>();
    platform::FrameTimeOverlay& overlay = engine().Module<platform::FrameTimeOverlay>();
};

// Hidden it draws nothing; shown, its shaded label sits at the left edge half way down and
// reads the measured frame time with a decimal comma and the frames per second.
TEST_F(FrameTimeOverlayTest, ShowsFrameTimeAndRateAtTheLeftEdgeOnlyWhenVisible) {
    Frames(3);
    EXPECT_GT(overlay.averageMs(), 0.0);
    EXPECT_TRUE(std::regex_match(overlay.label(), std::regex(R"(\d+,\d ms · \d+ FPS)")))
        << overlay.label();
    EXPECT_GT(Brightness(2, 90), 2.9f) << "hidden: the sky shows";
    overlay.Toggle();
    Frames(1);
    EXPECT_LT(Brightness(2, 90), 1.5f) << "shown: the shade covers the sky";
    EXPECT_GT(Brightness(300, 90), 2.9f) << "only at the left edge";
}

}  // namespace
