#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/content/content_object.h"

namespace platform {

/// A parsed authored JSON file. Open and Parse throw ContentError when the file is missing, is
/// not JSON or its top level is not an object.
class ContentDocument {
  public:
    static ContentDocument Open(const std::filesystem::path& path);
    /// `name` stands for the file in error texts.
    static ContentDocument Parse(const std::string& text, const std::string& name);
    ~ContentDocument();
    ContentDocument(ContentDocument&&) noexcept;
    ContentDocument& operator=(ContentDocument&&) noexcept;

    ContentObject root() const;
    const std::string& name() const { return m_name; }
    /// Where content/ lives (authored data, read from the source tree).
    static std::filesystem::path ContentDir();

  private:
    ContentDocument(std::string name, std::unique_ptr<nlohmann::json> json);
    std::string m_name;
    std::unique_ptr<nlohmann::json> m_json;
};

}  // namespace platform
