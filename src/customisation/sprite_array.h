#pragma once

#include <memory>

#include "customisation/object_array.h"

namespace platform {
class Sprite;
}

namespace Tavrino::Collections {

/// An authored list of pictures.
class SpriteArray : public ObjectArray<std::shared_ptr<platform::Sprite>> {};

}  // namespace Tavrino::Collections
