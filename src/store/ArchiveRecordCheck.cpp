#include "store/ArchiveRecordCheck.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "notation/EncodedPatternLimits.h"
#include "notation/NoteGroupLimits.h"
#include "store/SwingUnits.h"
#include "store/TickoraModel.h"

namespace tickora {

namespace {

using Limits = ArchiveRecordLimits;

// Ten thousand years either side of 2001: far beyond any creation date, and
// small enough that date arithmetic stays exact to the second.
constexpr double kLargestDateMagnitude = 3.2e11;

// Attributes that are counts or lengths: a negative value is no length at all.
bool mustNotBeNegative(const std::string& entity, const std::string& name) {
    if (entity == "Metronome")
        return name == "timeSignatureTop" || name == "timeSignatureBottom" ||
               name == "numberOf16thsInPattern" || name == "numberOfBars" ||
               name == "lengthInSecondsOfPattern";
    if (entity == "Preset") return name == "songLength" || name == "secondsInLongestPattern";
    return false;
}

// Attributes whose storage type holds more than the program plays: a tempo of
// 100,000 fits no Integer16, a 7/3 time signature no bar. Zero stays allowed
// where an unused line stores it.
struct ProgramRange {
    const char* entity;
    const char* name;
    double low;
    double high;
};
constexpr ProgramRange kProgramRanges[] = {
    {"Preset", "tempo", 1, 2000},
    // The tempo's decimal portion: tenths 1 to 9, hundredths 10 to 99, and
    // hundredths below a tenth as -1 to -9 (DecimalTempoHelper).
    {"Preset", "tempoDecimal", -9, 99},
    {"Metronome", "timeSignatureTop", 0, 99},
    {"Metronome", "timeSignatureBottom", 0, 64},
    {"Metronome", "muteProbability", 0, 100},
    // Swing is stored as a fraction, but a file may hold a percentage: both
    // are accepted, and the import stores the fraction (SwingUnits.h).
    {"Metronome", "swingValue", 0, kLargestSwingPercentage},
    // 1 swings sixteenths, 2 eighths, 0 (unset) plays as 2; the engine also
    // multiplies by it.
    {"Metronome", "swingType", 0, 2},
    // Loop and repeat counts are read as 16-bit counts (a loop number of 0 loops
    // without end); a tempo change per loop is never more than the tempo range,
    // and an item's tempo is a tempo (0: none set).
    {"Setlist", "autoAdvanceLoopNumber", 0, 65535},
    {"Setlist", "bpmChange", -2000, 2000},
    {"SetlistSong", "overrideTempo", 0, 2000},
    {"SetlistSong", "overrideRepeats", 0, 65535},
};

const ProgramRange* programRange(const std::string& entity, const std::string& name) {
    for (const ProgramRange& range : kProgramRanges)
        if (entity == range.entity && name == range.name) return &range;
    return nullptr;
}

bool isPowerOfTwoOrZero(double value) {
    const auto n = static_cast<std::int64_t>(value);
    return n >= 0 && (n & (n - 1)) == 0;
}

struct Checker {
    const std::string& where;

    Status fail(ArchiveRecordError code, const std::string& key, const std::string& what) const {
        return archiveRecordError(code, key.empty() ? where : where + "." + key, what);
    }

    Status number(const Value& value, const std::string& key, double low, double high) const {
        if (!value.isNumber()) return fail(ArchiveRecordError::wrongType, key, "not a number");
        const double d = value.toDouble();
        if (!std::isfinite(d)) return fail(ArchiveRecordError::outOfRange, key, "not a finite number");
        if (d < low || d > high) return fail(ArchiveRecordError::outOfRange, key, "out of range");
        return {};
    }

    Status wholeNumber(const Value& value, const std::string& key, double low, double high) const {
        if (auto s = number(value, key, low, high); !s) return s;
        if (value.isReal() && std::trunc(value.toDouble()) != value.toDouble())
            return fail(ArchiveRecordError::wrongType, key, "not a whole number");
        return {};
    }

