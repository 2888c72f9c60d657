// What a preset is (the flags read from its dates, name and lines), the measures
// of its two rhythm lines, and its defaults.
#include <cstdio>

#include "platform/DevLog.h"
#include "rhythm/tools/TimeSignatureHelper.h"
#include "store/CreationDateIdentity.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/RegistryFixFlag.h"
#include "store/SetlistSong.h"
#include "store/StoreServices.h"
#include "ui/helpers/PrettyName.h"

namespace tickora {

namespace {

// Identity by creation date: passes the preset's creation date and a fixed seconds-since-1970 mark
// to isCreatedAt, and each of the is...Preset checks below calls it with its own mark.
bool createdAt(const Preset& preset, double secondsSince1970) {
    return isCreatedAt(preset.dateCreated(), secondsSince1970);
}

// rfind starting at position 0 can only match at index 0, so this tests the prefix without
// scanning the rest of the text; an empty prefix always matches.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.rfind(prefix, 0) == 0;
}

}  // namespace

// One line without making objects of the others: these are read for every item
// of a playlist on each refresh of its table.
std::shared_ptr<Metronome> Preset::met0() const {
    return std::static_pointer_cast<Metronome>(objectAtIndexForKey("metronomes", 0));
}

std::shared_ptr<Metronome> Preset::met1() const {
    return std::static_pointer_cast<Metronome>(objectAtIndexForKey("metronomes", 1));
}

// Valid means at least two lines, since numberOf16thsInLongestPattern reads both met0 and met1
// after this check; with zero or one line it logs and flags the store for repair on every call.
bool Preset::isValidPreset() const {
    if (metronomesCount() > 1) return true;
    DevLog::write("ERROR: For some reason, this preset doesn't have any metronomes!");
    flagStoreForRegistryFix();
    return false;
}

// No loaded preset (an empty optional) gives false rather than matching any ID.
bool Preset::isCurrentlyLoaded() const {
    const std::optional<ObjectID> loaded = StoreServices::loadedPresetID();
    return loaded && *loaded == objectID();
}

// Loops only with no timer start and no positive repeat count, e.g. repeats 3 means it does not
// loop.
bool Preset::isLooping() const {
    return timerStartSecondsValue() == 0 && repeatsValue() <= 0;
}

bool Preset::isTranscribePreset() const {
    return !transcribeID().empty();
}

bool Preset::isDefaultPreset() const {
    return createdAt(*this, kDefaultPresetSeconds);
}
bool Preset::isDefaultPolyRhythmPreset() const {
    return createdAt(*this, kDefaultPolyrhythmPresetSeconds);
}
bool Preset::isArchivePreset() const {
    return createdAt(*this, kArchivePresetSeconds);
}
bool Preset::isTrashPreset() const {
    return createdAt(*this, kTrashPresetSeconds);
}
bool Preset::isImportPreset() const {
    return createdAt(*this, kImportPresetSeconds);
}

// Any creation date before the trash mark counts as a demo; a preset with no creation date never
// does.
bool Preset::isDemoPreset() const {
    const std::optional<Date> created = dateCreated();
    return created && *created < Date::fromTimeIntervalSince1970(kTrashPresetSeconds);
}

// Reads only the related object's ID, so the playlist item is not loaded to answer.
bool Preset::isInAPlaylist() const {
    return objectIDForKey("songInSetlists").isValid();
}

bool Preset::hasTextNotes() const {
    return !notes().empty();
}

// Empty when there are no lines, when the stored longest-line index is out of range (e.g. index 2
// of 2 lines), or when that line's pattern has fewer than one 16th.
bool Preset::isAnEmptyPreset() const {
    const std::size_t lines = metronomesCount();
    const std::size_t longest = metronomeWithLongestPatternValue();
    if (lines == 0) return true;
    // An index past the lines names no pattern at all.
    if (longest >= lines) return true;
    return std::static_pointer_cast<Metronome>(objectAtIndexForKey("metronomes", longest))
               ->numberOf16thsInPatternValue() < 1;
}

// A missing trimmed name compares as "" and so never matches.
bool Preset::isDurationCalculation() const {
    return isAnEmptyPreset() && PrettyName::trimmedName(name()).value_or("") == "Sum";
}

bool Preset::isWebsiteLink() const {
    return name().find("\u27FF") != std::string::npos;
}

bool Preset::isLinkToAPlaylist() const {
    return name().find("\u2949") != std::string::npos;
}

// Both legacy prefixes must sit at the very start, including the leading spaces of the second.
bool Preset::isOldStyleCountIn() const {
    const std::string n = name();
    return startsWith(n, "\u2192Count In") || startsWith(n, "   Count In   ");
}

namespace {

// No playlist item means not owned by a system row.
bool ownedBySystemRow(const Preset& preset) {
    const auto item = preset.songInSetlists();
    return item && item->isSetlistSystemRow();
}

}  // namespace

