/*
 * Works out the driving figures of the car on show and draws them as bars, each a share of the
 * best figure found among the manager's cars with their upgrade chains at the last element. Update
 * compares the live car's name and figures with those last drawn, and goes on to Shares, which
 * walks the whole car list, when they differ. Build lays out the card and hands its text and bars
 * to the component that Update later fills.
 */
#include "screens/menu/car_stats_ui.h"

#include <algorithm>

#include "customisation/air_control_group.h"
#include "customisation/engine_group.h"
#include "customisation/handling_group.h"
#include "customisation/modify_manager.h"
#include "gameplay/car_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/kit/ui_builder.h"

namespace {

// The element a chain stands at, or its last.
template <class Group>
const auto* LevelOf(const Group* group, bool last) {
    using Element = std::remove_reference_t<decltype(*group->elements.front())>;
    // An empty chain has to leave here: top would be -1 below, and a clamp whose upper bound lies
    // under its lower one is undefined. The cast gives both returns the one pointer type that the
    // deduced return type needs.
    if (!group || group->elements.empty()) return static_cast<const Element*>(nullptr);
    const int top = static_cast<int>(group->elements.size()) - 1;
    // A stored index outside the chain is pulled to its nearest end: with four elements top is 3,
    // so 7 becomes 3 and -1 becomes 0.
    const int index = last ? top : std::clamp(group->CurrentIndex(), 0, top);
    return &*group->elements[static_cast<size_t>(index)];
}

// The car on show: the live copy in the garage, upgrades and all.
const Car* ShownCar() {
    return CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
}

}  // namespace

std::array<float, CarSheet::kStats> CarStatsUI::FiguresOf(const Car& car, bool fullyUpgraded) {
    const CarSheet* sheet = car.GetComponent<CarSheet>();
    if (!sheet) return {};
    CarSheet::Tuning tuning;
    const auto* groups = car.modifyManager();
    const auto* engine = groups ? LevelOf(groups->engineGroup.get(), fullyUpgraded) : nullptr;
    const auto* grip = groups ? LevelOf(groups->handlingGroup.get(), fullyUpgraded) : nullptr;
    const auto* air = groups ? LevelOf(groups->airControlGroup.get(), fullyUpgraded) : nullptr;
    // A chain that is missing leaves the stock figure.
    if (!engine || !grip || !air) return sheet->figures;
    // From here all three chains have an element to read. A single missing one has already sent
    // back the stock figures for every stat, even when the fully upgraded car was asked for.
    tuning.maxTorque = engine->maxTorque;
    tuning.friction = grip->value;
    tuning.rotationTorque = air->rotationTorque;
    return CarSheet::FiguresOf(sheet->makeup, tuning);
}

std::array<float, CarSheet::kStats> CarStatsUI::Shares() {
    std::array<float, CarSheet::kStats> best{}, shares{};
    const Car* shown = ShownCar();
    if (!shown || !CarManager::instance) return shares;
    for (const auto& car : CarManager::instance->carList) {
        if (!car) continue;
        const auto top = FiguresOf(*car, true);
        // The best is kept stat by stat, so two full marks may belong to two different cars.
        for (int i = 0; i < CarSheet::kStats; ++i) best[i] = std::max(best[i], top[i]);
    }
    const auto figures = FiguresOf(*shown, false);
    // A figure of 30 against a best of 40 gives 0.75. A best of zero gives an empty bar instead of
    // a division by zero.
    for (int i = 0; i < CarSheet::kStats; ++i)
        shares[i] = best[i] > 0.0f ? std::clamp(figures[i] / best[i], 0.0f, 1.0f) : 0.0f;
    return shares;
}

CarStatsUI& CarStatsUI::Build(UiBuilder& ui, platform::GameObject& parent, const char* name,
                              platform::Vector2 anchor, platform::Vector2 position) {
    using platform::TextAnchor;
    platform::GameObject& card = ui.Node(name, parent, anchor, position, {640, 280}, {0, 1});
    ui.Box(card, "ui/pill.png");
    auto& stats = card.AddComponent<CarStatsUI>();
    platform::GameObject& model = ui.Node("Name", card, {0, 1}, {34, -16}, {580, 70}, {0, 1});
    stats.nameText =
        &ui.Label(model, "", 54, true, platform::Color::white(), TextAnchor::MiddleLeft);
    for (int i = 0; i < CarSheet::kStats; ++i) {
        const float y = -112.0f - 46.0f * static_cast<float>(i);
        platform::GameObject& caption =
            ui.Node("Caption", card, {0, 1}, {34, y}, {300, 44}, {0, 0.5f});
        ui.Label(caption, CarSheet::kCaptions[i], 30, true, UiBuilder::kCream,
                 TextAnchor::MiddleLeft);
        stats.bars[static_cast<size_t>(i)] =
            &ui.ProgressBar(card, CarSheet::kCaptions[i], {0, 1}, {350, y}, {256, 30}, {0, 0.5f});
    }
    return stats;
}

// Filled when the car on show or one of its upgrades changes: reading the live car's levels
// each frame costs a few lookups, drawing the bars anew only when something moved.
void CarStatsUI::Update() {
    const Car* car = ShownCar();
    const std::string name = car ? car->model : std::string();
    const auto figures = car ? FiguresOf(*car, false) : std::array<float, CarSheet::kStats>{};
    // Without m_filled a first pass with no car on show would match the empty name and zero
    // figures the members start with, and nothing would be drawn.
    if (m_filled && name == m_shownName && figures == m_shownFigures) return;
    m_filled = true;
    m_shownName = name;
    m_shownFigures = figures;
    if (nameText) nameText->text = name;
    const auto shares = Shares();
    for (int i = 0; i < CarSheet::kStats; ++i)
        if (platform::Slider* bar = bars[static_cast<size_t>(i)].get()) bar->SetValue(shares[i]);
}
