/*
 * Turns one song dictionary from the other app into a TempoAdvanceSong. fromDictionary picks the
 * layout by whether "divisions" is present, then reads every field through one SongReader, which
 * checks kind and range and keeps only the first refusal; after all reads the song is refused with
 * that one error. The static tables turn beat and division states into sticking slots, the app's
 * sound numbers into our catalogue's, and the older layout's meter code into a time-signature
 * bottom and a tempo multiplier. checkTempoAdvanceName also checks the setlist's title.
 */
#include "store/TempoAdvanceSong.h"

#include <cmath>
#include <cstdlib>

#include "store/ArchiveRecordCheck.h"

namespace tickora {

namespace {

// Code 1 marks song-level errors; the message is the field name followed by what is wrong with it.
Error songError(const std::string& field, const std::string& what) {
    return Error(kTempoAdvanceErrorDomain, 1, "The song's " + field + " " + what);
}

// Reads one field; the first refusal is kept and later reads do nothing.
class SongReader {
  public:
    explicit SongReader(const Dictionary& song) : song_(song) {}

    // A missing key and any read after a refusal both give 0; fromDictionary checks ok() only once
    // all fields are read.
    std::int64_t integer(const char* key, std::int64_t low, std::int64_t high) {
        const Value& v = value(key);
        if (v.isNull() || !ok()) return 0;
        const double d = v.toDouble();
        // A <true/> is a flag's value, never a tempo's or a count's.
        const bool flag = low == 0 && high == 1;
        // Fractions and infinities are refused: a tempo of 120.5 fails here, while 120.0 passes as
        // 120.
        if (!v.isNumber() || (v.isBool() && !flag) || !std::isfinite(d) || std::trunc(d) != d) {
            refuse(key, "is not a whole number");
            return 0;
        }
        // Bounds are inclusive: for tempo, 1 and 2000 pass, while 0 and 2001 are out of range.
        if (d < static_cast<double>(low) || d > static_cast<double>(high)) {
            refuse(key, "is out of range");
            return 0;
        }
        return static_cast<std::int64_t>(d);
    }

    // Volumes are percentages; the app also writes fractions of 1. Missing: -1.
    double volume(const std::string& key) {
        const Value& v = value(key);
        // A missing volume gives -1; a boolean is never accepted as a volume.
        if (v.isNull() || !ok()) return -1;
        const double d = v.toDouble();
        if (!v.isNumber() || v.isBool() || !std::isfinite(d) || d < 0 || d > 100) {
            refuse(key, "is not a volume");
            return -1;
        }
        return static_cast<float>(d);
    }

    // A list of states mapped to our sticking slots; a state outside the
    // table's 0-3 is an unknown one and gets the silent slot 0.
    Array states(const char* key, std::size_t minimum, std::size_t maximum, std::int64_t layout) {
        const Value& v = value(key);
        if (!ok()) return {};
        const Array* list = v.asArray();
        // A missing list counts as zero entries, so it passes only when the minimum is 0: missing
        // divisionStates gives an empty list, while missing beatStates is refused.
        if (!list && !v.isNull()) {
            refuse(key, "is not a list");
            return {};
        }
        const std::size_t count = list ? list->size() : 0;
        if (count < minimum || count > maximum) {
            refuse(key, "has " + std::to_string(count) + " entries");
            return {};
        }
        Array out;
        for (const Value& state : list ? *list : Array{}) {
            const double d = state.toDouble();
            if (!state.isNumber() || !std::isfinite(d) || std::trunc(d) != d) {
                refuse(key, "holds a state that is not one");
                return {};
            }
            // Numbers beyond a billion become -1 before the cast, and slotForState sends -1 to the
            // silent slot 0.
            const std::int64_t number = std::abs(d) > 1e9 ? -1 : static_cast<std::int64_t>(d);
            out.emplace_back(TempoAdvanceSong::slotForState(number, layout));
        }
        return out;
    }

    std::string name(const char* key) {
        const Value& v = value(key);
        if (v.isNull() || !ok()) return {};
        if (auto s = checkTempoAdvanceName(v, key); !s) {
            error_ = s.error();
            return {};
        }
        return *v.asString();
    }

