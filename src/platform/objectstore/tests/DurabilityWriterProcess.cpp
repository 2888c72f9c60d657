// A store writer in a process of its own, for the test that kills a writer in
// the middle of a save: a fresh program rather than a fork of the test, since a
// fork of a process with running threads may inherit a lock some other thread
// held and never get past it.
//
//   durability_writer <store file> half    saves kDurabilitySongs songs in one
//                                          save; when half the rows are
//                                          written it writes 'h' to its
//                                          standard output and waits to be killed
//   durability_writer <store file> whole   saves them all, writes 'd' (or 'f'
//                                          when the save failed) and exits
#include <unistd.h>

#include <cstring>
#include <string>

#include "DurabilityWriter.h"
#include "TestModel.h"
#include "platform/objectstore/SqliteStore.h"

int main(int argc, char** argv) {
    using namespace tickora;
    using namespace tickora::testing;
    if (argc != 3) return 2;
    const bool stopHalfWay = std::strcmp(argv[2], "half") == 0;
    if (!stopHalfWay && std::strcmp(argv[2], "whole") != 0) return 2;

    SqliteStore::setSaveProgressHookForTesting([=](std::size_t rows) {
        if (stopHalfWay && rows == kDurabilitySongs / 2) {
            if (write(STDOUT_FILENO, "h", 1) < 0) _exit(1);
            for (;;) pause();
        }
    });
    PersistentContainer c("Test", testModel());
    c.setStoreURL(argv[1]);
    c.loadPersistentStores(nullptr);
    if (!c.isLoaded()) return 1;
    auto ctx = c.newBackgroundContext();
    bool ok = false;
    ctx->performAndWait([&] {
        for (int i = 0; i < kDurabilitySongs; ++i) {
            auto s = ctx->insertNewObject("Song");
            s->setValueForKey("name", kDurabilitySongPrefix + std::to_string(i));
        }
        ok = ctx->save().ok();
    });
    return write(STDOUT_FILENO, ok ? "d" : "f", 1) == 1 ? 0 : 1;
}
