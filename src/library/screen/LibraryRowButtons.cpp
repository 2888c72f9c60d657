/*
 * Handles the buttons on library and playlist rows and the extra content of a preset: attached
 * file, video and website. checkMoreInfoForPreset either shows one banner, whose tap plays, opens
 * or shows the content or reopens the method in alert form, or builds an alert of actions; its
 * do-not-show-again key is kept in app data by doNotShowAgainKey and markDone. Web addresses are
 * opened only for http or https, and attachment names only when they are plain file names. The row
 * handlers look up the preset or item through the tables and act differently in playlist edit mode
 * and library select mode.
 */
#include "library/screen/LibraryRowButtons.h"

#include <algorithm>
#include <cctype>

#include "app/shell/URLHelper.h"
#include "library/screen/EyeNotesPanel.h"
#include "library/screen/LibraryRowSelection.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/LibraryTempoEntry.h"
#include "library/screen/PlaylistItemLoading.h"
#include "main/state/MainScreenModel.h"
#include "main/state/TKState.h"

namespace tickora {

namespace {

bool present(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

LibraryRowButtons::ButtonStrip LibraryRowButtons::makeNotesButtonIsPopulated(bool populated,
                                                                             bool hasMoreButton,
                                                                             bool /*hasGoal*/) {
    ButtonStrip strip;
    strip.notesButton = populated;
    strip.moreButton = hasMoreButton;
    // Counts the optional buttons, from 0 to 2. For example, with notes and more both shown there
    // are 3 buttons and 2 gaps: stack width = 3 × button width + 2 × spacing.
    const double optional = double(int(populated) + int(hasMoreButton));
    strip.stackWidth = (optional + 1) * kStripButtonWidth + optional * kStripSpacing;
    strip.containerWidth = strip.stackWidth + kStripContainerExtra;
    return strip;
}

std::optional<std::string> LibraryRowButtons::doNotShowAgainKey(const Preset& preset) {
    // The video code takes precedence over the website address, so both kinds of content share one
    // key per preset.
    std::optional<std::string> source = preset.extraInfoYouTubeCode();
    if (!present(source)) source = preset.extraInfoWebsiteURL();
    if (!present(source)) return std::nullopt;
    std::string key = std::string(kExtraContentDoneKeyPrefix) + *source;
    // The key is cut to kDoneKeyMaximumBytes bytes.
    if (key.size() > kDoneKeyMaximumBytes) key.resize(kDoneKeyMaximumBytes);
    return key;
}

bool LibraryRowButtons::isOpenableWebAddress(const std::string& address) {
    std::string scheme = URLHelper::schemeOf(address);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char ch) { return char(std::tolower(ch)); });
    // The scheme is compared lower-cased, so "HTTPS" passes and any other scheme, or none, is
    // refused.
    return scheme == "http" || scheme == "https";
}

void LibraryRowButtons::openLink(const std::string& address) {
    if (!isOpenableWebAddress(address)) return;
    c_.view->showWebsite(address);
}

void LibraryRowButtons::markDone(const Preset& preset) {
    if (auto key = doNotShowAgainKey(preset)) c_.appData.markThatUserHasCompletedActionForKey(*key);
}

void LibraryRowButtons::playVideo(const Preset::Ptr& preset) {
    if (auto code = preset->extraInfoYouTubeCode(); present(code)) c_.view->showYouTubeVideo(*code);
    // The preset is marked done even when it has no video code.
    markDone(*preset);
}

bool LibraryRowButtons::isPlainAttachmentName(const std::string& fileName) {
    // The string is built with length 3 so that it holds the NUL byte; rejected names are empty,
    // ".", "..", or any name containing a slash, a backslash or a NUL.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// The name comes from an imported file: anything but a plain name is not opened.
void LibraryRowButtons::showAttachedFile(const Preset& preset) {
    if (isPlainAttachmentName(preset.linkedDoc())) c_.view->showQuickLook(true, preset.linkedDoc());
}

// ---------------------------------------------------------------- extra content

void LibraryRowButtons::checkMoreInfoForPreset(const Preset::Ptr& preset, bool autoShowing,
                                               bool shouldShowAlert) {
    if (!preset) return;
    const auto website = preset->extraInfoWebsiteURL();
    const auto video = preset->extraInfoYouTubeCode();
    const bool hasFile = !preset->linkedDoc().empty();
    // An address that opens in the browser may be loaded straight away in banner mode, and then
    // nothing else is shown.
    if (present(website) && URLHelper::isOpenInSafariURLWithUrlString(*website) && !shouldShowAlert &&
        c_.loading->autoLoadExternalLinkIfAppropriateForPreset(*preset))
        return;
    const auto key = doNotShowAgainKey(*preset);
    // Only automatic showing with a key is blocked by a completed key, and that check applies to
    // the alert path only; banners ignore it.
    const bool allowed = !(autoShowing && key) || !c_.appData.userHasCompletedActionForKey(*key);
    const std::string name = preset->name();
    if (!shouldShowAlert) {
        const int kinds = int(hasFile) + int(present(video)) + int(present(website));
        // Two or more kinds of content give a general banner whose tap reopens this method as an
        // alert with autoShowing off, so the key cannot block it.
        if (kinds >= 2) {
            c_.view->showBanner({name, kHasExtraContent, "info.circle",
                                 [this, preset] { checkMoreInfoForPreset(preset, false, true); }});
        } else if (present(video)) {
            c_.view->showBanner({name, kHasAVideo, "video.fill", [this, preset] { playVideo(preset); }});
        } else if (present(website)) {
            c_.view->showBanner({name,
                                 URLHelper::externalLinkTypeWithUrlString(*website, std::string("has a")),
                                 "safari.fill", [this, address = *website] { openLink(address); }});
        } else if (hasFile && !(c_.mainScreen && c_.mainScreen->navigation().quickLookShown)) {
            c_.view->showBanner(
                {name, kHasAnAttachment, "paperclip", [this, preset] { showAttachedFile(*preset); }});
        }
        return;
    }
    if (!allowed) return;
    std::vector<LibraryAlertAction> actions;
    // Alert actions go in this order: file view and remove, video, website, music lookups, do not
    // show again (automatic only), Close.
    if (hasFile) {
        actions.push_back(
            {kViewFile, LibraryAlertAction::Style::normal, [this, preset] { showAttachedFile(*preset); }});
        actions.push_back({kRemoveFile, LibraryAlertAction::Style::destructive,
                           [this, preset] { removeFileForPreset(preset); }});
    }
    if (present(video))
        actions.push_back(
            {kWatchVideo, LibraryAlertAction::Style::normal, [this, preset] { playVideo(preset); }});
    if (present(website))
        actions.push_back({URLHelper::externalLinkTypeWithUrlString(*website, std::string("View")),
                           LibraryAlertAction::Style::normal,
                           [this, address = *website] { openLink(address); }});
    if (present(preset->extraInfoISRC())) {
        auto item = preset->songInSetlists();
        // The preset's playlist item index is stored for adding new items, or -1 when it has none.
        c_.state.mIndexToAddNewSetlistSong = item ? item->songIndex() : -1;
        if (auto services = LibraryScreenServices::current(); services->addMusicOpenButtonsToAlert) {
            auto lookup = services->addMusicOpenButtonsToAlert(
                preset, TKState::isShowingPlaylist() ? c_.loadedPlaylist() : nullptr,
                c_.state.mIndexToAddNewSetlistSong, [this](const Preset::Ptr& made) {
                    // A preset made by the lookup loads its playlist item when it has one,
                    // otherwise the preset itself.
                    if (!made) return;
                    if (auto madeItem = made->songInSetlists())
                        c_.loading->loadSetlistSong(madeItem);
                    else
                        c_.loading->loadPreset(made);
                });
            actions.insert(actions.end(), lookup.begin(), lookup.end());
        }
    }
    if (autoShowing)
        actions.push_back({kDontShowAgainForPreset, LibraryAlertAction::Style::destructive,
                           [this, preset] { markDone(*preset); }});
    std::optional<std::string> message = std::string(kExtraContentMessage);
    std::string title = name;
    // A name containing this byte sequence gets the title "More Info" and no message.
    if (name.find("\xE2\x86\x92") != std::string::npos) {
        title = "More Info";
        message.reset();
    }
    actions.push_back({"Close", LibraryAlertAction::Style::cancel, {}});
    c_.view->presentStyledAlert(title, message, std::move(actions));
}

void LibraryRowButtons::displayAttachmentBannerIfHasAttachment(const SetlistSong::Ptr& item) {
    // Automatic and banner mode, so a banner appears if the item's preset has any extra content.
    if (item) checkMoreInfoForPreset(item->preset(), true, false);
}

void LibraryRowButtons::moreInfoWithWebpage(const std::string& address, const std::string& videoCode,
                                            const std::string& subtitle) {
    std::vector<LibraryAlertAction> actions;
    if (!address.empty())
        actions.push_back({URLHelper::externalLinkTypeWithUrlString(address, std::string("View")),
                           LibraryAlertAction::Style::normal, [this, address] { openLink(address); }});
    if (!videoCode.empty())
        actions.push_back({"Watch Video", LibraryAlertAction::Style::normal,
                           [this, videoCode] { c_.view->showYouTubeVideo(videoCode); }});
    actions.push_back({"Cancel", LibraryAlertAction::Style::cancel, {}});
    c_.view->presentStyledAlert("More Info", subtitle, std::move(actions));
}

void LibraryRowButtons::removeFileForPreset(const Preset::Ptr& preset) {
    c_.view->presentStyledAlert(kRemoveFileTitle, std::string(kRemoveFileMessage),
                                {{"Delete", LibraryAlertAction::Style::destructive,
                                  [this, preset] {
                                      c_.view->showQuickLook(false, {});
                                      // The file name is read before the link is removed, because
                                      // it is needed afterwards to delete the file.
                                      const std::string file = preset->linkedDoc();
                                      preset->removedLinkedDoc();
                                      c_.appData.saveMoc();
                                      // Only a plain name names a file of the attachments folder.
                                      auto services = LibraryScreenServices::current();
                                      if (isPlainAttachmentName(file) &&
                                          services->deleteAttachedFileIfNotUsedElsewhere)
                                          services->deleteAttachedFileIfNotUsedElsewhere(file);
                                      c_.tables->reloadRowForPreset(preset);
                                  }},
                                 {"Cancel", LibraryAlertAction::Style::cancel, {}}});
}

void LibraryRowButtons::showTextNoteForPreset(const Preset::Ptr& preset) {
    if (!preset) return;
    auto item = preset->songInSetlists();
    auto services = LibraryScreenServices::current();
    std::optional<std::string> overriding;
    // The item's own note is passed as the overriding text only for an item whose preset is not
    // standalone and has linked siblings or a master.
    if (item && !preset->isStandAlonePresetValue() && services->hasLinkedSiblingsOrMaster &&
        services->hasLinkedSiblingsOrMaster(*preset))
        overriding = item->notes();
    c_.view->showTextEditor(
        preset->name(), preset->notes(), overriding, "Not used",
        [this, preset, item](const std::string& text, std::int64_t which) {
            // Choice 0 writes the preset's note, clears the item's note and updates the copies;
            // any other choice writes only the item's note, and does nothing without an item.
            if (which == 0) {
                preset->setNotes(text);
                if (item) item->setNotes(std::string());
                if (auto s = LibraryScreenServices::current(); s->updatePresetTextNotesForCopies)
                    s->updatePresetTextNotesForCopies(preset);
            } else if (item) {
                item->setNotes(text);
            }
            c_.appData.saveMoc();
            // After the save, the notes of the loaded item are shown again after
            // kNotesRefreshDelay.
            c_.onMainAfter(kNotesRefreshDelay, [this] {
                c_.eyeNotes->displaySetlistSongNotes(c_.appData.currentlyLoadedSetlistSong);
            });
        });
}

void LibraryRowButtons::notesButtonTapped() {
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return;
    c_.view->showTextEditor(playlist->name(), playlist->notes(), std::nullopt,
                            "not using at the moment, put placeholder in title",
                            [this, playlist](const std::string& text, std::int64_t) {
                                playlist->setNotes(text);
                                c_.appData.saveMoc();
                                c_.view->reloadSetlistTableView();
                            });
}

void LibraryRowButtons::notesButtonTappedForRow(const IndexPath& indexPath) {
    // Ignored in select mode; otherwise it follows the accessory path, which opens the text note
    // for a presets-table row.
    if (TKState::isInLibrarySelectMode()) return;
    accessoryButtonTappedForRowWithIndexPath(LibraryTable::presets, indexPath);
}

void LibraryRowButtons::moreButtonTappedForRow(const IndexPath& indexPath) {
    moreInfoTappedForPreset(c_.tables->getPresetForTableView(LibraryTable::presets, indexPath));
}

void LibraryRowButtons::detailButtonTappedForRow(LibraryTable table, const IndexPath& indexPath) {
    auto preset = c_.tables->getPresetForTableView(table, indexPath);
    if (!preset) return;
    // Only the playlist table passes the item at that row as well.
    c_.view->presetDetailPages(preset, table == LibraryTable::playlist ? itemAtRow(indexPath.row) : nullptr);
}

// ---------------------------------------------------------------- item rows

SetlistSong::Ptr LibraryRowButtons::itemAtRow(std::int64_t row) {
    const auto items = c_.tables->itemsShown();
    // A negative row or one past the end gives nullptr instead of an item.
    return row >= 0 && std::size_t(row) < items.size() ? items[std::size_t(row)] : nullptr;
}

void LibraryRowButtons::setlistLinkButtonTouched(std::int64_t row) {
    const IndexPath indexPath = IndexPath::indexPathForRow(int(row), LibraryTables::kItemsSection);
    // In playlist edit mode the button selects its row, and in select mode it toggles the row;
    // only otherwise does it follow the link.
    if (TKState::isInPlaylistEditMode()) {
        c_.view->selectRow(LibraryTable::playlist, indexPath.section, indexPath.row, true);
        c_.selection->didSelectRowAtIndexPath(LibraryTable::playlist, indexPath);
        return;
    }
    if (TKState::isInLibrarySelectMode()) {
        c_.selection->toggleSelectionOfSetlistRowAtIndexPath(indexPath);
        return;
    }
    auto preset = c_.tables->getPresetForTableView(LibraryTable::playlist, indexPath);
    auto target = preset ? preset->linkedSetlist() : nullptr;
    if (!target) {
        c_.tempoEntry->alertMessageWithText(kCantFindPlaylist);
        return;
    }
    // The current playlist goes into recents before the linked one is loaded and made active.
    if (c_.operations && c_.operations->addSetlistToRecents)
        c_.operations->addSetlistToRecents(c_.loadedPlaylist());
    if (c_.operations && c_.operations->loadSetlistAndMakeActive)
        c_.operations->loadSetlistAndMakeActive(target);
    c_.view->showToolTip(c_.view->replaceTapWithClickIfNeeded(kTapToGoBack), LibraryTipAnchor::backButton,
                         kGoBackTipSeconds);
}

void LibraryRowButtons::setlistWebsiteButtonTouched(std::int64_t row) {
    auto preset = c_.tables->getPresetForTableView(
        LibraryTable::playlist, IndexPath::indexPathForRow(int(row), LibraryTables::kItemsSection));
    if (!preset) return;
    if (TKState::isInPlaylistEditMode()) {
        if (c_.operations && c_.operations->handleEditWebsiteWithSetlistSong)
            c_.operations->handleEditWebsiteWithSetlistSong(preset->songInSetlists());
        return;
    }
    // A website is preferred over a video, and with neither nothing happens.
    if (auto site = preset->extraInfoWebsiteURL(); present(site))
        openLink(*site);
    else if (auto code = preset->extraInfoYouTubeCode(); present(code))
        c_.view->showYouTubeVideo(*code);
}

void LibraryRowButtons::setlistItemMoreInfoButtonTouched(std::int64_t row) {
    moreInfoTappedForPreset(c_.tables->getPresetForTableView(
        LibraryTable::playlist, IndexPath::indexPathForRow(int(row), LibraryTables::kItemsSection)));
}

void LibraryRowButtons::accessoryButtonTappedForRowWithIndexPath(LibraryTable table,
                                                                 const IndexPath& indexPath) {
    if (table == LibraryTable::presets) {
        showTextNoteForPreset(c_.tables->getPresetForTableView(table, indexPath));
        return;
    }
    if (indexPath.section == LibraryTables::kItemsSection) {
        if (TKState::isInLibrarySelectMode()) return;
        auto item = itemAtRow(indexPath.row);
        if (!item) return;
        // A repeat end marker opens the repeat picker, and any other item opens its edit page.
        if (item->isRepeatEndMarker())
            c_.view->showRepeatPicker({item}, indexPath.row);
        else
            c_.view->showSetlistSongEditPage(item, indexPath.row);
    } else if (indexPath.section == LibraryTables::kSettingsSection && indexPath.row == 1) {
        c_.view->openHelpPage(kPlaylistTimeHelpPage);
    } else if (indexPath.section == LibraryTables::kQuickAccessSection && indexPath.row == 0) {
        if (c_.operations && c_.operations->emptyQuickAccessItemTapped)
            c_.operations->emptyQuickAccessItemTapped();
    }
}

void LibraryRowButtons::repeatsPicked(const std::vector<SetlistSong::Ptr>& items, std::int64_t repeats) {
    for (const auto& item : items)
        item->setOverrideRepeatsValue(std::uint16_t(std::clamp<std::int64_t>(repeats, 0, 0xFFFF)));
    c_.appData.saveMoc();
    c_.view->flashCellsForSetlistSongs(items);
    // After saving, the changed cells flash, and select mode ends if that hook is installed.
    if (c_.operations && c_.operations->exitSelectMode) c_.operations->exitSelectMode();
}

}  // namespace tickora
