/*
 * Turns one sample of the selected car per frame into coin payments. Update gathers the sample and
 * Step sorts it: airborne frames add up time and rotation in Fly, the first grounded frame after
 * them settles the flight in Land, and milestones are checked on every step, in the air too. Both
 * kinds of payment go through Pay, which books the coins, fires the notice and plays the sound.
 */
#include "gameplay/trick_counter.h"

#include <cmath>

#include "audio/sound_manager.h"
#include "gameplay/car_manager.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/play_notices.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "services/utils.h"
#include "vehicle/car_controller2d.h"

namespace {

/// The shortest signed turn from `from` to `to`, in degrees.
float TurnBetween(float from, float to) {
    // Adding 540 (360 + 180) and taking 180 off afterwards puts the result in [-180, 180): from
    // 350 to 10 gives 200 - 180 = 20, not -340.
    const float d = std::fmod(to - from + 540.0f, 360.0f);
    return (d < 0.0f ? d + 360.0f : d) - 180.0f;
}
}  // namespace

int TrickCounter::FlipsSoFar() const {
    // The cast drops an unfinished turn, so -725 degrees is 2 flips. Turns in opposite directions
    // within one flight cancel out in m_turned.
    return static_cast<int>(std::fabs(m_turned) / 360.0f);
}

std::string TrickCounter::AirText(float seconds, int coins) {
    // Rounding to whole tenths before splitting lets 2.96 s carry over and read "3,0".
    const int tenths = static_cast<int>(std::lround(seconds * 10.0f));
    return "HAVADA " + Tavrino::Utils::IntToString(tenths / 10, 0) + "," +
           std::to_string(tenths % 10) + " sn +" + Tavrino::Utils::IntToString(coins, 0);
}

std::string TrickCounter::FlipText(int flips, int coins) {
    const std::string times = flips > 1 ? std::to_string(flips) + "x " : std::string();
    return times + "TAKLA! +" + Tavrino::Utils::IntToString(coins, 0);
}

void TrickCounter::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Car* car = CarManager::Selected();
    auto* drive = car ? car->controller() : nullptr;
    if (!game || !game->isPlaying() || !drive) return;
    Step(drive->WheelsIsGrounded(), car->transform().rotation(), platform::Time::deltaTime(),
         game->ledger().Distance());
}

void TrickCounter::Step(bool grounded, float rotation, float seconds, int metres) {
    if (!grounded)
        Fly(rotation, seconds);
    else if (m_airborne)
        Land();
    PayMilestones(metres);
}

void TrickCounter::Fly(float rotation, float seconds) {
    // The first airborne frame has no earlier rotation to compare with, so it only sets the
    // baseline; its seconds still count.
    if (!m_airborne) {
        m_airborne = true;
        m_airSeconds = 0.0f;
        m_turned = 0.0f;
    } else {
        m_turned += TurnBetween(m_lastRotation, rotation);
    }
    m_lastRotation = rotation;
    m_airSeconds += seconds;
}

// Flight time and rotation are left as they are here, so they stay readable until the next
// take-off clears them.
void TrickCounter::Land() {
    m_airborne = false;
    const int flips = FlipsSoFar();
    m_flipsPaid += flips;
    const int flipCoins = flips * pay.flipCoins;
    const bool longFlight = m_airSeconds >= pay.airSeconds;
    const int airCoins =
        longFlight ? static_cast<int>(std::lround(m_airSeconds * pay.airCoinsPerSecond)) : 0;
    std::string text = flips > 0 ? FlipText(flips, flipCoins) : std::string();
    if (longFlight) text += (text.empty() ? "" : "   ") + AirText(m_airSeconds, airCoins);
    // Flips and flight time are paid in one call, so a landing counts as one trick however many
    // flips it held, and as none when it earned no coins.
    if (Pay(RunCoins::Trick, flipCoins + airCoins, text)) GamePlayManager::CountTrick();
}

void TrickCounter::PayMilestones(int metres) {
    // With a milestone every 100 metres, 250 metres gives 2. The loop pays marks skipped within
    // one frame one by one, and since the paid count never falls, rolling back and crossing a mark
    // again pays nothing.
    const int reached = static_cast<int>(static_cast<float>(metres) / pay.milestoneEvery);
    while (m_milestonesPaid < reached) {
        ++m_milestonesPaid;
        const int mark = static_cast<int>(std::lround(m_milestonesPaid * pay.milestoneEvery));
        Pay(RunCoins::Distance, pay.milestoneCoins,
            Tavrino::Utils::IntToString(mark, 0) + " m! +" +
                Tavrino::Utils::IntToString(pay.milestoneCoins, 0));
    }
}

bool TrickCounter::Pay(RunCoins source, int coins, const std::string& text) {
    if (coins <= 0) return false;
    // The wallet only: the missions' coin counter counts coins picked up on the course.
    GamePlayManager::Pay(source, coins);
    PlayNotices::Current().trickPaid.Fire(text);
    SoundManager* sound = SoundManager::instance.get();
    if (sound && sound->trick) sound->trick->Play();
    return true;
}
