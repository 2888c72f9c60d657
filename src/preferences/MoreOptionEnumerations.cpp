/*
 * Maps sort orders, subdivisions and note sources to what the screens consume: attribute names for
 * sorting and sectioning a library list, a subdivision's label, the slots a subdivision plays
 * loudly, and whether a notes marker shows. Each function is a stateless switch or test over one
 * value, so the order of calls does not matter.
 */
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

SortAttributes sortAttributes(PresetSortBy order) {
    switch (order) {
        case PresetSortBy::recent:
            return {"dateModified", "dateModifiedSectionTitle"};
        case PresetSortBy::created:
            return {"dateCreated", "dateCreatedSectionTitle"};
        case PresetSortBy::bpm:
            return {"tempo", "tempo"};
        case PresetSortBy::name:
            return {"name", "firstLetter"};
        case PresetSortBy::timeSignature:
            return {"timeSigString", "timeSigString"};
        case PresetSortBy::songLength:
            return {"songLength", "songLength"};
    }
    // Reached only by a raw value that no case names; such a value sorts and sections like
    // created.
    return {"dateCreated", "dateCreatedSectionTitle"};
}

SortAttributes sortAttributes(PlaylistSortBy order) {
    switch (order) {
        case PlaylistSortBy::recent:
            return {"dateModified", "dateModifiedSectionTitle"};
        case PlaylistSortBy::created:
            return {"dateCreated", "dateCreatedSectionTitle"};
        case PlaylistSortBy::name:
            return {"name", "firstLetter"};
        case PlaylistSortBy::setlistLength:
            return {"setLength", "setLength"};
        case PlaylistSortBy::practiceLength:
            return {"onlineID", "onlineID"};
    }
    return {"dateCreated", "dateCreatedSectionTitle"};
}

std::string simpleRhythmLabel(SimpleRhythms rhythm, bool barIsOn) {
    std::string label(caseLabel(rhythm));
    // The table label of bar is "Bar: ", so the result reads "Bar: ON" or "Bar: OFF"; every other
    // choice keeps its label unchanged.
    if (rhythm == SimpleRhythms::bar) label += barIsOn ? "ON" : "OFF";
    return label;
}

std::vector<int> slotsAtFullVolume(SimpleRhythms rhythm) {
    switch (rhythm) {
        case SimpleRhythms::off:
        case SimpleRhythms::bar:
            // Off and bar list no slot, so all of slots 10 to 15 go to 0.
            return {};
        case SimpleRhythms::quarterNote:
            return {10};
        case SimpleRhythms::eighthNote:
            return {10, 12};
        case SimpleRhythms::triplet:
            return {10, 14, 15};
        case SimpleRhythms::sixteenthNote:
            return {10, 11, 12, 13};
    }
    return {};
}

bool showsNotesMarker(std::optional<NoteSource> source) {
    if (!source) return false;
    const std::int64_t raw = rawValue(*source);
    // The marker is hidden for 0 and for 1000, which is a value of its own rather than a count.
    return raw != 0 && raw != 1000;
}

}  // namespace tickora
