#include "store/TempoAdvanceSong.h"

#include <cmath>

#include "store/ArchiveRecordCheck.h"

namespace tickora {

namespace {

Error songError(const std::string& field, const std::string& what) {
    return Error(kTempoAdvanceErrorDomain, 1, "The song's " + field + " " + what);
}

// Reads one field; the first refusal is kept and later reads do nothing.
class SongReader {
  public:
    explicit SongReader(const Dictionary& song) : song_(song) {}

    std::int64_t integer(const char* key, std::int64_t low, std::int64_t high) {
        const Value& v = value(key);
        if (v.isNull() || !ok()) return 0;
        const double d = v.toDouble();
        if (!v.isNumber() || !std::isfinite(d) || std::trunc(d) != d) {
            refuse(key, "is not a whole number");
            return 0;
        }
        if (d < static_cast<double>(low) || d > static_cast<double>(high)) {
            refuse(key, "is out of range");
            return 0;
        }
        return static_cast<std::int64_t>(d);
    }

    // Volumes are percentages; the app also writes fractions of 1.
    double volume(const std::string& key) {
        const Value& v = value(key);
        if (v.isNull() || !ok()) return 0;
        const double d = v.toDouble();
        if (!v.isNumber() || !std::isfinite(d) || d < 0 || d > 100) {
            refuse(key, "is not a volume");
            return 0;
        }
        return d;
    }

    Array states(const char* key, std::size_t minimum, std::size_t maximum) {
        const Value& v = value(key);
        if (!ok()) return {};
        const Array* list = v.asArray();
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
            // Sticking letters, -1 for "no pattern".
            if (!state.isNumber() || std::trunc(d) != d || d < -1 || d > 8) {
                refuse(key, "holds a state that is not one");
                return {};
            }
            out.emplace_back(static_cast<std::int64_t>(d));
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

    void sounds(TempoAdvanceSongSounds::SoundSet& set, const std::string& suffix) {
        set.accent1Sound = integer(("accent1Sound" + suffix).c_str(), 0, 99999);
        set.accent1Volume = volume("accent1Volume" + suffix);
        set.accent2Sound = integer(("accent2Sound" + suffix).c_str(), 0, 99999);
        set.accent2Volume = volume("accent2Volume" + suffix);
        set.regularSound = integer(("regularSound" + suffix).c_str(), 0, 99999);
        set.regularVolume = volume("regularVolume" + suffix);
    }

    bool has(const char* key) const { return song_.count(key) != 0; }
    bool ok() const { return !error_.has_value(); }
    const Error& error() const { return *error_; }

  private:
    const Value& value(const std::string& key) const {
        const auto it = song_.find(key);
        return it == song_.end() ? Value::null() : it->second;
    }
    void refuse(const std::string& key, const std::string& what) {
        if (!error_) error_ = songError(key, what);
    }

    const Dictionary& song_;
    std::optional<Error> error_;
};

}  // namespace

Status checkTempoAdvanceName(const Value& name, const std::string& field) {
    const std::string* text = name.asString();
    if (!text) return songError(field, "is not a text");
    if (text->size() > TempoAdvanceSong::kMaximumTitleBytes) return songError(field, "is too long");
    if (!isWellFormedUTF8(*text)) return songError(field, "is not UTF-8");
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
    song.title = read.name("title");
    song.isPolyrhythm = read.integer("isPolyrhythm", 0, 1) != 0;
    song.playback.tempo = read.integer("tempo", 1, kMaximumTempo);
    song.tempoMultiplier = read.integer("tempoMultiplier", 0, 8);
    song.timeSigBottom = read.integer("timeSigBottom", 1, 64);
    song.timeSigBottom2 = read.integer("timeSigBottom_2", 1, 64);
    song.beatStates = read.states("beatStates", 1, kMaximumBeats);
    song.divisionStates = read.states("divisionStates", 0, kMaximumDivisions);
    song.playback.trackerState = read.integer("trackerState", 0, 2);
    song.playback.stopAtCountEnd = read.integer("stopAtCountEnd", 0, 1);
    song.playback.barTotal = read.integer("barTotal", 0, UINT16_MAX);
    song.playback.timerMax = read.integer("timerMax", 0, INT16_MAX);
    song.countInBars = read.integer("countInBars", 0, 99);
    song.automatorState = read.integer("automatorState", 0, 99);
    song.autoStepBPM = read.integer("autoStepBPM", -kMaximumTempo, kMaximumTempo);
    song.autoStepBars = read.integer("autoStepBars", 0, UINT16_MAX);
    song.autoStepTime = read.integer("autoStepTime", 0, INT16_MAX);
    read.sounds(song.sounds.firstMet, "");
    read.sounds(song.sounds.secondMet, "_2");
    if (!read.ok()) return read.error();
    // A song the app never gave a bottom plays in quarters.
    if (song.timeSigBottom == 0) song.timeSigBottom = 4;
    if (song.timeSigBottom2 == 0) song.timeSigBottom2 = 4;
    song.importTag = read.has("divisions") ? "TempoAdv" : "Tempo Setlist";
    return song;
}

}  // namespace tickora
