/*
 * Builds a preset screen's attachment picker and wires its menu and buttons to it. The picker gets
 * a FilePickerPresenter for the calling screen. configureButtonsWithPresetLinkedDoc hooks up the
 * Add, View, Remove and Copy buttons through onTap, then gives the Remove and Copy buttons to the
 * presenter as anchors for its sheets. Each button handler holds the picker weakly, so a tap after
 * the picker is gone does nothing.
 */
#include "exchange/attachments/views/FilePickerButtons.h"

#include <QMenu>

#include "exchange/attachments/views/FilePickerPresenter.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Image.h"

namespace tickora {

std::shared_ptr<FilePicker> FilePickerButtons::filePickerWithViewController(
    const std::shared_ptr<ViewController>& callingVC, const std::string& callingPresetName,
    FilePicker::CompletionHandler completionHandler) {
    // The picker owns the presenter through this shared pointer, while the presenter keeps the
    // calling screen only as a weak pointer, so the picker does not keep the screen alive.
    return std::make_shared<FilePicker>(std::make_shared<FilePickerPresenter>(callingVC), callingPresetName,
                                        std::move(completionHandler));
}

MenuPtr FilePickerButtons::pickerMenuWithClipboardPresetName(FilePicker& picker, const Text& clipboardPresetName,
                                                             const Text& clipboardPresetLinkedDoc,
                                                             std::function<void()> pasteCompletionHandler) {
    std::vector<MenuElementPtr> children;
    for (auto& item : picker.sourceItems(clipboardPresetName, clipboardPresetLinkedDoc,
                                         std::move(pasteCompletionHandler))) {
        // An icon name the platform does not know is replaced by the warning triangle, so every
        // action still has an image.
        const std::string image = Image::hasSystemName(item.image) ? item.image : "exclamationmark.triangle.fill";
        // Items with enabled false become disabled actions, and every action is shown unchecked;
        // an item with no handler does nothing when chosen.
        children.push_back(MenuAction::actionWithTitle(
            item.title, image,
            [handler = std::move(item.handler)](MenuAction&) {
                if (handler) handler();
            },
            MenuAction::State::Off, item.enabled ? MenuAction::None : MenuAction::Disabled));
    }
    return Menu::menuWithTitle(FilePicker::kAttachFile, std::move(children));
}

void FilePickerButtons::onTap(QAbstractButton* button, std::function<void()> action) {
    // A null button is ignored, so a screen may pass a button it lacks.
    if (!button) return;
    // A screen configures its buttons again whenever the attachment changes:
    // the earlier configuration's connection goes with its context object.
    delete button->findChild<QObject*>("filePickerTap", Qt::FindDirectChildrenOnly);
    // The connection lives on a named child of the button. Deleting that child above, which does
    // nothing the first time, drops the old handler, so configuring the same button twice leaves
    // one handler, not two.
    auto* context = new QObject(button);
    context->setObjectName("filePickerTap");
    QObject::connect(button, &QAbstractButton::clicked, context, [action = std::move(action)] { action(); });
}

void FilePickerButtons::configureButtonsWithPresetLinkedDoc(
    const std::shared_ptr<FilePicker>& picker, const Text& presetLinkedDoc, const Text& clipboardPresetName,
    const Text& clipboardPresetLinkedDoc, QAbstractButton* addButton, QAbstractButton* viewButton,
    std::function<void()> pasteCompletionHandler, QAbstractButton* removeButton,
    std::function<void()> removeCompletionHandler, QAbstractButton* shouldCopyButton,
    std::function<void()> shouldCopyCompletionHandler) {
    configureAddButtonForButton(picker, addButton, clipboardPresetName, clipboardPresetLinkedDoc,
                                std::move(pasteCompletionHandler));
    // A preset with no linked document passes an empty file name.
    configureViewButtonWithButton(picker, viewButton, presetLinkedDoc.value_or(std::string()));
    configureRemoveButtonWithButton(picker, removeButton, presetLinkedDoc.value_or(std::string()),
                                    std::move(removeCompletionHandler));
    configureCopyButtonForButton(picker, shouldCopyButton, std::move(shouldCopyCompletionHandler));
    // Anchors are set only when the picker's port is this desktop presenter; any other port gets
    // none.
    if (auto* presenter = dynamic_cast<FilePickerPresenter*>(&picker->port())) {
        presenter->setRemoveAnchor(removeButton);
        presenter->setCopyAnchor(shouldCopyButton);
    }
}

void FilePickerButtons::configureAddButtonForButton(const std::shared_ptr<FilePicker>& picker,
                                                    QAbstractButton* button, const Text& clipboardPresetName,
                                                    const Text& clipboardPresetLinkedDoc,
                                                    std::function<void()> pasteCompletionHandler) {
    // Holding the picker weakly means the button's connection does not keep it alive; a tap after
    // it is gone returns early.
    std::weak_ptr<FilePicker> weak = picker;
    onTap(button, [weak, button, clipboardPresetName, clipboardPresetLinkedDoc, pasteCompletionHandler] {
        auto picker = weak.lock();
        if (!picker) return;
        auto menu = pickerMenuWithClipboardPresetName(*picker, clipboardPresetName, clipboardPresetLinkedDoc,
                                                      pasteCompletionHandler);
        // WA_DeleteOnClose frees each menu once it closes, since a new one is made on every tap.
        QMenu* shown = menu->makeQMenu(button);
        shown->setAttribute(Qt::WA_DeleteOnClose);
        // The menu opens at the button's bottom-left corner: local point (0, height), for example
        // (0, 30) on a 30-pixel-tall button, mapped to screen coordinates.
        shown->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

void FilePickerButtons::configureViewButtonWithButton(const std::shared_ptr<FilePicker>& picker,
                                                      QAbstractButton* button, const std::string& fileName) {
    std::weak_ptr<FilePicker> weak = picker;
    onTap(button, [weak, fileName] {
        if (auto picker = weak.lock()) picker->viewFileNamed(fileName);
    });
}

void FilePickerButtons::configureRemoveButtonWithButton(const std::shared_ptr<FilePicker>& picker,
                                                        QAbstractButton* button, const std::string&,
                                                        std::function<void()> completionHandler) {
    std::weak_ptr<FilePicker> weak = picker;
    onTap(button, [weak, completionHandler] {
        if (auto picker = weak.lock()) picker->confirmRemove(completionHandler);
    });
}

void FilePickerButtons::configureCopyButtonForButton(const std::shared_ptr<FilePicker>& picker,
                                                     QAbstractButton* button,
                                                     std::function<void()> completionHandler) {
    // This step checks for null itself because it sets the button's text before onTap runs.
    if (!button) return;
    button->setText(FilePicker::kCopy);
    std::weak_ptr<FilePicker> weak = picker;
    onTap(button, [weak, completionHandler] {
        if (auto picker = weak.lock()) picker->copyTapped(completionHandler);
    });
}

void FilePickerButtons::showTestActionSheetWithVc(const std::shared_ptr<ViewController>& vc) {
    if (!vc) return;
    auto sheet = AlertController::alertControllerWithTitle("Preset Name", std::nullopt,
                                                           AlertController::Style::ActionSheet);
    // Nine default actions in this order, then a destructive Delete and a Cancel.
    for (const char* title : {"Select Multiple Presets", "Edit Features", "Add Preset to Playlist",
                              "Add Count In to Preset", "Add Auto Tempo Change", "Paste Attributes",
                              "Toggle Admin On", "Re-Import Demo Files", "Cause A-Z Error"})
        sheet->addAction(AlertAction::actionWithTitle(title, AlertAction::Style::Default));
    sheet->addAction(AlertAction::actionWithTitle("Delete", AlertAction::Style::Destructive));
    sheet->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    vc->present(sheet, true);
}

}  // namespace tickora
