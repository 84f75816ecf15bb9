/*
 * Tests the catalogue of other games from download to display, with a local HTTP server giving
 * good, malformed, late and oversized answers. DownloadData hands its callback the current list: a
 * good answer replaces it, even with an empty one, and a bad answer leaves the last good list in
 * place. Fetch also loads the pictures, which the quit screen then shows in its rows. Answers
 * arrive while frames run, so tests pump frames until a condition holds instead of blocking.
 */
#include "services/our_other_games.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/video/image_codec.h"
#include "platform/video/sprite.h"
#include "platform/video/texture.h"
#include "scenes/quit_screen.h"
#include "scenes/ui_builder.h"
#include "services/quit_ui.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"
#include "ui/ui_controller.h"

using Tavrino::OurOtherGames;

namespace {

// The sides differ, 8 by 6, so that a swap of width and height would show in the size checks.
std::string PictureBytes() {
    platform::PixelBuffer pixels(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) pixels.SetPixel(x, y, platform::Color(0.2f, 0.6f, 0.9f, 1.0f));
    auto jpeg = platform::ImageCodec::EncodeJpeg(pixels, 90);
    return std::string(jpeg.begin(), jpeg.end());
}

// Keeps the order of the list, so comparing the result also checks the order of the games.
std::vector<std::string> Names(const OurOtherGames::ResponseData& data) {
    std::vector<std::string> names;
    for (const auto& game : data.games) names.push_back(game->name);
    return names;
}

/// The quit screen as scene 1 builds it, with the catalogue pointed at a local server.
class CatalogueTest : public EngineTest {
  protected:
    // The controller has to exist before the quit screen is hung on its instance. The catalogue is
    // looked up after the build, because a bare engine has none. The high alphaSpeed shortens the
    // fades that Rows() waits for.
    CatalogueTest() {
        Make("UIController").AddComponent<UIController>().alphaSpeed = 10.0f;
        platform::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<platform::Canvas>();
        UiBuilder ui(engine().scene());
        UIController::instance->quit = &QuitScreen::Build(ui, canvas);
        catalogue = OurOtherGames::instance.get();
        server.Serve("/games.json",
                     {200, Document("Kule Ustası", "/kule.jpg", "Deniz Yolu", "/broken.png")});
        server.Serve("/kule.jpg", {200, PictureBytes(), "image/jpeg"});
        // The status is 200, so this picture fails when it is decoded and not when it is fetched.
        server.Serve("/broken.png", {200, "not a picture", "image/png"});
        catalogue->json = server.Url("/games.json");
    }

    // The names are pasted in without escaping, so they must not contain quotes or backslashes.
    // Image paths become full addresses on the test server.
    std::string Document(const std::string& a, const std::string& aImage, const std::string& b,
                         const std::string& bImage) {
        return R"({"games":[{"name":")" + a + R"(","image":")" + server.Url(aImage) +
               R"("},{"name":")" + b + R"(","image":")" + server.Url(bImage) + R"("}]})";
    }

    /// Runs frames (letting the server's thread answer) until `done` or a generous limit.
    bool Pump(const std::function<bool()>& done) {
        // The sleep gives the server real time, since frames alone can run faster than the clock.
        // 4000 rounds take at least 4 s of real time while the engine's clock moves on by about 67
        // s.
        for (int i = 0; i < 4000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is evaluated once more here, so it must bear repeated calls.
        return done();
    }

    /// One catalogue download from `path`; the list the callback received.
    std::vector<std::string> Download(const std::string& path) {
        // The catalogue keeps this address after the call, so a later download uses it unless it
        // is set again.
        catalogue->json = server.Url(path);
        bool called = false;
        std::vector<std::string> received;
        catalogue->DownloadData([&](const OurOtherGames::ResponseData& data) {
            called = true;
            received = Names(data);
        });
        // EXPECT is used because a gtest ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(Pump([&] { return called; })) << path;
        return received;
    }

    /// Names shown by the quit screen's rows (the template excluded), once its fades are done.
    std::vector<std::string> Rows() {
        Pump([] { return UIController::instance->queue.empty(); });
        Frames(1);  // removed rows go at the end of a frame
        std::vector<std::string> names;
        const auto& children = QuitScreenUI().scrollContent->transform().children();
        // Child 0 is the inactive template that stays in the list, so the games' rows start at
        // index 1.
        for (size_t i = 1; i < children.size(); ++i)
            names.push_back(
                children[i]->gameObject().GetComponentInChildren<platform::Text>(true)->text);
        return names;
    }
    QuitUI& QuitScreenUI() { return *UIController::instance->quit->GetComponent<QuitUI>(); }

    // As a member of the derived fixture, the server is destroyed before the engine, which the
    // base class holds.
    TestHttpServer server;
    OurOtherGames* catalogue = nullptr;
};

