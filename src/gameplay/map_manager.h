#pragma once

#include <string>
#include <vector>

#include "gameplay/map.h"
#include "gameplay/map_spec.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

/// The maps in the order of the map list, and the one chosen for the next run.
class MapManager : public platform::Component {
  public:
    static platform::Ref<MapManager> instance;

    /// Map prototypes (inactive copies that are never driven).
    std::vector<platform::Ref<Map>> maps;
    /// The prototype of the next run's map; set by the map list, not stored.
    platform::Ref<Map> selectedMap;
    /// Today's course of the day (a prototype made again at local midnight), not in `maps`: the
    /// map list, the missions and the map purchases know only the cities.
    platform::Ref<Map> dailyCourse;
    /// What its screen tells of it: the day, the city whose look it wears, its length and marks.
    struct DailyCourseCard {
        int day = 0;
        std::string city;
        float length = 0.0f;
        std::vector<DistanceMark> marks;
    } dailyCard;

    void Awake() override;
};
