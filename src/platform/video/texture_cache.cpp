/*
 * Resolves a picture name to a shared texture and remembers the result, so later requests skip the
 * disk. Get stores whatever Make returns, a placeholder included: a missing name warns once, and a
 * file or generator added afterwards is not noticed until Clear.
 */
#include "platform/video/texture_cache.h"

#include "build_paths.h"
#include "platform/core/log.h"
#include "platform/video/image_codec.h"

namespace platform {

namespace {

// Magenta and black squares: impossible to overlook on screen.
PixelBuffer Placeholder() {
    PixelBuffer p(16, 16, 4);
    // Squares are 4 pixels wide: pixel (5, 2) gives 1 + 0, odd, so magenta; (5, 6) gives 1 + 1, so
    // black.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            p.SetPixel(x, y, ((x / 4 + y / 4) % 2) ? Color(1, 0, 1) : Color(0, 0, 0));
    return p;
}

}  // namespace

TextureCache::TextureCache(Engine&) {
    m_searchDirs.push_back(DORVELA_ASSET_DIR);
    m_searchDirs.push_back(DORVELA_CONTENT_DIR);
}

void TextureCache::RegisterGenerator(const std::string& name, Generator generator) {
    m_generators[name] = std::move(generator);
}

std::shared_ptr<Texture> TextureCache::Get(const std::string& name) {
    if (auto found = m_textures.find(name); found != m_textures.end()) return found->second;
    auto made = Make(name);
    m_textures[name] = made;
    return made;
}

std::shared_ptr<Texture> TextureCache::Make(const std::string& name) {
    for (const auto& dir : m_searchDirs) {
        std::error_code ec;
        const auto file = dir / name;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // A readable PNG header is enough to defer decoding; other files are decoded here, and one
        // that fails lets the search go on to the next directory.
        if (auto size = ImageCodec::PngSize(file))
            return Texture::FromFile(file, size->width, size->height, name);
        if (auto pixels = ImageCodec::LoadFile(file))
            return Texture::FromPixels(std::move(*pixels), name);
    }
    if (auto generator = m_generators.find(name); generator != m_generators.end())
        return Texture::FromPixels(generator->second(), name);
    Log::Warning("picture '" + name + "' not found; showing a placeholder");
    auto texture = Texture::FromPixels(Placeholder(), name);
    texture->smooth = false;
    return texture;
}

}  // namespace platform
