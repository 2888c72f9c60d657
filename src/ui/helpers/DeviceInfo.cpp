#include "ui/helpers/DeviceInfo.h"

#include <atomic>
#include <mutex>

namespace tickora {

namespace {
std::mutex gMutex;
DeviceInfo::ScreenSizeReader gScreenSize;
std::atomic<DeviceInfo::Idiom> gIdiom{DeviceInfo::Idiom::Tablet};
}  // namespace

bool DeviceInfo::isPortrait() {
    ScreenSizeReader reader;
    {
        std::lock_guard lock(gMutex);
        reader = gScreenSize;
    }
    if (!reader) return false;
    const Size size = reader();
    return size.width < size.height;
}

bool DeviceInfo::isIphone() {
    return idiom() == Idiom::Phone;
}

bool DeviceInfo::isIpad() {
    return idiom() == Idiom::Tablet;
}

void DeviceInfo::setScreenSizeReader(ScreenSizeReader reader) {
    std::lock_guard lock(gMutex);
    gScreenSize = std::move(reader);
}

void DeviceInfo::setIdiom(Idiom idiom) {
    gIdiom = idiom;
}

DeviceInfo::Idiom DeviceInfo::idiom() {
    return gIdiom;
}

}  // namespace tickora
