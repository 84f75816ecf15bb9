/*
 * Holds a picture's pixels as RGBA, either given directly or decoded from a file when first asked
 * for. File pixels can be released and decoded again later; size and opacity stay known meanwhile.
 * m_mutex guards the pixels and the decoding state, so several threads may ask at once and one of
 * them decodes. DecodeAll spreads a batch over threads, and the ids of destroyed textures gather
 * in a shared list until TakeReleasedIds empties it.
 */
#include "platform/video/texture.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/core/log.h"
#include "platform/video/image_codec.h"

namespace platform {

namespace {
std::atomic<uint64_t> s_nextTextureId{1};
std::atomic<uint64_t> s_fileDecodes{0};
std::mutex s_releasedMutex;
std::vector<uint64_t> s_released;

// A one-channel picture spreads its value over all three colours: 90 becomes (90, 90, 90, 255).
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

bool AllOpaque(const PixelBuffer& rgba) {
    for (size_t i = 3; i < rgba.data.size(); i += 4)
        if (rgba.data[i] != 255) return false;
    // An empty buffer counts as not opaque, though the loop finds nothing against it.
    return !rgba.empty();
}
}  // namespace

Texture::Texture(PixelBuffer pixels, std::string name)
    : m_pixels(ToRgba(std::move(pixels))), m_name(std::move(name)), m_id(s_nextTextureId++) {
    m_width = m_pixels.width;
    m_height = m_pixels.height;
    m_opaque = AllOpaque(m_pixels);
    m_opaqueKnown = true;
}

// The last owner may let go on any thread, so the id is only noted here, under the lock, for
// whoever keeps things by texture id.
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

std::shared_ptr<Texture> Texture::FromFile(std::filesystem::path file, int width, int height,
                                           std::string name) {
    auto texture = std::shared_ptr<Texture>(new Texture(PixelBuffer{}, std::move(name)));
    texture->m_file = std::move(file);
    texture->m_fromFile = !texture->m_file.empty();
    // The constructor has marked the empty buffer as decoded with its opacity known; both are
    // taken back so that the first use reads the file. The size given here is what the file must
    // turn out to have.
    texture->m_decoded = false;
    texture->m_opaqueKnown = false;
    texture->m_width = width;
    texture->m_height = height;
    return texture;
}

// The reference outlives the lock, so a caller must be done with it before ReleasePixels or
// SetPixels replaces the buffer.
const PixelBuffer& Texture::pixels() const {
    std::lock_guard lock(m_mutex);
    if (!m_decoded) Decode();
    return m_pixels;
}

bool Texture::opaque() const {
    std::lock_guard lock(m_mutex);
    if (!m_opaqueKnown) Decode();  // known from the first decode on, also once released
    return m_opaque;
}

bool Texture::decoded() const {
    std::lock_guard lock(m_mutex);
    return m_decoded;
}

void Texture::KeepPixels() {
    std::lock_guard lock(m_mutex);
    m_keep = true;
}

bool Texture::fromFile() const {
    return m_fromFile.load();
}

void Texture::ReleasePixels() {
    std::lock_guard lock(m_mutex);
    // Pixels without a file behind them could not be brought back, so they stay, as do those
    // marked by KeepPixels.
    if (m_file.empty() || !m_decoded || m_keep) return;
    m_pixels = PixelBuffer{};
    m_decoded = false;
}

uint64_t Texture::fileDecodes() {
    return s_fileDecodes.load();
}

void Texture::DecodeAll(const std::vector<std::shared_ptr<const Texture>>& textures) {
    std::vector<const Texture*> waiting;
    for (const auto& t : textures)
        if (t && !t->decoded()) waiting.push_back(t.get());
    // One another thread is decoding already is left to it, and waited for at the end.
    auto decodeFrom = [&waiting](std::atomic<size_t>& next) {
        // The shared counter hands each index to one thread, whichever is free next, so a large
        // picture does not hold up the rest.
        for (size_t i = next++; i < waiting.size(); i = next++) waiting[i]->DecodeUnlessBusy();
    };
    std::atomic<size_t> next{0};
#ifdef DORVELA_NO_THREADS
    decodeFrom(next);
#else
    // Decoding is most of a start's work: the caller's thread and helpers share it.
    const size_t helpers = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()) - 1,
                                            waiting.size() > 1 ? waiting.size() - 1 : 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < std::min<size_t>(helpers, 7); ++i)
        threads.emplace_back([&] { decodeFrom(next); });
    decodeFrom(next);
    for (std::thread& t : threads) t.join();
#endif
    // pixels() waits on the lock of a picture that was skipped as busy, so all of them have been
    // decoded by the time this returns.
    for (const Texture* t : waiting) (void)t->pixels();
}

void Texture::DecodeUnlessBusy() const {
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (lock.owns_lock() && !m_decoded) Decode();
}

// The caller holds m_mutex. A file that fails, or has another size than announced, is replaced by
// magenta of the announced size, so sprite rectangles laid out for it still fit.
void Texture::Decode() const {
    m_decoded = true;
    if (m_file.empty()) return;
    ++s_fileDecodes;
    auto decoded = ImageCodec::LoadFile(m_file);
    if (decoded && decoded->width == m_width && decoded->height == m_height) {
        m_pixels = ToRgba(std::move(*decoded));
    } else {
        Log::Warning("picture '" + m_file.string() +
                     "' could not be decoded as announced; showing a placeholder");
        m_pixels = PixelBuffer(m_width, m_height, 4);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x) m_pixels.SetPixel(x, y, Color(1, 0, 1));
        m_file.clear();  // the placeholder stays: decoding again would only warn again
        m_fromFile = false;
    }
    m_opaque = AllOpaque(m_pixels);
    m_opaqueKnown = true;
}

void Texture::SetPixels(PixelBuffer pixels) {
    std::lock_guard lock(m_mutex);
    // Forgetting the file keeps ReleasePixels from dropping the new pixels and a later decode from
    // bringing the old picture back.
    m_file.clear();
    m_fromFile = false;
    m_decoded = true;
    m_pixels = ToRgba(std::move(pixels));
    m_width = m_pixels.width;
    m_height = m_pixels.height;
    m_opaque = AllOpaque(m_pixels);
    ++m_version;
}

}  // namespace platform
