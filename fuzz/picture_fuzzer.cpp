// The picture decoder on arbitrary bytes, as a downloaded game picture arrives. It must give a
// picture within the size cap, or none; a crash, a sanitizer report, an allocation beyond the
// fuzzer's memory limit or a hang is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/core/log.h"
#include "platform/video/image_codec.h"
#include "platform/video/sprite.h"
#include "platform/video/texture.h"
#include "services/our_other_games.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::SetSink([](platform::LogLevel, std::string_view) {});  // every refusal logs
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto picture = Tavrino::OurOtherGames::MakePicture(bytes, "fuzz");
    if (!picture) return 0;
    const auto& texture = *picture->texture();
    const auto& pixels = texture.pixels();
    bool fits = texture.width() > 0 && texture.height() > 0 &&
                texture.width() <= platform::ImageCodec::kMaxSide &&
                texture.height() <= platform::ImageCodec::kMaxSide && pixels.channels == 4 &&
                pixels.data.size() == static_cast<size_t>(pixels.width) * pixels.height * 4;
    if (!fits) {
        std::fprintf(stderr, "picture of %dx%d does not match its pixels\n", texture.width(),
                     texture.height());
        std::abort();
    }
    return 0;
}
