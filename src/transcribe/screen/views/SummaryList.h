// The song's summary: its title with the song's tempo, then each section with a
// header (title capsule, bar count, section text) and the markers worth listing,
// in the summary form of their rows. The screen does not show it; its summary
// export renders it into a one-page PDF. Built from SummaryListModel, and built
// again on the next turn of the main queue after the model announces a change.
#pragma once

#include <QLabel>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/ui/HostingController.h"
#include "songs/model/Marker.h"
#include "transcribe/screen/DisplaySettings.h"

namespace tickora {

class TranscribeModel;

class SummaryList : public DeclarativeView {
  public:
    explicit SummaryList(std::shared_ptr<TranscribeModel> model, QWidget* parent = nullptr);

    std::map<std::int64_t, std::vector<Marker>> sectionsAndBars() const;
    const std::shared_ptr<DisplaySettings>& displaySettings() const { return displaySettings_; }

    // For tests: the title line, the empty-list text, the section headers and
    // the rows, in order (null or empty where the list has none).
    QLabel* titleLabel() const { return title_; }
    QLabel* emptyLabel() const { return empty_; }
    const std::vector<QWidget*>& sectionHeaders() const { return headers_; }
    const std::vector<QWidget*>& rows() const { return rows_; }

  protected:
    // Lays the list out again from the model (refreshNow() does it at once).
    void refresh() override;

  private:
    QWidget* makeSectionHeader(const std::optional<Marker>& headerMarker, QWidget* parent);
    std::shared_ptr<TranscribeModel> model_;
    std::shared_ptr<DisplaySettings> displaySettings_ = std::make_shared<DisplaySettings>(DisplayMode::summary);
    QWidget* content_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* empty_ = nullptr;
    std::vector<QWidget*> headers_;
    std::vector<QWidget*> rows_;
};

}  // namespace tickora
