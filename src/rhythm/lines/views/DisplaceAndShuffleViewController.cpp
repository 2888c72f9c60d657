/*
 * Builds the shift-and-randomize panel inside LinePanelViewController's main stack and binds each
 * control to DisplaceAndShuffleModel. The constructor gives the base panel the model's minimum
 * size and alignRight, then registers itself as the model's view. buildPanel adds widgets top to
 * bottom, stores the lock and link buttons in arrays indexed by enum value, and calls
 * model_.viewDidLoad last. refreshControls copies titles, selections, visibility and on states
 * from the model onto the widgets. Touches only call the model; no control changes panel state
 * directly.
 */
#include "rhythm/lines/views/DisplaceAndShuffleViewController.h"

namespace tickora {

DisplaceAndShuffleViewController::DisplaceAndShuffleViewController(
    DisplaceAndShuffleViewControllerDelegate& delegate, ShuffleDisplaceSettings& settings,
    const DisplaceAndShuffleInputs& inputs, LinePanelTargets targets)
    : LinePanelViewController(std::move(targets), DisplaceAndShuffleModel::kMinWidth,
                              DisplaceAndShuffleModel::kMinHeight, inputs.alignRight),
      model_(delegate, settings, inputs) {
    // model_ is a member and is fully constructed before this body runs, so it can take the view
    // pointer here.
    model_.setView(this);
}

// Reparents each item into a horizontal group on the main stack. Switch buttons get stretch 0 and
// keep their natural width, while the other items share the rest equally. In the displace row, the
// two arrows stretch and the lock does not. The group is returned so callers can show or hide the
// whole row.
QWidget* DisplaceAndShuffleViewController::row(QVBoxLayout* body, const char* name,
                                               std::initializer_list<QWidget*> items) {
    auto* group = new QWidget(mainStackView());
    group->setObjectName(name);
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* item : items) {
        item->setParent(group);
        layout->addWidget(item, qobject_cast<CustomSwitchButton*>(item) ? 0 : 1);
    }
    body->addWidget(group);
    return group;
}

// Stored at locks_[int(lock)] in a three-slot array, so Lock values must be 0 to 2.
CustomSwitchButton* DisplaceAndShuffleViewController::makeLock(const char* name, Lock lock) {
    auto* button = new CustomSwitchButton(mainStackView());
    button->setObjectName(name);
    button->makeLockButton();
    // The button has flipped itself by the time its action runs.
    button->addAction([this, button, lock] { model_.lockButtonTouched(lock, button->isOn()); });
    locks_[int(lock)] = button;
    return button;
}

// The action reports only which link was touched, and the model decides the new state. The
// button's look is set later through setIsActive in refreshControls.
CustomTextOnOffButton* DisplaceAndShuffleViewController::makeLink(const char* name, const std::string& title,
                                                                  Link link) {
    auto* button = new CustomTextOnOffButton(title, mainStackView());
    button->setObjectName(name);
    button->addAction([this, link] { model_.linkButtonTouched(link); });
    links_[int(link)] = button;
    return button;
}

