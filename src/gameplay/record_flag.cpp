/*
 * Places the flag once, when enabled, from the map's MaxDistance; a best that changes later moves
 * nothing until the next enable.
 */
#include "gameplay/record_flag.h"

#include <string>

#include "gameplay/map.h"
#include "platform/video/world_text.h"
#include "services/utils.h"

void RecordFlag::OnEnable() {
    Map* course = map.get();
    const int best = course ? course->MaxDistance() : 0;
    // An unassigned groundHeight is an empty std::function, and calling it would throw.
    const bool shown = best > 0 && course->startPosition && groundHeight;
    if (flag) flag->SetActive(shown);
    if (!shown) return;
    // Distances count from the start's x, as the run's counter does.
    const float x = course->startPosition->transform().localPosition().x + static_cast<float>(best);
    transform().SetLocalPosition({x, groundHeight(x)});
    if (label) label->text = Tavrino::Utils::IntToString(best, 0) + " m";
}
