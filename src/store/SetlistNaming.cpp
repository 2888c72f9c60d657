// A playlist's name with its index letter, the quick-access mark and the renaming
// that follows a name change, and the cached section titles of its dates.
#include "platform/NotificationCenter.h"
#include "store/PracticeEvent.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/SetlistSong.h"
#include "store/PlaylistServices.h"
#include "store/SystemTags.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

// Renaming goes through setNameForSetlist. It formats the name, stores it with its capital first
// letter in "firstLetter", and copies it onto the practice events of each item's preset. It then
// renames the saved quick-access copy and posts kNC_PlaylistRenamed. The date setters store the
// date, then recompute the matching cached section title, so titles follow only changes made
// through them. The remaining methods adjust the names of the playlist or its presets.
void Setlist::setNameForSetlist(const std::string& name, Setlist& setlist) {
    if (name.empty()) return;
    std::string newName = name;
    Ptr savedCopy;
    if (setlist.isQuickAccess()) {
        // Looked up under the old name, before it changes.
        savedCopy = setlist.savedQuickAccessSetlist();
        // Quick-access names pass through PrettyName::prefixedWithFlash before being trimmed and
        // capitalised.
        newName = PrettyName::prefixedWithFlash(newName);
    }
    // A nullopt result stores an empty name.
    newName = PrettyName::trimmedAndCapitalizedName(newName).value_or(std::string());
    setlist.setName(newName);
    const std::optional<std::string> letter = PrettyName::getCapitalFirstLetter(newName);
    setlist.setValueForKey("firstLetter", letter ? Value(*letter) : Value());

    for (const auto& item : setlist.setlistSongs()) {
        if (auto preset = item->preset())
            for (const auto& event : preset->practiceEvents()) event->setSetlistName(newName);
    }
    // The saved copy is renamed by the same steps, so the notification is posted once for it and
    // once here.
    if (savedCopy && savedCopy.get() != &setlist) setNameForSetlist(newName, *savedCopy);
    NotificationCenter::defaultCenter().post(kNC_PlaylistRenamed);
}

void Setlist::addSuffixToPresetsInSetlist(const std::string& suffix, Setlist& setlist) {
    // The suffix is added only when it is not already in the name, but every preset gets a
    // trailing space either way.
    if (setlist.name().find(suffix) == std::string::npos) setlist.setName(setlist.name() + suffix);
    for (const auto& item : setlist.setlistSongs())
        if (auto preset = item->preset()) preset->addSpaceToEndOfName();
}

void Setlist::removeUserTagsFromPresetsInSetlist(Setlist& setlist) {
    for (const auto& item : setlist.setlistSongs())
        if (auto preset = item->preset()) preset->removeAllUserTags();
}

std::string Setlist::setlistNameWithIcon() const {
    return PlaylistServices::setlistNameWithIconFor(name());
}

std::string Setlist::cleanedName() const {
    std::string cleaned = name();
    // After each erase the search restarts where the mark was, so back-to-back marks are all
    // removed.
    for (const std::string mark : {kTag_Imported, kTag_Library}) {
        for (auto at = cleaned.find(mark); at != std::string::npos; at = cleaned.find(mark, at))
            cleaned.erase(at, mark.size());
    }
    return cleaned;
}

std::string Setlist::dateCreatedSectionTitle() const {
    // A demo playlist files under "Default" whatever its date.
    if (isDemoSetlist()) return "Default";
    const std::optional<Date> created = dateCreated();
    if (!created) return {};
    return DateFormatter::dateFormatForPresetsPlaylistsSectionFacade().stringFromDate(*created);
}

void Setlist::setDateCreated(std::optional<Date> value) {
    setOptionalDate("dateCreated", value);
    setDateCreatedSectionTitle(dateCreatedSectionTitle());
}

std::string Setlist::dateModifiedSectionTitle() const {
    const std::optional<Date> modified = dateModified();
    if (!modified) return {};
    return DateFormatter("E d MMMM yyyy").stringFromDate(*modified);
}

void Setlist::setDateModified(std::optional<Date> value) {
    setOptionalDate("dateModified", value);
    setDateModifiedSectionTitle(dateModifiedSectionTitle());
}

}  // namespace tickora