    Status text(const Value& value, const std::string& key) const {
        const std::string* s = value.asString();
        if (!s) return fail(ArchiveRecordError::wrongType, key, "not a text");
        if (s->size() > Limits::kMaximumTextBytes)
            return fail(ArchiveRecordError::tooLarge, key, "text too long");
        if (!isWellFormedUTF8(*s)) return fail(ArchiveRecordError::badText, key, "not UTF-8");
        return {};
    }

    const Array* list(const Value& value, const std::string& key, std::size_t maximum, Status& status) const {
        const Array* a = value.asArray();
        if (!a) {
            status = fail(ArchiveRecordError::wrongType, key, "not a list");
            return nullptr;
        }
        if (a->size() > maximum) {
            status = fail(ArchiveRecordError::tooLarge, key,
                          "a list of " + std::to_string(a->size()) + " entries");
            return nullptr;
        }
        return a;
    }

    Status numberList(const Value& value, const std::string& key, std::size_t maximum, double low,
                      double high) const {
        Status status;
        const Array* a = list(value, key, maximum, status);
        if (!a) return status;
        for (const Value& entry : *a)
            if (auto s = wholeNumber(entry, key, low, high); !s) return s;
        return {};
    }

    Status attribute(const AttributeDescription& attribute, const Value& value,
                     const std::string& entity) const {
        const std::string& key = attribute.name;
        const double low = mustNotBeNegative(entity, key) ? 0.0 : -std::numeric_limits<double>::max();
        switch (attribute.type) {
            case AttributeType::Integer16:
                return wholeNumber(value, key, std::max(low, double(INT16_MIN)), INT16_MAX);
            case AttributeType::Integer32:
                return wholeNumber(value, key, std::max(low, double(INT32_MIN)), INT32_MAX);
            case AttributeType::Integer64:
                // Beyond 2^53 a double no longer holds every integer.
                return wholeNumber(value, key, std::max(low, -9.0e15), 9.0e15);
            case AttributeType::Float:
                return number(value, key, std::max(low, -double(std::numeric_limits<float>::max())),
                              std::numeric_limits<float>::max());
            case AttributeType::Double:
            case AttributeType::Boolean:
                return number(value, key, low, std::numeric_limits<double>::max());
            case AttributeType::String:
                return text(value, key);
            case AttributeType::Date: {
                const auto date = value.toDate();
                if (!value.isDate() || !date) return fail(ArchiveRecordError::wrongType, key, "not a date");
                const double t = date->timeIntervalSinceReferenceDate;
                if (!std::isfinite(t) || std::fabs(t) > kLargestDateMagnitude)
                    return fail(ArchiveRecordError::outOfRange, key, "date out of range");
                return {};
            }
            case AttributeType::Binary: {
                const Data* d = value.asData();
                if (!d) return fail(ArchiveRecordError::wrongType, key, "not data");
                if (d->size() > Limits::kMaximumDataBytes)
                    return fail(ArchiveRecordError::tooLarge, key, "too large");
                return {};
            }
            case AttributeType::Transformable:
                return {};  // checked by the entity's own rules, or never written
        }
        return {};
    }

    // An uneven group: [units, anything, onsets, ...]; only units and onsets are read.
    Status unevenGroup(const Array& group, const std::string& key) const {
        if (group.size() < 3 || group.size() > 8)
            return fail(ArchiveRecordError::wrongType, key, "an uneven group needs units and onsets");
        if (auto s = wholeNumber(group[0], key, 1, notation::kMaximumSubdivisionsPerGroup); !s) return s;
        for (std::size_t i = 1; i < group.size(); ++i) {
            if (group[i].isArray()) {
                if (auto s = numberList(group[i], key, notation::kMaximumSubdivisionsPerGroup, 0,
                                        notation::kMaximumSubdivisionsPerGroup);
                    !s)
                    return s;
            } else if (i == 2) {
                return fail(ArchiveRecordError::wrongType, key, "an uneven group's onsets are not a list");
            } else if (auto s = number(group[i], key, -1e9, 1e9); !s) {
                return s;
            }
        }
        return {};
    }

