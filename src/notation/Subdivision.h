// One step of a note group: a note starts here, the sound before it is held
// through it, or a rest is written here. Only the state travels through the
// pattern encodings; the rest (identity, attachment, voices, note length) is
// rebuilt with defaults when a pattern is read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "notation/NoteVoice.h"
#include "notation/UUID.h"
#include "notation/VoiceList.h"
#include "platform/Error.h"

namespace tickora::notation {

enum class SubdivisionState : int { note = 1, consolidatedRest = 0, visibleRest = -1 };

constexpr int rawValue(SubdivisionState s) {
    return static_cast<int>(s);
}
// 1, 0 and -1 give the three states; any other number none.
std::optional<SubdivisionState> subdivisionStateFromRaw(long long raw);
// The same as a decoder step: another number is a data-corruption error.
Result<SubdivisionState> decodeSubdivisionState(long long raw);

// The application's values hung on one note: its accent (an articulation bit
// mask) and the sound numbers of the two sticking lines.
struct TickoraAttachment {
    std::optional<std::int64_t> accent{};
    std::optional<std::int64_t> line1{};
    std::optional<std::int64_t> line2{};

    // Every field from `other` where it has one, else ours.
    TickoraAttachment merging(const TickoraAttachment& other) const;
    // "L1: 3, L2: 5, Acc: 1" for the present fields; empty when none are.
    std::string description() const;

    friend bool operator==(const TickoraAttachment&, const TickoraAttachment&) = default;
};

class Subdivision {
  public:
    // A fresh id; an empty voice list becomes the single default voice.
    explicit Subdivision(SubdivisionState state, std::optional<TickoraAttachment> attachment = std::nullopt,
                         int noteLength = 0, std::vector<NoteVoice> voices = {});

    const UUID& id() const { return id_; }
    SubdivisionState state() const { return state_; }
    void setState(SubdivisionState state) { state_ = state; }
    const std::optional<TickoraAttachment>& tickoraAttachment() const { return attachment_; }
    void setTickoraAttachment(std::optional<TickoraAttachment> attachment) {
        attachment_ = std::move(attachment);
    }
    // Shared with the elements written from this step.
    const VoiceList& voices() const { return voices_; }
    void setVoices(VoiceList voices) { voices_ = std::move(voices); }

    // The per-step code of the rate-list form: the stored length for a note, 0
    // for a held step, -1 for a visible rest.
    int noteLength() const;
    int storedNoteLength() const { return noteLength_; }
    void setStoredNoteLength(int length) { noteLength_ = length; }

    std::optional<std::int64_t> attachmentAccent() const {
        return attachment_ ? attachment_->accent : std::nullopt;
    }

    friend bool operator==(const Subdivision&, const Subdivision&) = default;
    std::size_t hashValue() const;

  private:
    UUID id_;
    SubdivisionState state_;
    std::optional<TickoraAttachment> attachment_;
    VoiceList voices_;
    int noteLength_ = 0;
};

}  // namespace tickora::notation

template <>
struct std::hash<tickora::notation::TickoraAttachment> {
    std::size_t operator()(const tickora::notation::TickoraAttachment& a) const noexcept;
};

template <>
struct std::hash<tickora::notation::Subdivision> {
    std::size_t operator()(const tickora::notation::Subdivision& s) const noexcept { return s.hashValue(); }
};
