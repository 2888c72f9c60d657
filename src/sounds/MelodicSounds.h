// The fixed tables of the pitched and spoken samples: 72 keyboard notes, 72
// bass notes, 26 spoken counting sounds and 70 konnakol syllables. Each entry is
// [sample file, display name, third text]: the long sample for keyboard and
// bass, the two-character display text for voice counts and konnakol (whose
// entries 52 and 54 carry a fourth text, "Polyphonic").
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace tickora::sounds {

using SoundEntry = std::vector<std::string>;

class MelodicSounds {
  public:
    static const MelodicSounds& shared();

    static constexpr std::size_t kMelodicNoteCount = 72;
    static constexpr const char* kPolyphonicMark = "Polyphonic";

    std::vector<SoundEntry> arrayOfKeysFilesAndNames;
    std::vector<SoundEntry> arrayOfBassFilesAndNames;
    std::vector<SoundEntry> arrayOfStaticVoiceCountFilesAndNames;
    std::vector<SoundEntry> arrayOfKonnakolFilesAndNames;

    static const std::array<const char*, 12>& DefinedNoteNames();

    // One keyboard-style entry: core + "01".."72", "{n}" + instrument + " " +
    // note name + octave, core + "long_" + "01".."72". The index must be 0 or more.
    static SoundEntry soundArrayInfoForInstrument(const std::string& instrument,
                                                  const std::string& coreString, std::size_t index);

    // The name with the language suffix of the voice-count setting appended, when
    // the sounds folder holds such a file; otherwise the name unchanged.
    static std::string fileNameWithPreferredLanguageAppliedTo(const std::string& fileName);

    MelodicSounds();
};

}  // namespace tickora::sounds
