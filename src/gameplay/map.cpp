/*
 * Reads and writes a course's stored record, using its ID as the key, bare or with a suffix.
 */
#include "gameplay/map.h"

#include <algorithm>

#include "gameplay/play_notices.h"
#include "platform/store/settings_store.h"

using platform::Settings;

bool Map::IsPurchased() const {
    return price == 0 || Settings::GetInt(ID, 0) == 1;
}

void Map::SetIsPurchased(bool value) {
    Settings::SetInt(ID, value ? 1 : 0);
}

int Map::MaxDistance() const {
    return Settings::GetInt(ID + "md", 0);
}

void Map::SetMaxDistance(int value) {
    // Only a better distance is written, so callers can pass each run's result unchecked.
    if (value > MaxDistance()) Settings::SetInt(ID + "md", value);
}

int Map::TotalPlayCount() const {
    return Settings::GetInt(ID + "tpc", 0);
}

void Map::SetTotalPlayCount(int value) {
    Settings::SetInt(ID + "tpc", std::max(value, 0));
    // Fired after the write, so listeners read the new count.
    PlayNotices::Current().mapPlayCountChanged.Fire();  // map play counts feed missions
}
