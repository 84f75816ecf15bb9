/*
 * Loads pictures into RGBA buffers and writes buffers as PNG or JPEG through SDL2_image. LoadFile
 * hands a path to the library, while Decode reads the header of bytes in memory and checks type
 * and size before a decoder runs; both end in FromSurface. For writing, the buffer is lent to SDL
 * as a surface, and EncodeJpeg collects its output in a vector that WriteJpeg saves. Failure comes
 * back as nullopt, false or an empty vector.
 */
#include "platform/video/image_codec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string_view>

#include "platform/core/log.h"

namespace platform {

namespace {

// SDL2_image wants its formats switched on once per process.
void EnsureInit() {
    // A static's initialiser runs once, even when several threads arrive together.
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// A surface that borrows the buffer's pixels; freed by the caller, the pixels stay ours.
SDL_Surface* Borrow(const PixelBuffer& pixels) {
    // Any channel count but 4 is taken as RGB, so the buffer has to have 3 or 4.
    const Uint32 format = pixels.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.data.data()),
                                              pixels.width, pixels.height, pixels.channels * 8,
                                              pixels.stride(), format);
}

// Takes over `loaded` and frees it on every path, so callers must not touch the surface
// afterwards.
std::optional<PixelBuffer> FromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) {
        Log::Warning("cannot decode picture " + what + ": " + IMG_GetError());
        return std::nullopt;
    }
    // For LoadFile this is the only size check, made after the picture has been decoded but before
    // the result is allocated.
    if (loaded->w > ImageCodec::kMaxSide || loaded->h > ImageCodec::kMaxSide) {
        Log::Warning("picture " + what + " is too large (" + std::to_string(loaded->w) + "x" +
                     std::to_string(loaded->h) + ")");
        SDL_FreeSurface(loaded);
        return std::nullopt;
    }
    PixelBuffer out(loaded->w, loaded->h, 4);
    // Converted straight into the result, so a large picture is never held three times.
    if (!SDL_ISPIXELFORMAT_INDEXED(loaded->format->format) && SDL_LockSurface(loaded) == 0) {
        const int converted =
            SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                              loaded->pitch, SDL_PIXELFORMAT_RGBA32, out.At(0, 0), out.stride());
        SDL_UnlockSurface(loaded);
        SDL_FreeSurface(loaded);
        if (converted != 0) return std::nullopt;
        return out;
    }
    // Palette pictures come this way, since SDL_ConvertPixels is given no palette to look colours
    // up in; so does a surface that could not be locked.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may include padding that the buffer's stride
    // does not have.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(
            static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
            out.stride(), out.At(0, y));
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}

// Takes the most significant byte first: 0x01 0x02 gives 258. Callers check beforehand that the
// bytes are there, and `count` may be 4 at most to fit the result.
uint32_t BigEndian(std::span<const uint8_t> bytes, size_t at, size_t count) {
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
    return value;
}

std::optional<PictureHeader> PngHeader(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    static constexpr uint8_t kIhdr[] = {'I', 'H', 'D', 'R'};
    // The signature takes 8 bytes and the chunk length 4, so the type stands at 12, the width at
    // 16 and the height at 20, ending at 24. That is why 24 bytes are enough and fewer are
    // refused.
    if (bytes.size() < 24 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        !std::equal(std::begin(kIhdr), std::end(kIhdr), bytes.begin() + 12))
        return std::nullopt;
    // Widths above 2^31 read as negative and are refused with every other bad size.
    return PictureHeader{"PNG", static_cast<int>(BigEndian(bytes, 16, 4)),
                         static_cast<int>(BigEndian(bytes, 20, 4))};
}

// Walks the segments from the start of image to the first frame header, as the decoder does.
std::optional<PictureHeader> JpegHeader(std::span<const uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return std::nullopt;
    size_t at = 2;
    while (at + 1 < bytes.size()) {
        // At the top of each turn `at` has to stand on the 0xff of a marker; any other byte means
        // the segments do not line up.
        if (bytes[at] != 0xff) return std::nullopt;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xff) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // markers without a segment
            at += 2;
            continue;
        }
        // End of image or start of scan before a frame header means no size is coming; the last
        // test makes sure the two length bytes can be read.
        if (marker == 0xd9 || marker == 0xda || at + 4 > bytes.size())
            return std::nullopt;  // no frame
        const size_t length = BigEndian(bytes, at + 2, 2);
        // 0xc4, 0xc8 and 0xcc lie within the range of frame headers but mean something else
        // (Huffman tables, a reserved code, arithmetic coding), so reading a size from them would
        // give nonsense.
        const bool frame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After the marker come the length at 2, the precision at 4, the height at 5 and the
            // width at 7, ending at 9. The height stands before the width, so the two reads below
            // are in reverse order.
            if (length < 8 || at + 9 > bytes.size()) return std::nullopt;
            return PictureHeader{"JPG", static_cast<int>(BigEndian(bytes, at + 7, 2)),
                                 static_cast<int>(BigEndian(bytes, at + 5, 2))};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

