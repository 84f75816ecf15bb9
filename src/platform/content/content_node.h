#pragma once

#include <nlohmann/json_fwd.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/content/content_error.h"
#include "platform/core/color.h"
#include "platform/core/vector2.h"

namespace platform {

/// A value inside an authored JSON file that knows where it sits ("cars.json: cars[2].price"),
/// so every reader error names file, field and value. Readers throw ContentError.
class ContentNode {
  public:
    ContentNode(std::shared_ptr<const nlohmann::json> document, const nlohmann::json* value,
                std::string file, std::string path);

    /// A required member of an object.
    ContentNode operator[](std::string_view key) const;
    /// A member that may be absent (null counts as absent).
    std::optional<ContentNode> Optional(std::string_view key) const;
    bool Has(std::string_view key) const;

    /// The elements of an array; an empty array is an error when `allowEmpty` is false.
    size_t size() const;
    ContentNode operator[](size_t index) const;
    void ExpectArray(bool allowEmpty = false) const;

    int Int(int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
    float Float(float min = -std::numeric_limits<float>::max(),
                float max = std::numeric_limits<float>::max()) const;
    /// A number kept at full precision (rates and seconds that are compared as written).
    double Double(double min = -std::numeric_limits<double>::max(),
                  double max = std::numeric_limits<double>::max()) const;
    bool Bool() const;
    std::string String(bool allowEmpty = false) const;
    /// "#RRGGBB" or "#RRGGBBAA".
    Color Colour() const;
    /// [x, y]
    Vector2 Vec2() const;

    int Int(std::string_view key, int fallback, int min = std::numeric_limits<int>::min(),
            int max = std::numeric_limits<int>::max()) const;
    float Float(std::string_view key, float fallback,
                float min = -std::numeric_limits<float>::max(),
                float max = std::numeric_limits<float>::max()) const;
    double Double(std::string_view key, double fallback,
                  double min = -std::numeric_limits<double>::max(),
                  double max = std::numeric_limits<double>::max()) const;
    bool Bool(std::string_view key, bool fallback) const;

    const std::string& path() const { return m_path; }
    const std::string& file() const { return m_file; }
    /// Throws ContentError: "<file>: <path>: <what> (got <value>)".
    [[noreturn]] void Fail(std::string_view what) const;

  private:
    std::string ValueText() const;
    std::shared_ptr<const nlohmann::json> m_document;
    const nlohmann::json* m_value;
    std::string m_file;
    std::string m_path;
};

/// Reads an authored JSON file; a missing file or bad JSON is a ContentError naming the file.
class ContentFile {
  public:
    static ContentNode Load(const std::string& path);
    static ContentNode Parse(std::string_view text, const std::string& fileName);
};

}  // namespace platform