// The order of addWidget calls is the on-screen order from top to bottom.
void DisplaceAndShuffleViewController::buildPanel(QVBoxLayout* body) {
    QWidget* panel = mainStackView();
    body->addWidget(makeLabel("titleLabel", model_.titleText()));
    // Created with an empty title; refreshControls fills it from model_.titleHelpText().
    titleHelpButton_ = makeButton("titleHelpButton", "", [this] { model_.showHelpPage(); });
    body->addWidget(titleHelpButton_);
    // The raw segment index goes to the model. refreshControls selects int(model_.page()), so the
    // segment order must match the page enum order.
    typeSelector_ = new SegmentedControl({"Rhythm", "Sounds", "Accents"}, panel);
    typeSelector_->setObjectName("typeSelector");
    typeSelector_->addAction(
        [this](SegmentedControl& s) { model_.typeSelectorChanged(s.selectedSegmentIndex()); });
    body->addWidget(typeSelector_);
    // Likewise, these three segments must match the values of settings().linesSelected.
    lineSelector_ = new SegmentedControl({"Line 1", "Line 2", "Both"}, panel);
    lineSelector_->setObjectName("lineSelector");
    lineSelector_->addAction(
        [this](SegmentedControl& s) { model_.lineSelectorChanged(s.selectedSegmentIndex()); });
    body->addWidget(lineSelector_);
    displacementLabel_ = makeLabel("displacementLabel");
    body->addWidget(displacementLabel_);
    // The arrows send a step of -1 or +1; the net shift is shown in displacementLabel_ from the
    // model's text.
    row(body, "displaceRow",
        {makeButton("displaceLeftButton", "\u2190", [this] { model_.displaceButtonTouched(-1); }),
         makeButton("displaceRightButton", "\u2192", [this] { model_.displaceButtonTouched(1); }),
         makeLock("displaceLockButton", Lock::displace)});
    shuffleButton_ = makeButton("shuffleButton", "", [this] { model_.shuffleButtonTouched(); });
    row(body, "shuffleRow", {shuffleButton_, makeLock("shuffleLockButton", Lock::shuffle)});
    shuffleAccentGroupsStackView_ = row(body, "shuffleAccentGroupsStackView",
                                        {makeButton("shuffleAccentGroupsButton", "Randomize Accent Groups",
                                                    [this] { model_.shuffleAccentGroups(); }),
                                         makeLock("shuffleAccentGroupLockButton", Lock::shuffleAccentGroup)});
    invertButton_ = makeButton("invertButton", "Invert Accents", [this] { model_.invertAccentsTouched(); });
    body->addWidget(invertButton_);
    linkAccentsStackView_ =
        row(body, "linkAccentsStackView", {makeLink("linkAccentsButton", "Link Accents", Link::accents)});
    linkSoundsStackView_ =
        row(body, "linkSoundsStackView", {makeLink("linkSoundsButton", "Link Sounds", Link::sounds)});
    linkToOtherMetStackView_ = row(body, "linkToOtherMetStackView",
                                   {makeLink("linkMetsButton", model_.linkMetsTitle(), Link::mets)});
    // Done goes to the model here; Cancel reaches it through the cancelTouched override.
    addCancelAndDone(body, [this] { model_.doneTouched(); });
    // Called only after every widget and array slot exists, so whatever the model does on load
    // finds them in place.
    model_.viewDidLoad();
}

// The model is told first, then the base class runs its own appearance handling.
void DisplaceAndShuffleViewController::viewDidAppear(bool animated) {
    model_.viewDidAppear();
    LinePanelViewController::viewDidAppear(animated);
}

void DisplaceAndShuffleViewController::refreshControls() {
    titleHelpButton_->setTitle(model_.titleHelpText());
    // The bound of 3 matches the three segments created in buildPanel.
    for (int segment = 0; segment < 3; ++segment) {
        typeSelector_->setTitle(model_.typeSegmentTitle(segment), segment);
        typeSelector_->setEnabledForSegmentAtIndex(model_.typeSegmentEnabled(segment), segment);
    }
    typeSelector_->setSelectedSegmentIndex(int(model_.page()));
    lineSelector_->setSelectedSegmentIndex(int(model_.settings().linesSelected));
    lineSelector_->setVisible(model_.lineSelectorShown());
    displacementLabel_->setText(QString::fromStdString(model_.displacementText()));
    shuffleButton_->setTitle(model_.shuffleButtonTitle());
    invertButton_->setVisible(model_.invertButtonShown());
    shuffleAccentGroupsStackView_->setVisible(model_.shuffleAccentGroupsShown());
    linkAccentsStackView_->setVisible(model_.linkAccentsShown());
    linkSoundsStackView_->setVisible(model_.linkSoundsShown());
    linkToOtherMetStackView_->setVisible(model_.linkToOtherMetShown());
    // Every link and lock slot is refreshed each time, which relies on buildPanel having filled
    // all three entries of each array.
    for (Link link : {Link::accents, Link::sounds, Link::mets})
        links_[int(link)]->setIsActive(model_.linkOn(link));
    for (Lock lock : {Lock::shuffle, Lock::displace, Lock::shuffleAccentGroup})
        locks_[int(lock)]->setIsOn(model_.lockOn(lock));
}

}  // namespace tickora
