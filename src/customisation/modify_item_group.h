#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "identity/random_id_behaviour.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/log_once.h"
#include "platform/core/ref.h"
#include "platform/store/settings_store.h"

namespace Tavrino::CarSystem2D {

/// How a group holds its elements: colours by value, authored records by shared reference,
/// components of the car (spoilers, suspensions) by weak reference.
template <class T>
struct ModifyElementOf {
    using type = std::shared_ptr<const T>;
};
template <>
struct ModifyElementOf<platform::Color> {
    using type = platform::Color;
};
template <std::derived_from<platform::Component> T>
struct ModifyElementOf<T> {
    using type = platform::Ref<T>;
};

/// Colours match only when all four components are exactly equal.
inline bool SameElement(const platform::Color& a, const platform::Color& b) {
    return a == b;
}
template <class T>
bool SameElement(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b) {
    return a == b;
}
/// Stored objects (suspensions) match by ID, so a rebuilt car's copy finds its place.
template <class T>
bool SameElement(const platform::Ref<T>& a, const platform::Ref<T>& b) {
    if constexpr (std::derived_from<T, RandomIDBehaviour>) {
        return a && a->Equals(b.get());
    } else {
        return a == b;
    }
}

/// One changeable aspect of a car: an authored list of elements, the selected one and the
/// bought ones. Selection and purchases live only in the settings store, under the group's ID
/// (ID + "def" for the selection, ID + index for a purchase), so every copy of the car shares
/// them and nothing is cached here.
template <class T>
class ModifyItemGroup : public RandomIDBehaviour {
  public:
    using Element = typename ModifyElementOf<T>::type;

    /// Apply the stored selection when created.
    bool UpdateOnAwake = true;
    /// Apply the stored selection every time the group is enabled.
    bool UpdateOnEnable = true;
    /// Selected while nothing is stored, and always counted as bought.
    int _default = 0;
    /// Display order, index 0 first. Authored; the group only reads it.
    std::vector<Element> elements;

    /// The stored selection, `_default` while none is stored.
    int CurrentIndex() const { return platform::Settings::GetInt(ID + "def", _default); }
    /// Stores a selection; throws std::out_of_range (storing nothing) for an index outside
    /// the list. Neither checks the purchase nor applies it.
    void SetCurrentIndex(int index) {
        if (index < 0 || index >= static_cast<int>(elements.size()))
            throw std::out_of_range(ID + ": no element " + std::to_string(index));
        platform::Settings::SetInt(ID + "def", index);
    }
    const Element& Current() const { return elements.at(static_cast<size_t>(CurrentIndex())); }
    const Element& Default() const { return elements.at(static_cast<size_t>(_default)); }

    /// The default is bought without a stored key; any stored value other than 1 is not.
    bool IsPurchased(int index) const {
        return index == _default || platform::Settings::GetInt(PurchaseKey(index), 0) == 1;
    }
    void SetPurchased(int index, bool isPurchased) {
        platform::Settings::SetInt(PurchaseKey(index), isPurchased ? 1 : 0);
    }

    /// Shows the stored selection; throws std::out_of_range, naming the key, when the stored
    /// index lies outside the list (the list was shortened, or the file was edited).
    void ApplyUpgrade() {
        const int index = CurrentIndex();
        if (index < 0 || index >= static_cast<int>(elements.size()))
            throw std::out_of_range("stored selection '" + ID + "def' is " + std::to_string(index) +
                                    ", outside the " + std::to_string(elements.size()) +
                                    " elements");
        ApplyUpgrade(elements[static_cast<size_t>(index)]);
    }
    /// ApplyUpgrade() for the car's own set-up and a screen taking back a preview: a stored
    /// value that cannot be shown is reported once, and the car keeps what it last showed.
    bool ApplyStoredSelection() noexcept {
        try {
            ApplyUpgrade();
            return true;
        } catch (const std::out_of_range& fault) {
            platform::LogOnce::Error(std::string(fault.what()) + "; the car keeps its look");
            return false;
        }
    }
    /// Shows element `index` without storing anything (a preview); throws std::out_of_range.
    void ApplyUpgrade(int index) { ApplyUpgrade(elements.at(static_cast<size_t>(index))); }
    /// Makes the car show or use `item`. Stores nothing.
    virtual void ApplyUpgrade(const Element& item) = 0;

    void Each(const std::function<void(const Element&)>& action) const {
        for (const Element& element : elements) action(element);
    }
    /// The first index whose element equals `element`; 0 when none does.
    int FindIndex(const Element& element) const {
        for (size_t i = 0; i < elements.size(); ++i)
            if (SameElement(elements[i], element)) return static_cast<int>(i);
        return 0;
    }

    void Awake() override {
        if (UpdateOnAwake) ApplyStoredSelection();
    }
    void OnEnable() override {
        if (UpdateOnEnable) ApplyStoredSelection();
    }

  protected:
    std::string PurchaseKey(int index) const { return ID + std::to_string(index); }
};

}  // namespace Tavrino::CarSystem2D