TEST_F(CatalogueTest, EveryBadAnswerKeepsTheLastGoodList) {
    // The body would be a valid empty catalogue, so only the 404 status can be the reason to
    // refuse it.
    server.Serve("/missing", {404, R"({"games":[]})"});
    server.Serve("/html", {200, "<html>oops</html>", "text/html"});
    server.Serve("/empty", {200, ""});
    server.Serve("/no-games", {200, R"({"items":[]})"});
    server.Serve("/games-object", {200, R"({"games":{"name":"A"}})"});
    server.Serve("/number-name", {200, R"({"games":[{"name":7,"image":"x"}]})"});
    // One bad entry spoils the whole answer: the valid game "A" beside the null must not be taken
    // over either.
    server.Serve("/null-entry", {200, R"({"games":[{"name":"A","image":"x"},null]})"});
    server.Serve("/no-image", {200, R"({"games":[{"name":"A"}]})"});
    server.Serve("/top-array", {200, R"([{"name":"A","image":"x"}])"});
    // The JSON is well formed, but its name alone is 2 << 20 = 2097152 characters long, so size is
    // what gets it refused.
    server.Serve("/huge", {200, R"({"games":[{"name":")" + std::string(2 << 20, 'x') +
                                    R"(","image":"x"}]})"});
    const std::vector<std::string> good = {"Kule Ustası", "Deniz Yolu"};
    ASSERT_EQ(Download("/games.json"), good);
    // The address of the first game is kept to tell an untouched list from an equal one built
    // anew.
    const OurOtherGames::Game* first = catalogue->lastResponse.games.front().get();

    for (const char* path :
         {"/missing", "/html", "/empty", "/no-games", "/games-object", "/number-name",
          "/null-entry", "/no-image", "/top-array", "/huge", "/nobody-serves-this"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Download(path), good);
        // This is an ASSERT because front() on an empty list, in the next check, would be
        // undefined.
        ASSERT_EQ(Names(catalogue->lastResponse), good);
        EXPECT_EQ(catalogue->lastResponse.games.front().get(), first);  // the very same list
    }
    // Nothing answers on a closed port: a network error, not a hang.
    catalogue->json = "http://127.0.0.1:1/games.json";
    // The flag is set only when the callback receives the good list, so a wrong list fails the
    // wait just as a missing call does.
    bool called = false;
    catalogue->DownloadData(
        [&](const OurOtherGames::ResponseData& data) { called = Names(data) == good; });
    EXPECT_TRUE(Pump([&] { return called; }));
    // An answer later than the time limit counts as no answer.
    server.Serve("/late", {200, R"({"games":[]})", "application/json", 3000});
    // The limit of 0.3 s ends well before the server's delay of 3000 ms. It is raised again
    // afterwards so that the next download is not cut short.
    catalogue->timeoutSeconds = 0.3f;
    EXPECT_EQ(Download("/late"), good);
    catalogue->timeoutSeconds = 15.0f;

    // An empty catalogue is a good answer: it replaces the list.
    server.Serve("/none", {200, R"({"games":[]})"});
    EXPECT_TRUE(Download("/none").empty());
    EXPECT_TRUE(catalogue->lastResponse.games.empty());
}

TEST_F(CatalogueTest, ASlowAnswerLeavesTheGameRunningUntilItArrives) {
    server.Serve("/slow",
                 {200, R"({"games":[{"name":"Geç Gelen","image":"x"}]})", "application/json", 400});
    catalogue->json = server.Url("/slow");
    bool called = false;
    catalogue->DownloadData([&](const OurOtherGames::ResponseData&) { called = true; });
    const int64_t before = engine().time().frameCount;
    // Twenty frames of 1/60 s make a third of a second, less than the 400 ms the server holds the
    // answer back, so the callback must still be outstanding.
    Frames(20);  // no waiting: frames run on while the answer is on its way
    EXPECT_EQ(engine().time().frameCount, before + 20);
    EXPECT_FALSE(called);
    EXPECT_TRUE(catalogue->lastResponse.games.empty());
    ASSERT_TRUE(Pump([&] { return called; }));
    EXPECT_EQ(Names(catalogue->lastResponse), std::vector<std::string>{"Geç Gelen"});
}

