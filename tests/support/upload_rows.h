#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

/// The body of an analytics upload as the store reads it.
class UploadRows {
  public:
    /// `body` gunzipped; "<not gzip>" when it is not gzip.
    static std::string Gunzip(const std::string& body);
    /// Each JSON line of a gzip body.
    static std::vector<nlohmann::json> Of(const std::string& gzipBody);
};