    // Each group is bounded on its own, and so is the line's total: 1,024 groups
    // of 512 notes would be a line of half a million notes from a few kilobytes
    // of record, far past what any rhythm file or link may carry.
    Status rateList(const Value& value, const std::string& key) const {
        Status status;
        const Array* groups = list(value, key, notation::kMaximumNoteGroupsPerPattern, status);
        if (!groups) return status;
        std::int64_t notes = 0;
        for (const Value& group : *groups) {
            if (const Array* uneven = group.asArray()) {
                if (auto s = unevenGroup(*uneven, key); !s) return s;
                notes += (*uneven)[0].toInt();
            } else if (auto s = wholeNumber(group, key, -notation::kMaximumSubdivisionsPerGroup,
                                            notation::kMaximumSubdivisionsPerGroup);
                       !s) {
                return s;
            } else {
                notes += std::llabs(group.toInt());
            }
        }
        if (notes > notation::kMaximumSubdivisionsPerPattern)
            return fail(ArchiveRecordError::tooLarge, key, "a line of " + std::to_string(notes) + " notes");
        return {};
    }

    Status sounds(const Value& value, const std::string& key) const {
        Status status;
        const Array* slots = list(value, key, Limits::kMaximumSoundSlots, status);
        if (!slots) return status;
        for (const Value& slot : *slots) {
            const Array* entries = list(slot, key, Limits::kMaximumSoundSlotEntries, status);
            if (!entries) return status;
            for (const Value& entry : *entries)
                if (auto s = number(entry, key, -1e9, 1e9); !s) return s;
        }
        return {};
    }

    Status lineList(const std::string& key, const Value& value) const {
        if (key == "rateList") return rateList(value, key);
        if (key == "rateListNoteRates")
            return numberList(value, key, notation::kMaximumNoteGroupsPerPattern, 0,
                              notation::kMaximumNoteGroupLengthIn16ths);
        if (key == "sounds") return sounds(value, key);
        // Sticking lines and accents: letters, sound numbers or articulation bits.
        return numberList(value, key, Limits::kMaximumNoteListEntries, INT32_MIN, INT32_MAX);
    }
};

}  // namespace

Error archiveRecordError(ArchiveRecordError code, const std::string& where, const std::string& what) {
    return Error(kArchiveRecordErrorDomain, static_cast<std::int64_t>(code), where + ": " + what);
}

Status checkAttributeDictionary(const Value& dictionary, const EntityDescription& entity,
                                const std::string& where) {
    const Dictionary* values = dictionary.asDictionary();
    if (!values) return archiveRecordError(ArchiveRecordError::notADictionary, where, "not a dictionary");
    const Checker checker{where};
    for (const auto& [key, value] : *values) {
        const AttributeDescription* attribute = entity.attributeNamed(key);
        if (!attribute || value.isNull()) continue;
        if (auto s = checker.attribute(*attribute, value, entity.name()); !s) return s;
        if (const ProgramRange* range = programRange(entity.name(), key)) {
            if (auto s = checker.number(value, key, range->low, range->high); !s) return s;
            if (key == "timeSignatureBottom" && !isPowerOfTwoOrZero(value.toDouble()))
                return checker.fail(ArchiveRecordError::outOfRange, key, "not a power of two");
        }
    }
    return {};
}

Status checkRhythmLineRecord(const Value& dictionary, const std::string& where) {
    const EntityDescription& line = *TickoraModel::model()->entity("Metronome");
    if (auto s = checkAttributeDictionary(dictionary, line, where); !s) return s;
    const Checker checker{where};
    for (const auto& [key, value] : *dictionary.asDictionary()) {
        const AttributeDescription* attribute = line.attributeNamed(key);
        if (!attribute || value.isNull() || attribute->type != AttributeType::Transformable) continue;
        if (auto s = checker.lineList(key, value); !s) return s;
    }
    return {};
}

Status checkNameList(const Value& list, const std::string& where) {
    if (list.isNull()) return {};
    const Checker checker{where};
    Status status;
    const Array* names = checker.list(list, "", Limits::kMaximumLabelNames, status);
    if (!names) return status;
    for (const Value& name : *names)
        if (auto s = checker.text(name, ""); !s) return s;
    return {};
}

}  // namespace tickora
