// Playlist settings kept as system labels (present means on), the jump action read
// from three of them, and the playlist's user labels.
#include <algorithm>

#include "store/Setlist.h"
#include "store/SystemTags.h"
#include "store/TagForPlaylists.h"

namespace tickora {

namespace {

// Playlist on/off settings are kept as membership of named system tags in the playlist's
// "playlistHasTags" relationship. hasSystemTagWithString reads that membership by object ID,
// toggleSystemTagWithString adds or removes the tag, and the macro below builds each listed
// setting's getter and setter from those two. The jump action is a number from 0 to 3, cached in
// mJumpAction_ and backed by three of these tags; setJumpAction leaves at most one of the three
// set. User labels are the non-system tags in the same relationship.
constexpr const char* kSoundWhenAdvancingTag = "\uF028";
constexpr const char* kVoiceCueWhenAdvancingTag = "\uF1C2";
constexpr const char* kCue1BarAheadTag = "\uF1C8";
constexpr const char* kCueVoice34Tag = "\U0001F991";
constexpr const char* kAccentFaderForAllTag = "\u00E2";
constexpr const char* kSoundWhenLoopingTag = "\uF01E";
// Because the jump action shares this tag, setJumpAction(1) or setJumpAction(2) turns
// shouldJumpToStartedWhenStopped off, and setJumpAction(3) turns it on.
constexpr const char* kJumpToStartedTag = "\U0001F519";  // also jump action 3
constexpr const char* kJumpToSectionStartTag = "\u27F0";
constexpr const char* kJumpToTopTag = "\u2191";
constexpr const char* kUsePercentageTag = "use_percentage";
constexpr const char* kUseTempoBoundaryTag = "use_tempo_boundary";
constexpr const char* kReverseAtBoundaryTag = "tempo_boundary_should_reverse";

}  // namespace

bool Setlist::hasSystemTagWithString(const std::string& name) const {
    // An empty name or a null context reads as off, and no tag is fetched.
    if (name.empty() || !managedObjectContext()) return false;
    auto tag = TagForPlaylists::getOrCreateSystemTagWithName(name, *managedObjectContext());
    if (!tag) return false;
    // Membership is checked against the stored IDs, so the playlist's tag objects are not loaded
    // for this.
    const auto& members = objectIDsForKey("playlistHasTags");
    return std::find(members.begin(), members.end(), tag->objectID()) != members.end();
}

void Setlist::toggleSystemTagWithString(const std::string& name, bool adding) {
    if (!managedObjectContext()) return;
    auto tag = TagForPlaylists::getOrCreateSystemTagWithName(name, *managedObjectContext());
    if (!tag) return;
    if (adding) {
        addPlaylistHasTagsObject(tag);
    } else {
        removePlaylistHasTagsObject(tag);
    }
}

// Expands to a const getter and a same-named setter taking bool. For example,
// shouldCue1BarAhead(true) adds kCue1BarAheadTag, and shouldCue1BarAhead() then returns true.
#define TICKORA_PLAYLIST_FLAG(getter, tagName)  \
    bool Setlist::getter() const {              \
        return hasSystemTagWithString(tagName); \
    }                                           \
    void Setlist::getter(bool on) {             \
        toggleSystemTagWithString(tagName, on); \
    }

TICKORA_PLAYLIST_FLAG(shouldPlaySoundWhenAutoAdvancing, kSoundWhenAdvancingTag)
TICKORA_PLAYLIST_FLAG(shouldPlayAutoVoiceCueWhenAdvancing, kVoiceCueWhenAdvancingTag)
TICKORA_PLAYLIST_FLAG(shouldCue1BarAhead, kCue1BarAheadTag)
TICKORA_PLAYLIST_FLAG(shouldCueVoice34, kCueVoice34Tag)
TICKORA_PLAYLIST_FLAG(showAccentFaderForAllItems, kAccentFaderForAllTag)
TICKORA_PLAYLIST_FLAG(shouldPlaySoundWhenLooping, kSoundWhenLoopingTag)
TICKORA_PLAYLIST_FLAG(shouldJumpToStartedWhenStopped, kJumpToStartedTag)
TICKORA_PLAYLIST_FLAG(shouldUsePercentageChange, kUsePercentageTag)
TICKORA_PLAYLIST_FLAG(shouldUseTempoBoundaries, kUseTempoBoundaryTag)
TICKORA_PLAYLIST_FLAG(shouldReverseAtTempoBoundary, kReverseAtBoundaryTag)
TICKORA_PLAYLIST_FLAG(isMixerLockOn, kTag_MixerLock)

#undef TICKORA_PLAYLIST_FLAG

// The labels are read only when the cache is negative: a fresh object starts at 0
// and answers 0 until recalculateJumpAction (or setJumpAction(-1)) runs.
std::int64_t Setlist::jumpAction() const {
    if (mJumpAction_ >= 0) return mJumpAction_;
    mJumpAction_ = 0;
    // The tags are checked from 3 down, so if several jump tags are present the highest action
    // wins; with none, the cached value stays 0.
    for (std::int64_t action : {3, 2, 1}) {
        if (hasSystemTagWithString(*jumpActionTagNameForJumpAction(action))) {
            mJumpAction_ = action;
            break;
        }
    }
    return mJumpAction_;
}

void Setlist::setJumpAction(std::int64_t action) {
    mJumpAction_ = action;
    // A value of -1 only empties the cache and leaves the tags untouched, so the next jumpAction()
    // reads them again.
    if (action == -1) return;
    for (const char* tag : {kJumpToTopTag, kJumpToSectionStartTag, kJumpToStartedTag})
        toggleSystemTagWithString(tag, false);
    // All three tags are cleared first. For 0 or any value outside 1 to 3 no tag is set, yet the
    // cache keeps the value: setJumpAction(7) answers 7, then 0 after recalculateJumpAction.
    if (auto tag = jumpActionTagNameForJumpAction(action)) toggleSystemTagWithString(*tag, true);
}

void Setlist::recalculateJumpAction() {
    mJumpAction_ = -1;
    jumpAction();
}

std::optional<std::string> Setlist::jumpActionTagNameForJumpAction(std::int64_t action) {
    switch (action) {
        case 1:
            return kJumpToTopTag;
        case 2:
            return kJumpToSectionStartTag;
        case 3:
            return kJumpToStartedTag;
        default:
            return std::nullopt;
    }
}

std::vector<std::shared_ptr<TagForPlaylists>> Setlist::getAllUserTags() const {
    std::vector<std::shared_ptr<TagForPlaylists>> labels;
    for (const auto& tag : playlistHasTags())
        if (!tag->isSystemTag()) labels.push_back(tag);
    return labels;
}

void Setlist::removeAllUserTags() {
    // Every system tag is kept, along with any user label whose name is in kReservedLabels.
    removeAllUserTagsExcept({kReservedLabels.begin(), kReservedLabels.end()});
}

void Setlist::removeAllUserTagsExcept(const std::vector<std::string>& names) {
    std::vector<std::shared_ptr<TagForPlaylists>> kept;
    for (const auto& tag : playlistHasTags()) {
        if (tag->isSystemTag() || std::find(names.begin(), names.end(), tag->tagName()) != names.end())
            kept.push_back(tag);
    }
    // The relationship is emptied and the kept tags are added back, instead of removing the others
    // one by one.
    setObjectsForKey("playlistHasTags", {});
    for (const auto& tag : kept) addPlaylistHasTagsObject(tag);
}

}  // namespace tickora
