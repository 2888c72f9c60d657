/*
 * Works out the tablet answers once per Answers object through a call_once flag, reading
 * DeviceInfo for the idiom and the screen size. The hardware and identifier strings are built from
 * files and system calls on each call. resetForTesting swaps in a fresh Answers, so the next
 * question works the answers out again.
 */
#include "ui/controls/DeviceChecker.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <mutex>

#include "ui/helpers/DeviceInfo.h"

namespace tickora {

namespace {

struct Answers {
    std::once_flag once;
    bool isIpad = false;
    bool isIpadMini = false;
};

std::unique_ptr<Answers> gAnswers = std::make_unique<Answers>();

const Answers& answers() {
    // call_once lets concurrent first callers compute the answers a single time; the others wait
    // and then read the same values.
    std::call_once(gAnswers->once, [] {
        gAnswers->isIpad = DeviceInfo::isIpad();
        // The shorter side, so the answer does not depend on the orientation.
        const auto size = DeviceInfo::screenSize();
        const double shorter = std::min(size.width, size.height);
        // Example: a shorter side of 744 is a small tablet and 768 is not; a zero size never
        // counts.
        gAnswers->isIpadMini =
            gAnswers->isIpad && shorter > 0 && shorter < DeviceChecker::kSmallTabletShorterSide;
    });
    return *gAnswers;
}

// Returns an empty string when the file cannot be opened.
std::string firstLineOf(const char* path) {
    std::ifstream file(path);
    std::string line;
    if (file) std::getline(file, line);
    return line;
}

}  // namespace

bool DeviceChecker::isIpad() {
    return answers().isIpad;
}

bool DeviceChecker::isIpadMini() {
    return answers().isIpadMini;
}

std::string DeviceChecker::deviceHardwareString() {
    // The product name is read first; the uname machine field is used only when that read gives
    // nothing, and "unknown" when uname fails.
    std::string product = firstLineOf("/sys/class/dmi/id/product_name");
    if (!product.empty()) return product;
    utsname names{};
    return uname(&names) == 0 ? std::string(names.machine) : std::string("unknown");
}

std::string DeviceChecker::deviceIdentifierString(const std::string& deviceName,
                                                  const std::optional<std::string>& vendorIdentifier) {
    std::string tail = kNoVendorIdentifierPlaceholder;
    // An identifier under four characters, or none at all, gives the placeholder. Example:
    // "abcdef12" on host "studio" gives "studio-ef12".
    if (vendorIdentifier && vendorIdentifier->size() >= 4)
        tail = vendorIdentifier->substr(vendorIdentifier->size() - 4);
    return deviceName + "-" + tail;
}

std::string DeviceChecker::deviceIdentifierString() {
    // One byte is held back and the buffer starts zeroed, so the name stays terminated even if
    // gethostname truncates it; on failure the name is empty.
    char host[256] = {};
    const std::string name = gethostname(host, sizeof host - 1) == 0 ? std::string(host) : std::string();
    std::string machine = firstLineOf("/etc/machine-id");
    std::optional<std::string> vendor;
    if (!machine.empty()) vendor = machine;
    return deviceIdentifierString(name, vendor);
}

void DeviceChecker::resetForTesting() {
    // A once-flag cannot be re-armed: a fresh set of answers replaces it.
    gAnswers = std::make_unique<Answers>();
}

}  // namespace tickora
