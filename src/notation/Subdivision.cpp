/*
 * Converts raw subdivision states with or without an error, merges and prints the note attachment,
 * builds a step and hashes it from every stored field, the id included.
 */
#include "notation/Subdivision.h"

#include "notation/DecodingError.h"
#include "notation/Hashing.h"

namespace tickora::notation {

std::optional<SubdivisionState> subdivisionStateFromRaw(long long raw) {
    // The range check comes first because a cast alone would turn any integer, such as 2, into a
    // value outside the three states.
    if (raw < -1 || raw > 1) return std::nullopt;
    return static_cast<SubdivisionState>(raw);
}

Result<SubdivisionState> decodeSubdivisionState(long long raw) {
    if (auto state = subdivisionStateFromRaw(raw)) return *state;
    return decodingError(DecodingErrorCode::dataCorrupted,
                         "Cannot initialize SubdivisionState from invalid Int value " + std::to_string(raw));
}

TickoraAttachment TickoraAttachment::merging(const TickoraAttachment& other) const {
    // Presence, not value, decides: an accent of 0 in other still replaces our accent of 1, and an
    // absent field in other keeps ours.
    return {other.accent ? other.accent : accent, other.line1 ? other.line1 : line1,
            other.line2 ? other.line2 : line2};
}

std::string TickoraAttachment::description() const {
    std::string text;
    auto append = [&](const char* label, const std::optional<std::int64_t>& value) {
        if (!value) return;
        // The separator goes only between present fields, so a lone line2 of 5 gives "L2: 5".
        if (!text.empty()) text += ", ";
        text += label;
        text += std::to_string(*value);
    };
    append("L1: ", line1);
    append("L2: ", line2);
    append("Acc: ", accent);
    return text;
}

Subdivision::Subdivision(SubdivisionState state, std::optional<TickoraAttachment> attachment, int noteLength,
                         std::vector<NoteVoice> voices)
    : state_(state), attachment_(std::move(attachment)), voices_(std::move(voices)), noteLength_(noteLength) {
    // Only construction adds the default voice; setVoices stores whatever list it is given.
    if (voices_.empty()) voices_.push_back(NoteVoice());
}

int Subdivision::noteLength() const {
    switch (state_) {
        case SubdivisionState::note:
            return noteLength_;
        case SubdivisionState::consolidatedRest:
            return 0;
        case SubdivisionState::visibleRest:
            return -1;
    }
    // Reached only for a value outside the three states.
    return 0;
}

std::size_t Subdivision::hashValue() const {
    HashBuilder h;
    h.add(id_).add(rawValue(state_));
    // The presence flag keeps an absent attachment from hashing like a present one, as the voice
    // count does for voice lists.
    h.add(attachment_.has_value() ? 1 : 0);
    if (attachment_) h.add(*attachment_);
    h.add(voices_.size());
    for (const auto& voice : voices_) h.add(voice.id).add(voice.instrument).add(voice.bracketed);
    h.add(noteLength_);
    return h.value();
}

}  // namespace tickora::notation

std::size_t std::hash<tickora::notation::TickoraAttachment>::operator()(
    const tickora::notation::TickoraAttachment& a) const noexcept {
    return tickora::notation::HashBuilder()
        .addOptional(a.accent)
        .addOptional(a.line1)
        .addOptional(a.line2)
        .value();
}
