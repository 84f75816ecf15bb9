/*
 * Pays the marks of the day's course as the run's distance passes them. Start loads the paid marks
 * as bits, and Update sets a bit, stores the set, pays and calls out, but only on the map instance
 * being played.
 */
#include "gameplay/course_marks.h"

#include "gameplay/daily_course.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "gameplay/play_notices.h"

std::string CourseMarks::CallOut(size_t mark, int prize) {
    return std::to_string(mark + 1) + ". HEDEF! +" + std::to_string(prize);
}

void CourseMarks::Start() {
    if (Map* map = GetComponent<Map>()) m_paid = DailyCourse::MarksPaid(map->ID);
}

void CourseMarks::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    Map* map = GetComponent<Map>();
    if (!game || !game->isPlaying() || !map || game->instantiatedMap.get() != map) return;
    const int driven = game->ledger().Distance();
    for (size_t i = 0; i < marks.size() && i < 31; ++i) {
        // Stopping at the first mark not yet reached relies on `marks` being sorted by distance.
        if (static_cast<float>(driven) < marks[i].metres) break;
        const int bit = 1 << i;
        if (m_paid & bit) continue;
        m_paid |= bit;
        // Stored before it is paid, so a game killed in between never pays it twice.
        DailyCourse::SetMarksPaid(map->ID, m_paid);
        const int coins = GamePlayManager::Pay(RunCoins::Mark, marks[i].prize);
        // Shows what Pay returned, not the listed prize.
        PlayNotices::Current().trickPaid.Fire(CallOut(i, coins));
    }
}
