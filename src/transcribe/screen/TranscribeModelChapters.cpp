// The bars as a chapter list, and bars read from one: pasted text or the
// description of the song's video. Parsing runs where it is called; every
// change of the model is posted to the main queue, one block per marker.
#include "app/shell/URLHelper.h"
#include "platform/DispatchQueue.h"
#include "songs/lookup/YouTubeSearch.h"
#include "transcribe/screen/TranscribeModel.h"
#include "transcribe/screen/TranscribeTexts.h"
#include "transcribe/screen/TranscribeTimestamps.h"

namespace tickora {

namespace {

void fetchWithUsersKey(const std::string& videoID, std::function<void(Result<std::string>)> completion) {
    // The client lives until its answer has been handled.
    auto client = std::make_shared<YouTubeSearch>(YouTubeSearch::makeDefault());
    client->fetchVideoDescription(videoID, [client, completion = std::move(completion)](Result<std::string> answer) {
        completion(std::move(answer));
    });
}

}  // namespace

std::string TranscribeModel::tableOfContentsText() const {
    std::string text = "Table of Contents:\n\n";
    for (const auto& bar : bars.get()) {
        if (bar.type != Marker::MarkerType::bar) continue;
        text += formatHoursMinutesSeconds(bar.location) + " - " + bar.label.value_or("Untitled") + "\n";
    }
    return text;
}

void TranscribeModel::addMarkersFromTimestampText(const std::string& text) {
    std::weak_ptr<TranscribeModel> weak = weak_from_this();
    const auto lines = parseTimestampText(text);
    for (const auto& line : lines) {
        DispatchQueue::main().async([weak, line] {
            if (auto self = weak.lock()) self->addMarker(Marker::MarkerType::bar, false, line.seconds, line.label);
        });
    }
    if (lines.empty()) {
        DispatchQueue::main().async([weak] {
            if (auto self = weak.lock()) self->errorMessage = std::string(kNoChaptersMessage);
        });
    }
}

void TranscribeModel::addMarkersFromVideoChapters() {
    if (!currentSong_.fileName) {
        errorMessage = std::string(kNoFilenameMessage);
        return;
    }
    const std::string videoID = URLHelper::youtubeIDWithUrlString(*currentSong_.fileName).value_or(*currentSong_.fileName);
    // Only a real video id goes into the request; anything else cannot name a
    // video and is not sent.
    if (!isVideoID(videoID)) {
        errorMessage = std::string(kChapterRequestFailedMessage);
        return;
    }
    std::weak_ptr<TranscribeModel> weak = weak_from_this();
    auto fetch = descriptionFetcher ? descriptionFetcher : DescriptionFetcher(&fetchWithUsersKey);
    fetch(videoID, [weak](Result<std::string> description) {
        DispatchQueue::main().async([weak, description = std::move(description)] {
            auto self = weak.lock();
            if (!self) return;
            if (description.ok()) {
                self->addMarkersFromTimestampText(description.value());
            } else {
                self->errorMessage = std::string(kChapterRequestFailedMessage);
            }
        });
    });
}

}  // namespace tickora
