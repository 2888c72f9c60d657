// One section of the sound list: a category, its title and its sounds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sounds/TKSound.h"

namespace tickora::sounds {

struct TableSection {
    std::optional<SC_> sectionCategory;
    std::optional<std::string> sectionName;
    std::optional<std::vector<TKSoundPtr>> sectionSounds;
};

}  // namespace tickora::sounds
