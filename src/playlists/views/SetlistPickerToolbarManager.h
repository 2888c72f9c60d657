// The playlists library's three bottom toolbars (44 points each): the action
// toolbar of browsing (Actions button, "Done"), the cancel toolbar of the
// choosing modes and the insert-link toolbar. Exactly one is shown, by mode.
// It keeps the Actions button in step with the selection and forwards taps.
#pragma once

#include <QVBoxLayout>

#include <memory>
#include <string>

#include "main/state/MenuDescription.h"
#include "preferences/MoreOptionEnumerations.h"

namespace tickora {

class BarButtonItem;
class Button;
class Toolbar;

class SetlistPickerToolbarManagerDelegate {
  public:
    virtual ~SetlistPickerToolbarManagerDelegate() = default;
    virtual MenuItem actionButtonMenu() = 0;
    virtual void exitPlaylistsLibrary() = 0;
    virtual void actionDoneButtonTouched() = 0;
    virtual void didTapInsertLinksButton() = 0;
    virtual void didSelectAll() = 0;
};

class SetlistPickerToolbarManager {
  public:
    static constexpr int kToolbarHeight = 44;

    // Appends the three toolbars to the stack and shows the browsing one.
    explicit SetlistPickerToolbarManager(QVBoxLayout* stackView, QWidget* parent);
    void setDelegate(SetlistPickerToolbarManagerDelegate* delegate) { delegate_ = delegate; }

    void showToolbarFor(PlaylistManagerMode mode);
    bool shouldDisplayPresetsPlaylistsGoalsSelector() const { return currentMode_ == PlaylistManagerMode::browse; }
    void configureActionButtonWithIsEditState(bool editState, std::size_t selectedCount);
    void setNormalToolbarActionTitle(const std::string& title);
    void setNormalCenterButtonTitle(const std::string& title);

    Toolbar* actionToolbar() const { return actionToolbar_; }
    Toolbar* cancelToolbar() const { return cancelToolbar_; }
    Toolbar* insertPlaylistLinkToolbar() const { return insertPlaylistLinkToolbar_; }
    Button* actionsButton() const { return actionsButton_; }
    const std::shared_ptr<BarButtonItem>& actionToolbarDoneButton() const { return actionToolbarDoneButton_; }
    PlaylistManagerMode currentMode() const { return currentMode_; }

  private:
    Toolbar* makeToolbar(QVBoxLayout* stackView, QWidget* parent, const char* name);
    void actionsButtonTapped();

    SetlistPickerToolbarManagerDelegate* delegate_ = nullptr;
    PlaylistManagerMode currentMode_ = PlaylistManagerMode::browse;
    Toolbar* actionToolbar_;
    Toolbar* cancelToolbar_;
    Toolbar* insertPlaylistLinkToolbar_;
    Button* actionsButton_;
    std::shared_ptr<BarButtonItem> actionToolbarButton_;
    std::shared_ptr<BarButtonItem> actionToolbarDoneButton_;
    bool selectsAll_ = false;
};

}  // namespace tickora
