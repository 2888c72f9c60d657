// The accent palette the line editor shows while the accent line is selected:
// the accent, tie, diddle and flam/drag buttons (each a MultiElementButton of
// glyphs), the cursor arrows, the accent reset and help buttons, and either the
// detach button (accents attached) or the "no articulation" and re-attach
// buttons (detached). It keeps no articulation of its own: every touch goes to
// the editor, which sets the selections and the look.
#pragma once

#include <QWidget>

#include <memory>

#include "platform/ui/ViewController.h"
#include "rhythm/lines/AccentEditPalette.h"
#include "ui/controls/MultiElementButton.h"
#include "ui/controls/PushButton.h"

namespace tickora {

class AccentEditViewController : public ViewController {
  public:
    static constexpr const char* kStoryboardName = "PresetsPlaylistsStoryboard";
    static constexpr int kButtonHeight = 64;

    static std::shared_ptr<AccentEditViewController> instantiateFromStoryboard();

    void setDelegate(AccentEditViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned
    // Opens a help page by its key (the coordinator's help pages).
    void setHelpOpener(std::function<void(const std::string&)> open) { openHelp_ = std::move(open); }
    void setAccentsDetached(bool detached);
    bool accentsDetached() const { return accentsDetached_; }

    MultiElementButton* accentButton() const { return accent_; }
    MultiElementButton* tieButton() const { return tie_; }
    MultiElementButton* diddleButton() const { return diddle_; }
    MultiElementButton* flamDragButton() const { return flamDrag_; }
    PushButton* accentResetButton() const { return reset_; }
    PushButton* nonAccentButton() const { return nonAccent_; }
    QWidget* accentsAttachedView() const { return attachedView_; }
    QWidget* accentsDetachedView() const { return detachedView_; }
    PushButton* leftArrow() const { return left_; }
    PushButton* rightArrow() const { return right_; }

    void loadView() override;
    void viewDidLoad() override;

  private:
    MultiElementButton* makeButton(const AccentPaletteButton& kind, QWidget* parent);
    PushButton* makePlainButton(const char* name, const char* title, QWidget* parent);

    AccentEditViewControllerDelegate* delegate_ = nullptr;
    std::function<void(const std::string&)> openHelp_;
    bool accentsDetached_ = false;
    MultiElementButton* accent_ = nullptr;
    MultiElementButton* tie_ = nullptr;
    MultiElementButton* diddle_ = nullptr;
    MultiElementButton* flamDrag_ = nullptr;
    PushButton* reset_ = nullptr;
    PushButton* nonAccent_ = nullptr;
    PushButton* left_ = nullptr;
    PushButton* right_ = nullptr;
    QWidget* attachedView_ = nullptr;
    QWidget* detachedView_ = nullptr;
};

}  // namespace tickora
