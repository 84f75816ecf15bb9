/*
 * Reads typed, range-checked values out of a JSON tree while tracking the path to each one for
 * error texts. ContentFile parses the text and returns the root node; indexing a node by key or
 * position gives a child with a longer path, and the readers check type and range before they
 * convert. Each node shares ownership of the whole document, so a child can outlive the root it
 * came from. Every failed check on a node goes through Fail, which does not return, so the code
 * after a check can rely on it.
 */
#include "platform/content/content_node.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace platform {

using nlohmann::json;

// The value must point into the given document, whose shared ownership keeps it alive; a null
// value stands for an absent one.
ContentNode::ContentNode(std::shared_ptr<const json> document, const json* value, std::string file,
                         std::string path)
    : m_document(std::move(document)),
      m_value(value),
      m_file(std::move(file)),
      m_path(std::move(path)) {}

void ContentNode::Fail(std::string_view what) const {
    std::string message =
        m_file + ": " + (m_path.empty() ? std::string("(top level)") : m_path) + ": ";
    message += what;
    message += " (got " + ValueText() + ")";
    throw ContentError(message);
}

std::string ContentNode::ValueText() const {
    if (!m_value) return "nothing";
    std::string text = m_value->dump();
    // A dump of 61 characters or more becomes 57 plus the dots, so the text never exceeds 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

bool ContentNode::Has(std::string_view key) const {
    if (!m_value || !m_value->is_object()) return false;
    auto it = m_value->find(key);
    return it != m_value->end() && !it->is_null();
}

ContentNode ContentNode::operator[](std::string_view key) const {
    if (!m_value || !m_value->is_object())
        Fail("expected an object with a field \"" + std::string(key) + "\"");
    // From a node at "cars[2]", the key "price" gives "cars[2].price"; at the top level the key
    // stands alone.
    std::string childPath = m_path.empty() ? std::string(key) : m_path + "." + std::string(key);
    auto it = m_value->find(key);
    if (it == m_value->end() || it->is_null()) {
        // Failing on a node for the absent child puts the child's own path in the message, with
        // "got nothing" as its value.
        ContentNode missing(m_document, nullptr, m_file, childPath);
        missing.Fail("a required field is missing");
    }
    return ContentNode(m_document, &*it, m_file, childPath);
}

std::optional<ContentNode> ContentNode::Optional(std::string_view key) const {
    // Has is also false when this node is not an object, so that case gives nullopt rather than an
    // error.
    if (!Has(key)) return std::nullopt;
    return (*this)[key];
}

void ContentNode::ExpectArray(bool allowEmpty) const {
    if (!m_value || !m_value->is_array()) Fail("expected a list");
    if (!allowEmpty && m_value->empty()) Fail("expected a list with at least one element");
}

size_t ContentNode::size() const {
    ExpectArray(true);
    return m_value->size();
}

ContentNode ContentNode::operator[](size_t index) const {
    ExpectArray(true);
    if (index >= m_value->size()) Fail("list index " + std::to_string(index) + " is out of range");
    return ContentNode(m_document, &(*m_value)[index], m_file,
                       m_path + "[" + std::to_string(index) + "]");
}

int ContentNode::Int(int min, int max) const {
    // The check goes by how the number is written: 3 passes, while 3.0 is stored as floating point
    // and is refused.
    if (!m_value || !m_value->is_number_integer()) Fail("expected a whole number");
    // Numbers above the signed range are kept unsigned and would wrap when read signed.
    bool huge = m_value->is_number_unsigned() &&
                m_value->get<unsigned long long>() > static_cast<unsigned long long>(max);
    // Read as signed, 18446744073709551615 would typically become -1 and could pass the range
    // check. With the default max it sets huge, which skips that read and fails below.
    long long v = huge ? max : m_value->get<long long>();
    if (huge || v < min || v > max)
        Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    return static_cast<int>(v);
}

float ContentNode::Float(float min, float max) const {
    // The range is checked in double before narrowing, so with the default limits 1e300 is an
    // error instead of an infinite float.
    return static_cast<float>(Double(min, max));
}

double ContentNode::Double(double min, double max) const {
    if (!m_value || !m_value->is_number()) Fail("expected a number");
    double v = m_value->get<double>();
    // NaN compares false against both limits, so only isfinite can catch it.
    if (!std::isfinite(v) || v < min || v > max) {
        std::ostringstream range;
        range << "expected a number from " << min << " to " << max;
        Fail(range.str());
    }
    return v;
}

bool ContentNode::Bool() const {
    if (!m_value || !m_value->is_boolean()) Fail("expected true or false");
    return m_value->get<bool>();
}

std::string ContentNode::String(bool allowEmpty) const {
    if (!m_value || !m_value->is_string()) Fail("expected a text");
    std::string s = m_value->get<std::string>();
    if (!allowEmpty && s.empty()) Fail("expected a non-empty text");
    return s;
}

Color ContentNode::Colour() const {
    std::string s = String();
    // Sizes 7 and 9 are the '#' plus six or eight digits. Checking every digit first means stoi
    // below cannot throw or accept a sign or a space.
    bool hex = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
               s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hex) Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
    auto channel = [&](size_t at) {
        return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f;
    };
    // "#FF8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because no fourth
    // pair is present.
    return Color(channel(1), channel(3), channel(5), s.size() == 9 ? channel(7) : 1.0f);
}

