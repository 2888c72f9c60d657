/*
 * Applies the find-and-replace rule to a fixed set of presets or, when there are none, playlists.
 * The constructor picks the kind and the first item, whose name drives the old and new labels.
 * modifiedNameFor computes one new name, and applyNewNames writes each through the store's rename
 * calls. exampleText stays empty until textFieldsChanged has run once.
 */
#include "library/manage/FindReplaceModel.h"

#include "platform/Date.h"
#include "store/Preset.h"
#include "store/Setlist.h"

namespace tickora {

FindReplaceModel::FindReplaceModel(std::vector<std::shared_ptr<Preset>> presetsToModify,
                                   std::vector<std::shared_ptr<Setlist>> setlistsToModify) {
    // Null entries are dropped before the kind is chosen, so a list holding only nulls counts as
    // empty and the other kind is used.
    std::erase(presetsToModify, nullptr);
    std::erase(setlistsToModify, nullptr);
    if (!presetsToModify.empty()) {
        presets_ = std::move(presetsToModify);
        kindWord_ = "presets";
        originalExampleName_ = presets_.front()->name();
    } else if (!setlistsToModify.empty()) {
        setlists_ = std::move(setlistsToModify);
        kindWord_ = "playlists";
        originalExampleName_ = setlists_.front()->name();
    }
    if (originalExampleName_)
        originalLabel_ = kOldPrefix + (originalExampleName_->empty() ? std::string("???") : *originalExampleName_);
}

std::string FindReplaceModel::modifiedNameFor(const std::string& name, const FindReplaceFields& fields) {
    if (!fields.find || !fields.replace || !fields.prefix || !fields.suffix) return name;
    std::string replaced;
    const std::string& find = *fields.find;
    if (find.empty()) {
        replaced = name;
    } else {
        std::size_t from = 0;
        // Each search resumes after the previous match, so matches never overlap: find "aa" with
        // replace "X" on "aaa" matches at 0, resumes at 2, and gives "Xa".
        for (std::size_t at = name.find(find); at != std::string::npos; at = name.find(find, from)) {
            replaced.append(name, from, at - from).append(*fields.replace);
            from = at + find.size();
        }
        replaced.append(name, from, std::string::npos);
    }
    std::string result = *fields.prefix + replaced + *fields.suffix;
    // Only an empty whole result is refused: with find "a", replace "" and no prefix or suffix,
    // the name "a" stays "a".
    return result.empty() ? name : result;
}

std::string FindReplaceModel::explanationText() const {
    return kExplanationStart + std::to_string(itemCount()) + " " + kindWord_;
}

std::size_t FindReplaceModel::itemCount() const {
    return presets_.empty() ? setlists_.size() : presets_.size();
}

void FindReplaceModel::textFieldsChanged(const FindReplaceFields& fields) {
    example_ = kNewPrefix + modifiedNameFor(originalExampleName_.value_or(""), fields);
}

void FindReplaceModel::applyNewNames(const FindReplaceFields& fields) const {
    for (const auto& preset : presets_) {
        const std::string name = preset->name();
        const std::string renamed = modifiedNameFor(name, fields);
        if (renamed != name) Preset::renamePreset(*preset, renamed);
    }
    // Playlists are renamed only when no presets are held, matching the kind the constructor
    // chose; each playlist gets a new modification date even when its name is unchanged.
    if (!presets_.empty()) return;
    for (const auto& setlist : setlists_) {
        Setlist::setNameForSetlist(modifiedNameFor(setlist->name(), fields), *setlist);
        setlist->setDateModified(Date::now());
    }
}

}  // namespace tickora
