// What a marker's progress line reads of the transcribe model: whether the
// marker is selected, how far playback is through it, and where the last seek
// lies in it. The line lives in the shared controls; this answers for it.
#pragma once

#include <memory>

#include "transcribe/screen/TranscribeModel.h"
#include "ui/controls/ProgressDisplays.h"

namespace tickora {

class TranscribeMarkerProgress : public MarkerProgressSource {
  public:
    // Holds the model weakly: a line outliving its screen reads "nothing".
    explicit TranscribeMarkerProgress(std::weak_ptr<TranscribeModel> model) : model_(std::move(model)) {}

    bool isMarkerSelected(const std::string& markerId) const override;
    bool shouldUpdateTimeLines() const override;
    double playbackProgress(const std::string& markerId) const override;
    bool isTranscribeMode() const override;
    std::optional<double> seekFraction(const std::string& markerId) const override;

  private:
    std::optional<Marker> marker(const TranscribeModel& model, const std::string& markerId) const;
    std::weak_ptr<TranscribeModel> model_;
};

}  // namespace tickora
