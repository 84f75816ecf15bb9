#include "scenes/daily_course_keeper.h"

#include <cstdint>
#include <limits>
#include <string>

#include "gameplay/calendar_day.h"
#include "gameplay/daily_course.h"
#include "gameplay/ghost_store.h"
#include "gameplay/map_manager.h"
#include "platform/content/content_error.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/store/settings_store.h"
#include "scenes/map_builder.h"

namespace {
constexpr float kCheckSeconds = 1.0f;
}

void DailyCourseKeeper::Update() {
    m_sinceCheck += platform::Time::unscaledDeltaTime();
    if (m_sinceCheck < kCheckSeconds) return;
    m_sinceCheck = 0.0f;
    if (const int today = CalendarDay::Today(); !m_built || today != m_day) Build(today);
}

void DailyCourseKeeper::Build(int day) {
    // The manager itself, not its instance: the scene is still being built the first time.
    MapManager* manager = maps.get();
    if (!manager || !templates || cities.empty()) return;
    m_day = day;
    m_built = true;
    // A day that has passed leaves nothing behind: its best, plays, marks and ghost go. So does
    // the day before it, which a run still under way at its midnight may have written to since.
    using platform::Settings;
    if (Settings::HasKey(kBuiltDayKey)) {
        const int last = Settings::GetInt(kBuiltDayKey, day);
        for (const int64_t gone : {static_cast<int64_t>(last) - 1, static_cast<int64_t>(last)})
            if (gone != day && gone >= std::numeric_limits<int>::min()) {
                const std::string id = DailyCourse::IdOf(static_cast<int>(gone));
                DailyCourse::Forget(id);
                GhostStore::Current().Remove(id);
            }
    }
    Settings::SetInt(kBuiltDayKey, day);
    const bool chosen = manager->dailyCourse && manager->selectedMap == manager->dailyCourse;
    if (Map* old = manager->dailyCourse.get()) Destroy(old->gameObject());
    manager->dailyCourse.reset();
    try {
        const MapSpec spec = DailyCourse::For(day, cities, course);
        manager->dailyCourse = &MapBuilder::Prototype(spec, *templates);
        manager->dailyCard = {day, cities[DailyCourse::CityOf(day, cities, course)].mapName,
                              spec.terrain.length, spec.marks};
    } catch (const platform::ContentError& e) {
        // The cities' content makes a course that breaks a rule: a fault of ours, logged; the
        // game goes on without the course of the day.
        platform::Log::Error(std::string("course of the day: ") + e.what());
    }
    if (chosen)
        manager->selectedMap = manager->dailyCourse ? manager->dailyCourse : manager->maps.front();
}
