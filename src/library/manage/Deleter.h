// Deletes a list of presets or playlists, given by their IDs, in one background
// store job with one save, optionally keeping their practice time by moving
// their practice events to the trash preset first, and showing progress every
// s identifiers (s = n / 100, at least 1) so the main queue is bothered at most
// 200 times whatever the list's length.
//
// What the rest of the application hears happens on the main queue, in order,
// and only once the save has succeeded: the loaded preset's and playlist's IDs
// are cleared when they were deleted, kNC_loadedSetlistWasDeleted and
// kNC_loadedPresetWasDeleted are posted when nothing of that kind is loaded,
// then the completion runs with "Delete Complete". After a failed save nothing
// was deleted, so the IDs stay, no loaded-item notice goes out, and the
// completion receives the save's error text. kNC_SetlistsWereDeleted follows
// either way, so lists redraw from what the store holds.
//
// A Deleter serves one deletion: the job and the queued main-queue steps keep it
// alive until its completion has run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/objectstore/ObjectID.h"

namespace tickora {

class Preset;
class Setlist;

inline constexpr const char* kNC_loadedSetlistWasDeleted = "kNC_loadedSetlistWasDeleted";
inline constexpr const char* kNC_loadedPresetWasDeleted = "kNC_loadedPresetWasDeleted";

// The heads-up progress display the deleter drives; the library's views install
// the application's global one. Main thread.
class DeleterProgressDisplay {
  public:
    virtual ~DeleterProgressDisplay() = default;
    // Shows the display in its spinning (indeterminate) form.
    virtual void show(const std::string& title) = 0;
    virtual void setProgress(float fraction) = 0;
    virtual void dismiss() = 0;
};

class Deleter : public std::enable_shared_from_this<Deleter> {
  public:
    enum class TKImportExportDataType { presets, playlists, other };
    using Completion = std::function<void(const std::string& text)>;

    static constexpr const char* kDeleteComplete = "Delete Complete";

    static std::shared_ptr<Deleter> create() { return std::shared_ptr<Deleter>(new Deleter()); }
    // The display every deleter drives (none: progress is not shown).
    static void setProgressDisplay(std::shared_ptr<DeleterProgressDisplay> display);

    void deletePresetsWithIDs(std::vector<ObjectID> ids, bool showingProgress, bool keepPracticeEvents,
                              Completion completionHandler);
    void deletePlaylistsWithIDs(std::vector<ObjectID> ids, bool showingProgress, bool keepPracticeEvents,
                                Completion completionHandler);

    // Queues the display step on the main queue when progress is shown.
    void updateProgress();
    // Move the practice events to the trash preset; both always answer yes.
    bool savePracticeEventsFromPresetToBeDeleted(Preset& preset);
    bool savePracticeEventsFromSetlistToBeDeleted(Setlist& setlist);

    // s for n identifiers: n / 100 in single precision, truncated, at least 1.
    static std::int64_t progressStep(std::size_t count);

    std::int64_t totalCount() const { return totalCount_.load(); }
    float percentageComplete() const { return percentageComplete_.load(); }
    bool showProgress() const { return showProgress_; }
    bool keepPracticeEvents() const { return keepPracticeEvents_; }
    std::optional<TKImportExportDataType> typeToDelete() const { return typeToDelete_; }
    const std::optional<std::vector<ObjectID>>& objectIDsToDelete() const { return objectIDsToDelete_; }
    const Completion& completionHandler() const { return completionHandler_; }
    void setCompletionHandler(Completion completion) { completionHandler_ = std::move(completion); }

  private:
    Deleter() = default;
    void start(TKImportExportDataType type, std::vector<ObjectID> ids, bool showingProgress,
               bool keepPracticeEvents, Completion completion);
    void run();
    void displayStep();
    void finishOnMainQueue(bool saved, const std::string& errorText);
    void deleteComplete(const std::string& text);

    std::atomic<std::int64_t> totalCount_{0};
    bool showProgress_ = true;
    bool progressShown_ = false;
    std::atomic<float> percentageComplete_{0.0f};
    std::optional<TKImportExportDataType> typeToDelete_;
    std::optional<std::vector<ObjectID>> objectIDsToDelete_;
    std::size_t countToDelete_ = 0;
    bool keepPracticeEvents_ = false;
    Completion completionHandler_;
    // The loaded items met in the job, cleared on the main queue after the save.
    bool deletedLoadedPreset_ = false;
    bool deletedLoadedSetlist_ = false;
};

}  // namespace tickora
