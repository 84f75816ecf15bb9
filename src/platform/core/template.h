#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

class GameObject;

/// An authored recipe for an object tree (a car, a map, a tile, a popup button): content data
/// captured by a build function that fills a fresh root with components and children.
/// Instantiate runs it; Awake/OnEnable of everything it made run once the whole tree exists.
class Template {
  public:
    using Build = std::function<void(GameObject& root)>;

    Template(std::string name, Build build) : m_name(std::move(name)), m_build(std::move(build)) {}
    static std::shared_ptr<const Template> Make(std::string name, Build build) {
        return std::make_shared<const Template>(std::move(name), std::move(build));
    }

    const std::string& name() const { return m_name; }
    void BuildInto(GameObject& root) const {
        if (m_build) m_build(root);
    }

  private:
    std::string m_name;
    Build m_build;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace platform