    // A missing sound is the slot's fixed one; a present number goes through the map.
    std::int64_t sound(const std::string& key, std::int64_t fallback) {
        // The fallback is returned as it is, since it is already a catalogue number; only a number
        // present in the file goes through the map.
        if (value(key).isNull()) return fallback;
        // Any 32-bit integer is accepted, and a number the map lacks becomes kUnknownSound rather
        // than a refusal.
        return TempoAdvanceSong::tkSoundForTempoAdvSound(integer(key.c_str(), INT32_MIN, INT32_MAX));
    }

    // The suffix "" reads the first metronome's keys and "_2" the second's, for example
    // accent1Sound_2.
    void sounds(TempoAdvanceSongSounds::SoundSet& set, const std::string& suffix) {
        set.accent1Sound = sound("accent1Sound" + suffix, TempoAdvanceSong::kDefaultAccent1Sound);
        set.accent1Volume = volume("accent1Volume" + suffix);
        set.accent2Sound = sound("accent2Sound" + suffix, TempoAdvanceSong::kDefaultAccent2Sound);
        set.accent2Volume = volume("accent2Volume" + suffix);
        set.regularSound = sound("regularSound" + suffix, TempoAdvanceSong::kDefaultRegularSound);
        set.regularVolume = volume("regularVolume" + suffix);
    }

    bool has(const char* key) const { return song_.count(key) != 0; }
    bool ok() const { return !error_.has_value(); }
    const Error& error() const { return *error_; }

  private:
    const Value& value(const std::string& key) const {
        const auto it = song_.find(key);
        // An absent key yields the shared null value, which each reader treats as missing.
        return it == song_.end() ? Value::null() : it->second;
    }
    void refuse(const std::string& key, const std::string& what) {
        // Only the first refusal is kept, so the field reported is the earliest one that failed.
        if (!error_) error_ = songError(key, what);
    }

