/*
 * Builds the rows both editors place on a static table in code, and opens the prompts, pickers and
 * screens they share. Every row starts from newCell, which appends a plain, unselectable cell to
 * the table, and its buttons come from newButton, which wires an optional click action. The
 * attachment row is built once by addAttachmentRow and wired by configureAttachmentRow. After each
 * file change configureAttachmentRow runs again, so the row's buttons follow whether the preset
 * has a file. Answers that arrive later hold the screen through a weak pointer and check it before
 * they touch the screen.
 */
#include "library/manage/views/EditorRows.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <tuple>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "exchange/attachments/FilePicker.h"
#include "exchange/attachments/views/FilePickerButtons.h"
#include "library/manage/views/SiblingsViewController.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StaticTableViewController.h"
#include "platform/ui/TableViewCell.h"
#include "store/FileDeleter.h"
#include "store/Preset.h"
#include "ui/TKStyledCustomViews/GeneralTimePickerView.h"
#include "ui/TKStyledCustomViews/InfoAlert.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/controls/PushButton.h"

namespace tickora::editorrows {

namespace {
// Height in points of every button row and captioned row; control rows pass their own height.
constexpr int kRowHeight = 44;

// Appends the cell to `section` before returning it, so rows appear in the order the helpers are
// called; the caller then fills the cell's contentLayout. The selection style None keeps a tap on
// the row from highlighting it.
TableViewCell* newCell(StaticTableViewController& table, int section, double height) {
    auto* cell = new TableViewCell(TableViewCell::CellStyle::Default);
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    // The row's own controls take the whole width.
    cell->textLabel()->hide();
    cell->detailTextLabel()->hide();
    cell->imageView()->hide();
    table.addRow(section, cell, height);
    return cell;
}

// Parents the button to the cell's content view. With an empty action no click connection is made,
// so the buttons that addAttachmentRow makes carry no handler of their own. The button is the
// connection's context, so the connection ends with the button.
PushButton* newButton(TableViewCell* cell, const std::string& objectName, std::function<void()> action) {
    auto* button = new PushButton(cell->contentView());
    button->setObjectName(QString::fromStdString(objectName));
    button->setMinimumHeight(32);
    if (action)
        QObject::connect(button, &QAbstractButton::clicked, button,
                         [action = std::move(action)] { action(); });
    return button;
}
}  // namespace

// Used by addCaptionedButtonRow and open to the editors for their own caption labels.
void captionStyle(QLabel& caption) {
    // Light text on the editors' dark rows; the theme's label rule would
    // otherwise paint it dark.
    caption.setStyleSheet("color: rgba(235, 235, 245, 217);");
}

// The editors call this from willDisplayCell, so the colour is set each time a cell shows, not
// once when it is created.
void styleCell(TableViewCell& cell) {
    cell.setBackgroundColor(QColor::fromRgbF(0.11f, 0.11f, 0.118f, 1.0f));
}

// The button gets stretch 1 and fills the row; the caller sets its title, since only the captioned
// variant takes one.
EditorRow addButtonRow(StaticTableViewController& table, int section, const std::string& objectName,
                       std::function<void()> action) {
    EditorRow row;
    row.cell = newCell(table, section, kRowHeight);
    row.button = newButton(row.cell, objectName, std::move(action));
    row.cell->contentLayout()->addWidget(row.button, 1);
    return row;
}

// The caption sits on the left with stretch 1 and wraps plain text, so markup in a name is shown
// as typed and a long text wraps instead of pushing the button aside; the button keeps stretch 0.
EditorRow addCaptionedButtonRow(StaticTableViewController& table, int section, const std::string& captionName,
                                const std::string& buttonName, const std::string& buttonTitle,
                                std::function<void()> action) {
    EditorRow row;
    row.cell = newCell(table, section, kRowHeight);
    row.caption = new QLabel(row.cell->contentView());
    row.caption->setObjectName(QString::fromStdString(captionName));
    row.caption->setTextFormat(Qt::PlainText);
    row.caption->setWordWrap(true);
    captionStyle(*row.caption);
    row.button = newButton(row.cell, buttonName, std::move(action));
    row.button->setTitle(buttonTitle);
    row.cell->contentLayout()->addWidget(row.caption, 1);
    row.cell->contentLayout()->addWidget(row.button, 0);
    return row;
}

// With a null control the cell is added empty for the caller to fill; a control that is given is
// reparented into the cell's content view.
TableViewCell* addControlRow(StaticTableViewController& table, int section, QWidget* control, double height) {
    TableViewCell* cell = newCell(table, section, height);
    if (control) {
        control->setParent(cell->contentView());
        cell->contentLayout()->addWidget(control, 1);
    }
    return cell;
}

// The tag goes both into the PushButton and into the object name, e.g. tag 3 gives infoButton3.
// The click passes the button itself to `tapped`, so the handler can read the tag and anchor a
// bubble on it.
PushButton* addInfoButton(TableViewCell& cell, int tag, std::function<void(PushButton*)> tapped) {
    auto* info = new PushButton(tag, cell.contentView());
    info->setObjectName(QString("infoButton%1").arg(tag));
    info->setTitle("\u24D8");
    info->setFixedSize(32, 32);
    QObject::connect(info, &QAbstractButton::clicked, info, [info, tapped = std::move(tapped)] {
        if (tapped) tapped(info);
    });
    cell.contentLayout()->addWidget(info, 0);
    return info;
}

// Any bubble that still exists is dismissed and the pointer cleared, and the call returns without
// opening another, so tapping a second info button only closes the first bubble. If the bubble has
// been destroyed in the meantime, the QPointer reads null and a new bubble opens.
void toggleInfoBubble(QPointer<MyPopTipView>& bubble, ViewController& screen, QWidget* sender,
                      const std::string& text, MyPopTipViewDelgate* delegate) {
    if (bubble) {
        bubble->dismissAnimated(true);
        bubble = nullptr;
        return;
    }
    // Without a sender there is nothing to point at, so no bubble opens.
    if (!sender) return;
    auto* tip = new MyPopTipView(text, screen.view());
    tip->setDelegate(delegate);
    tip->setDismissTapAnywhere(true);
    tip->presentPointingAtView(sender, screen.view(), true);
    bubble = tip;
}

void presentLinkPrompt(ViewController& screen, const std::shared_ptr<Preset>& preset,
                       std::function<void()> after) {
    // A null preset opens no prompt.
    if (!preset) return;
    auto alert = AlertController::alertControllerWithTitle(std::string(PresetLinkEditing::kEnterURL),
                                                           std::nullopt, AlertController::Style::Alert);
    const QString current = QString::fromStdString(PresetLinkEditing::currentLink(*preset));
    // The typed text lives in a shared string because the field is made inside the alert, and the
    // Done action can only read what the textChanged hook last stored. It starts as the current
    // link, so Done without typing stores that link again.
    auto typed = std::make_shared<QString>(current);
    alert->addTextFieldWithConfigurationHandler([current, typed](QLineEdit* field) {
        field->setObjectName("urlField");
        if (current.isEmpty())
            field->setPlaceholderText(PresetLinkEditing::kPlaceholder);
        else
            field->setText(current);
        QObject::connect(field, &QLineEdit::textChanged, field, [typed](const QString& t) { *typed = t; });
    });
    std::weak_ptr<ViewController> weak = screen.sharedFromThis();
    // Shared by the "Use Copied URL" and "Done" actions. It does nothing once the screen is gone,
    // and otherwise passes the url to the preset's own check. When the check answers, any error
    // message shows first and then `after` runs, so `after` runs on success and on error alike.
    const auto store = [weak, preset, after](const std::string& url) {
        if (!weak.lock()) return;
        PresetLinkEditing::addVideoOrWebURL(preset, url, [weak, after](std::optional<std::string> error) {
            auto shown = weak.lock();
            if (!shown) return;
            if (error) InfoAlert::alertFromVC(shown, std::string(PresetLinkEditing::kError), *error, "OK");
            if (after) after();
        });
    };
    // The clipboard is read once, when the prompt opens; the copied-URL action stores this
    // snapshot even if the clipboard changes while the alert is up.
    const std::string pasted = QApplication::clipboard()->text().toStdString();
    if (PresetLinkEditing::offersCopiedURL(pasted))
        alert->addAction(AlertAction::actionWithTitle(PresetLinkEditing::kUseCopiedURL,
                                                      AlertAction::Style::Default,
                                                      [store, pasted](AlertAction&) { store(pasted); }));
    alert->addAction(AlertAction::actionWithTitle(
        "Done", AlertAction::Style::Default, [store, typed](AlertAction&) { store(typed->toStdString()); }));
    // Cancel has no handler, so nothing is stored.
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel));
    screen.present(alert, true);
}

