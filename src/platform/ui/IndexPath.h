// A row's address in a sectioned list: its section and its row within it.
// Ordered section first, so sorting index paths gives screen order.
#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>

namespace tickora {

struct IndexPath {
    int section = 0;
    int row = 0;

    static IndexPath indexPathForRow(int row, int section) { return IndexPath{section, row}; }

    auto operator<=>(const IndexPath&) const = default;
    bool operator==(const IndexPath&) const = default;

    // "[section, row]", for logs and test messages.
    std::string description() const {
        std::string text = "[";
        text += std::to_string(section);
        text += ", ";
        text += std::to_string(row);
        text += "]";
        return text;
    }
};

}  // namespace tickora

template <>
struct std::hash<tickora::IndexPath> {
    std::size_t operator()(const tickora::IndexPath& path) const noexcept {
        return std::hash<long long>()((static_cast<long long>(path.section) << 32) ^
                                      static_cast<unsigned>(path.row));
    }
};