Vector2 ContentNode::Vec2() const {
    if (!m_value || !m_value->is_array() || m_value->size() != 2) Fail("expected a point [x, y]");
    // Going through the child nodes makes a bad coordinate report its own index, such as "[1]" for
    // y.
    return {(*this)[size_t{0}].Float(), (*this)[size_t{1}].Float()};
}

int ContentNode::Int(std::string_view key, int fallback, int min, int max) const {
    // The fallback covers only an absent or null member; a present one of the wrong type or range
    // still throws. The fallback itself is not checked against min and max, and the other keyed
    // readers work the same way.
    return Has(key) ? (*this)[key].Int(min, max) : fallback;
}

float ContentNode::Float(std::string_view key, float fallback, float min, float max) const {
    return Has(key) ? (*this)[key].Float(min, max) : fallback;
}

double ContentNode::Double(std::string_view key, double fallback, double min, double max) const {
    return Has(key) ? (*this)[key].Double(min, max) : fallback;
}

bool ContentNode::Bool(std::string_view key, bool fallback) const {
    return Has(key) ? (*this)[key].Bool() : fallback;
}

ContentNode ContentFile::Parse(std::string_view text, const std::string& fileName) {
    // Error messages print the offending value, and printing recurses once per level: a file
    // nested many thousands deep would overflow the stack on its way to saying it is wrong.
    constexpr int kMaxDepth = 64;
    // The parser calls this as it goes, so a deep file is given up early. ContentError is not a
    // json::exception, so it passes the catch below with its text unchanged.
    auto shallow = [&](int depth, json::parse_event_t, json&) {
        if (depth > kMaxDepth)
            throw ContentError(fileName + ": nested deeper than " + std::to_string(kMaxDepth) +
                               " levels");
        return true;
    };
    std::shared_ptr<json> document;
    try {
        document = std::make_shared<json>(json::parse(text, shallow));
    } catch (const json::exception& e) {  // also a number too large for a double (out_of_range)
        throw ContentError(fileName + ": not valid JSON: " + e.what());
    }
    const json* root = document.get();
    return ContentNode(document, root, fileName, "");
}

ContentNode ContentFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Errors inside the file use the short name, so "content/cars.json" reports as "cars.json";
    // only the failure to open adds the full path.
    std::string name = std::filesystem::path(path).filename().string();
    if (!in) throw ContentError(name + ": cannot be read (" + path + ")");
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), name);
}

}  // namespace platform
