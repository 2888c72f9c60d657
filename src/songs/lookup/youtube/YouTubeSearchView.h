// The video search sheet: the search bar ("Search YouTube"), a spinner while a
// search runs, else the list of found videos. A tap on a video answers its
// videoId through onSelected and then closes the sheet; "Cancel" and closing the
// sheet otherwise answer nothing. Typing alone does not search: only the
// bar's search action does. The model lives as long as the view.
#pragma once

#include <QScrollArea>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HostingController.h"
#include "songs/lookup/YouTubeSearchViewModel.h"

namespace tickora {

class TKSearchBar;
class ActivitySpinner;
class YouTubeResultRow;

class YouTubeSearchView : public DeclarativeView {
  public:
    static constexpr const char* kTitle = "YouTube Search";
    static constexpr const char* kCancel = "Cancel";
    static constexpr const char* kPlaceholder = "Search YouTube";

    YouTubeSearchView(std::function<void(const std::string& videoId)> onSelected,
                      std::function<void()> dismiss,
                      std::shared_ptr<YouTubeSearchViewModel> viewModel = nullptr, QWidget* parent = nullptr);

    YouTubeSearchViewModel& viewModel() { return *viewModel_; }
    TKSearchBar* searchBar() const { return searchBar_; }
    std::vector<YouTubeResultRow*> rows() const { return rows_; }
    bool showsSpinner() const;

    // The sheet around the view: a navigation bar titled kTitle with kCancel on its leading side.
    static std::shared_ptr<ViewController> makeSheet(
        std::function<void(const std::string& videoId)> onSelected,
        std::shared_ptr<YouTubeSearchViewModel> viewModel = nullptr);

  protected:
    void refresh() override;

  private:
    void rebuildRows();

    std::function<void(const std::string&)> onSelected_;
    std::function<void()> dismiss_;
    std::shared_ptr<YouTubeSearchViewModel> viewModel_;
    TKSearchBar* searchBar_;
    QWidget* spinnerArea_;
    QScrollArea* list_;
    QVBoxLayout* rowsLayout_;
    std::vector<YouTubeResultRow*> rows_;
    std::vector<YouTubeResult> shownResults_;
};

}  // namespace tickora
