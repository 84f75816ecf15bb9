/*
 * Turns the run's distance into positions along the course bar. While a run is being played, each
 * update measures the course on the map, fills the slider to the car's share, and places the car,
 * the record flag and the coins at their shares of the track's width. Outside a run, or without a
 * measurable course, the last picture stays.
 */
#include "screens/hud/course_progress_ui.h"

#include <algorithm>

#include "gameplay/course_marks.h"
#include "gameplay/game_play_manager.h"
#include "gameplay/map.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

// On a 500-metre course, 125 metres gives 0.25 and 600 gives 1. A length of zero or less gives 0,
// which avoids the division.
float CourseProgressUI::Share(float metres, float courseLength) {
    return courseLength > 0.0f ? std::clamp(metres / courseLength, 0.0f, 1.0f) : 0.0f;
}

bool CourseProgressUI::ReadCourse(float& length, int& best) const {
    GamePlayManager* game = GamePlayManager::instance.get();
    Map* map = game ? game->instantiatedMap.get() : nullptr;
    if (!map || !map->startPosition) return false;
    // The course ends at the map's child named "Finish"; without it the outputs stay unwritten and
    // the caller must not use them.
    const platform::Transform* finish = map->gameObject().transform().Find("Finish");
    if (!finish) return false;
    length = finish->position().x - map->startPosition->transform().position().x;
    // The stored best is the one standing before this run: it moves only when the run ends.
    best = map->MaxDistance();
    return true;
}

void CourseProgressUI::Update() {
    GamePlayManager* game = GamePlayManager::instance.get();
    if (!game || !game->isPlaying()) return;
    float length = 0.0f;
    int best = 0;
    if (!ReadCourse(length, best)) return;
    const int metres = game->ledger().Distance();
    const float share = Share(static_cast<float>(metres), length);
    if (platform::Slider* slider = bar.get()) slider->SetValue(share);
    const auto* track = bar ? bar->GetComponent<platform::RectTransform>() : nullptr;
    const float width = track ? track->sizeDelta.x : 0.0f;
    // Counted from the track's left edge, where the markers are anchored: a share of 0.25 on a
    // track 760 wide puts the car at 190.
    if (platform::RectTransform* car = carMarker.get()) car->anchoredPosition.x = width * share;
    if (platform::RectTransform* flag = recordMarker.get()) {
        flag->gameObject().SetActive(best > 0);
        flag->anchoredPosition.x = width * Share(static_cast<float>(best), length);
    }
    // The map can be dereferenced here because ReadCourse returns true only when there is one.
    PlaceMarks(*game->instantiatedMap, width, length);
}

void CourseProgressUI::PlaceMarks(const Map& map, float width, float length) {
    const CourseMarks* marks = map.GetComponent<CourseMarks>();
    for (size_t i = 0; i < markMarkers.size(); ++i) {
        platform::Image* coin = markMarkers[i].get();
        if (!coin) continue;
        // A map with fewer marks than there are markers hides the spare ones, and a map with no
        // CourseMarks hides them all.
        const bool shown = marks && i < marks->marks.size();
        coin->gameObject().SetActive(shown);
        if (!shown) continue;
        auto* place = coin->GetComponent<platform::RectTransform>();
        place->anchoredPosition.x = width * Share(marks->marks[i].metres, length);
        coin->color = platform::Color(1, 1, 1, marks->IsPaid(i) ? 0.35f : 1.0f);
    }
}
