#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace Tavrino {

/// Base of every object whose state lives in the settings store. Its authored ten-character
/// `ID` is the store key (alone or with a suffix), so a rebuilt object finds its state again.
class RandomIDBehaviour : public platform::Component {
  public:
    /// The 60 characters IDs are drawn from: digits, a to x, A to Z.
    static constexpr std::string_view kAlphabet =
        "0123456789abcdefghijklmnopqrstuvwxABCDEFGHIJKLMNOPQRSTUVWXYZ";

    std::string ID;

    /// True when `other` is a live RandomIDBehaviour with exactly this ID.
    virtual bool Equals(const platform::Object* other) const;

    /// `length` characters drawn uniformly from the alphabet; empty for a length below 1.
    static std::string RandomString(int length);
    /// Authoring aid: gives this object a fresh ID.
    void CreateRandomID();
    /// Authoring aid: the non-empty IDs of every such object that exists, active or not.
    static std::vector<std::string> GeneratedCodes();
};

}  // namespace Tavrino
