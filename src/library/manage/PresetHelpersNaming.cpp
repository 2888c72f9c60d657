// The name prompt and renaming. A rejected name shows one "Whoops" alert and,
// once it is closed, the prompt again: empty names bring back the first initial
// name, names already in the library bring back what was typed.
#include "library/manage/PresetHelpers.h"

#include <mutex>

#include "main/state/MainViewNotifications.h"
#include "platform/NotificationCenter.h"
#include "store/CoreDataManager.h"
#include "store/Preset.h"
#include "ui/helpers/DateFormatter.h"
#include "ui/helpers/TextUnits.h"

namespace tickora {

namespace {

// The mutex guards the override. now() holds it while calling the override, so an override must
// not call now() or setClockForTesting.
std::mutex clockMutex;
std::function<Date()> clockOverride;

}  // namespace

void PresetHelpers::setClockForTesting(std::function<Date()> clock) {
    std::lock_guard lock(clockMutex);
    clockOverride = std::move(clock);
}

Date PresetHelpers::now() {
    std::lock_guard lock(clockMutex);
    return clockOverride ? clockOverride() : Date::now();
}

void PresetHelpers::promptForPresetNameAndValidateWithTitle(const std::string& title, const std::string& message,
                                                            const std::optional<std::string>& initialName,
                                                            const PromptCaller& caller, ManagedObjectContext& moc,
                                                            const PresetPtr& presetToExclude,
                                                            std::function<void(const std::string&)> completion) {
    // Without a caller nothing is shown and the completion never runs.
    if (!caller) return;
    // The context is kept as a raw pointer across prompts, so moc must outlive every round of
    // prompting.
    ManagedObjectContext* context = &moc;
    // The prompt asks again from inside its own answers; each asking holds only
    // what it needs, so nothing outlives the last prompt.
    std::weak_ptr<PresetPromptPresenter> weakCaller = caller;
    caller->promptForName(
        title, message, kEnterName, initialName.value_or(""),
        [=, completion = std::move(completion)](const std::string& typed) {
            auto presenter = weakCaller.lock();
            // If the presenter is gone by the time the answer arrives, the answer is dropped.
            if (!presenter) return;
            const std::string name = TextUnits::trimmed(typed, TextUnits::isWhitespaceOrNewline);
            // This builds the alert's OK action, which re-enters this function with the same
            // title, excluded preset and completion, and only a new initial name.
            auto askAgain = [=](std::optional<std::string> initial) {
                return [=] {
                    if (auto again = weakCaller.lock())
                        promptForPresetNameAndValidateWithTitle(title, message, initial, again, *context,
                                                                presetToExclude, completion);
                };
            };
            if (name.empty()) {
                // An empty name brings back this round's initial name. After a collision round
                // that is the typed name: start "Groove", type taken "Beat", then an empty entry
                // offers "Beat" again.
                presenter->showAlert(kWhoops, kForgotName, "OK", askAgain(initialName));
                return;
            }
            const PresetPtr existing = Preset::getNonePlaylistPresetWithName(name, *context);
            // A match on the excluded preset is accepted, so renaming "Groove" to "Groove" passes
            // while another library "Groove" is refused.
            if (existing && (!presetToExclude || existing->objectID() != presetToExclude->objectID())) {
                presenter->showAlert(kWhoops, kNameInUse, "OK", askAgain(name));
                return;
            }
            if (completion) completion(name);
        });
}

std::string PresetHelpers::nameAvoidingLibraryCollision(const std::string& name, ManagedObjectContext& moc) {
    if (!Preset::getNonePlaylistPresetWithName(name, moc)) return name;
    static const DateFormatter stamp(kCollisionDateFormat);
    // The formatter is built once. The stamped name is not checked against the library again.
    return name + " " + stamp.stringFromDate(now());
}

std::string PresetHelpers::renamedMessage(std::int64_t linkedCopies, const std::string& newName) {
    // Zero or a negative count gives an empty string, which the rename completion treats as no
    // message.
    if (linkedCopies < 1) return {};
    return "Preset and " + std::to_string(linkedCopies) + " linked copies have been renamed: " + newName;
}

void PresetHelpers::renamePreset(const PresetPtr& preset, const PromptCaller& caller,
                                 std::function<void(const std::string&)> completion) {
    if (!preset) return;
    // A preset that refuses renaming gets an explanatory message and no prompt; an empty name
    // reads as "system default".
    if (!preset->allowsRename()) {
        const std::string name = preset->name().empty() ? "system default" : preset->name();
        if (completion)
            completion("You can't rename the " + name +
                       " preset.\nChoose 'Duplicate' to save this preset with a new name");
        return;
    }
    ManagedObjectContext* context = preset->managedObjectContext();
    // Without a context it returns silently and the completion is not called.
    if (!context) return;
    promptForPresetNameAndValidateWithTitle(
        kRenameTitle, kRenameMessage, preset->name(), caller, *context, preset,
        [preset, completion = std::move(completion)](const std::string& name) {
            // The preset itself is excluded from the collision check, so keeping its name is
            // allowed. The returned count of renamed copies goes into the message, and the
            // notification follows the save and the completion.
            const std::int64_t copies = Preset::renamePreset(*preset, name);
            CoreDataManager::sharedManager().saveContext();
            if (completion) completion(renamedMessage(copies, name));
            NotificationCenter::defaultCenter().post(kNC_PresetRenamed);
        });
}

}  // namespace tickora
