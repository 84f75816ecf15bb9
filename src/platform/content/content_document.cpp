/*
 * Loads JSON text into a heap-allocated tree and hands out its top level as a ContentObject that
 * points into that tree. Open reads the file and passes the text to Parse, which turns parser
 * errors into ContentError.
 */
#include "platform/content/content_document.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

ContentDocument::ContentDocument(std::string name, std::unique_ptr<nlohmann::json> json)
    : m_name(std::move(name)), m_json(std::move(json)) {}

// These are defaulted here because the header only forward-declares the JSON type, and unique_ptr
// needs it complete to delete it.
ContentDocument::~ContentDocument() = default;
ContentDocument::ContentDocument(ContentDocument&&) noexcept = default;
ContentDocument& ContentDocument::operator=(ContentDocument&&) noexcept = default;

ContentDocument ContentDocument::Open(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path.string());
}

ContentDocument ContentDocument::Parse(const std::string& text, const std::string& name) {
    std::unique_ptr<nlohmann::json> json;
    try {
        json = std::make_unique<nlohmann::json>(nlohmann::json::parse(text));
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(name + ": is not valid JSON (" + e.what() + ")");
    }
    ContentDocument document(name, std::move(json));
    document.root();  // the top level must be an object
    return document;
}

ContentObject ContentDocument::root() const {
    // The tree stays at its heap address when the document is moved, so objects handed out earlier
    // stay valid as long as the new owner lives.
    return ContentObject(m_name, "", *m_json);
}

std::filesystem::path ContentDocument::ContentDir() {
    return DORVELA_CONTENT_DIR;
}

}  // namespace platform
