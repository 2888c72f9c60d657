// The transport button picker: one form section, "Button Picker", with the
// transport-size slider (tall library layout only) and the switches for the
// transport's buttons, written straight into the layout's button visibility.
// The rows and the moments the library screen hears of a change are
// PlaylistButtonPicker's; this file draws them. The layout must outlive the
// picker (the library screen owns both).
#pragma once

#include <QSlider>

#include <map>
#include <memory>

#include "platform/ui/HostingController.h"
#include "playlists/PlaylistButtonPicker.h"

namespace tickora {

class FormRow;
class FormSection;
class Switch;

class PlaylistButtonPickerView : public DeclarativeView {
    Q_OBJECT
  public:
    using Row = PlaylistButtonPicker::Row;

    explicit PlaylistButtonPickerView(PlaylistTransportLayoutModel& viewModel, QWidget* parent = nullptr);

    PlaylistTransportLayoutModel& viewModel() { return layout_; }
    // The rows shown, top to bottom.
    std::vector<Row> shownRows() const;
    QWidget* rowWidget(Row row) const { return rows_.at(row); }
    Switch* switchFor(Row row) const;
    QSlider* sizeSlider() const { return slider_; }

  protected:
    void refresh() override;

  private:
    PlaylistTransportLayoutModel& layout_;
    FormSection* section_ = nullptr;
    QSlider* slider_ = nullptr;
    std::map<Row, QWidget*> rows_;
    std::map<Row, Switch*> switches_;
};

class PlaylistButtonPickerViewController : public HostingController {
  public:
    explicit PlaylistButtonPickerViewController(PlaylistTransportLayoutModel& layout);
    PlaylistButtonPickerView* pickerView() const { return view_; }

    void loadView() override;
    void viewDidDisappear(bool animated) override;

  private:
    PlaylistTransportLayoutModel& layout_;
    PlaylistButtonPickerView* view_;
};

class PlaylistButtonPickerViewInterface {
  public:
    static std::shared_ptr<ViewController> makePlaylistButtonPickerWithViewModel(PlaylistTransportLayoutModel& layout);
};

}  // namespace tickora
