#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace Tavrino::Collections {

/// A stand-alone authored list (not part of any car), shared by reference.
template <class T>
class ObjectArray {
  public:
    std::vector<T> elements;

    /// Throws std::out_of_range for an index outside the list.
    T& Item(int index) { return elements.at(Checked(index)); }
    const T& Item(int index) const { return elements.at(Checked(index)); }
    void SetItem(int index, T value) { elements.at(Checked(index)) = std::move(value); }
    int Length() const { return static_cast<int>(elements.size()); }

  private:
    static size_t Checked(int index) {
        if (index < 0) throw std::out_of_range("no element " + std::to_string(index));
        return static_cast<size_t>(index);
    }
};

}  // namespace Tavrino::Collections
