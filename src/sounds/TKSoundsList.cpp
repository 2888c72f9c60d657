// The catalogue as the sound list of the assignment screen sees it: rows by
// (section, row) of the filtered sections, looked up afresh each time a row is
// used, so a closure kept by a cell never holds a sound that has since moved.
#include "platform/DevLog.h"
#include "sounds/TKSounds.h"

namespace tickora::sounds {

namespace {
constexpr const char* kStar = "\u2B50 ";
}  // namespace

TKSoundPtr TKSounds::soundAtIndexPath(int section, int row) const {
    if (section < 0 || section >= static_cast<int>(filteredTableArray.size()) || row < 0) {
        DevLog::write("Invalid Sound");
        return nullptr;
    }
    const auto& sounds = filteredTableArray[static_cast<std::size_t>(section)].sectionSounds;
    if (!sounds || row >= static_cast<int>(sounds->size())) {
        DevLog::write("Invalid Sound");
        return nullptr;
    }
    return (*sounds)[static_cast<std::size_t>(row)];
}

std::string TKSounds::listTextForSound(const TKSound& sound) const {
    return isFavourite(sound.systemIndex) ? kStar + sound.displayName : sound.displayName;
}

bool TKSounds::assignSoundFromIndexPath(int section, int row) {
    TKSoundPtr sound = soundAtIndexPath(section, row);
    if (!sound) return false;
    if (auto d = delegate.lock()) d->tableViewPickedSound(sound);
    return true;
}

void TKSounds::auditionSoundFromIndexPath(int section, int row) const {
    if (TKSoundPtr sound = soundAtIndexPath(section, row)) playSoundWithName(sound->fileName, 0);
}

bool TKSounds::didSelectRowAtIndexPath(int section, int row) {
    if (assigningSingleSound) return assignSoundFromIndexPath(section, row);
    auditionSoundFromIndexPath(section, row);
    return false;
}

std::optional<SoundRowAction> TKSounds::favouriteMenuActionForRow(int section, int row) {
    TKSoundPtr sound = soundAtIndexPath(section, row);
    if (!sound) return std::nullopt;
    const std::int64_t index = sound->systemIndex;
    if (isFavourite(index))
        return SoundRowAction{"Remove Favorite", "star.slash.fill",
                              [this, index] { removeFavoriteWithSystemIndex(index); }};
    return SoundRowAction{"Add Favorite", "star", [this, index] { addFavoriteWithSystemIndex(index); }};
}

std::optional<SoundRowAction> TKSounds::swipeActionForRow(int section, int row, SwipeSide side) {
    TKSoundPtr sound = soundAtIndexPath(section, row);
    if (!sound) return std::nullopt;
    const std::int64_t index = sound->systemIndex;
    const bool favourite = isFavourite(index);
    // A swipe to the right reveals the leading side: it adds; a favourite's
    // trailing side removes. The other side of each shows nothing.
    if (!favourite && side == SwipeSide::leading)
        return SoundRowAction{"+\u2B50", "", [this, index] { addFavoriteWithSystemIndex(index); }};
    if (favourite && side == SwipeSide::trailing)
        return SoundRowAction{"-\u2B50", "", [this, index] { removeFavoriteWithSystemIndex(index); }};
    return std::nullopt;
}

std::optional<std::string> TKSounds::dragDataForRow(int section, int row) const {
    TKSoundPtr sound = soundAtIndexPath(section, row);
    if (!sound) return std::nullopt;
    return sound->jsonData();
}

Result<TKSoundPtr> TKSounds::soundFromDroppedData(const std::string& data) const {
    if (data.size() > kMaximumDroppedSoundBytes)
        return Error{kSoundErrorDomain, 2, "The dropped sound is larger than a sound can be.", {}};
    auto dropped = TKSound::fromJSONData(data);
    if (!dropped.ok()) return dropped.error();
    TKSoundPtr sound = catalogueSoundWithSystemIndex((*dropped)->systemIndex);
    if (!sound) return Error{kSoundErrorDomain, 3, "The dropped sound is not in the catalogue.", {}};
    return sound;
}

}  // namespace tickora::sounds
