// Pasting chosen parts of one rhythm line onto a line of many presets at once,
// and the three uses of the same machinery on one preset: swapping its lines,
// building the stroke guide on line 2, and mirroring it for a left hand.
#include <algorithm>

#include "rhythm/tools/DisplayStringGenerator.h"
#include "store/Metronome.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

namespace {

std::shared_ptr<Metronome> lineAt(const Preset& preset, std::int64_t index) {
    const auto lines = preset.metronomes();
    if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return nullptr;
    return lines[static_cast<std::size_t>(index)];
}

// Keys match by exact string equality.
bool chosen(const std::vector<std::string>& keys, const char* key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A preset whose playlist item is a section header takes no paste at all.
bool isSectionHeaderPreset(const Preset& preset) {
    const auto item = preset.songInSetlists();
    return item && item->isSectionHeader();
}

// The pieces of one paste that are not line attributes.
struct PasteChoices {
    // Flags for the parts of a paste that the line attribute copy does not carry: preset-level
    // values, zoom, sounds and the overlay.
    bool tempo, loopOrTimer, zoom, timeSignature, sounds, overlaySounds, overlayVolumes, overlayMarker;
    // Every line key that was not chosen. Choosing only "swingValue" leaves the other 27 of the 28
    // line keys here, so the attribute copy moves swing alone.
    std::vector<std::string> excludedLineKeys;

    explicit PasteChoices(const std::vector<std::string>& keys)
        : tempo(chosen(keys, Preset::kPresetTempo)),
          loopOrTimer(chosen(keys, Preset::kPreset_LoopOrTimer)),
          zoom(chosen(keys, "kMet_zoomAmount")),
          timeSignature(chosen(keys, "kMet_timeSig")),
          sounds(chosen(keys, Preset::kMetronomeSounds)),
          overlaySounds(chosen(keys, Preset::kOverlaySounds)),
          overlayVolumes(chosen(keys, Preset::kOverlayVolumes)),
          overlayMarker(chosen(keys, Preset::kOverlayMarker)) {
        // A line attribute missing from lineKeys never reaches this list, so the attribute copy is
        // not told to skip it.
        for (const std::string& key : Preset::lineKeys())
            if (!chosen(keys, key.c_str())) excludedLineKeys.push_back(key);
    }
};

// Order: preset-level values first, then the line attributes, then the overlay, then sounds and
// time signature, which need both lines to exist.
void pasteOnto(const Preset& source, std::int64_t sourceMet, Preset& target, std::int64_t targetMet,
               const PasteChoices& choices) {
    if (isSectionHeaderPreset(target)) return;
    if (choices.tempo) target.setTempoValue(source.tempoValue());  // the decimal part stays the target's
    // The timer start and the repeat count travel together as one choice.
    if (choices.loopOrTimer) {
        target.setTimerStartSecondsValue(source.timerStartSecondsValue());
        target.setRepeatsValue(source.repeatsValue());
    }
    // Zoom is stored per line on the preset, so it is read from the source line and written to the
    // target line by index.
    if (choices.zoom) target.setAllZoomStatesForMet(targetMet, source.allZoomStatesForMet(sourceMet));
    Preset::pasteFromPresetExcludingKeys(source, sourceMet, target, targetMet, choices.excludedLineKeys);
    const auto from = lineAt(source, sourceMet);
    const auto to = lineAt(target, targetMet);
    if (choices.overlaySounds || choices.overlayVolumes) {
        // The overlay is heard from line 1 of a preset, whichever line is pasted.
        if (const auto overlay = lineAt(source, 0)) {
            // Both target lines receive the source's line-1 overlay; a missing target line is
            // skipped.
            for (std::int64_t line : {0, 1})
                if (const auto targetLine = lineAt(target, line))
                    Metronome::copyOverlayThingsFromMetronome(*overlay, *targetLine, choices.overlaySounds,
                                                              choices.overlayVolumes, choices.overlayMarker);
        }
    }
    // The overlay step above has already run even when the pasted line is missing on either side.
    if (!from || !to) return;
    if (choices.sounds) Metronome::copyMetronomeSoundsFromMetronome(*from, *to);
    // Top and bottom are set directly after the attribute copy, so the time signature follows this
    // flag.
    if (choices.timeSignature) {
        to->setTimeSignatureTopValue(from->timeSignatureTopValue());
        to->setTimeSignatureBottomValue(from->timeSignatureBottomValue());
    }
}

}  // namespace

// The line attributes a paste can choose among; PasteChoices turns every one not chosen into an
// exclusion.
const std::vector<std::string>& Preset::lineKeys() {
    static const std::vector<std::string> keys{"countMainPanA",
                                               "countMainPanB",
                                               "kMet_timeSig",
                                               "rateList",
                                               "rateListNoteRates",
                                               "timeSignatureTop",
                                               "timeSignatureBottom",
                                               "lengthInSecondsOfPattern",
                                               "numberOf16thsInPattern",
                                               "numberOfBars",
                                               "customRudimentA",
                                               "customRudimentB",
                                               "countMainVolumeLevel",
                                               "countMainVolumeLevelB",
                                               "rudimentResetType",
                                               "customAccents",
                                               "accentResetType",
                                               "detachedAccents",
                                               "accentVolumeLevel",
                                               "swingValue",
                                               "randomType",
                                               "muteProbability",
                                               "sounds",
                                               "kMet_zoomAmount",
                                               "useKonnakolDrum",
                                               "autoCountingOnLine",
                                               "swingType",
                                               "containsAccentsDiddlesTiesEtc"};
    return keys;
}

// The choices are built once and shared by every target; null targets are skipped.
void Preset::pasteFromPreset(const Preset& source, std::int64_t metNumber0or1, const List& toPresets,
                             std::int64_t metronomeNumber0or1,
                             const std::vector<std::string>& includingKeys) {
    const PasteChoices choices(includingKeys);
    for (const auto& target : toPresets)
        if (target) pasteOnto(source, metNumber0or1, *target, metronomeNumber0or1, choices);
}

// Copies line attributes only: unlike pasteFromPreset it sets no tempo, timer, zoom, sounds or
// overlay, and does not skip section headers.
void Preset::pasteFromPresetExcludingKeys(const Preset& source, std::int64_t metNumber0or1,
                                          const List& toPresets, std::int64_t metronomeNumber0or1,
                                          const std::vector<std::string>& excludingKeys) {
    for (const auto& target : toPresets)
        if (target)
            pasteFromPresetExcludingKeys(source, metNumber0or1, *target, metronomeNumber0or1, excludingKeys);
}

void Preset::pasteFromPresetExcludingKeys(const Preset& source, std::int64_t metNumber0or1, Preset& toPreset,
                                          std::int64_t metronomeNumber0or1,
                                          const std::vector<std::string>& excludingKeys) {
    const auto from = lineAt(source, metNumber0or1);
    const auto to = lineAt(toPreset, metronomeNumber0or1);
    // Either line missing makes the call do nothing.
    if (!from || !to) return;
    Metronome::copyMetronomeAttributesFromMetronome(*from, *to, excludingKeys);
    // New accents make the copied summary stale.
    if (!chosen(excludingKeys, "customAccents")) {
        // The summary is zeroed and then recomputed from the new accents. When customAccents is
        // excluded the copied summary is left as it is.
        to->setContainsAccentsDiddlesTiesEtcValue(0);
        to->updateWhatMetContains();
    }
}

void Preset::swapSequencers() {
    const auto lines = metronomes();
    // With fewer than two lines there is nothing to swap.
    if (lines.size() < 2) return;
    // Line 2 takes line 1's overlay first, so that the overlay stays in the first position.
    pasteOnto(*this, 0, *this, 1, PasteChoices({kOverlayMarker, kOverlaySounds, kOverlayVolumes}));
    // Both summaries are refreshed before the order changes; the swap itself is only the reordered
    // relationship.
    lines[0]->updateWhatMetContains();
    lines[1]->updateWhatMetContains();
    setMetronomes({lines[1], lines[0]});
}

void Preset::createStrokeGuideForMet2FromMet1withCompletion(
    const std::function<void(std::int64_t result, bool willShift)>& completion) {
    const auto line1 = met0();
    const auto line2 = met1();
    if (!line1 || !line2 || line1->isEmpty()) {
        if (completion) completion(Metronome::kStrokeGuideLineEmpty, false);
        return;
    }
    pasteOnto(*this, 0, *this, 1,
              PasteChoices({"rateList", "rateListNoteRates", "timeSignatureBottom", "timeSignatureTop",
                            "lengthInSecondsOfPattern", "numberOf16thsInPattern", "numberOfBars",
                            "customAccents"}));
    const std::vector<std::int64_t> noSoundDisplacements(9, 0);
    const DisplayStrings sticking = line1->getDisplayStringWithInitialDisplacement(
        0, noSoundDisplacements, DisplayLineType::stickingA, 1, 0.0f);
    const DisplayStrings accents = line1->getDisplayStringWithInitialDisplacement(
        0, noSoundDisplacements, DisplayLineType::accents, 1, 0.0f);
    const std::int64_t result = line2->buildStrokeTypeDisplayFromSticking(
        sticking.resultsArray, accents.resultsArray, accents.flamDrags);
    const bool willShift = line1->patternWillShift();
    mirrorZoomFromMet(0, 1);
    turnStrokeGuideOn(true);
    if (completion) completion(result, willShift);
}

bool Preset::canBeMadeLeftie() const {
    const auto line1 = met0();
    const auto line2 = met1();
    // True when either line can be mirrored; a missing line counts as no.
    return (line1 && line1->canBeMadeLeftie()) || (line2 && line2->canBeMadeLeftie());
}

// With the stroke guide on, line 2 is rebuilt from the mirrored line 1 rather
// than mirrored itself: its letters are stroke types, not hands.
void Preset::makeLeftieWithCompletion(const std::function<void(bool mirrored)>& completion) {
    if (!canBeMadeLeftie()) {
        if (completion) completion(false);
        return;
    }
    if (const auto line1 = met0()) line1->makeLeftie();
    if (strokeGuideIsOn())
        createStrokeGuideForMet2FromMet1withCompletion({});
    else if (const auto line2 = met1())
        line2->makeLeftie();
    if (completion) completion(true);
}

}  // namespace tickora