bool Preset::allowsEditing() const {
    return !ownedBySystemRow(*this) && !isWebsiteLink();
}

bool Preset::allowsRename() const {
    return !isDefaultPreset() && !isDefaultPolyRhythmPreset() && !ownedBySystemRow(*this);
}

bool Preset::containsFlamsOrDrags() const {
    for (const auto& line : metronomes())
        if (line->containsFlamsOrDrags()) return true;
    return false;
}

std::int64_t Preset::numberOf16thsInLongestPattern() const {
    if (!isValidPreset()) return 0;
    return std::max(met0()->numberOf16thsInPatternValue(), met1()->numberOf16thsInPatternValue());
}

std::shared_ptr<Metronome> Preset::longestMetronme() const {
    auto line1 = met0();
    auto line2 = met1();
    if (!line1) return nullptr;
    if (!line2) return line1;
    return line2->numberOf16thsInPatternValue() >= line1->numberOf16thsInPatternValue() ? line2 : line1;
}

// Tempo counts quarter notes, so one 16th lasts 60/(tempo*4) s: at 120 BPM and 16 sixteenths that
// is 0.125 s * 16 = 2 s; tempo 0 returns 0 before the division.
double Preset::secondsInOneRepeatAtTempo(std::int64_t tempo) const {
    if (tempo == 0) return 0;
    return 60.0 / (static_cast<double>(tempo) * 4.0) * static_cast<double>(numberOf16thsInLongestPattern());
}

// The largest latency any line needs; 0 with no lines.
std::int64_t Preset::longestLatencyRequired() const {
    std::int64_t longest = 0;
    for (const auto& line : metronomes()) longest = std::max(longest, line->longestLatencyRequired());
    return longest;
}

std::int64_t Preset::num16thsForFlashPlayPulse() const {
    auto line1 = met0();
    if (!line1) return TimeSignatureHelper::pulseIn16thsForTimeSig(4, 4);
    return TimeSignatureHelper::pulseIn16thsForTimeSig(line1->timeSignatureTopValue(),
                                                       line1->timeSignatureBottomValue());
}

void Preset::updateTimeSig() {
    auto line1 = met0();
    if (!line1) return;
    // With %hd values the longest text, -32768/-32768, takes 13 characters plus the terminator, so
    // 16 bytes suffice.
    char text[16];
    std::snprintf(text, sizeof text, "%hd/%hd", line1->timeSignatureTopValue(),
                  line1->timeSignatureBottomValue());
    setTimeSigString(text);
}

void Preset::ensureHiddenFaderVolIsMax() {
    for (const auto& line : metronomes()) line->checkHiddenFadersAreMax();
}

// Unsets repeats, timer and type, then gives fixed tempo and two-line values before clearing each
// line's own contents.
void Preset::clearPreset() {
    setRepeats(Value());
    setTimerStartSeconds(Value());
    setType(Value());
    setTempoValue(120);
    setTempoDecimalValue(0);
    setNumberOfMetronomesValue(2);
    updateShuffleLockToDict({});
    updateTempoMultiplierToType(0);
    updateCustomMultiplierComponentsTo(std::nullopt);
    for (const auto& line : metronomes()) line->clearMetronome();
}

void Preset::resetToDefaults() {
    clearPreset();
    if (auto line1 = met0()) line1->setDefaultValuesForMetronome();
}

void Preset::applyDefaultSettingsIfEmpty() {
    auto line1 = met0();
    auto line2 = met1();
    if (line1 && line1->isEmpty()) line1->setDefaultValuesForMetronome();
    if (line2 && line2->isEmpty()) {
        // Makes room for every sound holder first, so the default slot exists before it is
        // overwritten.
        line2->checkSpaceForAllSoundHolders();
        Array slots = *line2->sounds().asArray();
        slots[Metronome::kDefaultSoundSlot] = Value(Array{428, 100, 50});
        line2->setSounds(Value(std::move(slots)));
        line2->setCountMainVolumeLevelBValue(0);
    }
}

void Preset::applyDefaultSounds() {
    auto context = managedObjectContext();
    if (!context) return;
    Ptr defaultPreset = getDefaultPresetInMoc(*context);
    // Skips the copy when this preset is the default one, which the lookup may create first.
    if (defaultPreset.get() != this) setSoundsFromPreset(*defaultPreset);
}

void Preset::setSoundsFromPreset(const Preset& other) {
    const auto mine = metronomes();
    const auto theirs = other.metronomes();
    // Copies at most the first two lines, bounded by both presets' line counts, from the other
    // preset into this one.
    for (std::size_t i = 0; i < 2 && i < mine.size() && i < theirs.size(); ++i)
        Metronome::copyMetronomeSoundsFromMetronome(*theirs[i], *mine[i]);
}

}  // namespace tickora
