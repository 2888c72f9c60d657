// The transcribe screen's scrolling list of markers grouped by section. Each
// section's header names it and counts its bars (a press opens the marker
// editor on the section's details); each row is a marker's row with its trailing
// control, and the selected bar is outlined in its section colour. A tap moves
// playback to the marker; a swipe deletes. With nothing to list a hint takes
// the list's place.
//
// The list is keyed by marker id: on every announcement of the model it works the
// sections out again (on the next turn of the main queue) and reloads only the
// rows whose marker or selection changed; a change of which markers are listed
// reloads the whole table. A new auto-scroll marker scrolls its row to the middle.
#pragma once

#include <QStackedLayout>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/HostingController.h"
#include "platform/ui/TableView.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/DisplaySettings.h"
#include "transcribe/screen/GroupedBarListModel.h"

namespace tickora {

class TranscribeModel;

class GroupedBarList : public DeclarativeView, private TableViewDataSource, private TableViewDelegate {
  public:
    explicit GroupedBarList(std::shared_ptr<TranscribeModel> model, QWidget* parent = nullptr);
    ~GroupedBarList() override;

    // The marker editor lives with the screen: "Edit Bar" and a section header's
    // press go here (marker, section details). Without it they do nothing.
    void setOpenMarkerEditor(GroupedBarListModel::OpenMarkerEditor handler) { openMarkerEditor_ = std::move(handler); }

    const std::shared_ptr<DisplaySettings>& displaySettings() const { return displaySettings_; }
    TableView* tableView() const { return table_; }
    QWidget* hintView() const { return hint_; }
    bool showsHint() const;
    // The section numbers shown, in order, and the markers of a section.
    std::vector<std::int64_t> sectionNumbers() const;
    const std::vector<Marker>& markersInSection(int section) const { return sections_.at(section).markers; }
    std::optional<IndexPath> indexPathOfMarker(const notation::UUID& id) const;
    // How many rows the last refresh reloaded one by one (tests check that a
    // selection change touches only the two rows concerned); -1 after a full reload.
    int lastReloadedRowCount() const { return lastReloaded_; }
    // Deletes the rows at these positions of one section, as a swipe does.
    void deleteRows(int section, const std::vector<std::size_t>& positions);

  protected:
    void refresh() override;

  private:
    struct Section {
        std::int64_t number = 0;
        std::vector<Marker> markers;
    };

    // TableViewDataSource
    int numberOfSections(TableView&) override { return int(sections_.size()); }
    int numberOfRowsInSection(TableView&, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    // TableViewDelegate
    double heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    double heightForHeaderInSection(TableView&, int section) override;
    double heightForFooterInSection(TableView&, int) override { return 0; }
    QWidget* viewForHeaderInSection(TableView&, int section) override;
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override;
    SwipeActionsConfigurationPtr trailingSwipeActionsConfigurationForRowAtIndexPath(TableView&,
                                                                                    const IndexPath& indexPath) override;

    std::shared_ptr<TranscribeModel> model_;
    std::shared_ptr<DisplaySettings> displaySettings_ = std::make_shared<DisplaySettings>(DisplayMode::detailed);
    GroupedBarListModel::OpenMarkerEditor openMarkerEditor_;
    QStackedLayout* stack_ = nullptr;
    QWidget* hint_ = nullptr;
    TableView* table_ = nullptr;
    std::vector<Section> sections_;
    notation::UUID selectedId_ = notation::UUID::nil();
    std::optional<notation::UUID> pendingScroll_;
    int lastReloaded_ = -1;
    Cancellable autoScroll_;
};

}  // namespace tickora
