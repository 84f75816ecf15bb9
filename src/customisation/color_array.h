#pragma once

#include "customisation/object_array.h"
#include "platform/core/color.h"

namespace Tavrino::Collections {

/// An authored list of colours.
class ColorArray : public ObjectArray<platform::Color> {};

}  // namespace Tavrino::Collections
