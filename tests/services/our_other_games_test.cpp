/*
 * Drives the game catalogue end to end: a local HTTP server hands out JSON and pictures,
 * OurOtherGames downloads and parses them, and the quit screen turns the result into rows. The
 * fixture points the catalogue's json address at the server; its tests then get a list through
 * DownloadData's callback, or call Fetch, which also loads the pictures. Answers arrive while
 * frames run, so tests advance frames with Pump until a condition holds before they look at
 * lastResponse or the screen. The last two tests do without that fixture: one has no address set,
 * the other decodes picture bytes directly.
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
#include "screens/kit/ui_builder.h"
#include "screens/side/quit_screen.h"
#include "screens/side/quit_ui.h"
#include "support/engine_fixture.h"
#include "support/test_http_server.h"
#include "ui/ui_controller.h"

using Tavrino::OurOtherGames;

namespace {

// Encodes a real JPEG in one flat colour. The default sides differ, 8 by 6, so a mix-up of width
// and height would show in the size checks.
std::string PictureBytes(int width = 8, int height = 6) {
    platform::PixelBuffer pixels(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.SetPixel(x, y, platform::Color(0.2f, 0.6f, 0.9f, 1.0f));
    auto jpeg = platform::ImageCodec::EncodeJpeg(pixels, 90);
    return std::string(jpeg.begin(), jpeg.end());
}

// Copies the names in list order, so the result outlives a replaced response and one == compares
// both content and order.
std::vector<std::string> Names(const OurOtherGames::ResponseData& data) {
    std::vector<std::string> names;
    for (const auto& game : data.games) names.push_back(game->name);
    return names;
}

/// The quit screen as scene 1 builds it, with the catalogue pointed at a local server.
class CatalogueTest : public EngineTest {
  protected:
    // The order matters: the UIController must exist before its static instance can be given the
    // quit screen, and the catalogue is looked up only after the build, because a bare EngineTest
    // has none.
    CatalogueTest() {
        Make("UIController").AddComponent<UIController>().alphaSpeed = 10.0f;
        platform::GameObject& canvas = Make("Canvas");
        canvas.AddComponent<platform::Canvas>();
        UiBuilder ui(engine().scene());
        UIController::instance->quit = &QuitScreen::Build(ui, canvas);
        catalogue = OurOtherGames::instance.get();
        // The second game's picture is served with status 200 but cannot be decoded, so this one
        // list covers both a picture that loads and one that does not.
        server.Serve("/games.json",
                     {200, Document("Kule Ustası", "/kule.jpg", "Deniz Yolu", "/broken.png")});
        server.Serve("/kule.jpg", {200, PictureBytes(), "image/jpeg"});
        server.Serve("/broken.png", {200, "not a picture", "image/png"});
        catalogue->json = server.Url("/games.json");
    }

    // Joins the text without any escaping, so names and paths must hold no quotes or backslashes.
    // Image paths become full server addresses, as the catalogue needs them.
    std::string Document(const std::string& a, const std::string& aImage, const std::string& b,
                         const std::string& bImage) {
        return R"({"games":[{"name":")" + a + R"(","image":")" + server.Url(aImage) +
               R"("},{"name":")" + b + R"(","image":")" + server.Url(bImage) + R"("}]})";
    }

    /// Runs frames (letting the server's thread answer) until `done` or a generous limit.
    bool Pump(const std::function<bool()>& done) {
        // Each round runs one frame and sleeps at least 1 ms, so giving up takes four seconds or
        // more. The condition is checked before each frame: one that already holds costs no frame.
        for (int i = 0; i < 4000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more because the loop can also end on its count, and the last frame may have
        // met the condition. So done must be harmless to call repeatedly.
        return done();
    }

    /// One catalogue download from `path`; the list the callback received.
    std::vector<std::string> Download(const std::string& path) {
        // The address stays set after the call, so a later Fetch in the same test uses this path
        // too.
        catalogue->json = server.Url(path);
        // A flag of its own is needed: an empty list can be a proper answer, so an empty received
        // would not tell whether the callback ran.
        bool called = false;
        std::vector<std::string> received;
        catalogue->DownloadData([&](const OurOtherGames::ResponseData& data) {
            called = true;
            received = Names(data);
        });
        // EXPECT rather than ASSERT, since a fatal assertion works only in functions that return
        // void.
        EXPECT_TRUE(Pump([&] { return called; })) << path;
        return received;
    }

    /// Names shown by the quit screen's rows (the template excluded), once its fades are done.
    std::vector<std::string> Rows() {
        // Showing and hiding go through the controller's queue, so the rows are settled only once
        // it has drained.
        Pump([] { return UIController::instance->queue.empty(); });
        Frames(1);  // removed rows go at the end of a frame
        std::vector<std::string> names;
        const auto& children = QuitScreenUI().scrollContent->transform().children();
        for (size_t i = 1; i < children.size(); ++i)
            names.push_back(
                children[i]->gameObject().GetComponentInChildren<platform::Text>(true)->text);
        return names;
    }
    QuitUI& QuitScreenUI() { return *UIController::instance->quit->GetComponent<QuitUI>(); }

    TestHttpServer server;
    // Borrowed from the scene; the fixture does not delete it.
    OurOtherGames* catalogue = nullptr;
};

// Loads a good list, then asks for one bad answer after another. Each time the callback must still
// run, and must receive the kept list rather than an empty one.
TEST_F(CatalogueTest, EveryBadAnswerKeepsTheLastGoodList) {
    // The body is a well-formed empty catalogue, so the kept list shows that the 404 status alone
    // is enough to refuse it.
    server.Serve("/missing", {404, R"({"games":[]})"});
    server.Serve("/html", {200, "<html>oops</html>", "text/html"});
    server.Serve("/empty", {200, ""});
    server.Serve("/no-games", {200, R"({"items":[]})"});
    server.Serve("/games-object", {200, R"({"games":{"name":"A"}})"});
    server.Serve("/number-name", {200, R"({"games":[{"name":7,"image":"x"}]})"});
    // The first entry is valid, the second is null: one bad entry refuses the whole document, and
    // the good entry is not taken alone.
    server.Serve("/null-entry", {200, R"({"games":[{"name":"A","image":"x"},null]})"});
    server.Serve("/no-image", {200, R"({"games":[{"name":"A"}]})"});
    server.Serve("/top-array", {200, R"([{"name":"A","image":"x"}])"});
    // The name alone is 2 << 20 = 2,097,152 bytes and the answer is refused, whereas the name of
    // about 800,000 bytes in the long-catalogue test is accepted and cut.
    server.Serve("/huge", {200, R"({"games":[{"name":")" + std::string(2 << 20, 'x') +
                                    R"(","image":"x"}]})"});
    const std::vector<std::string> good = {"Kule Ustası", "Deniz Yolu"};
    ASSERT_EQ(Download("/games.json"), good);
    // Keeps the address of the first game, because equal names could not tell a kept list from one
    // rebuilt with the same content.
    const OurOtherGames::Game* first = catalogue->lastResponse.games.front().get();

    for (const char* path :
         {"/missing", "/html", "/empty", "/no-games", "/games-object", "/number-name",
          "/null-entry", "/no-image", "/top-array", "/huge", "/nobody-serves-this"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Download(path), good);
        // Must be fatal: the next check calls front(), which is undefined on an empty list.
        ASSERT_EQ(Names(catalogue->lastResponse), good);
        EXPECT_EQ(catalogue->lastResponse.games.front().get(), first);  // the very same list
    }
    // Nothing answers on a closed port: a network error, not a hang.
    catalogue->json = "http://127.0.0.1:1/games.json";
    bool called = false;
    // The flag turns true only if the callback gets the good names, so a wrong list makes the Pump
    // below run out and fail.
    catalogue->DownloadData(
        [&](const OurOtherGames::ResponseData& data) { called = Names(data) == good; });
    EXPECT_TRUE(Pump([&] { return called; }));
    // An answer later than the time limit counts as no answer.
    server.Serve("/late", {200, R"({"games":[]})", "application/json", 3000});
    catalogue->timeoutSeconds = 0.3f;
    EXPECT_EQ(Download("/late"), good);
    catalogue->timeoutSeconds = 15.0f;

    // An empty catalogue is a good answer: it replaces the list.
    server.Serve("/none", {200, R"({"games":[]})"});
    // Same body as /missing, this time with status 200, so the status decides whether the empty
    // list is taken.
    EXPECT_TRUE(Download("/none").empty());
    EXPECT_TRUE(catalogue->lastResponse.games.empty());
}

TEST_F(CatalogueTest, ASlowAnswerLeavesTheGameRunningUntilItArrives) {
    server.Serve("/slow",
                 {200, R"({"games":[{"name":"Geç Gelen","image":"x"}]})", "application/json", 400});
    catalogue->json = server.Url("/slow");
    bool called = false;
    catalogue->DownloadData([&](const OurOtherGames::ResponseData&) { called = true; });
    // The frame counter is read after the request has started, so the frames counted below all run
    // with the download pending.
    const int64_t before = engine().time().frameCount;
    Frames(20);  // no waiting: frames run on while the answer is on its way
    EXPECT_EQ(engine().time().frameCount, before + 20);
    EXPECT_FALSE(called);
    // No download came before this one, so the list is still empty and nothing of the pending
    // answer shows early.
    EXPECT_TRUE(catalogue->lastResponse.games.empty());
    ASSERT_TRUE(Pump([&] { return called; }));
    EXPECT_EQ(Names(catalogue->lastResponse), std::vector<std::string>{"Geç Gelen"});
}

// Uses the server's request counts to tell a cached picture from one downloaded again, across one
// Fetch and two showings of the quit screen.
TEST_F(CatalogueTest, FetchCachesPicturesThatTheQuitScreenThenShows) {
    catalogue->Fetch();
    // The size is tested first because && stops there while the list is empty, which keeps the [0]
    // access valid.
    ASSERT_TRUE(Pump([&] {
        return catalogue->lastResponse.games.size() == 2 &&
               catalogue->lastResponse.games[0]->_sprite && server.requestCount("/broken.png") == 1;
    }));
    // A counted request only shows that the server was asked; a few more frames let the catalogue
    // deal with the answer.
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
    // Hide and show are requested back to back without a frame between them; Rows waits until the
    // controller has worked through both.
    ui.ShowUI(ui.quit);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Kule Ustası", "Deniz Yolu"}));
    const auto& children = QuitScreenUI().scrollContent->transform().children();
    // Three children are the template plus two rows. The check is fatal because children[1] and
    // children[2] are read below.
    ASSERT_EQ(children.size(), 3u);
    EXPECT_FALSE(children[0]->gameObject().activeSelf());
    auto* picture =
        children[1]->GetChild(0).GetChild(0).gameObject().GetComponent<platform::Image>();
    EXPECT_EQ(picture->sprite, games[0]->_sprite);
    EXPECT_EQ(server.requestCount("/kule.jpg"), 1);  // served from the cache
    // The broken picture is tried again on each showing, and still leaves the row bare.
    Pump([&] { return server.requestCount("/broken.png") >= 3; });
    // One request comes from Fetch and one from each of the two showings, as a failed picture is
    // not cached. The good picture stays at a single request.
    EXPECT_EQ(server.requestCount("/broken.png"), 3);
    EXPECT_FALSE(
        children[2]->GetChild(0).GetChild(0).gameObject().GetComponent<platform::Image>()->sprite);
}

// Puts a good list on the open quit screen, then points the catalogue at one misbehaving address
// after another. Both Fetch and DownloadData must leave the list, its pictures and the rows as
// they were.
TEST_F(CatalogueTest, AHostileServerNeverEmptiesTheListOnTheQuitScreen) {
    using Response = TestHttpServer::Response;
    const size_t hundredMegabytes = 100u << 20;
    Response silent;
    silent.silent = true;
    Response trickledHead(200, R"({"games":[]})");
    trickledHead.trickleHead = true;
    server.Serve("/silent", silent);
    server.Serve("/trickled-head", trickledHead);
    server.Serve("/trickled-body", {200, R"({"games":[]})", "application/json", 0, 2});
    // A redirect that leaves HTTP for another scheme must count as a failed answer, so the list is
    // kept.
    server.Serve("/to-file", Response::Redirect("file:///etc/passwd"));
    server.Serve("/to-ftp", Response::Redirect("ftp://127.0.0.1:1/games.json"));
    server.Serve("/to-gopher", Response::Redirect("gopher://127.0.0.1:1/games.json"));
    server.Serve("/loop", Response::Redirect("/loop"));
    // Both streams have the same length of 100 << 20 = 104,857,600 bytes. Only the flag differs,
    // so the size limit has to hold with and without an announced length.
    server.Serve("/huge-announced", Response::Stream(hundredMegabytes, true));
    server.Serve("/huge-unannounced", Response::Stream(hundredMegabytes, false));
    // The body is 12 bytes long. A claim of 4000 leaves the answer incomplete, and a claim of 9
    // cuts it to {"games": which does not parse. Taken in full, either would be a valid empty list
    // and would replace the good one.
    server.Serve("/claims-more", Response::LyingLength(R"({"games":[]})", 4000));
    server.Serve("/claims-less", Response::LyingLength(R"({"games":[]})", 9));
    server.Serve("/not-json", {200, "\x89PNG\r\n\x1a\n not json at all", "image/png"});

    const std::vector<std::string> good = {"Kule Ustası", "Deniz Yolu"};
    catalogue->Fetch();
    ASSERT_TRUE(Pump([&] {
        return catalogue->lastResponse.games.size() == 2 &&
               catalogue->lastResponse.games[0]->_sprite;
    }));
    UIController& ui = *UIController::instance;
    ui.ShowUI(ui.quit);
    ASSERT_EQ(Rows(), good);
    // A copy of the pointers, not of the games: it keeps them alive and lets the later comparison
    // check identity instead of equal content.
    const auto shown = catalogue->lastResponse.games;

    catalogue->timeoutSeconds = 1.0f;
    for (const char* path : {"/silent", "/trickled-head", "/trickled-body", "/to-file", "/to-ftp",
                             "/to-gopher", "/loop", "/huge-announced", "/huge-unannounced",
                             "/claims-more", "/claims-less", "/not-json"}) {
        SCOPED_TRACE(path);
        catalogue->json = server.Url(path);
        // Two downloads per path: this one has no callback to wait for, the Download below has
        // one.
        catalogue->Fetch();
        EXPECT_EQ(Download(path), good);
        // The very same games, pictures and all: nothing was replaced or half-filled.
        ASSERT_EQ(catalogue->lastResponse.games, shown);
        EXPECT_TRUE(shown[0]->_sprite);
        EXPECT_EQ(Rows(), good);  // the screen still up shows what it showed
    }
    // Fetched twice (Fetch, then DownloadData), each time stopping at the redirect limit.
    EXPECT_LE(server.requestCount("/loop"), 2 * 4);
    // A quarter is 26,214,400 bytes, summed over both downloads: the client has to stop reading
    // once its limit is passed instead of draining the stream.
    EXPECT_LT(server.bodyBytesSent("/huge-unannounced"), hundredMegabytes / 4);
    // Shown again, the screen lists the kept games with their kept pictures.
    ui.HideUI(ui.quit);
    ui.ShowUI(ui.quit);
    EXPECT_EQ(Rows(), good);
    const auto& children = QuitScreenUI().scrollContent->transform().children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(
        children[1]->GetChild(0).GetChild(0).gameObject().GetComponent<platform::Image>()->sprite,
        shown[0]->_sprite);
}

// One catalogue lists a good picture first and six bad ones after it, so a failure that spilled
// over to a neighbour would show in the good row.
TEST_F(CatalogueTest, HostilePicturesLeaveTheirRowsBareAndTheOthersUntouched) {
    using Response = TestHttpServer::Response;
    Response silent;
    silent.silent = true;
    // A picture whose header claims far more than a row needs; its pixels are never decoded.
    std::string wide = PictureBytes(catalogue->maxPictureSide + 1, 2);
    std::string bomb = PictureBytes(8, 6);
    // FF C0 marks a baseline JPEG frame header. Two length bytes and one precision byte follow, so
    // the height sits at offsets 5 and 6 and the width at 7 and 8.
    const size_t frame = bomb.find("\xFF\xC0");
    // Must be fatal: adding to npos would wrap round and overwrite unrelated bytes of the string.
    ASSERT_NE(frame, std::string::npos);
    bomb[frame + 5] = bomb[frame + 6] = bomb[frame + 7] = bomb[frame + 8] =
        '\xFF';  // 65535 x 65535
    server.Serve("/silent.png", silent);
    server.Serve("/huge.png", Response::Stream(100u << 20, false));
    server.Serve("/to-file.png", Response::Redirect("file:///etc/passwd"));
    server.Serve("/wide.jpg", {200, wide, "image/jpeg"});
    server.Serve("/bomb.jpg", {200, bomb, "image/jpeg"});
    server.Serve("/text.png", {200, "<html>no</html>", "text/html"});
    // Each path also serves as the game's name, so this one list drives the document, the waiting
    // conditions and the expected rows.
    const std::vector<std::string> hostile = {"/silent.png", "/huge.png", "/to-file.png",
                                              "/wide.jpg",   "/bomb.jpg", "/text.png"};
    // Left open after the first game so that the loop can append entries with a leading comma; the
    // closing brackets are added when the document is served.
    std::string document =
        R"({"games":[{"name":"Kule Ustası","image":")" + server.Url("/kule.jpg") + "\"}";
    for (const std::string& path : hostile)
        document += R"(,{"name":")" + path + R"(","image":")" + server.Url(path) + "\"}";
    server.Serve("/hostile.json", {200, document + "]}"});
    catalogue->json = server.Url("/hostile.json");
    catalogue->timeoutSeconds = 1.0f;

    catalogue->Fetch();
    // Waits for all seven games and at least one request per bad picture, so that no picture is
    // judged before it was asked for.
    ASSERT_TRUE(Pump([&] {
        if (catalogue->lastResponse.games.size() != hostile.size() + 1) return false;
        for (const std::string& path : hostile)
            if (server.requestCount(path) == 0) return false;
        return true;
    }));
    // Every hostile picture comes back as nothing within its time limit.
    Pump([&] {
        for (const std::string& path : hostile)
            if (!m_log.Contains("game picture not loaded: " + server.Url(path))) return false;
        return true;
    });
    const auto& games = catalogue->lastResponse.games;
    ASSERT_TRUE(games[0]->_sprite);
    for (size_t i = 1; i < games.size(); ++i) {
        SCOPED_TRACE(games[i]->name);
        EXPECT_FALSE(games[i]->_sprite);
        EXPECT_TRUE(m_log.Contains("game picture not loaded: " + games[i]->image));
    }
    EXPECT_TRUE(m_log.Contains("declares a size of"));

    UIController& ui = *UIController::instance;
    ui.ShowUI(ui.quit);
    // Bad pictures do not remove their games: every game keeps its row, in document order.
    std::vector<std::string> expected = {"Kule Ustası"};
    expected.insert(expected.end(), hostile.begin(), hostile.end());
    EXPECT_EQ(Rows(), expected);
}

TEST_F(CatalogueTest, AVeryLongCatalogueIsCutToItsFirstGames) {
    // Five times the limit, so the cut is tested well past the boundary.
    const size_t listed = 5 * OurOtherGames::ResponseData::kMaxGames;
    std::string document = R"({"games":[)";
    for (size_t i = 0; i < listed; ++i)
        document += (i ? "," : "") + std::string(R"({"name":"Oyun )") + std::to_string(i) +
                    R"(","image":")" + server.Url("/p" + std::to_string(i) + ".png") + "\"}";
    server.Serve("/long.json", {200, document + "]}"});
    // A name of a million characters (Turkish letters are two bytes each) is cut to a short one.
    const std::string longName = std::string(600000, 'a') + std::string(200000, 'x') + "ğüş";
    server.Serve("/long-name.json",
                 {200, R"({"games":[{"name":")" + longName + R"(","image":"x"}]})"});

    const auto names = Download("/long.json");
    ASSERT_EQ(names.size(), OurOtherGames::ResponseData::kMaxGames);
    EXPECT_EQ(names.front(), "Oyun 0");
    EXPECT_EQ(names.back(), "Oyun " + std::to_string(OurOtherGames::ResponseData::kMaxGames - 1));
    // The address still points at /long.json from the Download above, so this loads the pictures
    // of that same list.
    catalogue->Fetch();
    Pump([&] { return server.requestCount("/p0.png") > 0; });
    Frames(30);
    // Games count from 0, so this number belongs to the first game past the cut. No request for it
    // means that dropped games cost no picture downloads.
    EXPECT_EQ(
        server.requestCount("/p" + std::to_string(OurOtherGames::ResponseData::kMaxGames) + ".png"),
        0);

    const auto cut = Download("/long-name.json");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], std::string(OurOtherGames::ResponseData::kMaxNameLength, 'a'));
    const std::string turkish = "Çığ Sürücüsü ";
    std::string turkishName;
    // These letters take at most two bytes each, so four times the limit in bytes is at least
    // twice the limit in characters, enough to force a cut.
    while (turkishName.size() < 4 * OurOtherGames::ResponseData::kMaxNameLength)
        turkishName += turkish;
    server.Serve("/turkish-name.json",
                 {200, R"({"games":[{"name":")" + turkishName + R"(","image":"x"}]})"});
    const auto turkishCut = Download("/turkish-name.json");
    ASSERT_EQ(turkishCut.size(), 1u);
    // Cut at a character, not inside one: the name is still valid text of the right length.
    EXPECT_EQ(turkishCut[0], turkishName.substr(0, turkishCut[0].size()));
    size_t characters = 0;
    // Counts UTF-8 characters by skipping continuation bytes, which look like 10xxxxxx. For ğ,
    // bytes C4 9F, C4 & C0 gives C0 and counts, 9F & C0 gives 80 and does not: one character.
    for (unsigned char byte : turkishCut[0]) characters += (byte & 0xC0) != 0x80;
    EXPECT_EQ(characters, OurOtherGames::ResponseData::kMaxNameLength);
}

// Without the quit screen there is no catalogue yet, so GetInstance has to create one, and with no
// address both Fetch and DownloadData must leave it empty.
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
    // Checked before any frame runs: with no address the callback comes during the call itself.
    EXPECT_TRUE(called);
    Frames(5);
    EXPECT_TRUE(made.lastResponse.games.empty());
    // A second catalogue object gives way to the first.
    Make("Duplicate").AddComponent<OurOtherGames>();
    Frames(1);
    EXPECT_EQ(OurOtherGames::instance.get(), &made);
}

// A plain TEST without the engine fixture: MakePicture is static and turns bytes into a sprite, or
// into nothing when they are no usable picture.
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
    for (std::string_view refused : {std::string_view("\x89\x11PNG\r\n\x1a<svg\n\xc0\xc5"),
                                     std::string_view(), std::string_view("<html>404</html>")})
        EXPECT_FALSE(OurOtherGames::MakePicture(refused, "refused"));
}

}  // namespace
