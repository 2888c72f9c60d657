// The host model of the transcribe area: the loaded song's model, or the text
// that explains why there is none, so that a song whose data cannot be read
// still fills the area with an explanation instead of leaving it blank. The
// transcribe entry point makes one per loaded preset and drops it when the
// area goes; the screen receives it and may change both fields.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "transcribe/screen/TranscribeModel.h"

namespace tickora {

class ParentTranscribeModel : public ObservableObject {
  public:
    explicit ParentTranscribeModel(std::shared_ptr<TranscribeModel> songModel = nullptr,
                                   std::optional<std::string> errorMessage = std::nullopt);
    ~ParentTranscribeModel() override;
    ParentTranscribeModel(const ParentTranscribeModel&) = delete;
    ParentTranscribeModel& operator=(const ParentTranscribeModel&) = delete;

    Published<std::shared_ptr<TranscribeModel>> songModel{this, nullptr};
    Published<std::optional<std::string>> errorMessage{this, std::nullopt};

    // The song file the preset names and this machine lacks (a library restored
    // without it), when that is why there is no song model: the area then
    // offers to locate it.
    Published<std::optional<std::string>> missingFileName{this, std::nullopt};
    static constexpr const char* kLocateFileTitle = "Locate File\u2026";
    // "Locate File…": the entry point asks for the file and, once it is in
    // place under the missing name, opens the song again.
    void offerToLocate(std::string fileName, std::function<void()> locate);
    void locateMissingFile();

  private:
    std::function<void()> locate_;
};

}  // namespace tickora
