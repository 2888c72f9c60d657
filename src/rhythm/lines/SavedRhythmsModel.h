// The saved-rhythms panel's rules without its widgets: the user's own note
// groups as stored under "usersCustomButtons" ([[seconds since 1970, [input,
// length]], ...] in display order), what a tap, a long press or a digit does
// in the normal, delete and arrange modes, the badge each button shows, the
// one-off tips, and the last rate of the custom tuplet picker that the x:y
// button opens. The panel edits no line: entries go to its delegate (the line
// editor).
//
// The list arrives synced from other machines, so it is read defensively: an
// entry without a numeric id or whose group could not be built is skipped
// (developer log), and at most kMaxSavedRhythms are kept. Entries are deleted
// by their place in the list, never by id: two groups saved within one second
// share an id.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace tickora {

struct SavedRhythm {
    std::int64_t id = 0;  // whole seconds since 1970 when saved
    Value input;          // the group's rate-list entry
    std::int64_t length = 0;
    std::uint64_t serial = 0;  // this panel's own handle, never stored
};

class SavedRhythmsViewControllerDelegate {
  public:
    virtual ~SavedRhythmsViewControllerDelegate() = default;
    virtual void savedRhythmTouchedClose() = 0;
    virtual void addListEntry(const Value& input, std::int64_t overNum16ths, bool shouldEdit) = 0;
};

enum class SavedRhythmsTipAnchor { EditButton, TitleButton };

class SavedRhythmsView {
  public:
    virtual ~SavedRhythmsView() = default;
    // Builds the buttons again from the model's rhythms and badges.
    virtual void drawCustomButtons() = 0;
    // A mode on: the Edit button reads "Done" and ends it; off: "Edit" with its menu.
    virtual void setEditModeOn(bool on) = 0;
    virtual bool isTipShowing() const = 0;
    virtual void showTip(const std::string& text, SavedRhythmsTipAnchor anchor, double seconds) = 0;
    virtual void dismissTip() = 0;
    // Fades the button out, then calls `then` (which redraws).
    virtual void fadeOutButton(std::size_t index, std::function<void()> then) = 0;
    // Scrolls to, fades in and flashes a newly saved button.
    virtual void revealNewButton(std::size_t index) = 0;
    virtual void flashButton(std::size_t index) = 0;
    virtual void presentCustomTupletPicker(std::int64_t lastCustomRate) = 0;
};

class SavedRhythmsModel {
  public:
    static constexpr const char* kUsersCustomButtonsKey = "usersCustomButtons";
    static constexpr std::size_t kMaxSavedRhythms = 500;
    static constexpr std::int64_t kTagBase = 10'000'000;
    static constexpr std::int64_t kXYButtonTag = 0;
    static constexpr double kRowHeight = 60.0;
    static constexpr std::int64_t kInitialCustomRate = 5;
    static constexpr const char* kTipAboutTapToAdd = "kDefault_tipAboutTapToAdd";
    static constexpr const char* kTipAboutHoldToEdit = "kDefault_tipAboutHoldToEdit";
    static constexpr const char* kDeleteHintKey = "deleteHint";
    static constexpr const char* kArrangeHintKey = "HintAboutArranging";
    static constexpr int kDeleteHintMaxShown = 3;
    static constexpr int kArrangeHintMaxShown = 5;
    static constexpr double kModeHintSeconds = 15;
    static constexpr double kTitleHintSeconds = 10;
    static constexpr const char* kDeleteHint =
        "Tap buttons to delete them. Press Done to exit delete mode.\n[Tap to dismiss]";
    static constexpr const char* kArrangeHint =
        "Tap buttons in the order you'd like them to be arranged.\nWhen you press Done, your selected buttons "
        "will be arranged at the top of your Saved Rhythms.\n[Tap to dismiss]";
    static constexpr const char* kTitleHint =
        "Tap and hold a note group from your entered rhythm and choose 'Save' to add it to your saved rhythms";
    static constexpr const char* kEditTitle = "Edit";
    static constexpr const char* kDoneTitle = "Done";
    static constexpr const char* kArrangeTitle = "Arrange";
    static constexpr const char* kDeleteTitle = "Delete";
    static constexpr const char* kXYLabel = "x:y";
    // The x:y button's glyphs: a full tuplet of 11 over 2 sixteenths.
    static constexpr std::int64_t kXYGlyphRate = 11;
    static constexpr std::int64_t kXYGlyphBase = 2;

