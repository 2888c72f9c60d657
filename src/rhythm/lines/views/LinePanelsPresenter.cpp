/*
 * Presents the line panels and pickers the line models ask for, each on top of whatever is already
 * on screen over the main screen. Each present method turns its request into the panel's inputs,
 * builds the panel against the shared router_ and hands it to present(), which finds the topmost
 * presented controller and keeps only a weak reference to the new one. The line panels go up
 * without animation. The delay, marker and paste-attributes choosers go up animated, in a
 * navigation container shown as a form sheet. The constructor wires the router's shuffle-lock
 * messages to a pop tip at the main screen's lock strip.
 */
#include "rhythm/lines/views/LinePanelsPresenter.h"

#include "main/state/MainLineModels.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "rhythm/lines/views/DisplaceAndShuffleViewController.h"
#include "rhythm/lines/views/PasteAttributesTableViewController.h"
#include "rhythm/lines/views/RandomMuteViewController.h"
#include "rhythm/lines/views/SwingViewController.h"
#include "rhythm/lines/views/TransposeViewController.h"
#include "rhythm/tools/views/DelayAndMarkerPickers.h"
#include "store/Metronome.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace tickora {

namespace {

// Size of the form sheet that hosts the delay and marker pickers.
constexpr QSize kPickerSize(540, 340);

// A line counts as having no notes when it is missing, or when its rate list is not an array or is
// an empty one.
bool hasNoNotes(const std::shared_ptr<Metronome>& line) {
    if (!line) return true;
    const Value rates = line->rateList();
    const Array* list = rates.asArray();
    return !list || list->empty();
}

}  // namespace

LinePanelsPresenter::LinePanelsPresenter(ViewController& screen, MainLineModels& lines,
                                         LineEditorsPort& others, LinePanelTargets targets)
    : screen_(screen), lines_(lines), others_(others), targets_(std::move(targets)), router_(lines) {
    // The lambda holds this, and router_ is a member of this presenter, so the router cannot
    // outlive the object the callback points at.
    router_.setShuffleLockTipPresenter([this](const std::string& text) { showShuffleLockTip(text); });
}

// Follows the chain of presented controllers to its end, so a panel asked for while a sheet is up
// goes over that sheet and not under it. presented_ is weak, so presentedPanel() turns null once
// the panel is released.
void LinePanelsPresenter::present(const std::shared_ptr<ViewController>& panel, bool animated) {
    ViewController* presenter = &screen_;
    while (presenter->presentedViewController()) presenter = presenter->presentedViewController().get();
    presented_ = panel;
    presenter->present(panel, animated);
}

void LinePanelsPresenter::presentRandomMuteEditor(const RandomMuteRequest& request) {
    present(std::make_shared<RandomMuteViewController>(router_, request, targets_), false);
}

void LinePanelsPresenter::presentTransposeEditor(const TransposeRequest& request) {
    present(std::make_shared<TransposeViewController>(router_, request, targets_), false);
}

void LinePanelsPresenter::presentDisplaceShuffleEditor(const DisplaceShuffleRequest& request) {
    DisplaceAndShuffleInputs inputs;
    inputs.initiatingMet = request.initiatingMet;
    inputs.alignRight = request.alignRight;
    inputs.containsSounds = request.containsSounds;
    inputs.containsAccents = request.containsAccents;
    inputs.canShuffleAccentGroups = request.canShuffleAccentGroups;
    // Always checks line index 1, the second rhythm, whichever line started the edit.
    inputs.met2IsEmpty = hasNoNotes(lines_.context().line(1));
    present(std::make_shared<DisplaceAndShuffleViewController>(
                router_, lines_.shuffleLock().shuffleDisplaceSettings(), inputs, targets_),
            false);
}

void LinePanelsPresenter::presentSwingEditor(const SwingRequest& request) {
    auto line = lines_.context().line(request.initiatingMet);
    // stored is empty when the initiating line is missing; otherwise it holds that line's swing
    // value.
    const auto stored = line ? std::optional<float>(line->swingValueValue()) : std::nullopt;
    present(std::make_shared<SwingViewController>(
                router_, SwingViewController::inputsFromRequest(request, stored), targets_),
            false);
}

void LinePanelsPresenter::presentPicker(const std::shared_ptr<ViewController>& picker, const char* title) {
    picker->setTitle(title);
    auto host = std::make_shared<NavigationController>(picker);
    // The Close button holds only a weak pointer, so the host does not keep itself alive through
    // its own bar button; once the host is released, a tap does nothing.
    std::weak_ptr<NavigationController> weakHost = host;
    picker->navigationItem().setRightBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Close, [weakHost] {
            if (auto h = weakHost.lock()) h->dismiss(true);
        }));
    host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    host->setPreferredContentSize(kPickerSize);
    present(host, true);
}

void LinePanelsPresenter::presentDelayPicker(std::int64_t type, std::function<void(std::int64_t)> done) {
    presentPicker(DelayPickerViewInterface::makeViewWithDivisionType(type, std::move(done)),
                  kDelayPickerTitle);
}

void LinePanelsPresenter::presentMarkerPicker(std::int64_t type, std::int64_t number,
                                              std::function<void(std::int64_t, std::int64_t)> done) {
    presentPicker(MarkerPickerViewViewInterface::makeViewWithDivisionType(type, number, std::move(done)),
                  kMarkerPickerTitle);
}

void LinePanelsPresenter::presentPasteAttributes(const PasteAttributesRequest& request) {
    // This chooser gets only the help opener from the targets, not the rhythm panels or the lock
    // strip.
    auto chooser = std::make_shared<PasteAttributesTableViewController>(
        router_, PasteAttributesTableViewController::inputsFromRequest(request), targets_.openHelpPage);
    auto host = std::make_shared<NavigationController>(chooser);
    host->setModalPresentationStyle(ModalPresentationStyle::FormSheet);
    host->setPreferredContentSize(QSize(PasteAttributesModel::kWidth, PasteAttributesModel::kHeight));
    present(host, true);
}

// Shows nothing when the lock strip has been deleted (the QPointer is then null) or the screen's
// view has no window. The tip is parented to the window, raised above its siblings, and dismisses
// itself after kTipSeconds, 2 seconds.
void LinePanelsPresenter::showShuffleLockTip(const std::string& text) {
    QWidget* strip = targets_.mainScreenShuffleLockView;
    QWidget* window = screen_.view()->window();
    if (!strip || !window) return;
    auto* tip = new MyPopTipView(text, window);
    tip->presentPointingAtView(strip, window, true);
    tip->raise();
    tip->autoDismissAnimated(true, kTipSeconds);
}

}  // namespace tickora
