// The transcribe model's answers for the marker progress line.
#include "transcribe/screen/views/TranscribeMarkerProgress.h"

namespace tickora {

// Empty when the string is not a valid UUID or when no marker has that id.
std::optional<Marker> TranscribeMarkerProgress::marker(const TranscribeModel& model, const std::string& markerId) const {
    auto id = notation::UUID::fromString(markerId);
    return id ? model.markerWithId(*id) : std::nullopt;
}

bool TranscribeMarkerProgress::isMarkerSelected(const std::string& markerId) const {
    // Each reader locks the weak model first. A gone model or a bad id reads false.
    auto model = model_.lock();
    auto id = notation::UUID::fromString(markerId);
    return model && id && model->isMarkerSelected(*id);
}

bool TranscribeMarkerProgress::shouldUpdateTimeLines() const {
    auto model = model_.lock();
    return model && model->shouldUpdateTimeLines.get();
}

double TranscribeMarkerProgress::playbackProgress(const std::string& markerId) const {
    auto model = model_.lock();
    // A gone model and an unknown marker both read 0.0, the same as being at the marker's start.
    if (!model) return 0.0;
    auto found = marker(*model, markerId);
    return found ? model->progressThroughMarker(*found) : 0.0;
}

bool TranscribeMarkerProgress::isTranscribeMode() const {
    auto model = model_.lock();
    return model && model->isTranscribeMode.get();
}

// Empty rather than 0 when there is no model or no such marker, so "no seek here" is told apart
// from a seek at the marker's start.
std::optional<double> TranscribeMarkerProgress::seekFraction(const std::string& markerId) const {
    auto model = model_.lock();
    if (!model) return std::nullopt;
    auto found = marker(*model, markerId);
    return found ? model->seekFraction(*found) : std::nullopt;
}

}  // namespace tickora
