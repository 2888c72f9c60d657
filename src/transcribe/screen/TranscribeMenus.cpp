/*
 * Builds the transcribe screen's menu tables from small entry helpers, reading the model and
 * screen state once, at build time. Each entry's closure captures a pointer to the screen state,
 * the model pointer and, where needed, a copy of the selected marker, so choosing an entry later
 * calls straight into those objects. The more menu composes the admin and trim submenus, and find
 * searches any built table depth first.
 */
#include "transcribe/screen/TranscribeMenus.h"

#include "transcribe/screen/TranscribeControlPanel.h"
#include "transcribe/screen/TranscribeTexts.h"

namespace tickora {

namespace {

using Item = TranscribeMenuItem;

// Sets only title, image and action; the kind stays action and enabled stays true.
Item action(std::string title, std::string image, std::function<void()> run) {
    Item item;
    item.title = std::move(title);
    item.image = std::move(image);
    item.action = std::move(run);
    return item;
}

Item group(std::vector<Item> children) {
    Item item;
    item.kind = Item::Kind::group;
    item.children = std::move(children);
    return item;
}

Item submenu(std::string title, std::string image, std::vector<Item> children) {
    Item item;
    item.kind = Item::Kind::submenu;
    item.title = std::move(title);
    item.image = std::move(image);
    item.children = std::move(children);
    return item;
}

Item divider() {
    Item item;
    item.kind = Item::Kind::divider;
    return item;
}

}  // namespace

TranscribeMenuItem TranscribeMenus::zoomOutItem() const {
    auto model = state_.modelPointer();
    // The model pointer is captured by value, so the entry keeps its own copy of that pointer
    // beyond this call.
    return action(kZoomOut, "minus.magnifyingglass", [model] { model->toggleSongZoom(); });
}

std::vector<TranscribeMenuItem> TranscribeMenus::jumpToSectionItems() const {
    std::vector<Item> items;
    auto model = state_.modelPointer();
    for (const Marker& section : model->sectionMarkers()) {
        // Name precedence: the auto-numbered name, else the section name, else "Section", so
        // unnamed sections still get an entry.
        const std::string title =
            section.sectionNameAutoNumbered.value_or(section.sectionName.value_or(std::string("Section")));
        // The marker is copied into the closure, so the jump goes to the section as it was listed
        // when the menu was built.
        items.push_back(action(title, "", [model, section] { jumpToSection(*model, section); }));
    }
    return items;
}

void TranscribeMenus::jumpToSection(TranscribeModel& model, const Marker& section) {
    model.menuOpen = false;
    model.tapMarker(section, false, true);
}

std::vector<TranscribeMenuItem> TranscribeMenus::sectionMenu() const {
    TranscribeScreenState* state = &state_;
    auto model = state_.modelPointer();
    // The marker is copied once: every entry below acts on the marker selected at build time, even
    // if the selection moves while the menu is open.
    const Marker marker = model->selectedBarMarker();
    std::vector<Item> items;
    items.push_back(group({action("Edit Section", "square.and.pencil",
                                  [state, marker] { state->openMarkerEditor(marker, true); })}));
    // Only one zoom entry appears: zoom out when zoomed, else zoom into the selected section.
    if (model->isZoomed()) {
        items.push_back(zoomOutItem());
    } else {
        items.push_back(action("Zoom to Section", "plus.magnifyingglass", [model, marker] { model->zoomToSection(marker); }));
    }
    items.push_back(submenu("Jump To", "arrow.right.to.line", jumpToSectionItems()));
    return items;
}

std::vector<TranscribeMenuItem> TranscribeMenus::barMenu() const {
    TranscribeScreenState* state = &state_;
    auto model = state_.modelPointer();
    const Marker marker = model->selectedBarMarker();
    std::vector<Item> items;
    items.push_back(
        group({action("Edit Bar", "square.and.pencil", [state, marker] { state->openMarkerEditor(marker, false); })}));
    if (model->isZoomed()) {
        items.push_back(zoomOutItem());
    } else {
        items.push_back(action("Zoom to Bar", "plus.magnifyingglass", [model, marker] { model->zoomToBar(marker); }));
    }
    return items;
}

TranscribeMenuItem TranscribeMenus::adminMenu() const {
    TranscribeScreenState* state = &state_;
    auto model = state_.modelPointer();
    std::vector<Item> children;
    // "Test Error" writes a fixed text into the model's error message, so the error display can be
    // seen.
    children.push_back(action("Show Lead Sheet", "", [state] { state->showingLeadSheet = true; }));
    children.push_back(action("Add Markers from TimeStamp Text", "", [state] { state->showTimeStampEntry = true; }));
    children.push_back(action("Test Error", "exclamationmark.triangle",
                              [model] { model->errorMessage = std::string(kTestError); }));
    children.push_back(action("Edit Song", "", [state] { state->editSong(); }));
    return submenu("Admin", "checkmark", std::move(children));
}

TranscribeMenuItem TranscribeMenus::trimItem() const {
    auto model = state_.modelPointer();
    // A trimmed song gets a single "Show Whole Song" entry in place of the whole submenu.
    if (model->currentSong().isTrimmed.value_or(false)) {
        return action("Show Whole Song", "arrow.left.and.line.vertical.and.arrow.right", [model] { model->toggleTrim(); });
    }
    std::vector<Item> children;
    // Switching back to the trimmed view is offered only when a start or end trim exists.
    if (model->hasSongStartTrim() || model->hasSongEndTrim()) {
        children.push_back(group({action("Show Trimmed Song", "timeline.selection", [model] { model->toggleTrim(); })}));
    }
    // A temporary control panel over the same state supplies the time label. Both titles therefore
    // show the position as it read at build time, which is the slider's position while dragging.
    const std::string time = TranscribeControlPanel(state_).timeText();
    children.push_back(action("Set Song Start (" + time + ")", "forward.end",
                              [model] { model->setSongStartToCurrentPosition(); }));
    children.push_back(
        action("Set Song End (" + time + ")", "backward.end", [model] { model->setSongEndToCurrentPosition(); }));
    return submenu("Trim", "scissors.badge.ellipsis", std::move(children));
}

std::vector<TranscribeMenuItem> TranscribeMenus::moreMenu() const {
    TranscribeScreenState* state = &state_;
    auto model = state_.modelPointer();
    const bool editing = state_.isEditingMarkerMode();
    const bool fromVideoSite = model->currentSong().sourceType == SongSourceType::youTubeUrl;
    std::vector<Item> items;
    // Entries come in this order: the admin submenu (admin mode only), the edit-mode toggle, the
    // video toggle with its divider, trim, a video-site entry, lead sheet, settings and, in edit
    // mode, delete all.
    if (adminMode_) items.push_back(adminMenu());

    Item editMode = action("Edit Mode", "", [state] { state->setEditingMarkerMode(!state->isEditingMarkerMode()); });
    editMode.kind = Item::Kind::toggle;
    editMode.isOn = editing;
    items.push_back(group({editMode}));

    // The video entry needs a player whose video type is anything but none; the divider goes with
    // it.
    if (model->songPlayer() && model->songPlayer()->videoPlayerType().kind() != VideoPlayerType::Case::none) {
        const bool visible = state_.isVideoVisible();
        items.push_back(action(visible ? "Hide Video" : "Show Video", visible ? "video.slash" : "video",
                               [state] { state->isVideoVisible = !state->isVideoVisible(); }));
        items.push_back(divider());
    }
    items.push_back(trimItem());

    // Video-site songs get chapter import while editing, or timestamp generation outside editing
    // once at least one bar exists; other sources get neither.
    if (editing && fromVideoSite) {
        items.push_back(
            action("Add Markers from Video Chapters", "list.bullet", [model] { model->addMarkersFromVideoChapters(); }));
    } else if (!editing && fromVideoSite && !model->bars().empty()) {
        items.push_back(action("Generate Timestamps", "list.bullet.rectangle.portrait",
                               [state] { state->showYouTubeTimestampView = true; }));
    }

    Item leadSheet = action("Lead Sheet", "doc.text", [state] { state->showSummaryDocument(); });
    leadSheet.prominent = true;
    items.push_back(leadSheet);
    items.push_back(action("Settings", "gear", [state] { state->showingPlaybackSettings = true; }));
    if (editing) {
        Item deleteAll = action("Delete All Markers", "trash.fill", [state] { state->confirmDeleteAll = true; });
        deleteAll.destructive = true;
        // When markersBySection is empty, the entry stays visible but disabled, with
        // kNoMarkersToDelete as its tip.
        deleteAll.enabled = !model->markersBySection().empty();
        if (!deleteAll.enabled) deleteAll.disabledReason = kNoMarkersToDelete;
        items.push_back(deleteAll);
    }
    return items;
}

std::vector<TranscribeMenuItem> TranscribeMenus::deleteAllActions() const {
    TranscribeScreenState* state = &state_;
    Item item = action("Delete All Markers", "", [state] { state->deleteAllConfirmed(); });
    item.destructive = true;
    return {item};
}

std::vector<TranscribeMenuItem> TranscribeMenus::deleteSelectedActions() const {
    TranscribeScreenState* state = &state_;
    Item item = action(state_.deleteSelectedTitle(), "", [state] { state->deleteSelectedConfirmed(); });
    item.destructive = !state_.nothingSelected();
    return {item};
}

const TranscribeMenuItem* TranscribeMenus::find(const std::vector<TranscribeMenuItem>& items,
                                                const std::string& title) {
    for (const Item& item : items) {
        // Groups never match by title but are searched through, as are submenus. The first match
        // in depth-first order wins. The pointer points into `items`, so it is valid only while
        // that vector lives.
        if (item.kind != Item::Kind::group && item.title == title) return &item;
        if (const Item* inner = find(item.children, title)) return inner;
    }
    return nullptr;
}

}  // namespace tickora
