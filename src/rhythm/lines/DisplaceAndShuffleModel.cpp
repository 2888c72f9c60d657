/*
 * Turns the shift-and-randomize panel's controls into requests to the delegate and into edits of
 * the shared ShuffleDisplaceSettings. The current page (rhythm, sounds or accents) chooses the
 * button titles, which links and buttons show, which counter a shift adds to and which delegate
 * shuffle runs. Actions that change what the panel shows end in changed(), which refreshes the
 * view only when one is attached. Lock changes go through lockChanged(), which also asks the
 * delegate to redraw its lock display. viewDidLoad must run first: it rebuilds the lock flags from
 * the settings and brings the page and the line choice back into range.
 */
#include "rhythm/lines/DisplaceAndShuffleModel.h"

namespace tickora {

namespace {

// These are the enum's values as plain integers, so they can be compared with page() and with
// segment numbers in the switches below.
constexpr std::int64_t kRhythm = std::int64_t(RhythmSoundOrAccent::rhythm);
constexpr std::int64_t kSounds = std::int64_t(RhythmSoundOrAccent::sounds);
constexpr std::int64_t kAccents = std::int64_t(RhythmSoundOrAccent::accents);

}  // namespace

DisplaceAndShuffleModel::DisplaceAndShuffleModel(DisplaceAndShuffleViewControllerDelegate& delegate,
                                                 ShuffleDisplaceSettings& settings,
                                                 const DisplaceAndShuffleInputs& inputs)
    : delegate_(delegate), settings_(settings), inputs_(inputs) {
    // Any met other than 1 becomes 0, so the title reads "Rhythm 1" or "Rhythm 2" and
    // linkMetsTitle names the other one. For example, a met of 5 is stored as 0 and shows "Rhythm
    // 1".
    inputs_.initiatingMet = inputs.initiatingMet == 1 ? 1 : 0;
}

void DisplaceAndShuffleModel::viewDidLoad() {
    const bool on = settings_.shuffleLockIsOn;
    const DisplaceShuffleAction action = settings_.lockButton;
    // At most one flag comes out true, because lockButton holds a single action. All three are
    // false while the lock is off, and both shift directions map to the displace lock.
    locks_[int(Lock::shuffle)] = on && action == DisplaceShuffleAction::randomize;
    locks_[int(Lock::displace)] =
        on && (action == DisplaceShuffleAction::shiftRight || action == DisplaceShuffleAction::shiftLeft);
    locks_[int(Lock::shuffleAccentGroup)] = on && action == DisplaceShuffleAction::randomizeAccentGroups;
    // A material the line lacks cannot be the page.
    if (!typeSegmentEnabled(page())) settings_.page = RhythmSoundOrAccent::rhythm;
    // A line choice outside 0-2 falls back to 2, the value that moves both sound counters in
    // displaceButtonTouched.
    if (settings_.linesSelected < 0 || settings_.linesSelected > 2) settings_.linesSelected = 2;
    changed();
}

bool DisplaceAndShuffleModel::linkOn(Link link) const {
    switch (link) {
        case Link::accents:
            return settings_.linkAccents;
        case Link::sounds:
            return settings_.linkSounds;
        case Link::mets:
            return settings_.linkMets;
    }
    // This covers a Link value outside the three enumerators.
    return false;
}

// ---------------------------------------------------------------- what the panel shows

std::string DisplaceAndShuffleModel::titleText() const {
    return "Rhythm " + std::to_string(inputs_.initiatingMet + 1);
}

std::string DisplaceAndShuffleModel::titleHelpText() const {
    static const char* const kinds[] = {"Rhythms \u24D8", "Sounds \u24D8", "Accents \u24D8"};
    // kinds is indexed directly by page().
    return std::string("Shift/Randomize ") + kinds[page()];
}

std::string DisplaceAndShuffleModel::typeSegmentTitle(std::int64_t segment) const {
    static const char* const titles[] = {"Rhythm", "Sounds", "Accents"};
    // A segment outside 0-2 gets an empty title.
    if (segment < kRhythm || segment > kAccents) return {};
    return typeSegmentEnabled(segment) ? titles[segment] : kDisabledSegmentTitle;
}

bool DisplaceAndShuffleModel::typeSegmentEnabled(std::int64_t segment) const {
    // The rhythm segment is always enabled. Sounds and accents are enabled only when the line has
    // them, and any other number is disabled.
    if (segment == kSounds) return inputs_.containsSounds;
    if (segment == kAccents) return inputs_.containsAccents;
    return segment == kRhythm;
}

std::string DisplaceAndShuffleModel::linkMetsTitle() const {
    return inputs_.initiatingMet == 0 ? "Link Rhythm 2" : "Link Rhythm 1";
}

std::string DisplaceAndShuffleModel::shuffleButtonTitle() const {
    switch (page()) {
        case kSounds:
            return "Randomize Sounds";
        case kAccents:
            return "Randomize Accents";
        default:
            return "Randomize Rhythm";
    }
}

std::string DisplaceAndShuffleModel::displacementText() const {
    std::string amount;
    switch (page()) {
        case kSounds:
            if (amount1_ == amount2_ || settings_.linesSelected == 0)
                amount = std::to_string(amount1_);
            else if (settings_.linesSelected == 1)
                amount = std::to_string(amount2_);
            else
                amount = std::to_string(amount1_) + " / " + std::to_string(amount2_);
            break;
        case kAccents:
            amount = std::to_string(amountAccents_);
            break;
        default:
            amount = std::to_string(amountRhythm_);
            break;
    }
    return "Shift: " + amount;
}

bool DisplaceAndShuffleModel::lineSelectorShown() const {
    return page() == kSounds;
}

bool DisplaceAndShuffleModel::linkAccentsShown() const {
    // The accent link shows on the rhythm and sounds pages, and only when the line has accents.
    // The sound link below shows only on the rhythm page.
    return page() != kAccents && inputs_.containsAccents;
}

bool DisplaceAndShuffleModel::linkSoundsShown() const {
    return page() == kRhythm && inputs_.containsSounds;
}

bool DisplaceAndShuffleModel::invertButtonShown() const {
    return page() == kAccents && inputs_.containsAccents;
}

bool DisplaceAndShuffleModel::shuffleAccentGroupsShown() const {
    return invertButtonShown() && inputs_.canShuffleAccentGroups;
}

std::vector<Reveal> DisplaceAndShuffleModel::reveals() const {
    const std::int64_t met = inputs_.initiatingMet;
    // An empty second rhythm shows nothing to reveal.
    const bool linked = settings_.linkMets && !inputs_.met2IsEmpty;
    std::vector<Reveal> out;
    switch (page()) {
        case kRhythm:
            out.push_back({RevealPart::rhythm, met, 0, linked});
            if (settings_.linkSounds) out.push_back({RevealPart::sounds, met, 2, linked});
            break;
        case kSounds:
            out.push_back({RevealPart::sounds, met, settings_.linesSelected, linked});
            break;
        default:
            break;
    }
    // Accents are revealed on their own page or whenever accents are linked, whatever the page.
    if (page() == kAccents || settings_.linkAccents) out.push_back({RevealPart::accents, met, 0, linked});
    if (settings_.shuffleLockIsOn) out.push_back({RevealPart::shuffleLockView, met, 0, false});
    return out;
}

void DisplaceAndShuffleModel::changed() {
    if (view_) view_->refresh();
}

// ---------------------------------------------------------------- actions

void DisplaceAndShuffleModel::typeSelectorChanged(std::int64_t segment) {
    // A disabled segment is ignored and the page stays as it was, so viewDidAppear cannot switch
    // to a missing material.
    if (!typeSegmentEnabled(segment)) return;
    settings_.page = static_cast<RhythmSoundOrAccent>(segment);
    changed();
}

void DisplaceAndShuffleModel::lineSelectorChanged(std::int64_t segment) {
    // An out-of-range line choice is ignored.
    if (segment < 0 || segment > 2) return;
    settings_.linesSelected = segment;
    changed();
}

void DisplaceAndShuffleModel::displaceButtonTouched(std::int64_t step) {
    // The delegate hears only the direction. A step of 0 counts as left, because it is not greater
    // than 0.
    delegate_.displaceForMet(inputs_.initiatingMet, step > 0);
    switch (page()) {
        case kRhythm:
            amountRhythm_ += step;
            break;
        case kAccents:
            amountAccents_ += step;
            break;
        // This branch is the sounds page. With line choice 2 and a step of -1, both line counters
        // drop by one. The accent counter moves too when accents are linked, which the rhythm page
        // does not do.
        default: {
            const std::int64_t lines = settings_.linesSelected;
            if (lines == 0 || lines == 2) amount1_ += step;
            if (lines == 1 || lines == 2) amount2_ += step;
            if (settings_.linkAccents) amountAccents_ += step;
            break;
        }
    }
    changed();
}

// A shuffle changes no counter, so the panel is not refreshed here.
void DisplaceAndShuffleModel::shuffleButtonTouched() {
    const std::int64_t met = inputs_.initiatingMet;
    switch (page()) {
        case kSounds:
            delegate_.shuffleSoundsForMet(met);
            break;
        case kAccents:
            delegate_.shuffleAccentsForMet(met);
            break;
        default:
            delegate_.shuffleRhythmForMet(met);
            break;
    }
}

void DisplaceAndShuffleModel::shuffleAccentGroups() {
    delegate_.shuffleAccentGroupsForMet(inputs_.initiatingMet);
}

void DisplaceAndShuffleModel::invertAccentsTouched() {
    // The link to the other rhythm is passed on as it stands; the panel itself changes nothing.
    delegate_.invertAccentsForMet(inputs_.initiatingMet, settings_.linkMets);
}

void DisplaceAndShuffleModel::linkButtonTouched(Link link) {
    switch (link) {
        case Link::accents:
            settings_.linkAccents = !settings_.linkAccents;
            break;
        case Link::sounds:
            settings_.linkSounds = !settings_.linkSounds;
            break;
        case Link::mets:
            settings_.linkMets = !settings_.linkMets;
            break;
    }
    changed();
}

// Switching a lock on first clears all three, which keeps at most one on, and records this rhythm
// as the lock's caller. Switching a lock off clears only that lock.
void DisplaceAndShuffleModel::lockButtonTouched(Lock lock, bool nowOn) {
    if (nowOn) {
        for (bool& l : locks_) l = false;
        settings_.lockCallingMet = inputs_.initiatingMet;
    }
    locks_[int(lock)] = nowOn;
    std::string tip;
    switch (lock) {
        case Lock::shuffle:
            settings_.lockButton = DisplaceShuffleAction::randomize;
            // The tip names the material of the current page.
            tip = page() == kAccents  ? "Randomize Accents Locked"
                  : page() == kSounds ? "Randomize Sounds Locked"
                                      : "Randomize Rhythm Locked";
            break;
        case Lock::shuffleAccentGroup:
            settings_.lockButton = DisplaceShuffleAction::randomizeAccentGroups;
            tip = "Randomize Accent Groups Locked";
            break;
        case Lock::displace:
            // The displace flag stays set while settings_.shuffleLockIsOn is false, and the
            // alert's two choices finish the job. The early return skips the tip and the final
            // on-switch. Turning the displace lock off takes the common path below and switches
            // the lock off.
            if (nowOn) {
                // Until a direction is chosen no lock runs: an earlier lock
                // would otherwise repeat its action at a cycle's end meanwhile.
                settings_.shuffleLockIsOn = false;
                lockChanged();
                std::vector<AlertChoice> directions;
                directions.push_back({kShiftLeftAction, [this] {
                                          shiftLockDirectionChosen(DisplaceShuffleAction::shiftLeft);
                                      }});
                directions.push_back({kShiftRightAction, [this] {
                                          shiftLockDirectionChosen(DisplaceShuffleAction::shiftRight);
                                      }});
                if (view_) view_->presentAlert(kShiftLockTitle, kShiftLockMessage, std::move(directions));
                return;
            }
            break;
    }
    // This is reached for the randomize locks either way, and for the displace lock only when it
    // is turned off.
    settings_.shuffleLockIsOn = nowOn;
    if (nowOn) delegate_.showTipAboutShuffleLockWithText(tip);
    lockChanged();
}

void DisplaceAndShuffleModel::shiftLockDirectionChosen(DisplaceShuffleAction direction) {
    // The panel may have given the lock up meanwhile.
    if (!locks_[int(Lock::displace)]) return;
    settings_.lockButton = direction;
    settings_.lockCallingMet = inputs_.initiatingMet;
    settings_.shuffleLockIsOn = true;
    delegate_.showTipAboutShuffleLockWithText("Shift Locked");
    lockChanged();
}

void DisplaceAndShuffleModel::lockChanged() {
    // The panel is refreshed first, then the main screen redraws its lock display.
    changed();
    delegate_.updateShuffleLockDisplay();
}

void DisplaceAndShuffleModel::showHelpPage() {
    if (view_) view_->openHelpPage(kHelpPageKey);
}

void DisplaceAndShuffleModel::doneTouched() {
    // Done and Cancel only report to the delegate; the settings were already written as each
    // choice was made.
    delegate_.displaceAndShuffleViewControllerDidFinish();
}

void DisplaceAndShuffleModel::cancelTouched() {
    delegate_.displaceAndShuffleViewControllerDidCancel();
}

}  // namespace tickora
