// The playlist settings sheet: a form titled "Playlist Settings" whose sections
// come and go with the model's switches, a Done button that only closes, and the
// number keypad as a sheet of its own for the two tempo boundaries. The sheet
// stores nothing while it is open; its controller saves the model to the
// playlist each time it disappears, however it was closed.
//
// The rows, texts and keypad rules are PlaylistControlsPanel's; this file only
// draws them. The sections are made once and shown or hidden on each refresh,
// so a change redraws only the rows it touches.
#pragma once

#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/HostingController.h"
#include "playlists/PlaylistControlsPanel.h"

class QLabel;

namespace tickora {

class Form;
class FormRow;
class FormSection;
class OptionPicker;
class SegmentedControl;
class Setlist;
class Switch;

class PlaylistControlsView : public DeclarativeView {
  public:
    using Row = PlaylistControlsPanel::Row;

    PlaylistControlsView(std::shared_ptr<PlaylistControlsModel> viewModel, bool isDefaultPlaylist,
                         QWidget* parent = nullptr);

    PlaylistControlsModel& viewModel() { return *model_; }
    bool isDefaultPlaylist() const { return isDefaultPlaylist_; }
    Form* form() const { return form_; }

    // The sections shown, top to bottom.
    std::vector<Row> shownRows() const;
    FormSection* section(Row row) const;
    // A switch by its title ("Auto Advance", "Boundaries", ...).
    Switch* switchTitled(const std::string& title) const;
    // Whether the row (a switch's, a picker's or the boundaries row) is shown
    // inside its section.
    bool isRowShown(const std::string& title) const;
    FormRow* minimumPart() const { return minimum_; }
    FormRow* maximumPart() const { return maximum_; }
    SegmentedControl* directionPicker() const { return direction_; }
    SegmentedControl* unitPicker() const { return unit_; }
    SegmentedControl* checkPicker() const { return check_; }
    OptionPicker* repeatsPicker() const { return repeats_; }
    // The "Amount" picker shown now (one per unit).
    OptionPicker* amountPicker() const;

  protected:
    void refresh() override;

  private:
    void build();
    FormSection* addSection(Row row);
    Switch* addSwitch(FormSection* section, const std::string& title, Published<bool>& field);
    FormSection* sectionOf(QWidget* widget) const;

    std::shared_ptr<PlaylistControlsModel> model_;
    bool isDefaultPlaylist_;
    Form* form_ = nullptr;
    std::map<Row, FormSection*> sections_;
    std::vector<std::pair<Switch*, Published<bool>*>> switches_;
    std::map<std::string, QWidget*> rows_;
    OptionPicker* repeats_ = nullptr;
    OptionPicker* amountBpm_ = nullptr;
    OptionPicker* amountPercent_ = nullptr;
    SegmentedControl* direction_ = nullptr;
    SegmentedControl* unit_ = nullptr;
    SegmentedControl* check_ = nullptr;
    FormRow* minimum_ = nullptr;
    FormRow* maximum_ = nullptr;
};

// Hosts the sheet: its title and Done button, the keypad sheet that follows the
// model's `isShowingNumberPicker`, and the save when it disappears.
class PlaylistControlsHostingController : public HostingController {
  public:
    PlaylistControlsHostingController(std::shared_ptr<PlaylistControlsModel> model, bool isDefaultPlaylist);

    PlaylistControlsView* controlsView() const { return view_; }
    PlaylistControlsModel& model() { return *model_; }
    // The keypad sheet, while it is shown.
    std::shared_ptr<ViewController> keypadSheet() const;

    void viewDidDisappear(bool animated) override;

  private:
    void numberPickerShownChanged(bool shown);

    std::shared_ptr<PlaylistControlsModel> model_;
    PlaylistControlsView* view_;
    std::weak_ptr<ViewController> keypad_;
    Cancellable pickerShown_;
};

class PlaylistControlsViewViewInterface {
  public:
    // The sheet in its own navigation stack, on a new model of the playlist;
    // `dismiss` closes it and may run again when it is already closed.
    static std::shared_ptr<ViewController> makePlaylistControlsViewWithSetlist(std::shared_ptr<Setlist> setlist,
                                                                               bool isDefaultPlaylist,
                                                                               std::function<void()> dismiss);
};

}  // namespace tickora
