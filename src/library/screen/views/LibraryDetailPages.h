// A preset's or a playlist item's detail pages: the settings page (the preset
// editor, or the item's own page) and the practice log of the preset, as two
// tabs. The pages themselves belong to library management, the playlists and
// the practice log, reached through the screen registry by their names;
// until their owners register them, the registry's placeholder stands in.
// Main thread.
#pragma once

#include <memory>

#include <functional>

#include "platform/ui/ViewController.h"
#include "store/Preset.h"
#include "store/SetlistSong.h"

namespace tickora {

class LibraryDetailPages : public ViewController {
  public:
    // The practice log's filter of one preset.
    static constexpr std::int64_t kPresetFilterType = 6;

    // `didFinish` tells the library that the item's settings page wrote the item.
    LibraryDetailPages(Preset::Ptr preset, SetlistSong::Ptr item, std::function<void()> didFinish);
    void loadView() override;
    static std::shared_ptr<ViewController> editSetlistSongController(const SetlistSong::Ptr& item,
                                                                     std::function<void()> didFinish);

  private:
    Preset::Ptr preset_;
    SetlistSong::Ptr item_;
    std::function<void()> didFinish_;
};

}  // namespace tickora
