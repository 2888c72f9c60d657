// A label of presets: a user label, or a system flag when its firstLetter is ".s".
// This file holds the stored attributes and relationships; behaviour lives beside them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "store/TickoraManagedObject.h"

namespace tickora {

class Preset;

class Tag : public TickoraEntity<Tag> {
  public:
    static constexpr const char* kEntityName = "Tag";

    std::string tagName() const { return stringForKey("tagName"); }
    void setTagName(std::string value) { setValueForKey("tagName", std::move(value)); }
    std::string firstLetter() const { return stringForKey("firstLetter"); }
    void setFirstLetter(std::string value) { setValueForKey("firstLetter", std::move(value)); }
    std::vector<std::shared_ptr<Preset>> tagHasPresets() const;
    std::size_t tagHasPresetsCount() const { return countForKey("tagHasPresets"); }
    void addTagHasPresetsObject(const std::shared_ptr<Preset>& value);
    void removeTagHasPresetsObject(const std::shared_ptr<Preset>& value);
};

}  // namespace tickora
