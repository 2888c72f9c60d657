// The volume mixer panel without its widgets: 37 faders in nine groups (the
// master, each rhythm's lines and letters, the overlay voices, the big-numbers
// opacity, swing and delay), each with the channel index the host applies its
// value to; a menu that filters the panel to one group; and the buttons placed
// over particular faders or groups. The panel applies nothing itself: the
// widget reports every move as (value, channel) and the host pushes values back.
//
// Visibility has two sources: the host hides faders the loaded preset does not
// use (updateMixerHidingFadersInArray), and the menu hides whole groups. The
// menu's selection survives every update of the hidden faders.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tickora::sounds {

// The nine groups, also the sections of the faders, in their left-to-right order.
enum class MixerStack : int {
    master = 0,
    met0Lines = 1,
    met0Sounds = 2,
    met1Lines = 3,
    met1Sounds = 4,
    overlay = 5,
    bigNumbers = 6,
    swing = 7,
    delay = 8,
};
inline constexpr int kMixerStackCount = 9;

enum class MixerButton : int {
    haptic,
    changeMet0Sounds,
    changeMet1Sounds,
    overlaySounds,
    markerPosition,
    bigNumberMode,
    lineLinkMet0,
    lineLinkMet1,
    swingLink,
    delay,
    delayLink,
};
inline constexpr int kMixerButtonCount = 11;

struct MixerFaderEntry {
    int position = 0;
    int section = 0;
    std::string defaultTitle;
    std::uint32_t channel = 0;
    bool letterFont = false;  // the sticking-letter font, else "M+ 2p"
    bool showsVolume = true;
};

struct MixerButtonEntry {
    MixerButton button;
    std::string objectName;
    std::string title;
    std::string selectedTitle;  // empty: the same as the title
    bool mixerFont = false;     // "M+ 2p" 12, else the system font at 12
    // Placed against a fader (position) or against a whole group.
    std::optional<int> fader;
    std::optional<MixerStack> stack;
    enum class Align { left, centre, right } align = Align::centre;
    bool under = false;  // in the bottom row, else in the top row
};

class VolumeMixerModel {
  public:
    static constexpr int kFaderCount = 37;
    static constexpr int kFaderTopLabelHeight = 15;
    static constexpr int kFaderWidth = 40;
    static constexpr int kMenuWidth = 50;
    static constexpr const char* kLineLinkMet0Key = "presetKey_lineLinkMet0";
    static constexpr const char* kLineLinkMet1Key = "presetKey_lineLinkMet1";
    static constexpr int kMenuMaster = 0, kMenuRhy1 = 1, kMenuRhy2 = 2, kMenuMet = 3;

    VolumeMixerModel();

    // --- The fixed tables.
    static const std::vector<MixerFaderEntry>& faders();
    static const std::vector<MixerButtonEntry>& buttons();
    static int sectionForIndex(int position);
    static std::string sectionLabelForSection(int section);
    static std::uint32_t channelForPosition(int position);
    // The first position whose channel it is.
    static std::optional<int> faderForTag(std::uint32_t channel);
    static std::string menuTitle(int tag);
    static std::vector<MixerStack> stacksForMenuTag(int tag);
    // The caption over a group; none for the master and big-numbers groups.
    static std::optional<std::string> groupCaption(MixerStack stack);
    // The master fader's value for a volume of 0.0 to 1.0: truncated, not rounded.
    static int masterFaderValue(float volume);

    // --- What the host pushes in.
    void updateMixerHidingFadersInArray(const std::set<int>& hidden,
                                        const std::map<int, std::string>& titles);
    void setHapticsSupported(bool supported) { hapticsSupported_ = supported; }

    // --- The menu.
    // A menu button's tap: shows only its group, or all again when it was selected.
    void showMixerSection(std::optional<int> tag);
    void filterToSectionWithTag(int tag);
    void showMetronomeSection() { filterToSectionWithTag(kMenuMet); }
    std::optional<int> selectedMenuTag() const { return selectedMenuTag_; }
    bool menuButtonEnabled(int tag) const { return tag != kMenuRhy2 || !met1Empty_; }

    // --- What the widget shows.
    bool faderHidden(int position) const { return hidden_.count(position) != 0; }
    std::string titleForPosition(int position) const;
    bool stackHidden(MixerStack stack) const;
    bool buttonHidden(MixerButton button) const;
    std::string met1GroupTitle() const { return met1IsGuide_ ? "Guide" : "Rhy 2"; }
    // The rhythm 2 sounds button's title once a guide line took the place of rhythm 2.
    std::optional<std::string> changeMet1SoundsTitleOverride() const { return changeMet1SoundsTitle_; }
    const std::vector<int>& visibleFaders() const { return visibleFaders_; }
    bool met1Empty() const { return met1Empty_; }
    bool met0hasNoSounds() const { return met0hasNoSounds_; }
    bool met1hasNoSounds() const { return met1hasNoSounds_; }

    // The visible fader after (or before) `position`, clamped at both ends; a
    // position not visible gives the first for "next", the last for "previous".
    std::optional<int> adjacentFaderTo(int position, bool requestPrevious) const;

    // --- The line links, kept in the settings.
    bool lineLinkState(int met) const;
    // Flips and stores the link; the new state.
    bool toggleLineLink(int met);

  private:
    std::set<int> hidden_;
    std::map<int, std::string> titles_;
    std::vector<int> visibleFaders_;
    std::optional<int> selectedMenuTag_;
    std::array<bool, kMixerStackCount> stackHidden_{};
    bool met1Empty_ = false;
    bool met0hasNoSounds_ = false;
    bool met1hasNoSounds_ = false;
    bool met1IsGuide_ = false;
    std::optional<std::string> changeMet1SoundsTitle_;
    bool hapticsSupported_ = false;
};

}  // namespace tickora::sounds
