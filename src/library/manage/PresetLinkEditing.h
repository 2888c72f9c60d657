// The website-or-video link of a preset as both editors (the preset details and
// the playlist item settings) edit it: the current link, whether a copied text
// is offered, storing a typed or pasted link through the preset's own check,
// and the removal actions. Qt-free; main thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

class Preset;

class PresetLinkEditing {
  public:
    static constexpr const char* kEnterURL = "Enter URL";
    static constexpr const char* kUseCopiedURL = "Use Copied URL";
    static constexpr const char* kError = "Error";
    static constexpr const char* kAreYouSure = "Are you sure?";
    static constexpr const char* kRemoveLinksMessage =
        "Do you want to remove the links associated with this Preset?";
    static constexpr const char* kRemoveVideo = "Remove Video";
    static constexpr const char* kPlaceholder = "https://www.example.com";
    // A pasted text longer than this is not offered as a link.
    static constexpr std::size_t kMaximumPastedLinkBytes = 2048;

    static bool hasLink(const Preset& preset);
    // The longer of the website address and the video code (the address on a tie).
    static std::string currentLink(const Preset& preset);
    static bool offersCopiedURL(const std::string& pasteboardText);
    // The preset's own check decides; on a change the undo copy follows and the
    // store is saved on the main queue before `done(none)`; otherwise `done` gets
    // the preset's message, if it has one.
    static void addVideoOrWebURL(const std::shared_ptr<Preset>& preset, const std::string& url,
                                 std::function<void(std::optional<std::string> error)> done);
    struct RemoveAction {
        std::string title;
        std::function<void()> perform;
    };
    // "Remove Video" first, then the website's "Remove …"; each clears its link
    // and then runs `afterRemoving`.
    static std::vector<RemoveAction> removeLinkActions(const std::shared_ptr<Preset>& preset,
                                                       std::function<void()> afterRemoving);
};

}  // namespace tickora
