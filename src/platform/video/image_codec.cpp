#include "platform/video/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

#include "platform/core/log.h"

namespace platform {

namespace {

// SDL2_image wants its formats switched on once per process.
void EnsureInit() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// A surface that borrows the buffer's pixels; freed by the caller, the pixels stay ours.
SDL_Surface* Borrow(const PixelBuffer& pixels) {
    const Uint32 format = pixels.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data.data()), pixels.width,
                                              pixels.height, pixels.channels * 8, pixels.stride(), format);
}

std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) {
        Log::Warning("cannot decode picture " + what + ": " + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w > ImageCodec::kMaxSide || loaded->h > ImageCodec::kMaxSide) {
        Log::Warning("picture " + what + " is too large (" + std::to_string(loaded->w) + "x" +
                     std::to_string(loaded->h) + ")");
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    PixelBuffer out(rgba->w, rgba->h, 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    out.stride(), out.At(0, y));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// An SDL stream that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

std::optional<PixelBuffer> ImageCodec::LoadFile(const std::filesystem::path& file) {
    EnsureInit();
    std::string what = file.string();
    return FromSurface(IMG_Load(what.c_str()), what);
}

std::optional<std::pair<int, int>> ImageCodec::PngSize(const std::filesystem::path& file) {
    // The signature, then the first chunk, which must be IHDR: length, type, width, height.
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::ifstream in(file, std::ios::binary);
    uint8_t head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head)) return std::nullopt;
    if (std::string_view(reinterpret_cast<const char*>(head + 12), 4) != "IHDR") return std::nullopt;
    auto bigEndian = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) | head[at + 3];
    };
    const uint32_t width = bigEndian(16), height = bigEndian(20);
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return std::nullopt;
    return std::pair{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PixelBuffer> ImageCodec::Decode(std::span<const uint8_t> bytes) {
    EnsureInit();
    if (bytes.empty()) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string what = std::to_string(bytes.size());
    what += " bytes";
    return FromSurface(IMG_Load_RW(rw, 1), what);
}

bool ImageCodec::WritePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
    EnsureInit();
    if (pixels.empty()) return false;
    SDL_Surface* surface = Borrow(pixels);
    bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Warning("cannot write PNG '" + file.string() + "': " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const PixelBuffer& pixels, int quality) {
    EnsureInit();
    std::vector<uint8_t> bytes;
    if (pixels.empty()) return bytes;
    SDL_Surface* surface = Borrow(pixels);
    SDL_RWops* out = VectorWriter(bytes);
    bool ok = surface && out && IMG_SaveJPG_RW(surface, out, 1, std::clamp(quality, 1, 100)) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Warning(std::string("cannot encode JPEG: ") + IMG_GetError());
        bytes.clear();
    }
    return bytes;
}

bool ImageCodec::WriteJpeg(const PixelBuffer& pixels, const std::filesystem::path& file, int quality) {
    std::vector<uint8_t> bytes = EncodeJpeg(pixels, quality);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) Log::Warning("cannot write '" + file.string() + "'");
    return static_cast<bool>(out);
}

}  // namespace platform