void presentRemoveLinks(ViewController& screen, std::vector<PresetLinkEditing::RemoveAction> removals,
                        std::function<void()> after) {
    // Each removal becomes one destructive action that runs its own perform and then `after`, only
    // while the screen still exists.
    std::vector<AlertActionPtr> actions;
    std::weak_ptr<ViewController> weak = screen.sharedFromThis();
    for (auto& remove : removals)
        actions.push_back(AlertAction::actionWithTitle(remove.title, AlertAction::Style::Destructive,
                                                       [weak, after, perform = remove.perform](AlertAction&) {
                                                           if (!weak.lock()) return;
                                                           perform();
                                                           if (after) after();
                                                       }));
    if (actions.empty()) return;
    InfoAlert::alertFromVC(screen.sharedFromThis(), std::string(PresetLinkEditing::kAreYouSure),
                           std::string(PresetLinkEditing::kRemoveLinksMessage), std::move(actions), true);
}

void presentDurationPicker(ViewController& screen, QWidget* anchor, std::int64_t seconds,
                           std::function<void(std::int64_t)> chosen) {
    // The picked duration in seconds reaches `chosen` only while the screen lives and only when
    // `chosen` is set.
    std::weak_ptr<ViewController> weak = screen.sharedFromThis();
    auto picker = GeneralTimePickerViewInterface::makeViewWithInitialDuration(
        seconds, "", "", {}, [weak, chosen](std::int64_t picked) {
            if (weak.lock() && chosen) chosen(picked);
        });
    // The coordinator decides how the picker is shown; this way asks for a popover anchored at
    // `anchor` and presented from `screen`.
    Coordinator::AppropriateWay way;
    way.size = QSize(320, 200);
    way.preferPopover = true;
    way.style = ModalPresentationStyle::Popover;
    way.sourceView = anchor;
    way.forcePopoverOniPhone = true;
    way.fromViewController = &screen;
    Coordinator::shared().pushViewControllerInAppropriateWay(picker, way);
}