// An SDL stream that appends everything written to a byte vector.
SDL_RWops* VectorWriter(std::vector<uint8_t>& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps only a pointer, so the vector has to outlive it.
    rw->hidden.unknown.data1 = &sink;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    // The offset is ignored and the end reported, as this stream can only append.
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* bytes = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        bytes->insert(bytes->end(), from, from + size * count);
        // The whole amount is reported as written, since the vector grows to take it.
        return count;
    };
    // Frees only the stream; the collected bytes stay in the caller's vector.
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

std::optional<PictureHeader> ImageCodec::ReadHeader(std::span<const uint8_t> bytes) {
    // The order does not affect the result, as a PNG starts with 0x89 and a JPEG with 0xff.
    if (auto png = PngHeader(bytes)) return png;
    return JpegHeader(bytes);
}

std::optional<PictureHeader> ImageCodec::PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    uint8_t head[24] = {};
    // Only the header is read, so the size is known without decoding; a file shorter than 24 bytes
    // fails here.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    auto header = PngHeader(head);
    if (!header || header->width < 1 || header->height < 1 || header->width > kMaxSide ||
        header->height > kMaxSide)
        return std::nullopt;
    return header;
}

std::optional<PixelBuffer> ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSide) {
    EnsureInit();
    std::string what = std::to_string(bytes.size());
    what += " bytes";
    // Downloaded bytes reach only the PNG and JPEG decoders, and only after their declared size
    // passed the cap: a decoder allocates the whole picture before it reads a single pixel.
    auto header = ReadHeader(bytes);
    // The byte count has to fit an int because SDL's memory stream takes its size as one; larger
    // input gets the same message as an unknown type.
    if (!header || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        Log::Warning("picture of " + what + " is neither PNG nor JPEG");
        return std::nullopt;
    }
    // With a maxSide of 4096 a picture declared as 5000 x 100 is refused, as one side over the cap
    // is enough.
    if (header->width <= 0 || header->height <= 0 || header->width > maxSide ||
        header->height > maxSide) {
        Log::Warning("picture of " + what + " declares a size of " + std::to_string(header->width) +
                     "x" + std::to_string(header->height));
        return std::nullopt;
    }
    // Straight to the decoder: SDL2_image's generic loader would still sniff every format it
    // knows, and finds an SVG in any bytes that say "<svg".
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded =
        std::string_view(header->type) == "PNG" ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    // These loaders leave the stream open, so it is closed here whether or not decoding worked;
    // the surface has its own pixels and does not need it.
    SDL_RWclose(rw);
    return FromSurface(loaded, what);
}

bool ImageCodec::WritePng(const PixelBuffer& pixels, const std::filesystem::path& file) {
    EnsureInit();
    if (pixels.empty()) return false;
    SDL_Surface* surface = Borrow(pixels);
    bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) Log::Warning("cannot write PNG '" + file.string() + "': " + IMG_GetError());
    // Frees the surface alone, since the pixels belong to the buffer; null is accepted.
    SDL_FreeSurface(surface);
    return ok;
}

std::vector<uint8_t> ImageCodec::EncodeJpeg(const PixelBuffer& pixels, int quality) {
    EnsureInit();
    std::vector<uint8_t> bytes;
    if (pixels.empty()) return bytes;
    SDL_Surface* surface = Borrow(pixels);
    SDL_RWops* out = VectorWriter(bytes);
    // The 1 tells SDL2_image to close the stream when done, so it is not closed again here.
    // Quality is held to 1 to 100.
    bool ok = surface && out && IMG_SaveJPG_RW(surface, out, 1, std::clamp(quality, 1, 100)) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Log::Warning(std::string("cannot encode JPEG: ") + IMG_GetError());
        // Drops whatever was written before the failure, so that an empty vector means failure,
        // which is what WriteJpeg tests for.
        bytes.clear();
    }
    return bytes;
}

bool ImageCodec::WriteJpeg(const PixelBuffer& pixels, const std::filesystem::path& file,
                           int quality) {
    std::vector<uint8_t> bytes = EncodeJpeg(pixels, quality);
    if (bytes.empty()) return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened leaves the stream in a failed state and the write does
    // nothing, so this one test covers both opening and writing.
    if (!out) Log::Warning("cannot write '" + file.string() + "'");
    return static_cast<bool>(out);
}

}  // namespace platform
