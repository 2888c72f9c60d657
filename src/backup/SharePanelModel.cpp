/*
 * Builds the desktop share panel's options from the items and subject given at construction: a
 * save option for each file, then copy and e-mail options when text, subject and the clipboard
 * permission allow. joinedText merges the text items and feeds both the options' conditions and
 * the mailto body. The model keeps only its constructor arguments, so every call recomputes its
 * answer from them.
 */
#include "backup/SharePanelModel.h"

#include <algorithm>

#include "app/shell/EmailHelper.h"

namespace tickora {

SharePanelModel::SharePanelModel(std::vector<ShareItem> items, std::optional<std::string> subject,
                                 bool allowPasteBoard)
    : items_(std::move(items)), subject_(std::move(subject)), allowPasteBoard_(allowPasteBoard) {}

std::vector<SharePanelModel::Option> SharePanelModel::options() const {
    std::vector<Option> options;
    // With one file the generic kSaveACopy title is used; with two or more each title names its
    // file, for example Save "a.zef"….
    const bool manyFiles = std::count_if(items_.begin(), items_.end(),
                                         [](const ShareItem& i) { return i.file.has_value(); }) > 1;
    for (const ShareItem& item : items_) {
        if (!item.file) continue;
        std::string title = kSaveACopy;
        // With several files each button names its own.
        if (manyFiles) title = "Save \"" + item.file->filename().string() + "\"…";
        options.push_back(
            {Choice::saveACopy, title, "square.and.arrow.down", kActivitySaveToFiles, item.file});
    }
    const std::string text = joinedText();
    if (!text.empty() && allowPasteBoard_)
        options.push_back({Choice::copy, kCopy, "doc.on.doc", kActivityCopyToPasteboard, std::nullopt});
    // E-mail is offered for a subject alone even with no text, while copy needs both text and
    // permission.
    if (!text.empty() || subject_)
        options.push_back({Choice::email, kEmail, "envelope", kActivityMail, std::nullopt});
    return options;
}

std::string SharePanelModel::joinedText() const {
    std::string text;
    for (const ShareItem& item : items_) {
        // Missing or empty texts are skipped, so they add no extra blank lines between the others.
        if (!item.text || item.text->empty()) continue;
        if (!text.empty()) text += "\n\n";
        text += *item.text;
    }
    return text;
}

std::string SharePanelModel::mailtoURL() const {
    return EmailHelper::mailtoURL("", subject_.value_or(std::string()), joinedText());
}

std::vector<std::string> SharePanelModel::excludedActivityTypes(bool allowPasteBoard) {
    std::vector<std::string> types = {
        "com.apple.UIKit.activity.Print",
        "com.apple.UIKit.activity.PostToFacebook",
        "com.apple.UIKit.activity.PostToWeibo",
        "com.apple.UIKit.activity.TencentWeibo",
        "com.apple.UIKit.activity.AssignToContact",
        "com.apple.UIKit.activity.SaveToCameraRoll",
        "com.apple.UIKit.activity.AddToReadingList",
        "com.apple.UIKit.activity.PostToFlickr",
        "com.apple.UIKit.activity.PostToVimeo",
    };
    // The clipboard activity is added at the end of the list only when the clipboard is not
    // allowed.
    if (!allowPasteBoard) types.push_back(kActivityCopyToPasteboard);
    return types;
}

}  // namespace tickora
