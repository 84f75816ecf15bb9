#pragma once

#include <stdexcept>

namespace platform {

/// Authored content that fails validation; the message names file, field and value.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
