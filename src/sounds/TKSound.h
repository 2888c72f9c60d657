// One sound of the catalogue: its system index (what presets store and the
// engine plays), its sample file, the name shown and its category. Sounds are
// shared objects told apart by identity; favourites are copies with category 0.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Error.h"
#include "rhythm/tools/PolyRhythmStoredSettings.h"
#include "sounds/SoundCategory.h"

namespace tickora::sounds {

// The type a dragged sound travels under, from the sound list to a sound slot:
// a MIME type of our own, so that a drop from another program is never taken
// for a sound unless it says it is one.
inline constexpr const char* kSoundTypeIdentifier = "application/x-tickora-sound+json";
inline constexpr const char* kSoundErrorDomain = "TKSound";

class TKSound {
  public:
    TKSound(std::int64_t systemIndex, std::string fileName, std::string displayName, SC_ category,
            std::int64_t sortOrder);

    std::int64_t systemIndex = 0;
    std::string fileName;
    std::string displayName;
    SC_ category = SC_NotSet;
    // Kept, copied and encoded; no ordering of the catalogue uses it.
    std::int64_t sortOrder = 0;

    void changeToSound(const TKSound& other);
    void setCategoryToFavorite() { category = SC_Favorites; }
    std::string categoryTitle() const { return titleForCategory(category); }
    std::shared_ptr<TKSound> copy() const { return std::make_shared<TKSound>(*this); }

    // The JSON form: exactly "systemIndex", "fileName", "displayName", "category", "sortOrder".
    std::string jsonData() const;
    static Result<std::shared_ptr<TKSound>> fromJSONData(const std::string& json);

    // Drag and drop: the one type offered and accepted is kSoundTypeIdentifier.
    void loadDataWithTypeIdentifier(const std::string& typeIdentifier,
                                    const std::function<void(Result<std::string>)>& completion) const;
    static Result<std::shared_ptr<TKSound>> objectWithItemProviderData(const std::string& data,
                                                                       const std::string& typeIdentifier);
};

using TKSoundPtr = std::shared_ptr<TKSound>;

// A chosen sound held without the full record (the polyrhythm settings).
using TKSoundTemp = ::tickora::TKSoundTemp;

}  // namespace tickora::sounds
