/*
 * Builds the transcribe area's host model from a song model and an optional error text, and logs
 * its creation, its end and any error. It also holds the missing-file callback until the area asks
 * for it.
 */
#include "transcribe/screen/ParentTranscribeModel.h"

#include "platform/DevLog.h"

namespace tickora {

ParentTranscribeModel::ParentTranscribeModel(std::shared_ptr<TranscribeModel> model,
                                             std::optional<std::string> message) {
    DevLog::write("ParentTranscribeModel created");
    if (message) {
        errorMessage = *message;
        DevLog::write("Error message: " + *message);
    }
    songModel = std::move(model);
}

ParentTranscribeModel::~ParentTranscribeModel() { DevLog::write("ParentTranscribeModel deinit"); }

void ParentTranscribeModel::offerToLocate(std::string fileName, std::function<void()> locate) {
    locate_ = std::move(locate);
    missingFileName = std::move(fileName);
}

void ParentTranscribeModel::locateMissingFile() {
    // Without an earlier offerToLocate, choosing to locate does nothing.
    if (locate_) locate_();
}

}  // namespace tickora
