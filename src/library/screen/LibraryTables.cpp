/*
 * Supplies the library screen's two tables with their structure and row contents. The presets
 * table reads a fetched results list, which is the search's list while searching, else a cached
 * list built once by the owner's factory or by `plainPresetsList`. Its sections follow the sort
 * preference, and time-signature sections collapse by name. The playlist table always has three
 * sections: items, quick access and settings. Shared state lives in `c_.state`: `numberOfSections`
 * sets `mFakeRow`, which the row and header queries then read, and the numbering cache is rebuilt
 * only when `mSetlistNumberingNeedsUpdate` is set.
 */
#include "library/screen/LibraryTables.h"

#include <unicode/alphaindex.h>
#include <unicode/locid.h>

#include <algorithm>
#include <cstdio>

#include "app/shell/TKLayout.h"
#include "library/screen/LibraryScreenOperations.h"
#include "main/state/TKState.h"
#include "platform/DevLog.h"
#include "preferences/MoreOptionEnumerations.h"
#include "preferences/Prefs.h"
#include "store/CreationDateIdentity.h"
#include "store/Metronome.h"
#include "store/Tag.h"
#include "ui/helpers/timeHelperFunctions.h"

namespace tickora {

namespace {

// Kept as int64 so they compare directly with presetSortBy(), which returns the stored preference
// as an integer.
constexpr std::int64_t kSortBySongLength = static_cast<std::int64_t>(PresetSortBy::songLength);
constexpr std::int64_t kSortByTimeSignature = static_cast<std::int64_t>(PresetSortBy::timeSignature);
constexpr std::int64_t kSortByName = static_cast<std::int64_t>(PresetSortBy::name);
// The presets the library lists: made by the user, not by a playlist, not a
// system record (those are dated within the first hour after 1970), not a sound set.
constexpr double kSystemRecordsBefore = 3600.0;

// The pattern must take exactly one long long; output longer than 63 characters is cut off by
// snprintf.
std::string format(const char* pattern, long long value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The list until the presets list's owner installs its own: the library's
// presets, sorted and sectioned by the chosen order.
std::unique_ptr<FetchedResultsController> plainPresetsList(std::int64_t sortBy,
                                                           std::shared_ptr<ManagedObjectContext> context) {
    FetchRequest request("Preset");
    request.predicate = Predicate::notEquals("createdBySetlist", true) &&
                        Predicate::greater("dateCreated", Value(dateSince1970(kSystemRecordsBefore))) &&
                        (Predicate::isNil("type") || Predicate::equals("type", 0));
    // Only the time-signature and name orders give the list a section key; the other orders leave
    // it empty.
    std::string section;
    switch (static_cast<PresetSortBy>(sortBy)) {
        case PresetSortBy::recent:
            request.sortDescriptors = {SortDescriptor::by("dateModified", false)};
            break;
        case PresetSortBy::created:
            request.sortDescriptors = {SortDescriptor::by("dateCreated", false)};
            break;
        case PresetSortBy::bpm:
            // Name breaks ties among equal tempos; the song-length and time-signature orders use
            // it the same way.
            request.sortDescriptors = {SortDescriptor::by("tempo"), SortDescriptor::caseInsensitive("name")};
            break;
        case PresetSortBy::timeSignature:
            section = "timeSigString";
            request.sortDescriptors = {SortDescriptor::by("timeSigString"),
                                       SortDescriptor::caseInsensitive("name")};
            break;
        case PresetSortBy::songLength:
            request.sortDescriptors = {SortDescriptor::by("songLength", false),
                                       SortDescriptor::caseInsensitive("name")};
            break;
        case PresetSortBy::name:
        // Any unknown stored value falls back to the name order.
        default:
            section = "firstLetter";
            request.sortDescriptors = {SortDescriptor::caseInsensitive("firstLetter"),
                                       SortDescriptor::localizedStandard("name")};
            break;
    }
    auto list = std::make_unique<FetchedResultsController>(std::move(request), std::move(context), section);
    // A failed fetch is only logged; the list is still returned and used, whatever it then holds.
    if (!list->performFetch()) DevLog::write("The presets list could not be fetched");
    return list;
}

}  // namespace

// ---------------------------------------------------------------- the presets list

FetchedResultsController* LibraryTables::fetchedResultsController() {
    // The search list is used only when search is active and the hook returns a list; a null
    // result falls through to the cached list.
    if (c_.state.presetsSearchActive && c_.operations && c_.operations->searchFetchedResultsController)
        if (FetchedResultsController* search = c_.operations->searchFetchedResultsController()) return search;
    // Built once and kept; the cached list is not rebuilt here when the sort preference changes.
    if (!frc_) {
        if (c_.operations && c_.operations->newFetchedResultsControllerWithSearch)
            frc_ = c_.operations->newFetchedResultsControllerWithSearch();
        if (!frc_) frc_ = plainPresetsList(presetSortBy(), c_.appData.managedObjectContext());
    }
    return frc_.get();
}

std::int64_t LibraryTables::presetSortBy() const {
    return Prefs::presetSortBy();
}

bool LibraryTables::frcContainsIndexPath(const IndexPath& indexPath) {
    FetchedResultsController* list = fetchedResultsController();
    // Negative or out-of-range sections and rows are rejected before any indexing.
    if (!list || indexPath.section < 0 || indexPath.row < 0) return false;
    const auto& sections = list->sections();
    return std::size_t(indexPath.section) < sections.size() &&
           std::size_t(indexPath.row) < sections[std::size_t(indexPath.section)].numberOfObjects();
}

Preset::Ptr LibraryTables::presetAtIndexPath(const IndexPath& indexPath) {
    if (!frcContainsIndexPath(indexPath)) return nullptr;
    // Null if the object at that path is not a Preset.
    return std::dynamic_pointer_cast<Preset>(fetchedResultsController()->objectAtIndexPath(indexPath));
}

// ---------------------------------------------------------------- structure

int LibraryTables::numberOfSections(LibraryTable table) {
    // The playlist table always reports three sections; the row counts decide which of them show
    // anything.
    if (table == LibraryTable::playlist) return 3;
    const int sections = int(fetchedResultsController()->sections().size());
    // With no sections, and labels not being edited, one fake section is reported; it has zero
    // rows and no header.
    c_.state.mFakeRow = sections == 0 && !c_.state.mEditingLabels;
    return c_.state.mFakeRow ? 1 : sections;
}

int LibraryTables::numberOfRowsInSection(LibraryTable table, int section) {
    if (table == LibraryTable::playlist) {
        switch (section) {
            case kItemsSection: {
                // While searching, setlistSearchResults is dereferenced without a check, so it
                // must be set.
                if (isSearchingPlaylist()) return int(c_.state.setlistSearchResults->size());
                auto playlist = c_.loadedPlaylist();
                if (!playlist) return 0;
                // An empty playlist still shows one row, the emptyPlaylist row from itemRow.
                return playlist->isEmpty() ? 1 : int(playlist->setlistSongsCount());
            }
            case kQuickAccessSection:
                return TKState::shouldShowQuickAccessSection() ? 1 : 0;
            case kSettingsSection:
                if (!TKState::shouldShowPlaylistSettingsSection()) return 0;
                // Once the introduction is loaded, only one settings row shows; otherwise all rows
                // up to kTempoAutomationRow are shown.
                return TKState::isPlaylistsIntroductionLoaded() ? 1 : kTempoAutomationRow + 1;
            default:
                return 0;
        }
    }
    if (c_.state.mFakeRow) return 0;
    const auto& sections = fetchedResultsController()->sections();
    // A collapsed time-signature section reports no rows, so only its header button shows.
    if (section < 0 || std::size_t(section) >= sections.size() || isSectionCollapsed(section)) return 0;
    return int(sections[std::size_t(section)].numberOfObjects());
}

double LibraryTables::heightForRow(LibraryTable table, const IndexPath& indexPath) {
    if (table == LibraryTable::presets) return c_.state.mPresetRowHeight;
    if (indexPath.section == kQuickAccessSection) return kQuickAccessRowHeight;
    if (indexPath.section == kSettingsSection) return kAutomaticHeight;
    // itemsShown returns a copy, so each height query copies the shown items.
    const auto items = itemsShown();
    if (items.empty() || indexPath.row < 0 || std::size_t(indexPath.row) >= items.size())
        return kItemRowTallHeight;
    const double fontSize = c_.appData.playlistFontSize();
    // Thresholds are strict. For example, a font size of 38 gives the medium height, 39 gives the
    // tall height, and 25 gives the small height.
    const double base = fontSize > 38   ? kItemRowTallHeight
                        : fontSize > 25 ? kItemRowMediumHeight
                                        : kItemRowSmallHeight;
    auto preset = items[std::size_t(indexPath.row)]->preset();
    return preset && preset->isWebsiteLink() ? base * kWebsiteLinkHeightFactor : base;
}

double LibraryTables::heightForHeaderInSection(LibraryTable table, int section) {
    if (table == LibraryTable::playlist) {
        if (section == kQuickAccessSection)
            return TKState::shouldShowQuickAccessSection() ? 1.5 * TKLayout::tableHeaderViewHeight : 0.0;
        return TKLayout::tableHeaderViewHeight;
    }
    const std::int64_t sortBy = presetSortBy();
    // Time-signature headers are buttons with their own height; the song-length order shows no
    // headers at all.
    if (sortBy == kSortByTimeSignature) return c_.state.mHeaderHeightWhenButton;
    if (sortBy == kSortBySongLength) return 0.0;
    return TKLayout::tableHeaderViewHeight;
}

double LibraryTables::heightForFooterInSection(LibraryTable table, int section) {
    return table == LibraryTable::presets && hasGetMorePresetsFooter(section) ? kPresetsFooterHeight : 0.0;
}

bool LibraryTables::hasGetMorePresetsFooter(int section) {
    const int sections = int(fetchedResultsController()->sections().size());
    // The footer goes under the last section. With no sections, every section asked about gets it,
    // including the fake one.
    return sections == 0 || section == sections - 1;
}

std::optional<LibraryTables::Header> LibraryTables::headerForSection(LibraryTable table, int section) {
    Header header;
    if (table == LibraryTable::playlist) {
        switch (section) {
            case kItemsSection: {
                header.kind = HeaderKind::playlistItems;
                header.text = setLengthLabelText() + repsDisplayText() + bpmChangeDisplayText();
                // When no set length, repetition or tempo-change text applies, the playlist type
                // is shown instead; the editing marker is added in either case.
                if (header.text.empty()) header.text = playlistTypeDisplayText();
                header.text += playlistEditingDisplayText();
                header.button = configureHeaderButton();
                return header;
            }
            case kQuickAccessSection: {
                if (!TKState::shouldShowQuickAccessSection()) return std::nullopt;
                header.kind = HeaderKind::quickAccess;
                auto quickAccess = c_.appData.defaultQuickAccess();
                std::string name = quickAccess ? quickAccess->name() : std::string();
                // A name made of this escaped prefix followed by "Quick Access" is cut down to the
                // prefix, so the header does not say "Quick Access" twice.
                if (name == "\xE2\x9A\xA1\xEF\xB8\x8FQuick Access") name = "\xE2\x9A\xA1\xEF\xB8\x8F";
                header.text = "Quick Access:\n" + name + " (" +
                              std::to_string(c_.appData.quickAccessPlaylists().size()) + ")";
                return header;
            }
            case kSettingsSection:
                // The settings header appears only when the section has rows.
                if (numberOfRowsInSection(table, section) == 0) return std::nullopt;
                header.kind = HeaderKind::settings;
                header.text = kSettingsHeader;
                return header;
            default:
                return std::nullopt;
        }
    }
    // The fake section shown for an empty list gets no header.
    if (c_.state.mFakeRow) return std::nullopt;
    const auto& sections = fetchedResultsController()->sections();
    const bool hasSection = section >= 0 && std::size_t(section) < sections.size();
    // In time-signature order, only real sections get a header, and it carries the expanded state.
    // Other orders return a presets header even for an out-of-range section, with empty text.
    if (presetSortBy() == kSortByTimeSignature) {
        if (!hasSection) return std::nullopt;
        header.kind = HeaderKind::timeSignature;
        header.expanded = !isSectionCollapsed(section);
    } else {
        header.kind = HeaderKind::presets;
    }
    if (hasSection) header.text = sections[std::size_t(section)].name;
    return header;
}

bool LibraryTables::isSectionCollapsed(int section) {
    // Sections collapse only in time-signature order and never while searching.
    if (presetSortBy() != kSortByTimeSignature || c_.state.presetsSearchActive) return false;
    // Without any expanded names, every section is collapsed. Sections are tracked by name, so
    // their state survives a refetch that moves them.
    if (!expandedTimeSigSections_ || expandedTimeSigSections_->empty()) return true;
    const auto& sections = fetchedResultsController()->sections();
    if (section < 0 || std::size_t(section) >= sections.size()) return true;
    return !expandedTimeSigSections_->count(sections[std::size_t(section)].name);
}

bool LibraryTables::toggleSection(int section, double offset) {
    if (!expandedTimeSigSections_) expandedTimeSigSections_.emplace();
    const auto& sections = fetchedResultsController()->sections();
    if (section < 0 || std::size_t(section) >= sections.size()) return false;
    const std::string name = sections[std::size_t(section)].name;
    // Read before the set changes; this is what decides whether the section expands or collapses.
    const bool wasCollapsed = isSectionCollapsed(section);
    DevLog::write("toggle Section " + name);
    DevLog::write(std::string("currently ") + (wasCollapsed ? "collapsed" : "expanded"));
    if (wasCollapsed) {
        expandedTimeSigSections_->insert(name);
        DevLog::write("Section " + name + " expanding");
    } else {
        expandedTimeSigSections_->erase(name);
        DevLog::write("Section " + name + " collapsing");
    }
    // The offset is stored before the reload so the table can put the scroll position back
    // afterwards.
    c_.state.mTableViewMemorizedScrollOffset = offset;
    c_.view->reloadPresetTableView();
    // True only when everything is collapsed again and the offset lies within the collapsed
    // headers. For example, with 10 sections and a header height of 44, an offset of 400 qualifies
    // and 500 does not.
    return offset <= c_.state.mHeaderHeightWhenButton * double(sections.size()) &&
           expandedTimeSigSections_->empty();
}

std::vector<std::string> LibraryTables::sectionIndexTitles() {
    if (presetSortBy() != kSortByName) return {};
    UErrorCode status = U_ZERO_ERROR;
    // The index letters come from ICU's alphabet for the default locale, not from the presets
    // themselves.
    icu::AlphabeticIndex index(icu::Locale::getDefault(), status);
    if (U_FAILURE(status)) return {};
    std::vector<std::string> titles;
    index.resetBucketIterator(status);
    // The loop stops at the first ICU error, keeping the titles gathered so far.
    while (index.nextBucket(status) && U_SUCCESS(status)) {
        // The underflow and inflow buckets get no title of their own.
        if (index.getBucketLabelType() == U_ALPHAINDEX_UNDERFLOW ||
            index.getBucketLabelType() == U_ALPHAINDEX_INFLOW)
            continue;
        std::string label;
        index.getBucketLabel().toUTF8String(label);
        // The overflow bucket stands for everything after the letters.
        titles.push_back(index.getBucketLabelType() == U_ALPHAINDEX_OVERFLOW ? "#" : label);
    }
    return titles;
}

std::optional<int> LibraryTables::sectionForSectionIndexTitle(const std::string& title) {
    // "#", and every title outside the name order, go to the first section.
    if (title == "#" || presetSortBy() != kSortByName) return 0;
    const auto titles = fetchedResultsController()->sectionIndexTitles();
    const auto found = std::find(titles.begin(), titles.end(), title);
    if (found == titles.end()) return std::nullopt;
    // The title's position in the list's own index titles is taken as the section number; a title
    // not found there gives no section.
    return int(found - titles.begin());
}

// ---------------------------------------------------------------- the playlist header

std::string LibraryTables::setLengthLabelText() {
    auto playlist = c_.loadedPlaylist();
    // A length below 1 shows no text; the trailing spaces keep it apart from the text that
    // follows.
    if (!playlist || playlist->setLengthValue() < 1) return {};
    return "Set length:" + timeHelperFunctions::timeFormatted(playlist->setLengthValue()) + "   ";
}

std::string LibraryTables::repsDisplayText() {
    const auto& s = c_.playlistState();
    if (!TKState::isPlaying() || !s.setlistLoopingEnabled) return {};
    const std::int64_t loops = s.loopNumber;
    const std::int64_t remaining = c_.state.setlistLoopsRemaining;
    // With a loop count, the current pass is shown; for example, 3 loops with 2 remaining gives
    // "(2 of 3) ". Otherwise the text is computed from the remaining count; for example, a
    // remaining count of -12 gives "Rep 3 ".
    if (loops > 0) return "(" + std::to_string(loops - remaining + 1) + " of " + std::to_string(loops) + ") ";
    return "Rep " + std::to_string(-9 - remaining) + " ";
}

std::string LibraryTables::bpmChangeDisplayText() {
    auto playlist = c_.loadedPlaylist();
    if (!TKState::isPlaying() || !playlist || !playlist->bpmChangeEnabledValue()) return {};
    const std::int64_t adjustment = c_.appData.tempoAdjustment;
    // A plus sign is added only for zero or more; to_string supplies the minus. For example, 5
    // with the percent option and a slider value of 110.4 gives "+5 x 110%"; without the option it
    // gives "(+5bpm)".
    const std::string change = (adjustment >= 0 ? "+" : "") + std::to_string(adjustment);
    if (c_.playlistState().usePercent)
        return change + " x " + std::to_string(std::int64_t(c_.state.tempoPercentageSliderValue)) + "%";
    return "(" + change + "bpm)";
}

std::string LibraryTables::playlistTypeDisplayText() {
    return TKState::isQuickAccessLoaded() ? kPlaylistHeaderQuickAccessContents : kPlaylistHeaderPlaylist;
}

std::string LibraryTables::playlistEditingDisplayText() {
    return TKState::isInPlaylistEditMode() ? kPlaylistHeaderEditing : "";
}

LibraryTables::HeaderButton LibraryTables::configureHeaderButton() {
    // Priority order: edit mode, then quick access, then notes.
    if (TKState::isInPlaylistEditMode()) return HeaderButton::done;
    if (TKState::isQuickAccessLoaded()) return HeaderButton::closeQuickAccess;
    auto playlist = c_.loadedPlaylist();
    if (playlist && playlist->hasTextNotes()) return HeaderButton::viewNotes;
    return HeaderButton::none;
}

// ---------------------------------------------------------------- rows

std::vector<SetlistSong::Ptr> LibraryTables::itemsShown() {
    // While searching, the results are copied and must be set.
    if (isSearchingPlaylist()) return *c_.state.setlistSearchResults;
    auto playlist = c_.loadedPlaylist();
    return playlist ? playlist->setlistSongs() : std::vector<SetlistSong::Ptr>{};
}

const std::vector<std::string>& LibraryTables::setlistTableCellNumbering() {
    auto playlist = c_.loadedPlaylist();
    const std::size_t count = playlist ? playlist->setlistSongsCount() : 0;
    // The cache is reused unless it is flagged stale or the item count differs from its size.
    if (!c_.state.mSetlistNumberingNeedsUpdate && numbering_.size() == count) return numbering_;
    numbering_.clear();
    numbering_.reserve(count);
    long long n = 0;
    // itemsRead_ is shared with calcSetlistTimeRowDetailsString; whichever runs last leaves its
    // read here.
    if (playlist) itemsRead_ = SetlistItemsRead::read(*playlist);
    if (playlist)
        for (const auto& item : itemsRead_.items()) {
            auto preset = item->preset();
            if (!preset || preset->name().empty())
                numbering_.push_back("!");
            else if (preset->isAnEmptyPreset() || item->isACountIn())
                numbering_.push_back({});
            else
                numbering_.push_back(format("%lld. ", ++n));
        }
    c_.state.mSetlistNumberingNeedsUpdate = false;
    // The returned reference stays valid only until the next rebuild.
    return numbering_;
}

LibraryTables::ItemRow LibraryTables::itemRow(std::int64_t row) {
    ItemRow cell;
    auto playlist = c_.loadedPlaylist();
    // Without a search, an empty or missing playlist always gives its single placeholder row.
    if (!isSearchingPlaylist() && (!playlist || playlist->isEmpty())) {
        cell.kind = ItemRowKind::emptyPlaylist;
        return cell;
    }
    const auto items = itemsShown();
    // A row past the shown items asks for a reload rather than indexing out of range.
    if (row < 0 || std::size_t(row) >= items.size()) {
        cell.kind = ItemRowKind::pleaseReload;
        return cell;
    }
    cell.item = items[std::size_t(row)];
    auto preset = cell.item->preset();
    if (!preset || preset->name().empty()) {
        cell.kind = ItemRowKind::error;
        return cell;
    }
    // Numbers follow playlist positions, so search results, which are in a different order, show
    // none.
    if (!isSearchingPlaylist()) {
        const auto& numbers = setlistTableCellNumbering();
        if (std::size_t(row) < numbers.size()) cell.number = numbers[std::size_t(row)];
    }
    if (preset->isWebsiteLink()) {
        cell.kind = ItemRowKind::websiteLink;
    } else if (cell.item->isLinkToAnotherSetlist()) {
        cell.kind = ItemRowKind::linkToPlaylist;
    } else {
        cell.kind = ItemRowKind::regular;
        // The solo set is keyed by playlist position, so a search row uses its item's own index
        // instead of the row.
        const std::int64_t position = isSearchingPlaylist() ? cell.item->songIndex() : row;
        cell.soloed = playlist && playlist->itemsToSolo().count(position) > 0;
        cell.autoAdvance = playlist && playlist->autoAdvanceContinuePlayingValue();
        cell.voiceCue = c_.playlistState().autoVoiceCue;
        // Compared by pointer: only the very same item counts as loaded.
        cell.loaded = cell.item == c_.appData.currentlyLoadedSetlistSong;
    }
    return cell;
}

bool LibraryTables::isLoadedItemRow(std::int64_t row) {
    const auto items = itemsShown();
    return row >= 0 && std::size_t(row) < items.size() &&
           items[std::size_t(row)] == c_.appData.currentlyLoadedSetlistSong;
}

std::string LibraryTables::presetDetailText(const Preset& preset, std::int64_t sortBy) {
    // The loaded preset's row shows its saved tempo, not an unsaved change.
    std::int64_t tempo = preset.tempoValue();
    if (preset.isCurrentlyLoaded())
        if (auto saved = c_.appData.currentlyLoadedPresetUndoVersion()) tempo = saved->tempoValue();
    const std::string tempoText = std::to_string(tempo) + "bpm";
    std::string timeSignature;
    // Without a first metronome line, the time signature is left out.
    if (auto line = preset.met0())
        timeSignature = std::to_string(line->timeSignatureTopValue()) + "/" +
                        std::to_string(line->timeSignatureBottomValue()) + "  ";
    const std::string key = preset.songKey().empty() ? std::string() : " (" + preset.songKey() + ")";
    const std::string song = preset.isSongValue()
                                 ? " " + timeHelperFunctions::timeFormatted(preset.songLengthValue())
                                 : std::string(" ");
    std::string detail;
    // In song-length order, the length comes first. A non-song length is the single space, which
    // gets no separator. For example, tempo 120, 4/4 and key C in name order give "4/4  120bpm (C)
    // ".
    if (sortBy == kSortBySongLength)
        detail = song + (song.size() == 1 ? "" : " | ") + timeSignature + tempoText + key + " " + " ";
    else
        detail = timeSignature + tempoText + key + " " + song + " ";
    std::string labels;
    // Tag names are joined by ", " and placed after the labels symbol.
    for (const auto& tag : preset.getTagsIncludingSystemTags(false)) {
        if (!labels.empty()) labels += ", ";
        labels += tag->tagName();
    }
    if (!labels.empty()) detail += std::string(" ") + kLabelsSymbol + ": " + labels;
    return detail;
}

LibraryTables::PresetRow LibraryTables::presetRow(const IndexPath& indexPath) {
    PresetRow row;
    row.preset = presetAtIndexPath(indexPath);
    if (!row.preset) return row;
    Preset& preset = *row.preset;
    row.name = preset.name();
    row.isAdminLink = preset.isAdminLink();
    row.isLoaded = c_.appData.currentlyLoadedPreset() == row.preset;
    // Admin links show the website hint, with the view adjusting the tap wording, instead of tempo
    // details.
    row.detail = row.isAdminLink ? c_.view->replaceTapWithClickIfNeeded(kTapToGoToWebsite)
                                 : presetDetailText(preset, presetSortBy());
    // While presets are being added to the playlist, rows show only how often each preset is
    // already in it; a count of zero shows no badge.
    if (TKState::isAddingPresetsToPlaylist()) {
        row.accessory = PresetAccessory::countBadge;
        auto playlist = c_.loadedPlaylist();
        const std::int64_t count = playlist ? playlist->countOfPreset(row.preset) : 0;
        if (count > 0) row.countBadge = "(" + std::to_string(count) + ")";
        return row;
    }
    if (row.isAdminLink) return row;
    row.accessory = PresetAccessory::buttonStrip;
    row.populated = preset.hasTextNotes();
    // The More button appears when any extra information is present: a website, a YouTube code, a
    // linked document or an ISRC.
    row.hasMoreButton = preset.extraInfoWebsiteURL() || preset.extraInfoYouTubeCode() ||
                        !preset.linkedDoc().empty() || preset.extraInfoISRC();
    row.hasGoal = preset.hasGoal();
    return row;
}

std::string LibraryTables::calcSetlistTimeRowDetailsString() {
    LibraryScreenState& s = c_.state;
    // Reset first, so that with no playlist, or when an estimate cannot be made, the fields hold
    // -1 or 0.
    s.mTimeForCurrentRunThrough = -1;
    s.mTimeForAllLoopsToPlay = -1;
    s.mNumberOfLoopsFirstRun = s.mNumberOfLoopsBetweenBoundaries = s.mNumberOfLoopsInTotal = 0;
    auto playlist = c_.loadedPlaylist();
    if (!playlist) return {};
    const AppData& app = c_.appData;
    const std::int64_t lock = app.tempoLockIsOn ? app.tempoUnderlyingTempo : 0;
    // One read of the items serves every walk below.
    itemsRead_ = SetlistItemsRead::read(*playlist);
    const auto& items = itemsRead_.items();
    const bool percentage = playlist->shouldUsePercentageChange();
    s.mTimeForCurrentRunThrough =
        Setlist::totalTimerLengthAtTempoLock(items, percentage, lock, 0, app.tempoPercentageMultipler);
    // A run time below 1 shows the escaped symbol instead of a time.
    const std::string runText = s.mTimeForCurrentRunThrough < 1
                                    ? "\xE2\x88\x9E"
                                    : timeHelperFunctions::timeFormatted(s.mTimeForCurrentRunThrough);
    // The start tempo is the lock tempo when the lock is on, otherwise the last item's override
    // tempo times the multiplier; for example, 100 times 1.5 gives 150.
    std::int64_t start = 0;
    if (app.tempoLockIsOn)
        start = app.tempoBeingUsed;
    else if (!items.empty())
        start =
            std::int64_t(double(items.back()->overrideTempoValue()) * double(app.tempoMultiplierTypeValue));
    // A tempo change of zero or less counts from the upper limit; a positive change counts from
    // the lower limit.
    const std::int64_t boundary = playlist->bpmChangeValue() <= 0 ? playlist->tempoBoundaryUpperLimit()
                                                                  : playlist->tempoBoundaryLowerLimit();
    const bool bounces = playlist->tempoBoundaryActionType() == 5;
    s.mNumberOfLoopsFirstRun = playlist->numberOfLoopsWithStartTempo(start);
    // Only boundary action type 5 adds loops counted from the boundary, minus one. For example, 4
    // first-run loops plus 3 gives a total of 7.
    if (bounces) s.mNumberOfLoopsBetweenBoundaries = playlist->numberOfLoopsWithStartTempo(boundary) - 1;
    s.mNumberOfLoopsInTotal = s.mNumberOfLoopsFirstRun + s.mNumberOfLoopsBetweenBoundaries;
    const std::string barText = Setlist::totalBarCountAsString(items);
    std::string loopText;
    // Looping off means all loops take one run. Presets that loop themselves, or a total below 1,
    // leave the all-loops time at -1.
    if (!playlist->autoAdvanceLoopingEnabledValue()) {
        loopText = "(Looping OFF)";
        s.mTimeForAllLoopsToPlay = s.mTimeForCurrentRunThrough;
    } else if (Setlist::containsPresetsThatLoop(items)) {
        loopText = "(Will Not Loop)";
    } else if (s.mNumberOfLoopsInTotal < 1) {
        loopText = "(\xE2\x88\x9E Looping)";
    } else {
        s.mTimeForAllLoopsToPlay = s.mNumberOfLoopsInTotal * s.mTimeForCurrentRunThrough;
        // The tempo-change offsets from the start are gathered; for action type 5, the offsets
        // from the boundary follow, without their last entry.
        std::vector<std::int64_t> offsets;
        if (auto changes = playlist->arrayOfTemposChangesWithStartTempo(start)) offsets = *changes;
        if (bounces)
            if (auto back = playlist->arrayOfTemposChangesWithStartTempo(boundary); back && !back->empty())
                offsets.insert(offsets.end(), back->begin(), back->end() - 1);
        if (!offsets.empty()) {
            std::int64_t total = s.mTimeForCurrentRunThrough;
            // Index 0 is already counted as the run at offset 0, so each later offset adds one
            // run. For example, offsets 0, 5 and 10 give run(0) + run(5) + run(10). This replaces
            // the simple product whenever any offsets exist.
            for (std::size_t k = 1; k < offsets.size(); ++k)
                total += Setlist::totalTimerLengthAtTempoLock(items, percentage, lock, offsets[k],
                                                              app.tempoPercentageMultipler);
            s.mTimeForAllLoopsToPlay = total;
        }
        loopText = format("(%lld Loops = ", (long long)s.mNumberOfLoopsInTotal) +
                   timeHelperFunctions::timeFormatted(s.mTimeForAllLoopsToPlay) + ")";
    }
    // The playlist manager shows this as the playlist's duration. The field holds
    // 16 bits: a longer time is stored as its largest value, never as a negative.
    playlist->setOnlineIDValue(
        std::int16_t(std::clamp<std::int64_t>(s.mTimeForAllLoopsToPlay, -1, kLongestStoredPlaylistTime)));
    // Example shape: "First Loop = <time> (Looping OFF) <bars>".
    return "First Loop = " + runText + " " + loopText + " " + barText;
}

void LibraryTables::reloadRowForPreset(const Preset::Ptr& preset) {
    if (!preset) return;
    // An item in the playlist reloads its own row only when it is shown and no search is active;
    // otherwise the whole playlist table reloads.
    if (auto item = preset->songInSetlists()) {
        const auto items = itemsShown();
        const auto found = std::find(items.begin(), items.end(), item);
        if (isSearchingPlaylist() || found == items.end())
            c_.view->reloadSetlistTableView();
        else
            c_.view->reloadRow(LibraryTable::playlist, kItemsSection, int(found - items.begin()));
        return;
    }
    const auto path =
        c_.state.presetsSearchActive ? std::nullopt : fetchedResultsController()->indexPathForObject(*preset);
    if (path)
        c_.view->reloadRow(LibraryTable::presets, path->section, path->row);
    else
        c_.view->reloadPresetTableView();
}

void LibraryTables::refreshPlaylistTimeDetails() {
    c_.state.setlistControlsTimeRowSummaryText = kPlaylistTimeRowSummary;
    // Recomputing the details also refreshes the loop fields in state and the duration stored in
    // the playlist.
    c_.state.setlistControlsTimeRowDetailsText = calcSetlistTimeRowDetailsString();
}

Preset::Ptr LibraryTables::getPresetForTableView(LibraryTable table, const IndexPath& indexPath) {
    if (table == LibraryTable::presets) return presetAtIndexPath(indexPath);
    // In the playlist table, only the items section holds presets; quick access and settings rows
    // give null.
    if (indexPath.section != kItemsSection) return nullptr;
    const auto items = itemsShown();
    if (indexPath.row < 0 || std::size_t(indexPath.row) >= items.size()) return nullptr;
    return items[std::size_t(indexPath.row)]->preset();
}

}  // namespace tickora
