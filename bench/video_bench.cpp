/*
 * Measures a drawn frame of the platform layer on a made-up scene, without the game's own content.
 * BuildWorld supplies the camera, turned translucent sprites and a terrain line, and BuildScreen
 * adds a canvas of labelled buttons. Both fill the engine's scene before the first frame, and the
 * benchmark then repeats RunFrame on an off-screen target.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/video/camera.h"
#include "platform/video/renderer.h"
#include "platform/video/sprite_renderer.h"
#include "platform/video/terrain_renderer.h"

namespace {

using platform::Color;
using platform::GameObject;

// A one-colour sprite made in memory, so no picture file is needed. The pixel buffer is moved into
// the texture.
std::shared_ptr<platform::Sprite> Square(int size, Color color) {
    platform::PixelBuffer p(size, size, 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) p.SetPixel(x, y, color);
    return platform::Sprite::FromTexture(platform::Texture::FromPixels(std::move(p)), 64.0f);
}

void BuildWorld(platform::Scene& scene) {
    scene.CreateObject("Camera").AddComponent<platform::Camera>().viewHeight = 12.0f;
    auto sprite = Square(64, Color(0.9f, 0.3f, 0.2f, 0.9f));
    // Ten rows of 20 that share one picture, spread over five sorting orders. Sprite 45 is in
    // column 5, row 2, at x = -10 + 5.25 = -4.75 and y = -5 + 2.1 = -2.9, turned by 315 % 90 = 45
    // degrees.
    for (int i = 0; i < 200; ++i) {
        auto& s = scene.CreateObject("Sprite").AddComponent<platform::SpriteRenderer>();
        s.sprite = sprite;
        s.sortingOrder = i % 5;
        s.transform().SetPosition({-10.0f + (i % 20) * 1.05f, -5.0f + (i / 20) * 1.05f});
        s.transform().SetRotation(static_cast<float>(i * 7 % 90));
    }
    std::vector<platform::Vector2> line;
    for (int i = 0; i < 2000; ++i) {
        const float x = -12.0f + i * 0.012f;  // all 2,000 points on screen
        line.push_back({x, -2.0f + std::sin(x * 1.7f)});
    }
    scene.CreateObject("Terrain").AddComponent<platform::TerrainRenderer>().SetPoints(
        std::move(line));
}

void BuildScreen(platform::Scene& scene) {
    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    auto panel = Square(32, Color(0.2f, 0.5f, 0.9f, 0.9f));
    // Five rows of eight. Button 13 is in column 5, row 1, so it is placed at 200 + 1100 = 1300
    // and 150 + 180 = 330.
    for (int i = 0; i < 40; ++i) {
        GameObject& button = scene.CreateObject("Button", &canvas);
        button.AddComponent<platform::RectTransform>().Place(
            {0, 0}, {200.0f + (i % 8) * 220.0f, 150.0f + (i / 8) * 180.0f}, {200, 120});
        button.AddComponent<platform::Image>().sprite = panel;
        button.AddComponent<platform::Button>();
        GameObject& label = scene.CreateObject("Label", &button);
        label.AddComponent<platform::RectTransform>().Stretch(10);
        auto& text = label.AddComponent<platform::Text>();
        // The number makes each label's text different, so there are 40 texts to render and not
        // one.
        text.text = "DÜĞME " + std::to_string(i + 1);
        text.fontSize = 34;
        text.fontStyle = platform::FontStyle::Bold;
    }
}

// A drawn frame in the software renderer at 1280x720: 200 sprites, 2,000 terrain points and
// a screen of 40 buttons with labels (rendered once, then drawn from the text cache).
void BM_DrawnFrameSoftware1280x720(benchmark::State& state) {
    platform::Engine engine;
    engine.Module<platform::Renderer>().EnableOffscreen(1280, 720);
    BuildWorld(engine.scene());
    BuildScreen(engine.scene());
    // One frame outside the timing takes the first-time work, such as rendering the label texts.
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    // This is the count of the last frame alone, not a sum over the iterations.
    state.counters["draw_calls"] = engine.Module<platform::Renderer>().lastDrawCalls();
}
BENCHMARK(BM_DrawnFrameSoftware1280x720)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace
