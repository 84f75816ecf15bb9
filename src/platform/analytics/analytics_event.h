#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace platform {

/// A parameter value: text, a 32-bit integer, a flag or a floating-point number.
using AnalyticsValue = std::variant<std::string, int32_t, bool, double>;

struct AnalyticsParam {
    std::string key;
    AnalyticsValue value;
    bool operator==(const AnalyticsParam&) const = default;
};

/// One report to the analytics service: a name and its parameters in the order they were
/// added. Standard events are the service's own kinds with fixed names and keys; custom
/// events are named by the game.
struct AnalyticsEvent {
    std::string name;
    bool standard = false;
    std::vector<AnalyticsParam> params;

    static AnalyticsEvent Custom(std::string name) { return {std::move(name), false, {}}; }
    static AnalyticsEvent Standard(std::string name) { return {std::move(name), true, {}}; }

    // One overload per type, so a string literal never turns into a flag.
    AnalyticsEvent& Add(std::string key, std::string value) {
        return Put(std::move(key), std::move(value));
    }
    AnalyticsEvent& Add(std::string key, const char* value) {
        return Put(std::move(key), std::string(value));
    }
    AnalyticsEvent& Add(std::string key, int32_t value) { return Put(std::move(key), value); }
    AnalyticsEvent& Add(std::string key, bool value) { return Put(std::move(key), value); }
    AnalyticsEvent& Add(std::string key, double value) { return Put(std::move(key), value); }

    /// The parameter with this key, or null.
    const AnalyticsParam* Find(const std::string& key) const {
        for (const auto& p : params)
            if (p.key == key) return &p;
        return nullptr;
    }
    bool operator==(const AnalyticsEvent&) const = default;

  private:
    AnalyticsEvent& Put(std::string key, AnalyticsValue value) {
        params.push_back({std::move(key), std::move(value)});
        return *this;
    }
};

}  // namespace platform
