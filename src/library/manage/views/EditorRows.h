// The rows the two editors (preset details, playlist item settings) build in
// code on a static table: a row holding a button, a row holding a caption and a
// button, an info button that carries the tag of its bubble text, and the
// attached-file row over the file picker. Each control gets an object name so
// tests and screenshots can find it.
#pragma once

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "library/manage/PresetLinkEditing.h"

class QLabel;
class QWidget;

namespace tickora {

class FilePicker;
class MyPopTipView;
class MyPopTipViewDelgate;
class Preset;
class PushButton;
class SiblingsViewControllerDelegate;
class StaticTableViewController;
class TableViewCell;
class ViewController;

struct EditorRow {
    TableViewCell* cell = nullptr;
    PushButton* button = nullptr;
    QLabel* caption = nullptr;  // only for captioned rows
};

namespace editorrows {
// The dark cell colour both editors draw every row on.
void styleCell(TableViewCell& cell);
// Light text for a caption on those rows.
void captionStyle(QLabel& caption);
EditorRow addButtonRow(StaticTableViewController& table, int section, const std::string& objectName,
                       std::function<void()> action);
EditorRow addCaptionedButtonRow(StaticTableViewController& table, int section, const std::string& captionName,
                                const std::string& buttonName, const std::string& buttonTitle,
                                std::function<void()> action);
// A row holding `control` (none: filled later), `height` points tall.
TableViewCell* addControlRow(StaticTableViewController& table, int section, QWidget* control,
                             double height = 44);
// A small "i" button beside a row's controls; `tapped` gets the button.
PushButton* addInfoButton(TableViewCell& cell, int tag, std::function<void(PushButton*)> tapped);

// The attached-file row: "Attach File" (the picker's sources), or "View",
// "Remove" and "Copy" while the preset has a file.
struct AttachmentRow {
    EditorRow row;  // the cell and its Add button
    QPointer<PushButton> view, remove, copy;
    std::shared_ptr<FilePicker> picker;
};
AttachmentRow addAttachmentRow(StaticTableViewController& table, int section);
// Wires the row for the preset's file and the clipboard preset's, from `screen`
// (held weakly): a picked or pasted file becomes the preset's, Remove clears it
// and deletes the file unless another preset names it, Copy puts the preset on
// the clipboard. `changed` runs after the preset's file changed (the row is
// configured again first). File changes are stored with the editor's next save.
void configureAttachmentRow(AttachmentRow& row, const std::shared_ptr<ViewController>& screen,
                            const std::shared_ptr<Preset>& preset, std::function<void()> changed = {});

// ---- What both editors do the same way, from `screen`. Every answer checks
// that the screen still exists before it runs.
// Dismisses the bubble that shows, or opens one with `text` pointing at `sender`.
void toggleInfoBubble(QPointer<MyPopTipView>& bubble, ViewController& screen, QWidget* sender,
                      const std::string& text, MyPopTipViewDelgate* delegate);
// "Enter URL": the current link or a placeholder, "Use Copied URL" when the
// clipboard holds a fitting address, "Done" and "Cancel"; the preset's own check
// decides, its message shows in "Error"; `after` runs once the preset answered.
void presentLinkPrompt(ViewController& screen, const std::shared_ptr<Preset>& preset,
                       std::function<void()> after);
// "Are you sure?" with the removal actions and "Cancel"; nothing without actions.
void presentRemoveLinks(ViewController& screen, std::vector<PresetLinkEditing::RemoveAction> actions,
                        std::function<void()> after);
// The duration picker as a 320 × 200 popover at `anchor`, through the coordinator.
void presentDurationPicker(ViewController& screen, QWidget* anchor, std::int64_t seconds,
                           std::function<void(std::int64_t)> chosen);
// The library's label screen in assign mode for the preset, pushed when there
// is a navigation stack.
void showLabelScreen(ViewController& screen, const std::shared_ptr<Preset>& preset);
// The linked-copies screen for the preset at 320 × 480 from `anchor`, telling `delegate`.
void presentSiblings(ViewController& screen, QWidget* anchor, const std::shared_ptr<Preset>& preset,
                     std::weak_ptr<SiblingsViewControllerDelegate> delegate);
// Pushes onto the screen's navigation stack, or presents when it has none.
void pushOrPresent(ViewController& screen, std::shared_ptr<ViewController> next);
}  // namespace editorrows

}  // namespace tickora
