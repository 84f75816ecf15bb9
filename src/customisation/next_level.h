#pragma once

#include <cstddef>

namespace Tavrino::CarSystem2D {

/// The element after `group`'s current one, or null at the last level (upgrade chains).
template <class Group>
auto NextLevel(const Group& group) -> decltype(group.elements.front().get()) {
    const size_t next = static_cast<size_t>(group.CurrentIndex()) + 1;
    return next < group.elements.size() ? group.elements[next].get() : nullptr;
}

}  // namespace Tavrino::CarSystem2D
