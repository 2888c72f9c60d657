/*
 * Describes the volume mixer's fixed layout and works out which parts of it are shown. Each fader
 * position has a static row giving its section, title and channel, and faders() and the look-ups
 * read that table. updateMixerHidingFadersInArray takes the hidden positions and the overriding
 * titles, derives flags for rhythms without sounds or lines, rebuilds the visible positions and
 * reapplies the selected menu group through showMixerSection, which sets stackHidden_.
 * stackHidden, buttonHidden and adjacentFaderTo answer from that state, so they reflect only the
 * last update.
 */
#include "sounds/VolumeMixerModel.h"

#include <algorithm>
#include <cmath>

#include "rhythm/tools/MetronomeHelpers.h"
#include "sounds/SoundsDefaults.h"

namespace tickora::sounds {

namespace {

// Position, section, title (a number names a sticking letter), channel.
struct Row {
    int section;
    // Null means the title comes from the letter field; an empty string is a title of its own.
    const char* title;
    int letter;
    // The channel that faderForTag and channelForPosition map to and from; 0 belongs to the row
    // without a channel.
    std::uint32_t channel;
};

// In position order. Rhythm 1's letter k has channel 107 + k, rhythm 2's 115 + k;
// position 32 has no channel.
constexpr Row kRows[VolumeMixerModel::kFaderCount] = {
    {0, "Master", 0, 101}, {1, "Line 1", 0, 104}, {1, "Line 2", 0, 105}, {1, ">", 0, 201},
    {2, nullptr, 3, 110},  {2, nullptr, 5, 112},  {2, nullptr, 7, 114},  {2, nullptr, 1, 108},
    {2, nullptr, 2, 109},  {2, nullptr, 8, 115},  {2, nullptr, 6, 113},  {2, nullptr, 4, 111},
    {3, "Line 1", 0, 106}, {3, "Line 2", 0, 107}, {3, ">", 0, 202},      {4, nullptr, 5, 120},
    {4, nullptr, 7, 122},  {4, nullptr, 1, 116},  {4, nullptr, 3, 118},  {4, nullptr, 4, 119},
    {4, nullptr, 2, 117},  {4, nullptr, 8, 123},  {4, nullptr, 6, 121},  {5, "Bar", 0, 9},
    {5, "1", 0, 10},       {5, "e", 0, 11},       {5, "+", 0, 12},       {5, "a", 0, 13},
    {5, "trip", 0, 14},    {5, "let", 0, 15},     {5, "Mark", 0, 16},    {6, "Big #", 0, 103},
    {8, "", 0, 0},         {7, "sw1", 0, 301},    {7, "sw2", 0, 302},    {8, "dly1", 0, 351},
    {8, "dly2", 0, 352},
};

// The "Big #" row: faders() clears its last flag, and buttonHidden hides the big-number button
// when this fader is hidden.
constexpr int kBigNumbersFader = 31;

// Sections 2 and 4 are the ones whose rows take their titles from sticking letters.
bool isLetterSection(int section) {
    return section == 2 || section == 4;
}

}  // namespace

VolumeMixerModel::VolumeMixerModel() {
    // Running the update once with nothing hidden fills visibleFaders_ with every position and
    // sets stackHidden_ before any query.
    updateMixerHidingFadersInArray({}, {});
}

const std::vector<MixerFaderEntry>& VolumeMixerModel::faders() {
    // Built once, on the first call, and shared by every instance; letter rows get their titles
    // from MetronomeHelpers by their letter.
    static const std::vector<MixerFaderEntry> table = [] {
        std::vector<MixerFaderEntry> out;
        for (int p = 0; p < kFaderCount; ++p) {
            const Row& row = kRows[p];
            std::string title =
                row.title ? row.title : MetronomeHelpers::getSoundButtonLabelWithMet(nullptr, row.letter);
            out.push_back({p, row.section, std::move(title), row.channel, isLetterSection(row.section),
                           p != kBigNumbersFader});
        }
        return out;
    }();
    return table;
}

const std::vector<MixerButtonEntry>& VolumeMixerModel::buttons() {
    using A = MixerButtonEntry::Align;
    static const std::vector<MixerButtonEntry> table = {
        {MixerButton::haptic, "hapticButton", "\U0001F4F4", "\U0001F4F3", false, 0, {}, A::centre, false},
        {MixerButton::changeMet0Sounds,
         "changeMet0Sounds",
         "\U0001F50A",
         "",
         false,
         {},
         MixerStack::met0Sounds,
         A::centre,
         false},
        {MixerButton::changeMet1Sounds,
         "changeMet1Sounds",
         "\U0001F50A",
         "",
         false,
         {},
         MixerStack::met1Sounds,
         A::centre,
         false},
        {MixerButton::overlaySounds,
         "overlaySoundsButton",
         "Set Sounds \U0001F50A",
         "",
         true,
         25,
         {},
         A::left,
         false},
        {MixerButton::markerPosition,
         "markerPositionButton",
         "Set Mark Position",
         "",
         false,
         30,
         {},
         A::right,
         false},
        {MixerButton::bigNumberMode,
         "bigNumberModeButton",
         "\u2699\uFE0F",
         "",
         false,
         31,
         {},
         A::centre,
         true},
        {MixerButton::lineLinkMet0,
         "lineLinkButtonMet0",
         "\U0001F517 Off ",
         "\U0001F517 On ",
         false,
         2,
         {},
         A::left,
         false},
        {MixerButton::lineLinkMet1,
         "lineLinkButtonMet1",
         "\U0001F517 Off ",
         "\U0001F517 On ",
         false,
         13,
         {},
         A::left,
         false},
        {MixerButton::swingLink,
         "swingLinkButton",
         "\U0001F517 Off",
         "\U0001F517 On",
         false,
         34,
         {},
         A::left,
         false},
        {MixerButton::delay, "delayButton", "Delay", "", false, 35, {}, A::left, false},
        {MixerButton::delayLink,
         "delayLinkButton",
         "\U0001F517 Off",
         "\U0001F517 On",
         false,
         36,
         {},
         A::left,
         false},
    };
    return table;
}

int VolumeMixerModel::sectionForIndex(int position) {
    // A position outside the table answers section 8, the section of the channelless row and of
    // the delay rows.
    if (position < 0 || position >= kFaderCount) return 8;
    return kRows[position].section;
}

std::string VolumeMixerModel::sectionLabelForSection(int section) {
    static const char* const labels[kMixerStackCount] = {"Master",    "Rhy 1",   "Rhy 1", "Rhy 2", "Rhy 2",
                                                         "Metronome", "Display", "Swing", "Delay"};
    return section >= 0 && section < kMixerStackCount ? labels[section] : "??";
}

std::uint32_t VolumeMixerModel::channelForPosition(int position) {
    return position >= 0 && position < kFaderCount ? kRows[position].channel : 0;
}

std::optional<int> VolumeMixerModel::faderForTag(std::uint32_t channel) {
    // Returns the first position with that channel; asking for 0 finds the channelless row at
    // position 32.
    for (int p = 0; p < kFaderCount; ++p)
        if (kRows[p].channel == channel) return p;
    return std::nullopt;
}

std::string VolumeMixerModel::menuTitle(int tag) {
    static const char* const titles[] = {"Master", "Rhy 1", "Rhy 2", "Met"};
    return tag >= 0 && tag < 4 ? titles[tag] : "";
}

std::vector<MixerStack> VolumeMixerModel::stacksForMenuTag(int tag) {
    using S = MixerStack;
    switch (tag) {
        case kMenuMaster:
            return {S::master, S::met0Lines, S::met1Lines, S::swing, S::delay, S::bigNumbers};
        case kMenuRhy1:
            return {S::met0Lines, S::met0Sounds};
        case kMenuRhy2:
            return {S::met1Lines, S::met1Sounds};
        case kMenuMet:
            return {S::overlay};
        default:
            // An unknown tag gives no stacks, so selecting it through showMixerSection hides every
            // stack.
            return {};
    }
}

std::optional<std::string> VolumeMixerModel::groupCaption(MixerStack stack) {
    switch (stack) {
        case MixerStack::met0Lines:
            return "Rhy 1";
        case MixerStack::met1Lines:
            return "Rhy 2";
        case MixerStack::met0Sounds:
        case MixerStack::met1Sounds:
        case MixerStack::delay:
            return "";
        case MixerStack::overlay:
            return "Metronome:";
        case MixerStack::swing:
            return "Swing";
        // nullopt means the stack has no caption at all, unlike the empty caption of the sounds
        // and delay stacks.
        default:
            return std::nullopt;
    }
}

int VolumeMixerModel::masterFaderValue(float volume) {
    // Truncated as the fader shows whole percent; the small margin keeps a
    // float such as 0.29f (28.999998 percent) from losing a whole step.
    return static_cast<int>(std::trunc(static_cast<double>(volume) * 100.0 + 1e-4));
}

void VolumeMixerModel::updateMixerHidingFadersInArray(const std::set<int>& hidden,
                                                      const std::map<int, std::string>& titles) {
    hidden_ = hidden;
    titles_ = titles;
    auto allHidden = [&](int from, int to) {
        for (int p = from; p <= to; ++p)
            if (!hidden_.count(p)) return false;
        return true;
    };
    // Positions 12 and 13 are rhythm 2's two line faders; with both hidden, rhythm 2 counts as
    // empty.
    met1Empty_ = hidden_.count(12) && hidden_.count(13);
    // Rhythm 2 cannot stay the shown group once it has nothing: showing it again toggles it off.
    if (met1Empty_ && selectedMenuTag_ == kMenuRhy2) showMixerSection(kMenuRhy2);
    // Positions 4 to 11 and 15 to 22 are the letter faders of rhythm 1 and rhythm 2.
    met0hasNoSounds_ = allHidden(4, 11);
    met1hasNoSounds_ = allHidden(15, 22);
    visibleFaders_.clear();
    for (int p = 0; p < kFaderCount; ++p)
        if (!hidden_.count(p)) visibleFaders_.push_back(p);
    auto first = titles_.find(1);
    // Only the title given for position 1, compared exactly with "HANDS", decides this flag.
    met1IsGuide_ = first != titles_.end() && first->second == "HANDS";
    if (met1IsGuide_) changeMet1SoundsTitle_ = std::string(22, ' ') + "\U0001F50A";
    // The selected group (if any) is shown again over the new visibility.
    if (selectedMenuTag_) {
        const int tag = *selectedMenuTag_;
        // Clearing the tag before showing it again stops showMixerSection from taking this for a
        // second tap and deselecting the group.
        selectedMenuTag_.reset();
        showMixerSection(tag);
    } else {
        showMixerSection(std::nullopt);
    }
}

std::string VolumeMixerModel::titleForPosition(int position) const {
    auto it = titles_.find(position);
    // An empty override counts as none and falls back to the table title; a position outside the
    // table gives an empty title.
    if (it != titles_.end() && !it->second.empty()) return it->second;
    return position >= 0 && position < kFaderCount ? faders()[static_cast<std::size_t>(position)].defaultTitle
                                                   : "";
}

void VolumeMixerModel::showMixerSection(std::optional<int> tag) {
    // Showing the selected tag again deselects it, and nullopt always deselects: with kMenuRhy1
    // selected, a second call with kMenuRhy1 leaves nothing selected, so every stack shows unless
    // a flag hides it.
    const bool wasSelected = tag && selectedMenuTag_ == tag;
    selectedMenuTag_.reset();
    if (tag && !wasSelected) selectedMenuTag_ = tag;
    const std::vector<MixerStack> group =
        selectedMenuTag_ ? stacksForMenuTag(*selectedMenuTag_) : std::vector<MixerStack>{};
    for (int s = 0; s < kMixerStackCount; ++s) {
        const auto stack = static_cast<MixerStack>(s);
        // With nothing selected no stack is filtered out, but the sounds stacks and rhythm 2's
        // lines are still hidden by their flags.
        const bool filteredOut =
            selectedMenuTag_ && std::find(group.begin(), group.end(), stack) == group.end();
        bool hiddenNow = filteredOut;
        if (stack == MixerStack::met0Sounds) hiddenNow = hiddenNow || met0hasNoSounds_;
        if (stack == MixerStack::met1Sounds) hiddenNow = hiddenNow || met1hasNoSounds_ || met1Empty_;
        if (stack == MixerStack::met1Lines) hiddenNow = hiddenNow || met1Empty_;
        stackHidden_[static_cast<std::size_t>(s)] = hiddenNow;
    }
}

void VolumeMixerModel::filterToSectionWithTag(int tag) {
    // Resetting first makes this always select the tag, never toggle it off.
    selectedMenuTag_.reset();
    showMixerSection(tag);
}

bool VolumeMixerModel::stackHidden(MixerStack stack) const {
    return stackHidden_[static_cast<std::size_t>(stack)];
}

bool VolumeMixerModel::buttonHidden(MixerButton button) const {
    using S = MixerStack;
    switch (button) {
        case MixerButton::haptic:
            // Each button is hidden along with its stack; the haptic, sound and big-number buttons
            // add one more condition.
            return stackHidden(S::master) || !hapticsSupported_;
        case MixerButton::changeMet0Sounds:
            return stackHidden(S::met0Sounds) || met0hasNoSounds_;
        case MixerButton::changeMet1Sounds:
            return stackHidden(S::met1Sounds) || met1hasNoSounds_;
        case MixerButton::overlaySounds:
        case MixerButton::markerPosition:
            return stackHidden(S::overlay);
        case MixerButton::bigNumberMode:
            return stackHidden(S::bigNumbers) || faderHidden(kBigNumbersFader);
        case MixerButton::lineLinkMet0:
            return stackHidden(S::met0Lines);
        case MixerButton::lineLinkMet1:
            return stackHidden(S::met1Lines);
        case MixerButton::swingLink:
            return stackHidden(S::swing);
        case MixerButton::delay:
        case MixerButton::delayLink:
            return stackHidden(S::delay);
    }
    return true;
}

std::optional<int> VolumeMixerModel::adjacentFaderTo(int position, bool requestPrevious) const {
    if (visibleFaders_.empty()) return std::nullopt;
    auto it = std::find(visibleFaders_.begin(), visibleFaders_.end(), position);
    // A position that is not visible goes to the last visible fader when asking for the previous
    // one, and otherwise to the first.
    if (it == visibleFaders_.end()) return requestPrevious ? visibleFaders_.back() : visibleFaders_.front();
    const int last = static_cast<int>(visibleFaders_.size()) - 1;
    // At either end the index is clamped, so the answer is the same fader: with 0, 1 and 3
    // visible, the next after 3 is 3 and the previous of 0 is 0.
    const int i =
        std::clamp(static_cast<int>(it - visibleFaders_.begin()) + (requestPrevious ? -1 : 1), 0, last);
    return visibleFaders_[static_cast<std::size_t>(i)];
}

bool VolumeMixerModel::lineLinkState(int met) const {
    // Read from the settings store at each call; met 0 reads kLineLinkMet0Key, and any other value
    // reads kLineLinkMet1Key.
    const Value stored = soundsDefaults()->objectForKey(met == 0 ? kLineLinkMet0Key : kLineLinkMet1Key);
    return stored.toBool();
}

bool VolumeMixerModel::toggleLineLink(int met) {
    // Stores the opposite of the current setting and returns it, so two calls leave the setting as
    // it was.
    const bool on = !lineLinkState(met);
    soundsDefaults()->setObject(Value(on), met == 0 ? kLineLinkMet0Key : kLineLinkMet1Key);
    return on;
}

}  // namespace tickora::sounds
