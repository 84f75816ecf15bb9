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

uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

std::optional<ImageCodec::Size> MakeSize(uint32_t width, uint32_t height) {
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
    return ImageCodec::Size{static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the IHDR chunk that must come first: width and height, 4 bytes each.
std::optional<ImageCodec::Size> PngSize(std::span<const uint8_t> bytes) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(kSignature, kSignature + 8, bytes.begin())) return std::nullopt;
    if (!std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) return std::nullopt;
    return MakeSize(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

// Walks the markers up to the first start-of-frame, which holds height and width.
std::optional<ImageCodec::Size> JpegSize(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {  // no length follows
            at += 2;
            continue;
        }
        const size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            return MakeSize(BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2));
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the data
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded, const std::string& what,
                                       int maxSide = ImageCodec::kMaxSide) {
    if (!loaded) {
        Log::Warning("cannot decode picture " + what + ": " + IMG_GetError());
        return std::nullopt;
    }
    if (loaded->w > maxSide || loaded->h > maxSide) {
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

std::optional<ImageCodec::Size> ImageCodec::PeekSize(std::span<const uint8_t> bytes) {
    if (auto png = platform::PngSize(bytes)) return png;
    return JpegSize(bytes);
}

std::optional<ImageCodec::Size> ImageCodec::PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    uint8_t head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    auto size = platform::PngSize(std::span<const uint8_t>(head));
    if (!size || size->width > kMaxSide || size->height > kMaxSide) return std::nullopt;
    return size;
}

std::optional<PixelBuffer> ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSide) {
    EnsureInit();
    const std::optional<Size> stated = PeekSize(bytes);
    if (!stated) {
        Log::Warning("cannot decode picture of " + std::to_string(bytes.size()) +
                     " bytes: not a PNG or JPEG");
        return std::nullopt;
    }
    if (stated->width > maxSide || stated->height > maxSide) {
        Log::Warning("picture claims " + std::to_string(stated->width) + "x" +
                     std::to_string(stated->height) + ", more than " + std::to_string(maxSide) +
                     " a side; not decoded");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    std::string what = std::to_string(bytes.size());
    what += " bytes";
    return FromSurface(IMG_Load_RW(rw, 1), what, maxSide);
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
