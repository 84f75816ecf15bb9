/*
 * Reads the fields of one JSON object by name, checking type and range, and reports each problem
 * with file, field path and value. Required is the common way in: it fails on a missing field, and
 * the typed readers then check what it returns. Object and Objects build children that carry the
 * extended path. An instance copies its names but only points at the JSON, so the document has to
 * stay alive and in place.
 */
#include "platform/content/content_object.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>

namespace platform {

namespace {

// The value as the author wrote it, shortened so an error line stays readable.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    constexpr size_t kMax = 60;
    // The limit applies before the dots are added, so a shortened value is 63 characters long.
    return text.size() > kMax ? text.substr(0, kMax) + "..." : text;
}

std::string NumberText(double value) {
    std::ostringstream out;
    // Stream output drops trailing zeros, so a limit of 0.5 reads "0.5" where std::to_string would
    // give "0.500000".
    out << value;
    return out.str();
}

}  // namespace

ContentObject::ContentObject(std::string file, std::string path, const nlohmann::json& object)
    : m_file(std::move(file)), m_path(std::move(path)), m_object(&object) {
    // With the type settled here, the other methods can look fields up without checking again that
    // this is an object.
    if (!object.is_object())
        throw ContentError(m_file + ": " + (m_path.empty() ? "top level" : m_path) + " = " +
                           Shown(object) + ": must be an object");
}

bool ContentObject::Has(const std::string& field) const {
    // A field holding null counts as present, so the readers with a fallback do not use it for
    // null but fail on the type.
    return m_object->contains(field);
}

std::string ContentObject::FieldPath(const std::string& field) const {
    return m_path.empty() ? field : m_path + "." + field;
}

void ContentObject::Fail(const std::string& field, const std::string& problem) const {
    // at throws the library's own exception for an absent field, so a missing one is shown as text
    // instead.
    std::string shown = Has(field) ? Shown(m_object->at(field)) : "(missing)";
    throw ContentError(m_file + ": " + FieldPath(field) + " = " + shown + ": " + problem);
}

const nlohmann::json& ContentObject::Required(const std::string& field) const {
    if (!Has(field)) Fail(field, "is required");
    return m_object->at(field);
}

double ContentObject::Number(const std::string& field, double min, double max) const {
    const nlohmann::json& value = Required(field);
    if (!value.is_number()) Fail(field, "must be a number");
    double number = value.get<double>();
    if (!std::isfinite(number) || number < min || number > max)
        Fail(field, "must be between " + NumberText(min) + " and " + NumberText(max));
    return number;
}

double ContentObject::Number(const std::string& field, double min, double max,
                             double fallback) const {
    // The fallback is returned as given, without a check against min and max.
    return Has(field) ? Number(field, min, max) : fallback;
}

bool ContentObject::Bool(const std::string& field) const {
    const nlohmann::json& value = Required(field);
    if (!value.is_boolean()) Fail(field, "must be true or false");
    return value.get<bool>();
}

bool ContentObject::Bool(const std::string& field, bool fallback) const {
    return Has(field) ? Bool(field) : fallback;
}

std::string ContentObject::String(const std::string& field, bool allowEmpty) const {
    const nlohmann::json& value = Required(field);
    if (!value.is_string()) Fail(field, "must be a text");
    std::string text = value.get<std::string>();
    if (text.empty() && !allowEmpty) Fail(field, "must not be empty");
    return text;
}

std::string ContentObject::OneOf(const std::string& field,
                                 const std::vector<std::string>& choices) const {
    // String already refuses an empty text, so an empty entry in choices can never match.
    std::string text = String(field);
    std::string list;
    for (const std::string& choice : choices) {
        if (text == choice) return text;
        // The list is built during the search and is complete only when nothing matched: "a" and
        // "b" become "a, b" for the message.
        list += list.empty() ? choice : ", " + choice;
    }
    Fail(field, "must be one of " + list);
}

ContentObject ContentObject::Object(const std::string& field) const {
    // The constructor rejects a value that is not an object, so no type check is needed here.
    return ContentObject(m_file, FieldPath(field), Required(field));
}

std::vector<ContentObject> ContentObject::Objects(const std::string& field, size_t minCount) const {
    const nlohmann::json& value = Required(field);
    if (!value.is_array()) Fail(field, "must be a list");
    if (value.size() < minCount)
        Fail(field, minCount == 1 ? "must not be empty"
                                  : "must hold at least " + std::to_string(minCount) + " entries");
    std::vector<ContentObject> out;
    // Indexes in paths count from 0, so the third entry of "network.houseAds" is
    // "network.houseAds[2]". The first entry that is not an object throws from the constructor,
    // and no partial list is returned.
    for (size_t i = 0; i < value.size(); ++i)
        out.emplace_back(m_file, FieldPath(field) + "[" + std::to_string(i) + "]", value[i]);
    return out;
}

}  // namespace platform
