#include "screens/menu/car_stats_ui.h"

#include <algorithm>

#include "gameplay/car_manager.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace {
const CarSheet* SheetOf(const Car* car) {
    return car ? car->GetComponent<CarSheet>() : nullptr;
}

// The model chosen in the garage, as sold (its prototype, not the live car with its upgrades).
const Car* ChosenModel() {
    CarManager* cars = CarManager::instance.get();
    if (!cars) return nullptr;
    const int index = cars->SelectedCarIndex();
    return index >= 0 && index < static_cast<int>(cars->carList.size()) ? cars->carList[index].get()
                                                                        : nullptr;
}
}  // namespace

std::array<float, CarSheet::kStats> CarStatsUI::Shares() {
    std::array<float, CarSheet::kStats> best{}, shares{};
    const CarSheet* shown = SheetOf(ChosenModel());
    if (!shown) return shares;
    for (const auto& car : CarManager::instance->carList)
        if (const CarSheet* sheet = SheetOf(car.get()))
            for (int i = 0; i < CarSheet::kStats; ++i)
                best[i] = std::max(best[i], sheet->figures[i]);
    for (int i = 0; i < CarSheet::kStats; ++i)
        shares[i] = best[i] > 0.0f ? std::clamp(shown->figures[i] / best[i], 0.0f, 1.0f) : 0.0f;
    return shares;
}

// The card changes only when the player browses to another car, so it is filled then.
void CarStatsUI::Update() {
    const Car* car = ChosenModel();
    if (m_filled && car == m_shown) return;
    m_filled = true;
    m_shown = car;
    if (nameText) nameText->text = car ? car->model : std::string();
    const auto shares = Shares();
    for (int i = 0; i < CarSheet::kStats; ++i)
        if (platform::Slider* bar = bars[i].get()) bar->SetValue(shares[i]);
}
