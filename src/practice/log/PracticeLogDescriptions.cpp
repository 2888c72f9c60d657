// What the current filter is called, and which goal belongs to it: the goal of
// the loaded preset or playlist, the goal for everything, or the goal of what
// the opener of the log handed over. Main thread.
#include "main/state/AppData.h"
#include "practice/goals/model/GoalManager.h"
#include "practice/log/DatabaseManager.h"
#include "store/Preset.h"
#include "store/Setlist.h"
#include "store/StoreServices.h"
#include "store/Tag.h"

namespace tickora {

namespace {

// The label's rich text for a description without an icon: the system font of 16 points.
std::string plainRich(const std::string& text, bool underlined) {
    // The text goes through StoreServices::escapedRichText before it is placed inside the span.
    // The underline style is added only when asked for.
    return std::string("<span style=\"font-size:16pt;") + (underlined ? " text-decoration:underline;" : "") + "\">" +
           StoreServices::escapedRichText(text) + "</span>";
}

std::string tagName(const std::shared_ptr<Tag>& tag) {
    // A missing tag gives an empty name, so the label reads "Label = " with nothing after it.
    return tag ? tag->tagName() : std::string();
}

// The one preset handed over, when exactly one was.
std::shared_ptr<Preset> singleSubmittedPreset() {
    const auto& submitted = GoalManager::shared().submittedPresetsToFilterOn;
    // Null when nothing was handed over, or when two or more presets were. Goals are read and
    // written here only for a single preset.
    return submitted && submitted->size() == 1 ? submitted->front() : nullptr;
}

GoalPtr goalOf(const std::optional<std::string>& json) {
    // No JSON gives a null goal, so setGoalForFilter(nullptr) leaves the filter without one.
    return json ? Goal::initWithJSONString(*json) : nullptr;
}

}  // namespace

void DatabaseManager::updateFilteredPresetString() {
    // Runs on a later turn of the main queue, so a caller reading the strings right after this
    // returns still sees the old values. The weak copy of lifetime_ lets the block skip once that
    // pointer has expired; this is captured raw.
    DispatchQueue::main().async([lifetime = std::weak_ptr<int>(lifetime_), this] {
        if (lifetime.expired()) return;
        AppData& app = AppData::data();
        // Without a managed object context no preset is read, and the name stays empty.
        const auto loadedPreset = managedObjectContext() ? app.currentlyLoadedPreset() : nullptr;
        const auto presetName = loadedPreset ? loadedPreset->name() : std::string();
        // Every listed case sets both strings. The default case resets only the plain string and
        // leaves filteredPresetIconString as it was.
        switch (presetFilterType) {
            case kFilterEverything:
                filteredPresetIconString = plainRich("Everything", true);
                filteredPresetString = "Everything";
                break;
            case kFilterLoadedPreset:
                filteredPresetIconString = StoreServices::presetNameWithIconFor(presetName);
                filteredPresetString = "#" + presetName;
                break;
            case kFilterLoadedPlaylist: {
                const auto playlist = managedObjectContext() ? app.currentlyLoadedSetlist() : nullptr;
                filteredPresetIconString = playlist ? playlist->setlistNameWithIcon() : std::string();
                filteredPresetString = playlist ? playlist->name() : std::string();
                break;
            }
            case kFilterPresetsNamedLikeLoaded:
                // The plain string is set first because the rich label is built from it.
                filteredPresetString = "Presets named " + presetName;
                filteredPresetIconString = plainRich(*filteredPresetString, false);
                break;
            case kFilterLabel:
                filteredPresetString = "Label = " + tagName(tagToFilterOn);
                filteredPresetIconString = plainRich(*filteredPresetString, false);
                break;
            case kFilterNotLabel:
                filteredPresetString = "Label is not " + tagName(tagToFilterOn);
                filteredPresetIconString = plainRich(*filteredPresetString, false);
                break;
            case kFilterSubmittedPresets:
                // With nothing handed over, an empty list is passed to the title helper.
                filteredPresetString = Preset::titleForArrayOfPresets(
                    GoalManager::shared().submittedPresetsToFilterOn.value_or(Preset::List{}));
                filteredPresetIconString = plainRich(*filteredPresetString, false);
                break;
            case kFilterSubmittedPlaylist: {
                const auto playlist = GoalManager::shared().submittedPlaylistToFilterOn;
                filteredPresetIconString = playlist ? playlist->setlistNameWithIcon() : std::string();
                filteredPresetString = playlist ? playlist->name() : std::string();
                break;
            }
            case kFilterDailyJournal:
                filteredPresetIconString = plainRich("Daily Log", true);
                filteredPresetString = "Daily Log";
                break;
            case kFilterArchive:
                filteredPresetIconString = plainRich("Archived Events", true);
                filteredPresetString = "Archived Events";
                break;
            default:
                filteredPresetString.reset();
                break;
        }
    });
}

std::string DatabaseManager::stringForGoalWithType(std::int32_t type) {
    AppData& app = AppData::data();
    const auto loadedName = [&] {
        auto preset = managedObjectContext() ? app.currentlyLoadedPreset() : nullptr;
        return preset ? preset->name() : std::string();
    };
    // The goal heading for a filter type. Types without a case, such as the journal and the
    // archive, give an empty string.
    switch (type) {
        case kFilterEverything:
            return "EVERYTHING";
        case kFilterLoadedPreset:
            return "Preset: " + loadedName();
        case kFilterLoadedPlaylist: {
            auto playlist = managedObjectContext() ? app.currentlyLoadedSetlist() : nullptr;
            return "Playlist: " + (playlist ? playlist->name() : std::string());
        }
        case kFilterPresetsNamedLikeLoaded:
            return "Presets Named: " + loadedName();
        case kFilterLabel:
            return "Label: " + tagName(tagToFilterOn);
        case kFilterNotLabel:
            return "NOT Label: " + tagName(tagToFilterOn);
        case kFilterSubmittedPresets: {
            const auto& submitted = GoalManager::shared().submittedPresetsToFilterOn;
            // The first handed-over preset's name. A fixed placeholder is used when the list is
            // absent, empty or starts with null.
            return "Preset: " + (submitted && !submitted->empty() && submitted->front() ? submitted->front()->name()
                                                                                       : std::string("?\?\?!"));
        }
        case kFilterSubmittedPlaylist: {
            const auto playlist = GoalManager::shared().submittedPlaylistToFilterOn;
            return "Playlist: " + (playlist ? playlist->name() : std::string());
        }
        default:
            return "";
    }
}

bool DatabaseManager::goalAllowedForFilterType(std::int32_t type) {
    // Everything and both playlist types always allow a goal. A loaded preset allows one when none
    // is loaded or it was not created by a setlist. Handed-over presets defer to GoalManager, and
    // all other types refuse.
    switch (type) {
        case kFilterEverything:
        case kFilterLoadedPlaylist:
        case kFilterSubmittedPlaylist:
            return true;
        case kFilterLoadedPreset: {
            auto preset = managedObjectContext() ? AppData::data().currentlyLoadedPreset() : nullptr;
            return !preset || !preset->createdBySetlistValue();
        }
        case kFilterSubmittedPresets:
            return GoalManager::shared().submittedPresetIsStandAlonePreset();
        default:
            return false;
    }
}

void DatabaseManager::updateCurrentFilterGoal() {
    // Cleared first, so a case that finds no preset or playlist leaves no goal behind from the
    // previous filter.
    Goal::setGoalForFilter(nullptr);
    AppData& app = AppData::data();
    const bool store = managedObjectContext() != nullptr;
    switch (presetFilterType) {
        case kFilterEverything:
            Goal::setGoalForFilter(GoalManager::shared().goalForEverything());
            break;
        case kFilterLoadedPreset:
            if (auto preset = store ? app.currentlyLoadedPreset() : nullptr)
                Goal::setGoalForFilter(goalOf(preset->goalJSONString()));
            break;
        case kFilterLoadedPlaylist:
            if (auto playlist = store ? app.currentlyLoadedSetlist() : nullptr)
                Goal::setGoalForFilter(goalOf(playlist->goal()));
            break;
        case kFilterSubmittedPresets:
            if (auto preset = singleSubmittedPreset()) Goal::setGoalForFilter(goalOf(preset->goalJSONString()));
            break;
        case kFilterSubmittedPlaylist:
            if (auto playlist = GoalManager::shared().submittedPlaylistToFilterOn)
                Goal::setGoalForFilter(goalOf(playlist->goal()));
            break;
        default:
            break;
    }
}

void DatabaseManager::turnOnCurrentFilterGoal() {
    // Cleared before the permission check, so a refused type ends with no goal at all.
    Goal::setGoalForFilter(nullptr);
    if (!goalAllowedForCurrentFilterType()) return;
    GoalManager& goals = GoalManager::shared();
    AppData& app = AppData::data();
    const bool store = managedObjectContext() != nullptr;
    switch (presetFilterType) {
        case kFilterEverything:
            Goal::setGoalForFilter(goals.createGoalForEverything());
            break;
        case kFilterLoadedPreset:
            // Goals are turned on by the creation date of the preset or playlist. An object
            // without a dateCreated gets no goal.
            if (auto preset = store ? app.currentlyLoadedPreset() : nullptr; preset && preset->dateCreated())
                Goal::setGoalForFilter(goals.turnOnGoalWithPresetDateCreated(*preset->dateCreated()));
            break;
        case kFilterLoadedPlaylist:
            if (auto playlist = store ? app.currentlyLoadedSetlist() : nullptr; playlist && playlist->dateCreated())
                Goal::setGoalForFilter(goals.turnOnGoalWithSetlistDateCreated(*playlist->dateCreated()));
            break;
        case kFilterSubmittedPresets:
            if (auto preset = singleSubmittedPreset(); preset && preset->dateCreated())
                Goal::setGoalForFilter(goals.turnOnGoalWithPresetDateCreated(*preset->dateCreated()));
            break;
        case kFilterSubmittedPlaylist:
            if (auto playlist = goals.submittedPlaylistToFilterOn; playlist && playlist->dateCreated())
                Goal::setGoalForFilter(goals.turnOnGoalWithSetlistDateCreated(*playlist->dateCreated()));
            break;
        default:
            break;
    }
}

void DatabaseManager::storeUpdatedGoal() {
    // A null goal gives no JSON, and writing nullopt removes the stored goal from the preset or
    // playlist.
    const GoalPtr goal = Goal::goalForFilter();
    const std::optional<std::string> json = goal ? goal->goalAsJSONString() : std::nullopt;
    AppData& app = AppData::data();
    const bool store = managedObjectContext() != nullptr;
    switch (presetFilterType) {
        case kFilterEverything:
            // The everything goal is passed to GoalManager as an object; the other cases store the
            // JSON.
            GoalManager::shared().updateGoalForEverything(goal);
            break;
        case kFilterLoadedPreset:
            if (auto preset = store ? app.currentlyLoadedPreset() : nullptr) {
                preset->setGoalJSONString(json);
                // A loaded preset is saved back through AppData after its goal changes. A
                // handed-over preset instead goes through updateUndoIfLoadedPresetIs.
                app.updatePreset(*preset);
            }
            break;
        case kFilterLoadedPlaylist:
            // Playlists get only setGoal, with no further AppData call.
            if (auto playlist = store ? app.currentlyLoadedSetlist() : nullptr) playlist->setGoal(json);
            break;
        case kFilterSubmittedPresets:
            if (auto preset = singleSubmittedPreset()) {
                preset->setGoalJSONString(json);
                app.updateUndoIfLoadedPresetIs(*preset);
            }
            break;
        case kFilterSubmittedPlaylist:
            if (auto playlist = GoalManager::shared().submittedPlaylistToFilterOn) playlist->setGoal(json);
            break;
        default:
            break;
    }
}

}  // namespace tickora
