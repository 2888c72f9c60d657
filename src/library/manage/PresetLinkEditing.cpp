/*
 * Answers the link editors' questions about one preset's website address and video code; each
 * counts only when present and non-empty. Storing goes through the preset's addVideoURL, and its
 * callback takes one of two paths. On a change it posts the undo update and the save to the main
 * queue, then reports success. Otherwise it reports the preset's message at once. The removal
 * actions and the storing callback hold the preset by shared pointer, so it stays alive until they
 * have run.
 */
#include "library/manage/PresetLinkEditing.h"

#include "app/shell/URLHelper.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "store/Preset.h"

namespace tickora {

bool PresetLinkEditing::hasLink(const Preset& preset) {
    const auto site = preset.extraInfoWebsiteURL();
    const auto video = preset.extraInfoYouTubeCode();
    return (site && !site->empty()) || (video && !video->empty());
}

std::string PresetLinkEditing::currentLink(const Preset& preset) {
    const std::string site = preset.extraInfoWebsiteURL().value_or("");
    const std::string video = preset.extraInfoYouTubeCode().value_or("");
    return video.size() > site.size() ? video : site;
}

bool PresetLinkEditing::offersCopiedURL(const std::string& pasteboardText) {
    // Empty text, text over kMaximumPastedLinkBytes and text URLHelper does not accept are all
    // refused; the size check runs before the URL check.
    return !pasteboardText.empty() && pasteboardText.size() <= kMaximumPastedLinkBytes &&
           URLHelper::isValidURL(pasteboardText);
}

void PresetLinkEditing::addVideoOrWebURL(const std::shared_ptr<Preset>& preset, const std::string& url,
                                         std::function<void(std::optional<std::string>)> done) {
    if (!preset) return;
    preset->addVideoURL(url, [preset, done](bool changed, const std::string& message, Preset*) {
        if (changed) {
            DispatchQueue::main().async([preset, done] {
                AppData::data().updateUndoIfLoadedPresetIs(*preset);
                AppData::data().saveMoc();
                if (done) done(std::nullopt);
            });
            return;
        }
        // An empty message from the preset is passed on as none, the same as success.
        if (done) done(message.empty() ? std::nullopt : std::optional<std::string>(message));
    });
}

std::vector<PresetLinkEditing::RemoveAction> PresetLinkEditing::removeLinkActions(
    const std::shared_ptr<Preset>& preset, std::function<void()> afterRemoving) {
    std::vector<RemoveAction> actions;
    if (!preset) return actions;
    // An empty video code or address offers no action, so the list may hold zero, one or two
    // entries.
    if (const auto video = preset->extraInfoYouTubeCode(); video && !video->empty())
        actions.push_back({kRemoveVideo, [preset, afterRemoving] {
                               preset->updateExtraInfoYoutubeCodeto(std::nullopt);
                               if (afterRemoving) afterRemoving();
                           }});
    if (const auto site = preset->extraInfoWebsiteURL(); site && !site->empty())
        actions.push_back(
            {URLHelper::externalLinkTypeWithUrlString(*site, std::string("Remove")), [preset, afterRemoving] {
                 preset->updateExtraInfoWebsiteURLto(std::nullopt);
                 if (afterRemoving) afterRemoving();
             }});
    return actions;
}

}  // namespace tickora