// Unlike the duration picker, no popover style or preference is set here; the way gives only the
// size, the anchor and the source screen.
void presentSiblings(ViewController& screen, QWidget* anchor, const std::shared_ptr<Preset>& preset,
                     std::weak_ptr<SiblingsViewControllerDelegate> delegate) {
    auto siblings = SiblingsViewController::instantiateFromStoryboard(preset);
    siblings->setDelegate(std::move(delegate));
    Coordinator::AppropriateWay way;
    way.size = QSize(320, 480);
    way.sourceView = anchor;
    way.forcePopoverOniPhone = true;
    way.fromViewController = &screen;
    Coordinator::shared().pushViewControllerInAppropriateWay(siblings, way);
}

void pushOrPresent(ViewController& screen, std::shared_ptr<ViewController> next) {
    if (auto* navigation = screen.navigationController())
        navigation->pushViewController(std::move(next), true);
    else
        screen.present(std::move(next), true);
}

void showLabelScreen(ViewController& screen, const std::shared_ptr<Preset>& preset) {
    // The label screen is the library screen's; it answers through the registry.
    ScreenRequest request;
    request.subject = preset;
    request.parameters["assignMode"] = Value(true);
    pushOrPresent(screen, ScreenRegistry::makeScreen(screens::kTagsToFilterOn, request));
}

