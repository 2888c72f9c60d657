// A preset screen's attachment picker on the desktop: making it for a calling
// screen, its "Attach File" menu (which the library's preset and playlist menus
// take in), and the four attachment buttons: Add opens the sources, View the
// preview, Remove asks first, Copy says "Copied" and calls the owner.
#pragma once

#include <QAbstractButton>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "exchange/attachments/FilePicker.h"
#include "platform/ui/Menu.h"
#include "platform/ui/ViewController.h"

namespace tickora {

class FilePickerButtons {
  public:
    using Text = std::optional<std::string>;

    // A picker presenting from `callingVC` (held weakly) for the preset of that name.
    static std::shared_ptr<FilePicker> filePickerWithViewController(const std::shared_ptr<ViewController>& callingVC,
                                                                    const std::string& callingPresetName,
                                                                    FilePicker::CompletionHandler completionHandler);

    // "Attach File" with one action per source; sources the machine lacks are disabled.
    static MenuPtr pickerMenuWithClipboardPresetName(FilePicker& picker, const Text& clipboardPresetName,
                                                     const Text& clipboardPresetLinkedDoc,
                                                     std::function<void()> pasteCompletionHandler);

    static void configureButtonsWithPresetLinkedDoc(
        const std::shared_ptr<FilePicker>& picker, const Text& presetLinkedDoc, const Text& clipboardPresetName,
        const Text& clipboardPresetLinkedDoc, QAbstractButton* addButton, QAbstractButton* viewButton,
        std::function<void()> pasteCompletionHandler, QAbstractButton* removeButton,
        std::function<void()> removeCompletionHandler, QAbstractButton* shouldCopyButton,
        std::function<void()> shouldCopyCompletionHandler);
    // The menu opens on a tap, rebuilt each time so it shows the current clipboard.
    static void configureAddButtonForButton(const std::shared_ptr<FilePicker>& picker, QAbstractButton* button,
                                            const Text& clipboardPresetName, const Text& clipboardPresetLinkedDoc,
                                            std::function<void()> pasteCompletionHandler);
    static void configureViewButtonWithButton(const std::shared_ptr<FilePicker>& picker, QAbstractButton* button,
                                              const std::string& fileName);
    static void configureRemoveButtonWithButton(const std::shared_ptr<FilePicker>& picker, QAbstractButton* button,
                                                const std::string& fileName,
                                                std::function<void()> completionHandler);
    static void configureCopyButtonForButton(const std::shared_ptr<FilePicker>& picker, QAbstractButton* button,
                                             std::function<void()> completionHandler);

    // A developer's sample sheet titled "Preset Name" whose buttons do nothing.
    static void showTestActionSheetWithVc(const std::shared_ptr<ViewController>& vc);

  private:
    static void onTap(QAbstractButton* button, std::function<void()> action);
};

}  // namespace tickora
