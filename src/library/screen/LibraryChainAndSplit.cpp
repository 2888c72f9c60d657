/*
 * Runs the chain and split actions. Each builds a text-entry prompt and asks the services for the
 * answer; when it is confirmed, it calls the services' combine or split function and then, on the
 * main queue, leaves edit and select modes and loads or shows the result. The playlist helpers
 * build a playlist as a copy of the default one when there is one, or else as a new one, with
 * tempo lock turned off.
 */
#include "library/screen/LibraryChainAndSplit.h"

#include <algorithm>
#include <cctype>

#include "library/screen/LibraryItemRequests.h"
#include "library/screen/LibraryModes.h"
#include "library/screen/LibraryScreenOperations.h"
#include "library/screen/PlaylistItemLoading.h"
#include "library/screen/PlaylistLoading.h"
#include "main/state/TKState.h"
#include "rhythm/tools/DecimalTempoHelper.h"

namespace tickora {

void LibraryChainAndSplit::chainPresetsTogether() {
    auto services = LibraryScreenServices::current();
    // Without a prompt service, nothing happens.
    if (!services->promptForTextEntry) return;
    LibraryTextEntryPrompt prompt;
    prompt.title = kChainTogetherTitle;
    prompt.description = kChainTogetherDescription;
    prompt.placeholder = kChooseAName;
    prompt.helpPage = kChainHelpPage;
    prompt.actionButtonTitle = kCreateChain;
    // The selection is copied now, so changes made while the prompt is open do not change what is
    // chained.
    const auto items = c_.state.selectedSetlistSongs;
    services->promptForTextEntry(
        prompt,
        [this, items](const std::string& name) {
            auto playlist = c_.loadedPlaylist();
            auto current = LibraryScreenServices::current();
            // The playlist and the services are read again when the name comes back, since either
            // may have changed.
            if (!playlist || !current->combineSetlistSongs) return;
            const auto made = current->combineSetlistSongs(items, playlist, name);
            c_.onMain([this, made] {
                c_.modes->exitPlaylistEditMode();
                c_.modes->exitSelectMode();
                // Only the first made item is loaded; an empty result loads nothing.
                if (!made.empty()) c_.loading->loadSetlistSong(made.front());
            });
        },
        {});
}

// Traces: " 12abc" gives 12, "+3" gives 3, "-5" gives 1, "" gives 1, and "99999" gives 32767.
std::int64_t LibraryChainAndSplit::startBarNumberFrom(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = std::min<std::int64_t>(value * 10 + (text[at] - '0'), 32767);
    // Any negative input is clamped up to bar 1.
    if (negative) value = 0;
    return std::clamp<std::int64_t>(value, 1, 32767);
}

void LibraryChainAndSplit::splitPreset(const Preset::Ptr& preset) {
    auto services = LibraryScreenServices::current();
    if (!preset || !services->promptForTextEntry) return;
    Setlist::Ptr target;
    std::int64_t insertIndex = 0;
    bool createdForLibraryPreset = false;
    LibraryTextEntryPrompt prompt;
    // A preset already in a playlist gets its bars inserted there, at its item's index. Otherwise
    // a new playlist named after the preset is made, auto-advancing and continuing without a
    // sound, with tempo change off.
    if (auto item = preset->songInSetlists(); item && item->setlist()) {
        target = item->setlist();
        insertIndex = item->songIndex();
        prompt.actionButtonTitle = kCreateBars;
    } else {
        target = createNewPlaylistWithName(preset->name() + kSplitPlaylistSuffix);
        if (!target) return;
        target->setAutoAdvanceValue(true);
        target->setAutoAdvanceContinuePlayingValue(true);
        target->shouldPlaySoundWhenAutoAdvancing(false);
        target->setBpmChangeValue(0);
        target->setBpmChangeEnabledValue(false);
        // The tempo-lock value is the whole tempo plus the suffix that DecimalTempoHelper derives
        // from the preset's decimal value.
        target->updateTempoLockValueWhenAutoDisabledTo(
            float(preset->tempoValue()) + DecimalTempoHelper::decimalSuffixFrom(preset->tempoDecimalValue()));
        createdForLibraryPreset = true;
        prompt.actionButtonTitle = kCreatePlaylistFromBars;
    }
    prompt.title = kSplitTitle;
    prompt.description = kSplitDescription;
    prompt.placeholder = kStartBarNumber;
    prompt.prefilledText = "1";
    prompt.helpPage = kSplitHelpPage;
    services->promptForTextEntry(
        prompt,
        [this, preset, target, insertIndex, createdForLibraryPreset](const std::string& text) {
            auto current = LibraryScreenServices::current();
            // Without a split service nothing is split, but the modes are still left on the main
            // queue.
            if (current->splitPresetIntoSetlistSongs)
                current->splitPresetIntoSetlistSongs(*preset, target, insertIndex, startBarNumberFrom(text));
            c_.onMain([this, target, createdForLibraryPreset] {
                // A new playlist is loaded and its pane shown; an existing one only leaves edit
                // mode and is refreshed.
                if (createdForLibraryPreset) {
                    c_.playlistLoading->didFinishLoadingSetlist(target);
                    c_.view->showPlaylistPane();
                } else {
                    c_.modes->exitPlaylistEditMode();
                    runIfSet(c_.operations ? c_.operations->refreshView : nullptr);
                }
                c_.modes->exitSelectMode();
            });
        },
        [this, target, createdForLibraryPreset] {
            // The playlist made for the bars goes again when nothing is split.
            if (!createdForLibraryPreset) return;
            // The deletion is saved at once; for an existing playlist, cancelling changes nothing.
            if (auto context = target->managedObjectContext()) context->deleteObject(target);
            c_.appData.saveMoc();
        });
}

Setlist::Ptr LibraryChainAndSplit::createNewPlaylistWithName(const std::string& name) {
    auto context = c_.appData.managedObjectContext();
    if (!context) return nullptr;
    Setlist::Ptr playlist;
    if (auto defaults = Setlist::getDefaultSetlistInMoc(*context))
        playlist = defaults->makeCopyOfWithStandAlone(true, false);
    // When there is no default playlist or its copy fails, a plain new playlist with the name is
    // created.
    if (!playlist) playlist = Setlist::createSetlistWithName(name, *context);
    // Tempo lock and the name are set whichever way the playlist was made, so a copy does not keep
    // the default's name.
    playlist->turnOffTempoLock();
    playlist->setName(name);
    return playlist;
}

Setlist::Ptr LibraryChainAndSplit::createAndLoadNewPlaylistWithName(const std::string& name) {
    auto playlist = createNewPlaylistWithName(name);
    // It is loaded only when created, and nullptr comes back when there is no managed object
    // context.
    if (playlist) c_.playlistLoading->loadSetlist(playlist);
    return playlist;
}

}  // namespace tickora
