// The song lookup screen: the admin header (account usage), the search bar, and
// the results — the playlist's title, one row per found song, "Add All to
// Playlist" for a playlist link, and the attribution line with the streaming
// service's logo — or "No tracks found" once a search has run. Over them lie
// the adding overlay and the one-second added notice. Everything it shows is
// the lookup model's; the screen keeps only the query, whether a search has
// run, and the error of a failed add (shown as an alert whose help button
// opens only the service's own pages).
#pragma once

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/HostingController.h"
#include "songs/lookup/SongLookupModel.h"
#include "ui/TKStyledCustomViews/ErrorMessage.h"

namespace tickora {

class FloatingNotice;
class SongLookupRow;
class TKSearchBar;

class SongLookupView : public DeclarativeView {
    Q_OBJECT
  public:
    static constexpr const char* kTitle = "Song Lookup";
    static constexpr const char* kPlaceholder = "Song, Artist, playlist URL";
    static constexpr const char* kNoTracksFound = "No tracks found";
    static constexpr const char* kAddAll = "Add All to Playlist";
    static constexpr const char* kAttribution = "Song data provided by";
    static constexpr const char* kLogoAsset = "Spotify_Logo_RGB_Green";
    static constexpr const char* kAdding = "Adding to Playlist";
    static constexpr const char* kHelpURLKey = "RivuRavavBrokenURL";
    static constexpr const char* kHelpTextKey = "RivuRavavBrokenURLDescription";
    static constexpr double kNoticeSeconds = 1.0;
    static constexpr int kAttributionHeight = 25;

    SongLookupView(std::shared_ptr<SongLookupModel> model, std::optional<ErrorMessage> errorMessage,
                   std::function<void()> dismiss, QWidget* parent = nullptr);

    // The screen that presents the alert and pushes the details page.
    void setHost(std::weak_ptr<ViewController> host) { host_ = std::move(host); }
    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }
    void onSearchButtonClicked();
    void addOne(const TrackInfo& track);
    void done();
    bool hasSearched() const { return hasSearched_; }
    const std::optional<ErrorMessage>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(std::optional<ErrorMessage> message);
    // Runs the paging check for the last row when it is in view.
    void checkLastRowInView();

    SongLookupModel& model() { return *model_; }
    TKSearchBar* searchBar() const { return searchBar_; }
    QWidget* adminHeader() const { return adminHeader_; }
    QLabel* playlistTitleLabel() const { return title_; }
    QPushButton* addAllButton() const { return addAll_; }
    QLabel* noTracksLabel() const { return noTracks_; }
    QWidget* overlay() const { return overlay_; }
    QWidget* attribution() const { return attribution_; }
    QScrollArea* list() const { return scroll_; }
    const std::vector<SongLookupRow*>& rows() const { return rows_; }

  protected:
    void refresh() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuildRows();
    void rebuildStatus();
    void presentError();
    void openDetails(const TrackInfo& track);

    std::shared_ptr<SongLookupModel> model_;
    std::string query_;
    bool hasSearched_ = false;
    std::optional<ErrorMessage> errorMessage_;
    std::optional<std::string> presentedErrorId_;
    std::function<void()> dismiss_;
    std::weak_ptr<ViewController> host_;
    bool adminMode_;

    QWidget* adminHeader_;
    QWidget* statusHolder_;
    std::optional<SongStatsStatusResponse> shownStatus_;
    bool statusShown_ = false;
    TKSearchBar* searchBar_;
    QWidget* results_;
    QLabel* title_;
    QScrollArea* scroll_;
    QWidget* rowsHost_;
    QVBoxLayout* rowsLayout_;
    std::vector<SongLookupRow*> rows_;
    std::vector<TrackInfo> shownTracks_;
    bool lastRowWasInView_ = false;
    QPushButton* addAll_;
    QWidget* attribution_;
    QLabel* noTracks_;
    QWidget* overlay_;
    QPointer<FloatingNotice> notice_;
};

}  // namespace tickora