    // The stored list, read defensively (see above), and written as given.
    static std::vector<SavedRhythm> savedRhythms();
    static void updateSavedRhythms(const std::vector<SavedRhythm>& rhythms);
    static Value encode(const std::vector<SavedRhythm>& rhythms);
    static std::vector<SavedRhythm> decode(const Value& stored);

    static std::int64_t tagForIndex(std::size_t index) { return -(kTagBase + std::int64_t(index)); }

    void setView(SavedRhythmsView* view) { view_ = view; }                             // not owned
    void setDelegate(SavedRhythmsViewControllerDelegate* delegate) { delegate_ = delegate; }  // not owned

    // Reads the stored list and draws (which stores it back).
    void viewDidLoad();
    // Builds the buttons again, then stores the list.
    void drawCustomButtons();

    const std::vector<SavedRhythm>& rhythms() const { return rhythms_; }
    std::size_t count() const { return rhythms_.size(); }
    bool editButtonHidden() const { return rhythms_.empty(); }
    bool deleteMode() const { return deleteMode_; }
    bool arrangeMode() const { return arrangeMode_; }
    const std::vector<std::size_t>& savedButtonArrangeIndexes() const { return arrangeIndexes_; }
    std::int64_t lastCustomRate() const { return lastCustomRate_; }

    // The badge of button i: a cross in delete mode; otherwise the order number
    // to show (0 none, -1 "?"), which is i + 1 on a tablet and none elsewhere.
    bool showsDeleteCross() const { return deleteMode_; }
    std::int64_t orderNumberForIndex(std::size_t index, bool tablet) const;

    void panelSaveRhythmToFav(const Value& input, std::int64_t num16ths, std::int64_t nowSince1970);
    void musicalNoteButtonTouched(std::int64_t tag);
    void musicalNoteButtonLongPressed(std::int64_t tag);
    void keyboardDigitPressed(std::int64_t n);
    void closeTouched();
    void savedRhythmsHint();

    // The Edit button's menu choices, and the button while a mode is on.
    void favouiteRhythmsDeleteMode(bool on);
    void favouriteButtonsArrangeMode(bool on);
    void editButtonTouched();
    void tipDismissedByUser() {}

    // As the custom tuplet picker's delegate.
    void customNoteGroupRateNumberChangedTo(std::int64_t x) { lastCustomRate_ = x; }
    void addListEntryFromTupletPicker(const Value& x, std::int64_t rate);

  private:
    std::optional<std::size_t> indexForTag(std::int64_t tag) const;
    void removeRhythm(std::uint64_t serial);
    void showToolTip(const std::string& text, SavedRhythmsTipAnchor anchor, double seconds,
                     const std::string& countKey, int maxTimesToShow, bool force);
    std::uint64_t nextSerial() { return ++serialCounter_; }

    SavedRhythmsView* view_ = nullptr;
    SavedRhythmsViewControllerDelegate* delegate_ = nullptr;
    std::vector<SavedRhythm> rhythms_;
    std::vector<std::size_t> arrangeIndexes_;
    bool deleteMode_ = false;
    bool arrangeMode_ = false;
    bool arrangeNotYetDrawn_ = false;
    std::int64_t lastCustomRate_ = kInitialCustomRate;
    std::uint64_t serialCounter_ = 0;
};

}  // namespace tickora
