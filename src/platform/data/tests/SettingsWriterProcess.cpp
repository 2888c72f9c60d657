// A settings writer in a process of its own, for the tests that kill a writer
// or let one exit: a fresh program rather than a fork of the test, since a
// fork of a process with running threads may inherit a lock some other thread
// held and never get past it.
//
//   settings_writer forever <file>   writes the file again and again, writing
//                                    one byte to its standard output every
//                                    five rounds, until it is killed
//   settings_writer at-exit <root>   sets one value in the standard settings
//                                    under <root> and exits without saving,
//                                    so that only the exit handler writes it
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/Paths.h"
#include "platform/data/PersistentDomain.h"
#include "platform/data/UserDefaults.h"

int main(int argc, char** argv) {
    using namespace tickora;
    if (argc != 3) return 2;
    if (std::strcmp(argv[1], "forever") == 0) {
        UserDefaults d("killed", PersistentDomain::Options{argv[2], nullptr, 0.5});
        const std::string filler(200'000, 'x');
        for (std::int64_t i = d.integerForKey("counter") + 1;; ++i) {
            d.setInteger(i, "counter");
            d.setObject(Value(filler + std::to_string(i)), "payload");
            d.synchronize();
            if (i % 5 == 0 && write(STDOUT_FILENO, "r", 1) < 0) return 1;
        }
    }
    if (std::strcmp(argv[1], "at-exit") == 0) {
        Paths::setRootForTesting(argv[2]);
        UserDefaults::standardUserDefaults().setObject(Value("kept"), "atExit");
        std::exit(0);  // no synchronize: the exit handler must write it
    }
    return 2;
}