    const Dictionary& song_;
    std::optional<Error> error_;
};

}  // namespace

Status checkTempoAdvanceName(const Value& name, const std::string& field) {
    const std::string* text = name.asString();
    if (!text) return songError(field, "is not a text");
    // The length is counted in bytes and is checked before the UTF-8 check.
    if (text->size() > TempoAdvanceSong::kMaximumTitleBytes) return songError(field, "is too long");
    if (!isWellFormedUTF8(*text)) return songError(field, "is not UTF-8");
    // Testing single bytes is enough here: every byte of a multi-byte UTF-8 sequence is 0x80 or
    // above, so only control characters, DEL and the two slashes match.
    for (unsigned char c : *text)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\')
            return songError(field, "holds a character names cannot");
    return {};
}

Result<TempoAdvanceSong> TempoAdvanceSong::fromDictionary(const Value& value) {
    const Dictionary* dictionary = value.asDictionary();
    if (!dictionary) return songError("record", "is not a dictionary");
    SongReader read(*dictionary);
    TempoAdvanceSong song;
    // The older layout is chosen by the absence of "divisions" alone, whatever else the dictionary
    // holds.
    const bool older = !read.has("divisions");
    const std::int64_t layout = older ? kTempoLayout : kTempoAdvanceLayout;
    song.originalSetlistSource = layout;
    song.automatorState = read.integer("automatorState", 0, 99);
    song.autoStepBPM = read.integer("autoStepBPM", -kMaximumTempo, kMaximumTempo);
    song.autoStepBars = read.integer("autoStepBars", 0, UINT16_MAX);
    song.autoStepTime = read.integer("autoStepTime", 0, INT16_MAX);
    song.playback.barTotal = read.integer("barTotal", 0, UINT16_MAX);
    // The older layout's key names are swapped in here; both layouts use the same ranges.
    song.divisions = read.integer(older ? "numSubBeats" : "divisions", 0, kMaximumDivisions);
    song.divisionStates = read.states(older ? "subBeatStates" : "divisionStates", 0, kMaximumDivisions, layout);
    // At least one beat state is required, while there may be no division states at all.
    song.beatStates = read.states("beatStates", 1, kMaximumBeats, layout);
    song.playback.stopAtCountEnd = read.integer("stopAtCountEnd", 0, 1);
    song.resetAtCountEnd = read.integer("resetAtCountEnd", 0, 1);
    song.playback.tempo = read.integer("tempo", 1, kMaximumTempo);
    song.playback.timerMax = read.integer("timerMax", 0, INT16_MAX);
    song.title = read.name("title");
    song.trackerHasMax = read.integer("trackerHasMax", 0, 1);
    song.playback.trackerState = read.integer("trackerState", 0, 2);
    song.mutedBars = read.integer("MutedBars", 0, UINT16_MAX);
    song.unmutedBars = read.integer("UnmutedBars", 0, UINT16_MAX);
    song.countInBars = read.integer("countInBars", 0, 99);
    song.meterCode = read.integer("meterCode", INT32_MIN, INT32_MAX);
    song.beatCode = read.integer("beatCode", INT32_MIN, INT32_MAX);
    read.sounds(song.sounds.firstMet, "");
    read.sounds(song.sounds.secondMet, "_2");
    song.isPolyrhythm = read.integer("isPolyrhythm", 0, 1) != 0;
    // Every field has been read by now; this single check returns the first refusal among them.
    if (!read.ok()) return read.error();
    // The bottom does not depend on the rhythm line.
    song.timeSigBottom = song.timeSigBottom2 = timeSigBottomForMeterCode(song.meterCode, layout);
    song.tempoMultiplier = tempoMultiplierForMeterCode(song.meterCode, layout);
    song.importTag = older ? "Tempo Setlist" : "TempoAdv";
    return song;
}

const std::vector<std::int64_t>& TempoAdvanceSong::tempoAdvanceEquivalentSoundMap() {
    // Numbers 0-41 are the app's own clicks, which our catalogue keeps from 428
    // on; the last three are kits we already had.
    static const std::vector<std::int64_t> map = [] {
        std::vector<std::int64_t> m;
        // Numbers 0 to 41 map to 428 to 469, then 42, 43 and 44 map to 0, 72 and 85: 45 entries in
        // all.
        for (std::int64_t n = 0; n <= 41; ++n) m.push_back(428 + n);
        m.insert(m.end(), {0, 72, 85});
        return m;
    }();
    return map;
}

std::int64_t TempoAdvanceSong::tkSoundForTempoAdvSound(std::int64_t number) {
    const auto& map = tempoAdvanceEquivalentSoundMap();
    // The cast to unsigned turns -1 into a huge index, so one comparison rejects both negative and
    // too-large numbers: 45 and -1 both give kUnknownSound.
    const auto index = static_cast<std::uint64_t>(number);  // negative numbers fall off the end
    return index < map.size() ? map[static_cast<std::size_t>(index)] : kUnknownSound;
}

std::int64_t TempoAdvanceSong::slotForState(std::int64_t state, std::int64_t layout) {
    // Slot 2 plays the first accent, 8 the second, 6 the regular sound, 0 nothing.
    static constexpr std::int64_t kTempoAdvanceSlots[] = {2, 8, 6, 0};
    static constexpr std::int64_t kTempoSlots[] = {2, 6, 0, 8};
    // In the older layout state 1 is slot 6 (the regular sound) and state 3 is slot 8; in the
    // newer layout state 1 is slot 8 and state 3 is silent.
    if (state < 0 || state > 3) return 0;
    return (layout == kTempoLayout ? kTempoSlots : kTempoAdvanceSlots)[state];
}

std::int64_t TempoAdvanceSong::timeSigBottomForMeterCode(std::int64_t code, std::int64_t layout) {
    // Only the older layout's meter codes carry a bottom. Ranges are inclusive: 14 to 17 and 31 to
    // 35 give 8, and 18 to 30 give 2.
    if (layout != kTempoLayout) return 4;
    if (code >= 14 && code <= 17) return 8;
    if (code >= 18 && code <= 30) return 2;
    if (code >= 31 && code <= 35) return 8;
    return 4;
}

std::int64_t TempoAdvanceSong::tempoMultiplierForMeterCode(std::int64_t code, std::int64_t layout) {
    // The same ranges as the bottom: 1 where the bottom is 8, 3 for codes 18 to 30, and 0
    // otherwise.
    if (layout != kTempoLayout) return 0;
    if (code >= 14 && code <= 17) return 1;
    if (code >= 18 && code <= 30) return 3;
    if (code >= 31 && code <= 35) return 1;
    return 0;
}

}  // namespace tickora
