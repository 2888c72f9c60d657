// How the MusicXML writer places and names one drum instrument.
#pragma once

#include <optional>
#include <string>

namespace tickora::notation {

struct PercussionInfo {
    std::string step;                     // display step letter
    int octave = 4;                       // display octave
    int midi = 0;                         // MIDI note number
    std::string name;                     // instrument name
    std::optional<std::string> notehead;  // MusicXML note-head name; none for the normal head
    int voice = 1;

    friend bool operator==(const PercussionInfo&, const PercussionInfo&) = default;
};

}  // namespace tickora::notation
