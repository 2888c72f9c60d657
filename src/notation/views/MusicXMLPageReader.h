// Reads the MusicXML the notation page shows: the subset our writer writes (one
// percussion part, measures of unpitched notes, rests, chords, beams, tuplets,
// repeats), skipping every element it does not know.
//
// The text comes from outside, so the reader refuses before it costs much: more
// than 8 MiB, a document type that declares entities (the classic expansion
// attacks), more than 10,000 measures or 100,000 notes. External entities are
// never fetched; Qt's own limit on entity expansion stays in force.
#pragma once

#include <string>
#include <variant>

#include "notation/views/NotationPageLayout.h"

namespace tickora::notation {

struct MusicXMLPageReader {
    static constexpr std::size_t kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kMaxMeasures = 10'000;
    static constexpr int kMaxNotes = 100'000;

    // The document, or the reason it was refused ("line 3: ...").
    static std::variant<PageDocument, std::string> read(const std::string& xml);
};

}  // namespace tickora::notation
