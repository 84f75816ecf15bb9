#pragma once

#include <cstdint>
#include <vector>

#include "platform/video/font_library.h"
#include "platform/video/pixel_buffer.h"

namespace platform {

/// Lays a string's shadow, rim and letters into one picture (RGBA), as blending them one over
/// another in that order would: the rim is eight copies of the letters round them, each in the
/// rim's colour and opacity. One pass over the picture, its scratch kept between strings (a
/// changing number is laid out again many times).
class LetteringComposer {
  public:
    /// `letters` is the coverage of the lines, one byte a pixel.
    RenderedText Compose(const PixelBuffer& letters, const Lettering& look);

  private:
    std::vector<uint8_t> m_padded;  // the letters with a margin of zeros all round
};

}  // namespace platform
