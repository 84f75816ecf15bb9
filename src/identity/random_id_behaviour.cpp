/*
 * Gives objects an identity by ID instead of by address, drawing new IDs from the engine's random
 * source.
 */
#include "identity/random_id_behaviour.h"

#include "platform/core/engine.h"

namespace Tavrino {

bool RandomIDBehaviour::Equals(const platform::Object* other) const {
    // A null or an object of another type casts to null, so Exists has to be asked before the ID
    // is read.
    auto* identified = dynamic_cast<const RandomIDBehaviour*>(other);
    return platform::Exists(identified) && identified->ID == ID;
}

std::string RandomIDBehaviour::RandomString(int length) {
    std::string result;
    if (length < 1) return result;
    result.reserve(static_cast<size_t>(length));
    auto& random = platform::Engine::Current().random();
    for (int i = 0; i < length; ++i)
        result +=
            kAlphabet[static_cast<size_t>(random.Range(0, static_cast<int>(kAlphabet.size())))];
    return result;
}

// Replaces the current ID, so state stored under the old one is no longer found through this
// object.
void RandomIDBehaviour::CreateRandomID() {
    ID = RandomString(10);
}

std::vector<std::string> RandomIDBehaviour::GeneratedCodes() {
    std::vector<std::string> codes;
    for (auto* object :
         platform::Engine::Current().scene().FindObjectsOfType<RandomIDBehaviour>(true))
        if (!object->ID.empty()) codes.push_back(object->ID);
    return codes;
}

}  // namespace Tavrino
