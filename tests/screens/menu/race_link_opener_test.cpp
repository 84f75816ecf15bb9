/*
 * Sends a ghost lap out as a web link and feeds links back in, good and bad. Rolling builds a
 * track, GhostCodec turns it into bytes, LinkOf wraps the bytes in a URL, and IncomingLinks::Push
 * hands that URL to the running game. A good link must lead into a run against the same ghost; a
 * bad one must end in a popup, with coins, play count and stored ghosts as they were. The
 * recording device catches what the share screen sends, so the first test can push that very link
 * back after a restart.
 */
#include "screens/menu/race_link_opener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/coin_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/friend_race.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/ghost_car.h"
#include "gameplay/ghost_codec.h"
#include "gameplay/ghost_store.h"
#include "gameplay/map_manager.h"
#include "gameplay/race_link.h"
#include "platform/device/incoming_links.h"
#include "platform/store/compression.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "screens/side/share_ui.h"
#include "shot_showcase.h"
#include "support/game_fixture.h"
#include "support/recording_device.h"
#include "ui/popup_ui.h"
#include "ui/ui_controller.h"

namespace {

constexpr const char* kPage = "https://dorvela.github.io/oyna/";

// A few seconds of a car rolling along a course, as a recorder would have kept them.
GhostTrack Rolling(const std::string& mapID, const std::string& carID) {
    GhostTrack track;
    track.mapID = mapID;
    track.carID = carID;
    track.wheelCount = 2;
    track.distance = 42;
    for (int i = 0; i < 150; ++i) {
        GhostFrame f;
        const float t = static_cast<float>(i) * GhostTrack::kStepSeconds;
        // At t = 1 the car stands at x = 12 with its wheels at spin -300. The second wheel bobs
        // while the first keeps its offset, so the track carries both moving and constant values.
        f.position = {5.0f + 7.0f * t, 1.5f + 0.3f * std::sin(t)};
        f.rotation = 4.0f * std::sin(t * 2.0f);
        f.wheels[0] = {{-1.2f, -0.55f}, -300.0f * t};
        f.wheels[1] = {{1.3f, -0.55f + 0.02f * std::sin(t * 5)}, -300.0f * t};
        track.frames.push_back(f);
    }
    return track;
}

// Writes seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02. Zero skips the loop and still writes one byte.
void PutVarint(std::string& out, uint64_t v) {
    for (; v >= 0x80; v >>= 7) out.push_back(static_cast<char>((v & 0x7f) | 0x80));
    out.push_back(static_cast<char>(v));
}

// The bytes a sender who ignores the rules would make: the format's header around frames whose
// first x position runs to 2^40 cm, the nearest thing to a position that is not a number.
std::string FarOffBytes(const std::string& mapID, const std::string& carID) {
    std::string packed;
    // x, y and rotation of the body, then x, y and spin for each of two wheels: nine channels,
    // written one whole channel after another with ten values each. 2^41 takes six bytes and the
    // 89 zeros one each, so packed is 95 bytes long.
    const int channels = 3 + 3 * 2;
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < 10; ++i) PutVarint(packed, c == 0 && i == 0 ? (1ull << 41) : 0);
    const std::string deflated = platform::Compression::Deflate(packed);
    std::string tail{char(1), char(2)};
    // Each ID follows a one-byte length, so this layout has room for IDs of at most 255
    // characters.
    tail += char(mapID.size()) + mapID + char(carID.size()) + carID;
    PutVarint(tail, 42);
    PutVarint(tail, 10);
    PutVarint(tail, deflated.size());
    tail += deflated;
    std::string out = "DGH";
    out += char(GhostCodec::kVersion);
    const size_t total = 3 + 1 + 2 + tail.size() + 4;  // a two-byte size
    PutVarint(out, total);
    out += tail;
    // The checksum covers the bytes written so far, header included, and follows them lowest byte
    // first: 0x11223344 is stored as 44 33 22 11.
    const uint32_t crc = platform::Compression::Crc32(out);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    return out;
}

// The bytes travel behind the '#', a part of the URL that browsers do not send to the server. The
// URL form of Base64 avoids '+' and '/', so nothing needs escaping.
std::string LinkOf(const std::string& bytes) {
    return std::string(kPage) + "#yaris=" + RaceLink::Base64Url(bytes);
}

class RaceLinkTest : public GameTest {
  protected:
    // The bare pointer is taken before ownership moves to the engine, and is good only while the
    // engine keeps this device. The first test therefore reads it before Restart().
    RaceLinkTest() {
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        engine().SetDevice(std::move(owned));
    }
    Map& Course() { return *MapManager::instance->maps.front(); }
    std::string CarID() { return CarManager::Selected()->ID; }
    UIController& Ui() { return *UIController::instance; }
    // False means that the path finds no control or that the UI system turned the tap down.
    bool Tap(platform::GameObject& screen, std::string_view path) {
        auto* control = screen.transform().Find(path);
        if (!control || !engine().Module<platform::UISystem>().TapControl(control->gameObject()))
            return false;
        Frames(1);  // taps reach the controls at the next frame's start
        return true;
    }
    bool MenuIdle() {
        return Ui().queue.empty() && Ui().menu->activeSelf() &&
               !Tavrino::PopupUI::instance->IsShowed();
    }
    RecordingDevice* device = nullptr;
};

}  // namespace

