/*
 * Answers the settings sheet's questions from the model alone: which rows to show and the texts
 * inside them. It also runs the keypad round trip. That trip records the active boundary in the
 * model and shows the keypad, seeds the keypad from that boundary, and hands its result back
 * through the boundary's observers.
 */
#include "playlists/PlaylistControlsPanel.h"

#include <string_view>

namespace tickora {

std::string PlaylistControlsPanel::defaultPlaylistNote(const std::string& playlistName) {
    static constexpr std::string_view kDefaultName = "the Default Playlist";
    std::string note = kDefaultPlaylistNote;
    // An empty name or the plain default name leaves the note as it is. Any other name, such as
    // Gig, turns the phrase "the Default Playlist" into that name in quotes followed by ", the
    // Default Playlist".
    if (playlistName.empty() || playlistName == "Default Playlist") return note;
    const auto at = note.find(kDefaultName);
    if (at != std::string::npos)
        note.replace(at, kDefaultName.size(), "\"" + playlistName + "\", the Default Playlist");
    return note;
}

std::vector<PlaylistControlsPanel::Row> PlaylistControlsPanel::visibleRows(const PlaylistControlsModel& m,
                                                                          bool isDefaultPlaylist) {
    std::vector<Row> rows;
    if (isDefaultPlaylist) rows.push_back(Row::defaultPlaylistNote);
    rows.push_back(Row::autoAdvance);
    if (m.autoAdvance()) rows.push_back(Row::playWhenAdvancing);
    if (m.autoAdvance() && m.playWhenAdvancing()) {
        rows.push_back(Row::onStop);
        rows.push_back(Row::cues);
        rows.push_back(Row::looping);
    }
    // The tempo change, boundaries and boundary action rows each add one condition to the previous
    // one. With looping active but the tempo change off, only the tempo change row is added.
    if (m.isLoopingActive()) rows.push_back(Row::tempoChange);
    if (m.isLoopingActive() && m.bpmChangeEnabled()) rows.push_back(Row::boundaries);
    if (m.isTempoBoundaryActive()) rows.push_back(Row::boundaryAction);
    return rows;
}

std::string PlaylistControlsPanel::repeatsTitle(std::int64_t repeats) {
    return repeats == 0 ? "Loop" : std::to_string(repeats);
}

std::string PlaylistControlsPanel::amountTitle(std::int64_t amount, bool percent) {
    return std::to_string(amount) + (percent ? "%" : "bpm");
}

std::string PlaylistControlsPanel::boundaryValueText(std::int64_t value, bool percent) {
    return std::to_string(value) + (percent ? " %" : " bpm");
}

std::string PlaylistControlsPanel::boundariesFooter(bool percent) {
    return std::string("When the specified ") + (percent ? "percentage" : "tempo") +
           " boundaries are reached, the chosen Action below will be performed";
}

void PlaylistControlsPanel::beginEditingBoundary(PlaylistControlsModel& model,
                                                 PlaylistControlsModel::ActiveField field) {
    model.activeField = field;
    model.isShowingNumberPicker = true;
}

std::string PlaylistControlsPanel::keypadInitialText(const PlaylistControlsModel& model) {
    switch (model.activeField) {
        case PlaylistControlsModel::ActiveField::boundaryMin: return std::to_string(model.tempoBoundaryMin());
        case PlaylistControlsModel::ActiveField::boundaryMax: return std::to_string(model.tempoBoundaryMax());
        case PlaylistControlsModel::ActiveField::none: break;
    }
    return "0";
}

void PlaylistControlsPanel::keypadCompleted(PlaylistControlsModel& model, std::int64_t number) {
    switch (model.activeField) {
        case PlaylistControlsModel::ActiveField::boundaryMin: model.tempoBoundaryMin = number; break;
        case PlaylistControlsModel::ActiveField::boundaryMax: model.tempoBoundaryMax = number; break;
        case PlaylistControlsModel::ActiveField::none: break;
    }
    // The picker hides even when no field is active, so a completion without an active field drops
    // its number and still closes the keypad; `activeField` is left as it was.
    model.isShowingNumberPicker = false;
}

}  // namespace tickora
