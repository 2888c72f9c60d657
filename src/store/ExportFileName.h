// The file name a preset or playlist is exported under: its name as one
// file-name component and ".zef". Names come from other apps' files and from
// library files too, so a separator or control character in one must not reach
// another folder or make an unusable name; those become "-".
#pragma once

#include <string>

namespace tickora {

inline std::string exportFileNameFor(std::string name, const char* fallback) {
    for (char& c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '-';
    if (name.empty() || name == "." || name == "..") name = fallback;
    return name + ".zef";
}

}  // namespace tickora
