#include "screens/garage/modify_list_ui.h"

#include <array>
#include <type_traits>

#include "customisation/bumper_group.h"
#include "customisation/modify_manager.h"
#include "customisation/neon_group.h"
#include "customisation/paint_group.h"
#include "customisation/rim_group.h"
#include "customisation/spoiler.h"
#include "customisation/spoiler_group.h"
#include "customisation/tire_group.h"
#include "gameplay/car.h"
#include "gameplay/car_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "screens/garage/modify_item_ui.h"
#include "screens/garage/modify_ui.h"
#include "services/analytics.h"

namespace Tavrino::CarSystem2D {

namespace {

template <class G>
class GroupAccess : public ModifyListGroup {
  public:
    explicit GroupAccess(G& group) : m_group(group) {}
    int Count() const override { return static_cast<int>(m_group.elements.size()); }
    int CurrentIndex() const override { return m_group.CurrentIndex(); }
    void SetCurrentIndex(int index) override { m_group.SetCurrentIndex(index); }
    bool IsPurchased(int index) const override { return m_group.IsPurchased(index); }
    void SetPurchased(int index, bool value) override { m_group.SetPurchased(index, value); }
    void ApplyUpgrade() override { m_group.ApplyStoredSelection(); }
    void ApplyUpgrade(int index) override { m_group.ApplyUpgrade(index); }

    int Price(int index) const override {
        if constexpr (std::is_same_v<G, PaintGroup>)
            return m_group.pricePerColor;
        else
            return Element(index)->price;
    }
    // A neon tile is the swatch in its light's colour; the "no light" tile has no picture, so
    // it shows the tile's cross.
    std::shared_ptr<platform::Sprite> Sprite(
        int index, const std::shared_ptr<platform::Sprite>& swatch) const override {
        if constexpr (std::is_same_v<G, PaintGroup>)
            return swatch;
        else if constexpr (std::is_same_v<G, NeonGroup>)
            return Element(index)->color ? swatch : nullptr;
        else
            return Element(index)->sprite;
    }
    platform::Color Tint(int index) const override {
        if constexpr (std::is_same_v<G, PaintGroup>)
            return Element(index);
        else if constexpr (std::is_same_v<G, NeonGroup>)
            return Element(index)->color.value_or(platform::Color::white());
        else
            return platform::Color::white();
    }

  private:
    const typename G::Element& Element(int index) const {
        return m_group.elements.at(static_cast<size_t>(index));
    }
    G& m_group;
};

template <class G, platform::Ref<G> ModifyManager::*field>
std::unique_ptr<ModifyListGroup> Access(ModifyManager& mods) {
    G* group = (mods.*field).get();
    if (!group) return nullptr;
    return std::make_unique<GroupAccess<G>>(*group);
}

constexpr const char* kColorMessage = "Bu rengi satın almak için yeterli altının yok!";
constexpr const char* kBumperMessage = "Bu tamponu satın almak için yeterli altının yok!";

const std::array<ModifyListUI::Members, 9> kMembers = {{
    {"BodyPaintUI", kColorMessage, &Analytics::LogPurchasePaint,
     &Access<PaintGroup, &ModifyManager::bodyPaintGroup>},
    {"CaliperPaintUI", kColorMessage, &Analytics::LogPurchaseCaliperPaint,
     &Access<PaintGroup, &ModifyManager::caliperPaintGroup>},
    {"RimPaintUI", kColorMessage, &Analytics::LogPurchaseRimPaint,
     &Access<PaintGroup, &ModifyManager::rimPaintGroup>},
    {"FrontBumperUI", kBumperMessage, &Analytics::LogPurchaseFrontBumper,
     &Access<BumperGroup, &ModifyManager::frontBumperGroup>},
    {"RearBumperUI", kBumperMessage, &Analytics::LogPurchaseRearBumper,
     &Access<BumperGroup, &ModifyManager::rearBumperGroup>},
    {"RimUI", "Bu jantı satın almak için yeterli altının yok!", &Analytics::LogPurchaseRim,
     &Access<RimGroup, &ModifyManager::rimGroup>},
    {"SpoilerUI", "Bu rüzgarlığı satın almak için yeterli altının yok!",
     &Analytics::LogPurchaseSpoiler, &Access<SpoilerGroup, &ModifyManager::spoilerGroup>},
    {"TireUI", "Bu lastiği satın almak için yeterli altının yok!", &Analytics::LogPurchaseTire,
     &Access<TireGroup, &ModifyManager::tireGroup>},
    {"NeonUI", "Bu neonu satın almak için yeterli altının yok!", &Analytics::LogPurchaseNeon,
     &Access<NeonGroup, &ModifyManager::neonGroup>},
}};

}  // namespace

std::span<const ModifyListUI::Members> ModifyListUI::Table() {
    return kMembers;
}

const ModifyListUI::Members* ModifyListUI::Find(std::string_view screen) {
    for (const Members& m : kMembers)
        if (m.screen == screen) return &m;
    return nullptr;
}

void ModifyListUI::Awake() {
    if (modifyItem) modifyItem->gameObject().SetActive(false);
}

std::unique_ptr<ModifyListGroup> ModifyListUI::Group() const {
    Car* car = CarManager::instance ? CarManager::instance->SelectedCar() : nullptr;
    ModifyManager* mods = car ? car->modifyManager() : nullptr;
    if (!mods || !members) return nullptr;
    return members->group(*mods);
}

void ModifyListUI::Build() {
    if (!scrollContent || !modifyItem) return;
    const auto children = scrollContent->transform().children();
    for (size_t i = 1; i < children.size(); ++i) Destroy(children[i]->gameObject());
    auto group = Group();
    if (!group) return;
    const platform::GameObject& original = modifyItem->gameObject();
    for (int i = 0; i < group->Count(); ++i) {
        platform::GameObject& copy =
            gameObject().scene().Instantiate(original, scrollContent.get());
        auto* tile = copy.GetComponent<ModifyItemUI>();
        if (!tile) continue;
        tile->SetPrice(group->Price(i))
            .SetPurchaseStatus(group->IsPurchased(i))
            .SetSprite(group->Sprite(i, colorSprite), group->Tint(i))
            .NotEnoughMoney(members->message)
            .SetUsed(group->CurrentIndex() == i)
            .PreviewEvent([this, i] { Preview(i); })
            .PurchasedItemOnClick([this, i] { Select(i); })
            .SuccessfullyPurchasedEvent([this, i] { Bought(i); });
        copy.SetActive(true);
    }
}

void ModifyListUI::Preview(int index) {
    if (auto group = Group()) group->ApplyUpgrade(index);
}

void ModifyListUI::Select(int index) {
    if (auto group = Group()) {
        group->SetCurrentIndex(index);
        group->ApplyUpgrade();
    }
    Build();
}

void ModifyListUI::Bought(int index) {
    if (auto group = Group()) {
        members->report(group->Price(index));
        group->SetPurchased(index, true);
        group->SetCurrentIndex(index);
        group->ApplyUpgrade();
    }
    Build();
}

void ModifyListUI::Close() {
    if (auto group = Group()) group->ApplyUpgrade();
    ModifyUI::BackToHub(gameObject());
}

}  // namespace Tavrino::CarSystem2D