TEST_F(CatalogueTest, FetchCachesPicturesThatTheQuitScreenThenShows) {
    catalogue->Fetch();
    // The size is checked first because the next condition reads games[0]. The request count can
    // rise before the broken reply has been handled, hence the few extra frames below.
    ASSERT_TRUE(Pump([&] {
        return catalogue->lastResponse.games.size() == 2 &&
               catalogue->lastResponse.games[0]->_sprite && server.requestCount("/broken.png") == 1;
    }));
    Frames(3);
    const auto& games = catalogue->lastResponse.games;
    ASSERT_TRUE(games[0]->_sprite);
    EXPECT_EQ(games[0]->_sprite->rect().width, 8);
    EXPECT_EQ(games[0]->_sprite->rect().height, 6);
    EXPECT_FALSE(games[1]->_sprite);  // did not decode: no picture, nothing cached

    UIController& ui = *UIController::instance;
    ui.ShowUI(ui.quit);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kule Ustası", "Deniz Yolu"}));
    // Opened again: the old rows go, the template stays, one row per game.
    ui.HideUI(ui.quit);
    // The second showing must rebuild the rows without adding to the first ones: three children in
    // all, the template and two games.
    ui.ShowUI(ui.quit);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kule Ustası", "Deniz Yolu"}));
    const auto& children = QuitScreenUI().scrollContent->transform().children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_FALSE(children[0]->gameObject().activeSelf());
    auto* picture =
        children[1]->GetChild(0).GetChild(0).gameObject().GetComponent<platform::Image>();
    EXPECT_EQ(picture->sprite, games[0]->_sprite);
    EXPECT_EQ(server.requestCount("/kule.jpg"), 1);  // served from the cache
    // The broken picture is tried again on each showing, and still leaves the row bare.
    Pump([&] { return server.requestCount("/broken.png") >= 3; });
    EXPECT_EQ(server.requestCount("/broken.png"), 3);
    EXPECT_FALSE(
        children[2]->GetChild(0).GetChild(0).gameObject().GetComponent<platform::Image>()->sprite);
}

// Uses the plain engine fixture, where no quit screen has created a catalogue, so GetInstance has
// to make one and return the same object on the next call.
TEST_F(EngineTest, AnOnDemandCatalogueHasNoLinkAndStaysEmpty) {
    ASSERT_FALSE(OurOtherGames::instance);
    OurOtherGames& made = OurOtherGames::GetInstance();
    EXPECT_EQ(&OurOtherGames::GetInstance(), &made);
    EXPECT_EQ(made.gameObject().name(), "OurOtherGames");
    EXPECT_TRUE(made.json.empty());
    made.Fetch();
    bool called = false;
    made.DownloadData(
        [&](const OurOtherGames::ResponseData& data) { called = data.games.empty(); });
    // No frame has run since the call, so without a link the callback must come before
    // DownloadData returns.
    EXPECT_TRUE(called);
    Frames(5);
    EXPECT_TRUE(made.lastResponse.games.empty());
    // A second catalogue object gives way to the first.
    Make("Duplicate").AddComponent<OurOtherGames>();
    Frames(1);
    EXPECT_EQ(OurOtherGames::instance.get(), &made);
}

// Needs no engine or server, as MakePicture works on bytes already in memory. Bytes it refuses
// give an empty result instead of an exception.
TEST(OurOtherGamesPicture, WholeTextureWithACentredPivotOrNothing) {
    auto picture = OurOtherGames::MakePicture(PictureBytes(), "https://example.org/a.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->texture()->width(), 8);
    EXPECT_EQ(picture->texture()->height(), 6);
    EXPECT_EQ(picture->rect().width, 8.0f);
    EXPECT_EQ(picture->rect().height, 6.0f);
    EXPECT_EQ(picture->pivot().x, 0.5f);
    EXPECT_EQ(picture->pivot().y, 0.5f);
    // The picture fuzzer's find: these bytes went to the SVG reader, which leaked.
    for (std::string_view refused : {std::string_view("\x89\x11PNG\r\n\x1a<svg\n\xc0\xc5"), std::string_view(),
                                     std::string_view("<html>404</html>")})
        EXPECT_FALSE(OurOtherGames::MakePicture(refused, "refused"));
}

}  // namespace
