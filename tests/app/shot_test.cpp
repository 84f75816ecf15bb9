/*
 * Runs the game's `shot` command as a child process and judges what it leaves behind. Pictures are
 * read back from their PNG and measured by counting pixels of a colour or averaging brightness,
 * with wide thresholds instead of a stored reference image. Refused requests and the list of
 * screens are judged by exit code and printed text.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/video/image_codec.h"
#include "screens/screen_table.h"
#include "shot_showcase.h"
#include "support/engine_fixture.h"
#include "support/run_game.h"
#include "ui/ui_controller.h"

namespace {

/// `dorvela shot --show SHOW` at `size` in `dir`, read back; empty when it failed.
std::optional<platform::PixelBuffer> Shot(const TempDir& dir, const std::string& show,
                                          const std::string& size) {
    const auto out = dir.path() / (show + ".png");
    const GameProcess r =
        RunGame("shot --out " + out.string() + " --size " + size + " --show " + show);
    // EXPECT and not ASSERT: a fatal gtest assertion returns without a value, which this function
    // cannot do. After a failed run the load still decides what the caller gets.
    EXPECT_EQ(r.exitCode, 0) << show << ": " << r.err;
    return platform::ImageCodec::LoadFile(out);
}

TEST(ShotCommand, WritesThePngOfTheShownScreenAtTheAskedSize) {
    TempDir dir;
    const auto out = dir.path() / "menu.png";
    const GameProcess r =
        RunGame("shot --out " + out.string() + " --size 480x270 --show menu --data-dir " +
                (dir.path() / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto picture = platform::ImageCodec::LoadFile(out);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 480);
    EXPECT_EQ(picture->height, 270);
    // The fully shown menu covers the sky with its title: many white pixels at the top left.
    int white = 0;
    // The box is 140 by 50, or 7000 pixels, so the 200 asked for below is about 3 % of it.
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 150; ++x)
            white += picture->GetPixel(x, y).r > 0.95f && picture->GetPixel(x, y).b > 0.95f;
    EXPECT_GT(white, 200);
}

// The low-fuel shot catches the fuel bar in the lit half of its red blink.
TEST(ShotCommand, TheLowFuelShotShowsTheFuelBarRed) {
    TempDir dir;
    auto redAtTheTopLeft = [&](const std::string& show) {
        auto picture = Shot(dir, show, "480x270");
        // -1 keeps a missing picture apart from one that has no red at all.
        if (!picture) return -1;
        int red = 0;
        // At 480x270 this is the top 67 rows and the left 160 columns.
        for (int y = 0; y < picture->height / 4; ++y)
            for (int x = 0; x < picture->width / 3; ++x) {
                const platform::Color c = picture->GetPixel(x, y);
                red += c.r > 0.8f && c.g < 0.4f && c.b < 0.35f;
            }
        return red;
    };
    const int full = redAtTheTopLeft("run:Adana"), low = redAtTheTopLeft("lowFuel");
    // The full-tank shot gives the red already in that corner, and the low one must beat it by
    // more than 40 pixels: with 10 at full, 51 is enough and 50 is not. This check stops a failed
    // baseline of -1 from passing as a low count.
    EXPECT_GE(full, 0);
    EXPECT_GT(low, full + 40) << "full tank " << full << ", low " << low;
}

TEST(ShotCommand, BadRequestsFailWithOneLineAndExitTwo) {
    TempDir dir;
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"shot --out x.png --show garage", "unknown screen 'garage'"},
        {"shot --out x.png --show run:Konya", "unknown screen 'run:Konya'"},
        {"shot --size 100", "--size"},
        {"shot --size 20x20", "needs --out"},
        {"--show menu", "unknown option '--show'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const std::string args = std::string(c.args) + " ";
        const GameProcess r = RunGame(std::string(c.args));
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // Only this request is held to exactly one line of error output. It names a writable path, so
    // the missing file below comes from the refusal.
    const GameProcess unknown =
        RunGame("shot --out " + (dir.path() / "x.png").string() + " --show garage");
    EXPECT_EQ(std::count(unknown.err.begin(), unknown.err.end(), '\n'), 1) << unknown.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "x.png"));
}

TEST(ShotCommand, ListNamesEveryScreenItCanShowOneALine) {
    const GameProcess r = RunGame("shot --list");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> lines;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto names = ScreenTable::Names();
    // The order is part of the check: screens of the table first, then the showcase's own, then
    // the runs.
    std::vector<std::string> expected(names.begin(), names.end());
    expected.insert(expected.end(), ShotShowcase::Names().begin(), ShotShowcase::Names().end());
    const auto runs = ShotShowcase::RunNames();
    expected.insert(expected.end(), runs.begin(), runs.end());
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(runs.front(), "run:Adana");
}

TEST(ShotCommand, ShowsThePopupAndTheAdOverlayOverTheMenu) {
    TempDir dir;
    // Mean brightness of the shot: the popup dims the menu behind it, the ad covers it.
    auto brightness = [&](const std::string& show) {
        auto picture = Shot(dir, show, "320x180");
        if (!picture) return -1.0;
        double sum = 0.0;
        for (int y = 0; y < picture->height; ++y)
            for (int x = 0; x < picture->width; ++x) {
                const platform::Color c = picture->GetPixel(x, y);
                sum += (c.r + c.g + c.b) / 3.0;
            }
        return sum / (picture->width * picture->height);
    };
    const double menu = brightness("menu");
    for (const char* show : {"popup", "ad"}) {
        SCOPED_TRACE(show);
        const double shown = brightness(show);
        // Needed beside the next check, since the -1 of a failed shot would count as very dark.
        EXPECT_GE(shown, 0.0);
        // A menu averaging 0.5 asks for less than 0.3 here. If the menu shot itself failed, the
        // limit is -0.6 and no picture can pass.
        EXPECT_LT(shown, menu * 0.6);
    }
}

}  // namespace
