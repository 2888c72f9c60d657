// The playlist helpers' three text-entry prompts, as alerts over a caller:
// renaming a playlist, naming a new one, and a generic one-line entry. They are
// widgets, so they live beside the screens rather than with the Qt-free helpers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class ManagedObjectContext;
class Preset;
class Setlist;
class ViewController;

class PlaylistPrompts {
  public:
    using SetlistPtr = std::shared_ptr<Setlist>;
    using Caller = std::shared_ptr<ViewController>;
    static void renamePlaylist(const SetlistPtr& playlist, const Caller& caller,
                               std::function<void(const std::string& message)> completion);
    static void promptForNewPlaylistFrom(const Caller& caller, ManagedObjectContext& moc,
                                         const std::string& title, const std::string& helpText,
                                         const std::string& prefilledText,
                                         const std::vector<std::shared_ptr<Preset>>& selectedPresets,
                                         const SetlistPtr& linkToSetlist, bool hideCreated,
                                         std::function<void(const SetlistPtr&)> completion);
    static void actionWithPromptForTextEntryFrom(
        const Caller& caller, const std::string& title, const std::optional<std::string>& description,
        const std::optional<std::string>& placeHolderText, const std::string& prefilledText,
        const std::optional<std::string>& helpURL, const std::string& actionButtonTitle,
        std::function<void(const std::string&)> action, std::function<void()> cancelAction);
};

}  // namespace tickora
