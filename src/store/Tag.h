// A label of presets: a user label, or a system flag when its firstLetter is ".s"
// (SystemTags.h). The class operations find, create and name labels; the shared
// rules of preset and playlist labels are in LabelFamily.h.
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
    void addTagHasPresets(const std::vector<std::shared_ptr<Preset>>& presets);

    bool isSystemTag() const;

    // Labels matching the predicate, or nothing when none match.
    static std::optional<List> getTagsWithPredicate(const Predicate& predicate,
                                                    ManagedObjectContext& context);
    static Ptr getTagWithPredicate(const Predicate& predicate, ManagedObjectContext& context);
    // The user label with the trimmed, capitalised form of the name, created when
    // missing; nothing for a missing, empty or blank name.
    static Ptr getOrCreateTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    // The first label (system tags included) whose name equals this one ignoring case.
    static Ptr getUserTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    static Ptr getSystemTagWithName(const std::optional<std::string>& name, ManagedObjectContext& context);
    // Created with the name exactly as given and firstLetter ".s" when missing.
    static Ptr getOrCreateSystemTagWithName(const std::optional<std::string>& name,
                                            ManagedObjectContext& context);
    // An empty name changes nothing.
    static void setNameForTag(const std::optional<std::string>& name, Tag& tag);
    // The user labels, less the built-in "⭐️", "🖥" and "⚡️" (never listed, never cleared away).
    static std::optional<List> getAllUserTagsInManagedObjectContext(ManagedObjectContext& context);
    // Gives every label without an index letter the one of its name.
    static void fixNilTagsInManagedObjectContext(ManagedObjectContext& context);
    // The listed user labels that carry no preset.
    static List tagsWithNoPresetsInMOC(ManagedObjectContext& context);
    // Library presets carrying the label (playlist items' own copies left out).
    std::int64_t getCountOfNonePlaylistPresetsWithTag() const;
};

}  // namespace tickora