TEST_F(RaceLinkTest, ASharedLinkStartsTheSameCourseAgainstTheSameGhost) {
    const GhostTrack best = Rolling(Course().ID, CarID());
    ASSERT_TRUE(GhostStore::Current().Save(best));
    // The comparison below is exact, so it uses the track as the store gives it back; any rounding
    // done on saving is then already in it.
    const GhostTrack stored = *GhostStore::Current().Load(Course().ID);

    ASSERT_TRUE(RunUntil(ShotShowcase::ShowAny("share", engine())));
    ASSERT_TRUE(Tap(*Ui().share, "Panel/List/Content/" + Course().ID + "/Send"));
    ASSERT_EQ(device->links.size(), 1u);
    const std::string link = device->links[0].file;
    // With start position 0, rfind can match only at index 0, which makes this a starts-with
    // check.
    EXPECT_EQ(link.rfind(std::string(kPage) + "#yaris=", 0), 0u) << link;
    EXPECT_EQ(device->links[0].text, ShareUI::LinkText(Course().mapName, 42));
    // The desktop copied it, and the game says so.
    ASSERT_TRUE(RunUntil([] { return Tavrino::PopupUI::instance->IsShowed(); }));
    EXPECT_EQ(Tavrino::PopupUI::instance->title->text, ShareUI::kCopiedTitle);

    // A friend's game, started with that link.
    GhostStore::Current().Remove(Course().ID);
    // The saved ghost is gone before the restart, so the one raced below can only have come out of
    // the link.
    Restart();
    platform::IncomingLinks::Push(link);
    ASSERT_TRUE(
        RunUntil([&] { return GamePlayManager::instance->isPlaying() && Ui().queue.empty(); }));
    Frames(2);  // the run's copy of the course has started
    EXPECT_EQ(GamePlayManager::instance->instantiatedMap->ID, Course().ID);
    const GhostTrack* raced = FriendRace::Current().TrackFor(Course().ID);
    ASSERT_NE(raced, nullptr);
    ASSERT_EQ(raced->frames.size(), stored.frames.size());
    for (size_t i = 0; i < stored.frames.size(); ++i) {
        EXPECT_EQ(raced->frames[i].position, stored.frames[i].position) << i;
        EXPECT_EQ(raced->frames[i].wheels[1].spin, stored.frames[i].wheels[1].spin) << i;
    }
    auto* ghost = GamePlayManager::instance->instantiatedMap->gameObject()
                      .transform()
                      .Find("Ghost")
                      ->gameObject()
                      .GetComponent<GhostCar>();
    ASSERT_NE(ghost->body(), nullptr);
    EXPECT_EQ(ghost->name(), "ARKADAŞIN");
    EXPECT_FALSE(GhostStore::Current().Load(Course().ID)) << "a friend's ghost is not stored";
}

TEST_F(RaceLinkTest, ABadLinkShowsOneMessageAndChangesNothing) {
    const GhostTrack track = Rolling(Course().ID, CarID());
    const std::string bytes = *GhostCodec::Encode(track);
    std::string wrongVersion = bytes;
    // Index 3 is the byte right after the three letters of the header, where the version sits.
    wrongVersion[3] = static_cast<char>(GhostCodec::kVersion + 1);
    std::string changed = bytes;
    // Flips a single bit of the middle byte; the length stays the same.
    changed[changed.size() / 2] ^= 0x20;
    GhostTrack nan = track;
    nan.frames[7].position.y = std::nanf("");
    ASSERT_FALSE(GhostCodec::Encode(nan)) << "a position that is not a number is never sent";
    const std::string good = LinkOf(bytes);
    struct Case {
        const char* name;
        std::string link;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut by a few letters", good.substr(0, good.size() - 3)},
        {"wrong version", LinkOf(wrongVersion)},
        {"wrong checksum", LinkOf(changed)},
        {"too long", good + std::string(RaceLink::kMaxChars, 'A')},
        {"another map's ID", LinkOf(*GhostCodec::Encode(Rolling("Zz0Zz0Zz0Z", CarID())))},
        {"a car this game does not have",
         LinkOf(*GhostCodec::Encode(Rolling(Course().ID, "NoSuchCar1")))},
        {"positions out of any course", LinkOf(FarOffBytes(Course().ID, CarID()))},
        {"not our alphabet", std::string(kPage) + "#yaris=<script>alert(1)</script>"},
        {"no ghost at all", std::string(kPage) + "#yaris="},
        {"another file", LinkOf("\x89PNG\r\n\x1a\n not a ghost")},
    };
    // A balance that is not zero shows both a reset and a payout. It and the play count are
    // compared once, after the whole table has run.
    CoinManager::SetAMOUNT(777);
    const int plays = Course().TotalPlayCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::IncomingLinks::Push(c.link);
        Tavrino::PopupUI& popups = *Tavrino::PopupUI::instance;
        ASSERT_TRUE(RunUntil([&] { return popups.IsShowed() && Ui().queue.empty(); }, 5.0));
        EXPECT_EQ(popups.title->text, RaceLinkOpener::kBadTitle);
        EXPECT_EQ(popups.content->text, RaceLinkOpener::kBadBody);
        EXPECT_FALSE(GamePlayManager::instance->isPlaying());
        EXPECT_FALSE(FriendRace::Current().IsOn());
        ASSERT_EQ(popups.buttons.size(), 1u);
        // The popup has to be closed and the menu idle before the next link goes in, or the next
        // case would find this popup still up and pass without a message of its own.
        ASSERT_TRUE(engine().Module<platform::UISystem>().TapControl(*popups.buttons[0]));
        ASSERT_TRUE(RunUntil([&] { return MenuIdle(); }, 5.0));
    }
    EXPECT_EQ(CoinManager::AMOUNT(), 777);
    EXPECT_EQ(Course().TotalPlayCount(), plays);
    EXPECT_FALSE(GhostStore::Current().Load(Course().ID));
    // The good link still works after all that.
    platform::IncomingLinks::Push(good);
    EXPECT_TRUE(RunUntil([] { return GamePlayManager::instance->isPlaying(); }));
}
