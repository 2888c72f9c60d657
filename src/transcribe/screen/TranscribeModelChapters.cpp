// The bars as a chapter list, and bars read from one: pasted text or the
// description of the song's video. Parsing runs where it is called; every
// change of the model is posted to the main queue, one block per marker.
#include <algorithm>
#include <iterator>

#include "app/shell/URLHelper.h"
#include "engine/Haptics.h"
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
            if (auto self = weak.lock()) self->stageImportedBar(line.seconds, line.label);
        });
    }
    if (lines.empty()) {
        DispatchQueue::main().async([weak] {
            if (auto self = weak.lock()) self->errorMessage = std::string(kNoChaptersMessage);
        });
        return;
    }
    DispatchQueue::main().async([weak] {
        if (auto self = weak.lock()) self->finishImport();
    });
}

// The rules of addMarker for a bar (refused within half a second of another,
// the first bar opens a section), but renumbering 500 bars after each of 500
// lines would take a noticeable moment: the numbering waits for the last line.
void TranscribeModel::stageImportedBar(double location, const std::string& label) {
    const auto near = [location](const Marker& m) {
        return m.location >= location - kMinimumMarkerSpacing && m.location <= location + kMinimumMarkerSpacing;
    };
    if (std::any_of(bars.get().begin(), bars.get().end(), near) ||
        std::any_of(importedBars_.begin(), importedBars_.end(), near)) {
        engine::Haptics::shared().errorNotification();
        return;
    }
    engine::Haptics::shared().softImpact();
    Marker marker;
    marker.location = location;
    marker.timeSig = currentSong_.timeSig.value_or(notation::TimeSignature());
    marker.isSection = bars.get().empty() && importedBars_.empty();
    marker.label = label;
    marker.sectionName.reset();
    importedBars_.push_back(std::move(marker));
}

void TranscribeModel::finishImport() {
    if (importedBars_.empty()) return;
    // Each new bar goes before the first bar lying after it, as a single
    // addition would place it; positions are ordered as indices, so no marker
    // is moved more than once.
    std::vector<Marker> pool = bars.get();
    const std::size_t existing = pool.size();
    pool.insert(pool.end(), std::make_move_iterator(importedBars_.begin()), std::make_move_iterator(importedBars_.end()));
    importedBars_.clear();
    std::vector<std::size_t> order(existing);
    for (std::size_t i = 0; i < existing; ++i) order[i] = i;
    for (std::size_t i = existing; i < pool.size(); ++i) {
        auto at = std::find_if(order.begin(), order.end(), [&](std::size_t k) { return pool[k].location > pool[i].location; });
        order.insert(at, i);
    }
    const auto lastAdded = pool.back().id;
    std::vector<Marker> list;
    list.reserve(pool.size());
    for (auto k : order) list.push_back(std::move(pool[k]));
    bars = std::move(list);
    updateSectionMarkers();
    updateBarNumbering();
    selectBar(barMatching(lastAdded));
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
