// The widgets of finding presets in the library screen: the presets search
// field and the playlist's search field over their tables, the filter bar over
// the presets, and the screens the finding opens (the label screen as a
// popover, find and replace). It is the finding models' port; the library
// screen makes it once its views exist. Main thread.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <memory>

#include "library/screen/LibraryFindingPort.h"
#include "library/screen/views/LibraryFindingViews.h"

namespace tickora {

class LibraryViewController;
class ViewController;

class LibraryFindingView : public LibraryFindingPort {
  public:
    // `screen` presents the pages; the stacks hold the tables the fields go over;
    // `anchor` is where the label screen's popover points from.
    LibraryFindingView(LibraryViewController& model, ViewController& screen, QVBoxLayout* presetsStack,
                       QWidget* presetsTable, QVBoxLayout* playlistStack, QWidget* playlistTable,
                       QWidget* transportControls);
    ~LibraryFindingView() override;

    QLineEdit* presetsSearchField() const { return presetsSearch_; }
    QLineEdit* playlistSearchField() const { return playlistSearch_; }
    QWidget* filterBar() const { return filterBar_.widget; }
    const std::shared_ptr<ViewController>& labelPicker() const { return labelPicker_; }
    std::string presetsSearchText() const;
    void exitSearch();

    // ------------------------------------------------------------ LibraryFindingPort
    void activatePresetsSearch() override;
    void activatePlaylistSearch() override;
    void setPresetsSearchCancelButtonShown(bool shown) override;
    void updateFilterBar(const std::vector<std::string>& items) override;
    void showFilterTip(const std::string& text, double seconds) override;
    void presentLabelPicker(const LabelPickerRequest& request) override;
    void dismissLabelPicker() override;
    void presentFindReplace(const std::vector<std::shared_ptr<Preset>>& presets) override;
    void dismissFindReplace() override;
    void setTransportControlsAlpha(double alpha) override;
    bool isPresetRowVisible(int section, int row) override;

  private:
    QLineEdit* makeSearchField(QWidget* parent, const char* name, bool playlist);

    LibraryViewController& model_;
    ViewController& screen_;
    QPointer<QLineEdit> presetsSearch_;
    QPointer<QLineEdit> playlistSearch_;
    LibraryFilterBar filterBar_;
    QPointer<QWidget> transportControls_;
    QPointer<QWidget> presetsTable_;
    std::shared_ptr<ViewController> labelPicker_;
    std::shared_ptr<ViewController> findReplace_;
    bool quiet_ = false;
};

}  // namespace tickora
