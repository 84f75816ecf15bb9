#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Quillon::AdMobIntegration {

/// The running engine's ads SDK generation (made on first use); 0 without an engine.
uint64_t CurrentAdsGeneration();

/// A manager's dictionary from ad descriptions (by identity) to the units made for them. It
/// owns its units and never removes one, except that units belong to the running engine's ads
/// SDK: when that SDK is not the one they were made with (a new engine, a swapped network) the
/// dictionary starts empty again rather than hand out units whose SDK is gone.
template <class Data, class Unit>
class AdUnitDictionary {
  public:
    using Factory = std::function<std::unique_ptr<Unit>(const Data&)>;

    explicit AdUnitDictionary(Factory make) : m_make(std::move(make)) {}

    /// Empties the dictionary (units are destroyed).
    void Reset() {
        m_units.clear();
        m_generation = CurrentAdsGeneration();
    }
    /// Makes the unit for `data` unless there is one; null `data` is ignored.
    void Initialize(const std::shared_ptr<Data>& data) {
        if (!data || IsInitialized(data)) return;
        std::unique_ptr<Unit> unit = m_make(*data);
        m_units.emplace(data, std::move(unit));
    }
    /// The unit for `data`, made on a miss; null only for null `data`.
    Unit* GetUnit(const std::shared_ptr<Data>& data) {
        if (!data) return nullptr;
        Initialize(data);
        return m_units.at(data).get();
    }
    bool IsInitialized(const std::shared_ptr<Data>& data) {
        Sync();
        return data && m_units.contains(data);
    }
    size_t size() {
        Sync();
        return m_units.size();
    }

  private:
    void Sync() {
        if (m_generation != CurrentAdsGeneration()) Reset();
    }

    Factory m_make;
    std::map<std::shared_ptr<Data>, std::unique_ptr<Unit>> m_units;
    uint64_t m_generation = 0;
};

}  // namespace Quillon::AdMobIntegration
