// What the share panel offers for a set of items. The design hands files and
// texts to the phone's share sheet; a desktop has no such sheet, so the panel
// offers what a desktop does with them: "Save a Copy…" of each file (a save
// dialog), "Copy" of the texts where the caller allows the clipboard, and
// "E-mail…" with the subject and the texts as the body (a mailto link to the
// desktop's mail program; files cannot ride on it).
//
// The activity types the phone's sheet is told to leave out are kept as the
// record of the caller's intent: the clipboard is the only one a desktop has.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tickora {

struct ShareItem {
    std::optional<std::filesystem::path> file;
    std::optional<std::string> text;

    static ShareItem fileItem(std::filesystem::path path) { return {std::move(path), std::nullopt}; }
    static ShareItem textItem(std::string value) { return {std::nullopt, std::move(value)}; }
};

class SharePanelModel {
  public:
    static constexpr const char* kSaveACopy = "Save a Copy…";
    static constexpr const char* kCopy = "Copy";
    static constexpr const char* kEmail = "E-mail…";
    static constexpr const char* kCancel = "Cancel";
    // The activity types reported to the caller's callback.
    static constexpr const char* kActivitySaveToFiles = "com.apple.DocumentManagerUICore.SaveToFiles";
    static constexpr const char* kActivityCopyToPasteboard = "com.apple.UIKit.activity.CopyToPasteboard";
    static constexpr const char* kActivityMail = "com.apple.UIKit.activity.Mail";

    enum class Choice { saveACopy, copy, email };
    struct Option {
        Choice choice;
        std::string title;
        std::string symbol;
        std::string activityType;
        // For "Save a Copy…": the file it saves.
        std::optional<std::filesystem::path> file;
    };

    SharePanelModel(std::vector<ShareItem> items, std::optional<std::string> subject, bool allowPasteBoard);

    const std::vector<ShareItem>& items() const { return items_; }
    const std::optional<std::string>& subject() const { return subject_; }
    bool allowsPasteBoard() const { return allowPasteBoard_; }

    // In order: a save per file, then copy, then e-mail.
    std::vector<Option> options() const;
    // The texts, a blank line between them.
    std::string joinedText() const;
    // "mailto:?subject=…&body=…".
    std::string mailtoURL() const;

    // The phone sheet's excluded activities, in order; the clipboard last unless allowed.
    static std::vector<std::string> excludedActivityTypes(bool allowPasteBoard);

  private:
    std::vector<ShareItem> items_;
    std::optional<std::string> subject_;
    bool allowPasteBoard_;
};

}  // namespace tickora
