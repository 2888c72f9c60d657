// Bars to and from the chapter lists of video descriptions: one line per
// chapter, a time, a dash and a title ("1:00:05 - Chorus").
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tickora {

struct TimestampLine {
    double seconds = 0.0;
    std::string label;
};

// "m:ss" or "h:mm:ss" (any number of digits per piece) in seconds; none for
// any other form.
std::optional<double> secondsFromTimestamp(const std::string& time);
// Every recognised line in order; lines that are not chapters are skipped.
std::vector<TimestampLine> parseTimestampText(const std::string& text);
// Whether the text is a bare video id of the video site: 11 of [A-Za-z0-9_-].
bool isVideoID(const std::string& text);

}  // namespace tickora
