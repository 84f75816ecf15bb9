#include "platform/video/texture.h"

#include <atomic>
#include <mutex>
#include <utility>

namespace platform {

namespace {
std::atomic<uint64_t> s_nextTextureId{1};
std::mutex s_releasedMutex;
std::vector<uint64_t> s_released;

PixelBuffer ToRgba(PixelBuffer pixels) {
    if (pixels.channels == 4) return pixels;
    PixelBuffer rgba(pixels.width, pixels.height, 4);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const uint8_t* from = pixels.At(x, y);
            uint8_t* to = rgba.At(x, y);
            to[0] = from[0];
            to[1] = pixels.channels > 1 ? from[1] : from[0];
            to[2] = pixels.channels > 2 ? from[2] : from[0];
            to[3] = 255;
        }
    return rgba;
}
}  // namespace

Texture::Texture(PixelBuffer pixels, std::string name)
    : m_pixels(ToRgba(std::move(pixels))), m_name(std::move(name)), m_id(s_nextTextureId++) {}

Texture::~Texture() {
    std::lock_guard lock(s_releasedMutex);
    s_released.push_back(m_id);
}

std::vector<uint64_t> Texture::TakeReleasedIds() {
    std::lock_guard lock(s_releasedMutex);
    return std::exchange(s_released, {});
}

std::shared_ptr<Texture> Texture::FromPixels(PixelBuffer pixels, std::string name) {
    return std::shared_ptr<Texture>(new Texture(std::move(pixels), std::move(name)));
}

void Texture::SetPixels(PixelBuffer pixels) {
    m_pixels = ToRgba(std::move(pixels));
    ++m_version;
}

}  // namespace platform
