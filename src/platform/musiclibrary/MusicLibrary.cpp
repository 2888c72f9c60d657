// Which library and player the running program uses: the music folder's,
// unless a test put others in their place.
#include "platform/musiclibrary/MusicLibrary.h"

#include <mutex>

#include "platform/Paths.h"
#include "platform/musiclibrary/MusicFolderLibrary.h"
#include "platform/musiclibrary/MusicFolderPlayer.h"

namespace tickora {

namespace {
// One mutex guards both the library slot and the player factory, so a replacement installed by
// setShared() or setFactory() is seen by the next shared() or applicationMusicPlayer() on any
// thread.
std::mutex gMutex;
// Empty until shared() first runs, and again after setShared(nullptr); shared() then builds a
// music folder library afresh.
std::shared_ptr<MusicLibrary> gLibrary;
std::function<std::shared_ptr<SystemMusicPlayer>()> gPlayerFactory;
}  // namespace

std::shared_ptr<MusicLibrary> MusicLibrary::shared() {
    std::lock_guard lock(gMutex);
    if (!gLibrary) {
        auto library = std::make_shared<MusicFolderLibrary>(Paths::music());
        // Indexing is started before the library is published, while the lock is still held, so no
        // caller ever receives a library on which startIndexing() was not called.
        library->startIndexing();
        gLibrary = std::move(library);
    }
    return gLibrary;
}

void MusicLibrary::setShared(std::shared_ptr<MusicLibrary> library) {
    std::lock_guard lock(gMutex);
    gLibrary = std::move(library);
}

std::shared_ptr<SystemMusicPlayer> SystemMusicPlayer::applicationMusicPlayer() {
    std::function<std::shared_ptr<SystemMusicPlayer>()> factory;
    {
        std::lock_guard lock(gMutex);
        // The factory is copied under the lock and called outside it: the default path below calls
        // MusicLibrary::shared(), which takes the same non-recursive mutex.
        factory = gPlayerFactory;
    }
    if (factory) return factory();
    // Each call without a factory makes a new player, but all of them sit over the one shared
    // library.
    return std::make_shared<MusicFolderPlayer>(MusicLibrary::shared());
}

void SystemMusicPlayer::setFactory(std::function<std::shared_ptr<SystemMusicPlayer>()> factory) {
    std::lock_guard lock(gMutex);
    gPlayerFactory = std::move(factory);
}

}  // namespace tickora
