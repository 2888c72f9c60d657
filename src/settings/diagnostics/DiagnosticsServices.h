// What the diagnostics page asks of subsystems above the settings or not built
// in this tree: the attached-files report, the practice events' title repair,
// the archive presets' duplicates and their merge, and the MIDI pedals' note
// numbers. An entry nobody installed falls back as noted beside it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tickora {

struct DiagnosticsServices {
    // FilePicker::fileReport. Fallback: an empty report.
    std::function<std::string()> fileReport;
    // PracticeEventTitleUpdater::resetPracticeEventSectionTitlesWithCompletionHandler;
    // the completion may run on any queue. Fallback: the store's recalculation
    // of the practice events' date section titles.
    std::function<void(std::function<void()> completion)> resetPracticeEventSectionTitles;
    // PracticeLogArchiver: how many presets carry the archive preset's name
    // besides the system one. Fallback: none, and the merge section stays hidden.
    std::function<std::size_t()> nonSystemArchivePresetCount;
    // Merges each of them into the system archive preset, saves, and answers the
    // merge reports joined, each ending in a line break ("" when there were none).
    std::function<std::string()> mergeDuplicateArchivePresets;
    // TKMidiHandler::midiControlPedalNoteNumbers. Fallback: no ports.
    std::function<std::vector<std::int64_t>()> midiControlPedalNoteNumbers;

    static void install(DiagnosticsServices services);
    static const DiagnosticsServices& installed();
    static void resetForTesting() { install({}); }
};

}  // namespace tickora
