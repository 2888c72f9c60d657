/*
 * Keeps the saved-rhythms list in rhythms_. It is loaded in viewDidLoad through decode and written
 * back through encode whenever drawCustomButtons runs, so every change that redraws also stores.
 * Taps arrive as negative tags that indexForTag turns into list positions. What a tap does depends
 * on deleteMode_ and arrangeMode_, and turning one on turns the other off. Removal follows a
 * per-load serial rather than the position, while arrange mode collects taps in arrangeIndexes_
 * and reorders only when switched off. Entries for the line go out through the delegate, and tips
 * show only when none is up and their limits allow.
 */
#include "rhythm/lines/SavedRhythmsModel.h"

#include <algorithm>

#include "main/state/AppData.h"
#include "main/state/AppDataServices.h"
#include "notation/NoteGroupLimits.h"
#include "platform/DevLog.h"
#include "platform/data/UserDefaults.h"
#include "rhythm/tools/DefaultNoteGroupDataHandler.h"
#include "rhythm/tools/StoredNumbers.h"

namespace tickora {

namespace {

// Whether a stored group can be drawn: a number or a list whose size and
// length stay within the bounds every group from outside is held to.
bool isDrawableGroup(const Value& input, std::int64_t length, std::string& why) {
    // A list is held to the size and length bounds; a whole number goes straight to building
    // subdivisions.
    if (!input.isArray() && !wholeNumber(input)) {
        why = "input is neither a number nor a list";
        return false;
    }
    if (input.isArray()) {
        if (auto bounds = notation::checkNoteGroupBounds(std::int64_t(input.size()), length); !bounds) {
            why = bounds.error().localizedDescription;
            return false;
        }
    }
    // The group passes only if the default handler builds at least one subdivision; any failure
    // message is passed back in why.
    auto subdivisions = DefaultNoteGroupDataHandler().makeSubdivisions(input, length);
    if (!subdivisions) {
        why = subdivisions.error().localizedDescription;
        return false;
    }
    if (subdivisions->empty()) {
        why = "no subdivisions";
        return false;
    }
    return true;
}

}  // namespace

std::vector<SavedRhythm> SavedRhythmsModel::decode(const Value& stored) {
    std::vector<SavedRhythm> rhythms;
    const Array* list = stored.asArray();
    // A null value is an empty list and is not logged; any other non-list is.
    if (!list) {
        if (!stored.isNull()) DevLog::write("Saved rhythms skipped: the stored value is not a list");
        return rhythms;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The cap counts kept entries only. Example: 503 valid entries keep 500, and one line logs
        // 3 skipped.
        if (rhythms.size() == kMaxSavedRhythms) {
            devlog("Saved rhythms: %zu entries beyond the first %zu skipped", list->size() - i,
                   kMaxSavedRhythms);
            break;
        }
        const Value& entry = (*list)[i];
        std::string why;
        const Array* pair = entry.asArray();
        // Each part is read only after the size check before it, so a short entry never indexes
        // past its end.
        const Array* content = pair && pair->size() >= 2 ? (*pair)[1].asArray() : nullptr;
        const auto id =
            pair && !pair->empty() && !(*pair)[0].isBool() ? wholeNumber((*pair)[0]) : std::nullopt;
        const auto length = content && content->size() >= 2 ? wholeNumber((*content)[1]) : std::nullopt;
        // The first failing check gives the logged reason.
        if (!content || content->size() < 2) {
            why = "not an [id, [input, length]] pair";
        } else if (!id) {
            why = "id is not a number";
        } else if (!length) {
            why = "length is not a whole number";
        } else if (isDrawableGroup((*content)[0], *length, why)) {
            // The serial stays 0 here; viewDidLoad assigns it.
            rhythms.push_back({*id, (*content)[0], *length, 0});
            continue;
        }
        devlog("Saved rhythm %zu skipped: %s", i, why.c_str());
    }
    return rhythms;
}

Value SavedRhythmsModel::encode(const std::vector<SavedRhythm>& rhythms) {
    Array list;
    list.reserve(rhythms.size());
    for (const auto& rhythm : rhythms) {
        // Each entry is written as [id, [input, length]]; the serial is not written.
        list.emplace_back(Array{Value(rhythm.id), Value(Array{rhythm.input, Value(rhythm.length)})});
    }
    return Value(std::move(list));
}

std::vector<SavedRhythm> SavedRhythmsModel::savedRhythms() {
    return decode(UserDefaults::standardUserDefaults().objectForKey(kUsersCustomButtonsKey));
}

void SavedRhythmsModel::updateSavedRhythms(const std::vector<SavedRhythm>& rhythms) {
    UserDefaults::standardUserDefaults().setObject(encode(rhythms), kUsersCustomButtonsKey);
}

void SavedRhythmsModel::viewDidLoad() {
    // The picker's rate starts over on each load.
    lastCustomRate_ = kInitialCustomRate;
    rhythms_ = savedRhythms();
    // The counter is never reset, so each entry gets a distinct handle even across reloads.
    for (auto& rhythm : rhythms_) rhythm.serial = nextSerial();
    // Drawing stores the list again, so entries skipped by decode are dropped from storage.
    drawCustomButtons();
}

void SavedRhythmsModel::drawCustomButtons() {
    if (view_) view_->drawCustomButtons();
    // Only this draw clears the flag. Until the first tap after arrange starts, every badge reads
    // -1 ("?").
    if (arrangeMode_) arrangeNotYetDrawn_ = false;
    updateSavedRhythms(rhythms_);
}

std::int64_t SavedRhythmsModel::orderNumberForIndex(std::size_t index, bool tablet) const {
    if (arrangeMode_) {
        if (arrangeNotYetDrawn_) return -1;
        const auto it = std::find(arrangeIndexes_.begin(), arrangeIndexes_.end(), index);
        // Tapped buttons show their place in tap order from 1. Example: taps on 2 then 0 give
        // badges 1 and 2; untapped buttons show 0.
        return it == arrangeIndexes_.end() ? 0 : std::int64_t(it - arrangeIndexes_.begin()) + 1;
    }
    return tablet ? std::int64_t(index) + 1 : 0;
}

std::optional<std::size_t> SavedRhythmsModel::indexForTag(std::int64_t tag) const {
    // Tags run down from -kTagBase: index 0 is -10,000,000 and index 2 is -10,000,002. Any higher
    // tag, including kXYButtonTag, is not a saved button.
    if (tag > -kTagBase) return std::nullopt;
    const std::int64_t index = -kTagBase - tag;
    // Tags past the end of the current list are rejected.
    if (index < 0 || index >= std::int64_t(rhythms_.size())) return std::nullopt;
    return std::size_t(index);
}

void SavedRhythmsModel::panelSaveRhythmToFav(const Value& input, std::int64_t num16ths,
                                             std::int64_t nowSince1970) {
    if (input.isNull()) return;
    if (rhythms_.size() >= kMaxSavedRhythms) {
        DevLog::write("Saved rhythms are full: nothing saved");
        return;
    }
    // The id is the given time in seconds, and the serial is the handle used for removal.
    rhythms_.push_back({nowSince1970, input, num16ths, nextSerial()});
    drawCustomButtons();
    // The new button is last and is drawn and stored before it is revealed.
    if (view_) view_->revealNewButton(rhythms_.size() - 1);
}

void SavedRhythmsModel::musicalNoteButtonTouched(std::int64_t tag) {
    if (tag == kXYButtonTag) {
        if (view_) view_->presentCustomTupletPicker(lastCustomRate_);
    } else if (const auto index = indexForTag(tag)) {
        if (deleteMode_) {
            // The entry is found again by its handle once the fade ends, so a
            // second tap during the fade cannot remove the wrong one.
            const std::uint64_t serial = rhythms_[*index].serial;
            if (view_) {
                view_->fadeOutButton(*index, [this, serial] { removeRhythm(serial); });
            } else {
                // Without a view the entry is removed at once.
                removeRhythm(serial);
            }
        } else if (arrangeMode_) {
            const auto it = std::find(arrangeIndexes_.begin(), arrangeIndexes_.end(), *index);
            // Tapping a chosen button again takes it out of the order.
            if (it != arrangeIndexes_.end()) {
                arrangeIndexes_.erase(it);
            } else {
                arrangeIndexes_.push_back(*index);
            }
            drawCustomButtons();
        } else if (delegate_) {
            const SavedRhythm& rhythm = rhythms_[*index];
            delegate_->addListEntry(rhythm.input, rhythm.length, false);
        }
    }
    // Any tag, even one that matches no button, counts the tap tip as done and dismisses a showing
    // tip.
    AppData::data().markThatUserHasCompletedActionForKey(kTipAboutTapToAdd);
    if (view_) view_->dismissTip();
}

void SavedRhythmsModel::removeRhythm(std::uint64_t serial) {
    const auto it = std::find_if(rhythms_.begin(), rhythms_.end(),
                                 [serial](const SavedRhythm& r) { return r.serial == serial; });
    // A serial no longer in the list does nothing.
    if (it == rhythms_.end()) return;
    rhythms_.erase(it);
    if (rhythms_.empty()) {
        // Delete mode ends by itself once the list is empty.
        favouiteRhythmsDeleteMode(false);
    }
    drawCustomButtons();
}

void SavedRhythmsModel::musicalNoteButtonLongPressed(std::int64_t tag) {
    // The hold tip is counted as done even when the press adds nothing.
    AppData::data().markThatUserHasCompletedActionForKey(kTipAboutHoldToEdit);
    const auto index = indexForTag(tag);
    // A long press adds for editing only in normal mode.
    if (!index || deleteMode_ || arrangeMode_ || !delegate_) return;
    const SavedRhythm& rhythm = rhythms_[*index];
    delegate_->addListEntry(rhythm.input, rhythm.length, true);
}

void SavedRhythmsModel::keyboardDigitPressed(std::int64_t n) {
    // Digits 1..count map to index n - 1. Example: with 4 saved, 3 taps index 2 and 5 does
    // nothing.
    if (n < 1 || n > std::int64_t(rhythms_.size())) return;
    const auto index = std::size_t(n - 1);
    musicalNoteButtonTouched(tagForIndex(index));
    if (view_ && index < rhythms_.size()) view_->flashButton(index);
}

void SavedRhythmsModel::closeTouched() {
    if (delegate_) delegate_->savedRhythmTouchedClose();
}

void SavedRhythmsModel::savedRhythmsHint() {
    // No count key, so this tip shows whenever no other tip is up.
    showToolTip(kTitleHint, SavedRhythmsTipAnchor::TitleButton, kTitleHintSeconds, {}, 0, false);
}

void SavedRhythmsModel::favouiteRhythmsDeleteMode(bool on) {
    if (on) {
        // Arrange mode ends without applying its order, so both modes are never on together.
        arrangeMode_ = false;
        arrangeIndexes_.clear();
    }
    deleteMode_ = on;
    if (view_) view_->setEditModeOn(on);
    if (on) {
        if (view_) view_->drawCustomButtons();
        showToolTip(kDeleteHint, SavedRhythmsTipAnchor::EditButton, kModeHintSeconds, kDeleteHintKey,
                    kDeleteHintMaxShown, false);
    } else {
        if (view_) {
            view_->drawCustomButtons();
            view_->dismissTip();
        }
    }
}

void SavedRhythmsModel::favouriteButtonsArrangeMode(bool on) {
    // Arrange on or off first leaves delete mode.
    if (deleteMode_) favouiteRhythmsDeleteMode(false);
    if (on) {
        arrangeMode_ = true;
        // The view is drawn directly below, not through drawCustomButtons, so badges stay "?"
        // until the first tap.
        arrangeNotYetDrawn_ = true;
        arrangeIndexes_.clear();
        if (view_) {
            view_->setEditModeOn(true);
            view_->drawCustomButtons();
        }
        showToolTip(kArrangeHint, SavedRhythmsTipAnchor::EditButton, kModeHintSeconds, kArrangeHintKey,
                    kArrangeHintMaxShown, false);
        return;
    }
    // Turning off outside arrange mode does nothing more.
    if (!arrangeMode_) return;
    arrangeMode_ = false;
    if (view_) {
        view_->setEditModeOn(false);
        view_->dismissTip();
    }
    // The tapped entries first, in tap order, then the others as they were.
    std::vector<SavedRhythm> arranged;
    arranged.reserve(rhythms_.size());
    // Example: [A, B, C, D] with taps 2 then 0 becomes [C, A, B, D]. Repeated or out-of-range
    // indexes are passed over through taken.
    std::vector<bool> taken(rhythms_.size(), false);
    for (std::size_t index : arrangeIndexes_) {
        if (index < rhythms_.size() && !taken[index]) {
            arranged.push_back(rhythms_[index]);
            taken[index] = true;
        }
    }
    for (std::size_t i = 0; i < rhythms_.size(); ++i) {
        if (!taken[i]) arranged.push_back(rhythms_[i]);
    }
    rhythms_ = std::move(arranged);
    arrangeIndexes_.clear();
    // The new order is drawn and stored.
    drawCustomButtons();
}

void SavedRhythmsModel::editButtonTouched() {
    if (arrangeMode_) {
        favouriteButtonsArrangeMode(false);
    } else if (deleteMode_) {
        favouiteRhythmsDeleteMode(false);
    } else if (view_) {
        // With neither mode on, only the button's state is reset.
        view_->setEditModeOn(false);
    }
}

void SavedRhythmsModel::addListEntryFromTupletPicker(const Value& x, std::int64_t rate) {
    if (delegate_) delegate_->addListEntry(x, rate, false);
}

void SavedRhythmsModel::showToolTip(const std::string& text, SavedRhythmsTipAnchor anchor, double seconds,
                                    const std::string& countKey, int maxTimesToShow, bool force) {
    // A showing tip blocks a new one unless force is set.
    if (!view_ || (view_->isTipShowing() && !force)) return;
    // An empty key skips both limits. Otherwise the tip stops once its action is done or its shown
    // count passes maxTimesToShow.
    if (!countKey.empty()) {
        if (AppData::data().userHasCompletedActionForKey(countKey)) return;
        if (AppDataServices::timesShown(countKey, true) > maxTimesToShow) return;
    }
    view_->showTip(text, anchor, seconds);
}

}  // namespace tickora
