#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_module.h"
#include "platform/video/pixel_buffer.h"
#include "platform/video/texture.h"

namespace platform {

class Engine;

/// Pictures by file name ("ui/button_green.png"), loaded once per engine. A name is looked up
/// in the search directories (generated assets first, then authored content); when no file
/// exists, a generator registered for the name draws it in code. An unknown name gives a
/// visible placeholder and a warning, never null.
class TextureCache : public EngineModule {
  public:
    using Generator = std::function<PixelBuffer()>;

    explicit TextureCache(Engine& engine);

    std::shared_ptr<Texture> Get(const std::string& name);
    bool IsCached(const std::string& name) const { return m_textures.count(name) != 0; }
    /// Searched in order, after the directories added earlier.
    void AddSearchDir(std::filesystem::path dir) { m_searchDirs.push_back(std::move(dir)); }
    /// Draws `name` when no file of that name exists.
    void RegisterGenerator(const std::string& name, Generator generator);
    void Clear() { m_textures.clear(); }

  private:
    std::shared_ptr<Texture> Make(const std::string& name);

    std::vector<std::filesystem::path> m_searchDirs;
    std::map<std::string, Generator> m_generators;
    std::map<std::string, std::shared_ptr<Texture>> m_textures;
};

}  // namespace platform