// The Add button gets no action here. The View, Remove and Copy buttons share its cell with equal
// stretch, and configureAttachmentRow decides whether Add or those three show.
AttachmentRow addAttachmentRow(StaticTableViewController& table, int section) {
    AttachmentRow attachment;
    attachment.row = addButtonRow(table, section, "addFileButton", {});
    attachment.row.button->setTitle("Attach File");
    // Each tuple pairs a pointer to one of the row's QPointer fields with an object name and a
    // title, so the loop fills `attachment.view`, `remove` and `copy` in place.
    for (auto [button, name, title] :
         {std::tuple{&attachment.view, "viewFileButton", FilePicker::kView},
          std::tuple{&attachment.remove, "removeFileButton", FilePicker::kRemove},
          std::tuple{&attachment.copy, "shouldCopyFileButton", FilePicker::kCopy}}) {
        *button = newButton(attachment.row.cell, name, {});
        (*button)->setTitle(title);
        attachment.row.cell->contentLayout()->addWidget(*button, 1);
    }
    return attachment;
}

void configureAttachmentRow(AttachmentRow& row, const std::shared_ptr<ViewController>& screen,
                            const std::shared_ptr<Preset>& preset, std::function<void()> changed) {
    // Returns at once without a preset, a screen or an Add button, so a row that addAttachmentRow
    // never built stays untouched.
    if (!preset || !screen || !row.row.button) return;
    std::weak_ptr<ViewController> weak = screen;
    AttachmentRow* self = &row;  // the row lives in the screen, which every answer checks first
    // Runs this function again on the same row, which rebuilds the handlers and the visibility
    // from the preset's current file, and then runs `changed`. It does nothing once the screen is
    // gone.
    auto refreshed = [self, weak, preset, changed] {
        auto shown = weak.lock();
        if (!shown) return;
        configureAttachmentRow(*self, shown, preset, changed);
        if (changed) changed();
    };
    // The picker is made once per row and kept. Later calls reuse it, so its pick callback keeps
    // the preset and `changed` from the first call.
    if (!row.picker)
        row.picker = FilePickerButtons::filePickerWithViewController(
            screen, preset->name(), [preset, refreshed](const std::string& fileName) {
                preset->setLinkedDoc(fileName);
                refreshed();
            });
    // The clipboard preset's name and file are read now for the buttons. The paste action below
    // reads the clipboard again when it runs, so it takes whichever preset is there at that time.
    const auto clipboard = AppData::data().clipboardPreset();
    const std::optional<std::string> clipboardName = clipboard ? std::optional(clipboard->name()) : std::nullopt;
    const std::optional<std::string> clipboardDoc =
        clipboard ? std::optional(clipboard->linkedDoc()) : std::nullopt;
    const std::string linkedDoc = preset->linkedDoc();
    FilePickerButtons::configureButtonsWithPresetLinkedDoc(
        row.picker, linkedDoc, clipboardName, clipboardDoc, row.row.button, row.view,
        [preset, refreshed] {
            // Paste runs later on the main queue. If the clipboard is empty by then, the preset
            // keeps its file, but the row is still refreshed.
            DispatchQueue::main().async([preset, refreshed] {
                if (const auto from = AppData::data().clipboardPreset()) preset->setLinkedDoc(from->linkedDoc());
                refreshed();
            });
        },
        row.remove,
        [preset, refreshed] {
            // The name is read before removedLinkedDoc clears it, so the deleter gets the old file
            // name.
            const std::string previous = preset->linkedDoc();
            preset->removedLinkedDoc();
            FileDeleter::deleteAttachedFileIfNotUsedElsewhereWithFileToDelete(previous);
            refreshed();
        },
        row.copy,
        [preset, weak] {
            // Copy also runs later on the main queue and only while the screen exists. It changes
            // the clipboard and not this preset, so no refresh follows.
            DispatchQueue::main().async([preset, weak] {
                if (weak.lock()) AppData::data().putInClipboardPreset(*preset);
            });
        });
    // Set after the picker has configured the buttons, so this title replaces any title that call
    // gave the button.
    row.copy->setTitle(FilePicker::kCopy);
    // Visibility follows the file name: an empty linkedDoc shows only "Attach File"; any name
    // hides it and shows View, Remove and Copy.
    const bool attached = !linkedDoc.empty();
    row.row.button->setVisible(!attached);
    row.view->setVisible(attached);
    row.remove->setVisible(attached);
    row.copy->setVisible(attached);
}

}  // namespace tickora::editorrows
