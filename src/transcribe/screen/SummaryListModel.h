// What the song's summary lists, worked out without widgets: the markers worth
// listing (sections, time-signature changes, labelled bars and flags), sorted by
// time and grouped by section, and the title line. The summary document is drawn
// from it (SummaryList in views/).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "songs/model/Marker.h"

namespace tickora {

class TranscribeModel;

class SummaryListModel {
  public:
    static constexpr const char* kNothingToSee =
        "Nothing to see here.\nPlease add some Section or Bar markers to the file, then try again.";
    static constexpr const char* kNoTitle = "No Title";
    static constexpr double kMinimumWidth = 300.0;

    // Kept: sections, markers that change the time signature, and bars or flags
    // with a label or detail text; sorted by location (stable: at one location
    // loop, bar, flag), grouped by section number.
    static std::map<std::int64_t, std::vector<Marker>> sectionsAndBars(const std::vector<Marker>& loops,
                                                                       const std::vector<Marker>& bars,
                                                                       const std::vector<Marker>& flags);
    static std::map<std::int64_t, std::vector<Marker>> sectionsAndBars(const TranscribeModel& model);

    // The song's title without the source marks "🎧" and "🖥️"; "No Title" without one.
    static std::string title(const std::optional<std::string>& songTitle);
    // " (120 BPM)".
    static std::string tempoText(std::int64_t calculatedTempo);
    // A section start without label or detail text is in the header alone.
    static bool showsRow(const Marker& marker);
};

}  // namespace tickora
