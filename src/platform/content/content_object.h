#pragma once

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

/// An authored file that does not hold what the game needs. The text names the file, the field
/// and the value: "ads.json: network.fillRate = 1.5: must be between 0 and 1".
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// One JSON object of an authored file, read field by field. Every reader validates and throws
/// ContentError naming the file, the field's full path and the value found. Refers into the
/// document it came from, which must outlive it.
class ContentObject {
  public:
    ContentObject(std::string file, std::string path, const nlohmann::json& object);

    bool Has(const std::string& field) const;
    /// A number in [min, max].
    double Number(const std::string& field, double min, double max) const;
    double Number(const std::string& field, double min, double max, double fallback) const;
    bool Bool(const std::string& field) const;
    bool Bool(const std::string& field, bool fallback) const;
    /// A string; an empty one only when `allowEmpty`.
    std::string String(const std::string& field, bool allowEmpty = false) const;
    /// A string that is one of `choices`.
    std::string OneOf(const std::string& field, const std::vector<std::string>& choices) const;
    ContentObject Object(const std::string& field) const;
    /// An array of objects; at least `minCount` of them.
    std::vector<ContentObject> Objects(const std::string& field, size_t minCount = 0) const;

    /// Throws the ContentError for `field` holding a bad value.
    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    const std::string& file() const { return m_file; }
    /// "network.houseAds[2]"; empty for the document's root.
    const std::string& path() const { return m_path; }

  private:
    const nlohmann::json& Required(const std::string& field) const;
    std::string FieldPath(const std::string& field) const;

    std::string m_file;
    std::string m_path;
    const nlohmann::json* m_object;
};

}  // namespace platform
