/*
 * Answers screen and idiom questions from process-wide settings: a mutex-guarded screen-size
 * reader installed from outside, and an atomic idiom that starts as Tablet.
 */
#include "ui/helpers/DeviceInfo.h"

#include <atomic>
#include <mutex>

namespace tickora {

namespace {
std::mutex gDeviceInfoMutex;
DeviceInfo::ScreenSizeReader gScreenSize;
std::atomic<DeviceInfo::Idiom> gIdiom{DeviceInfo::Idiom::Tablet};
}  // namespace

DeviceInfo::Size DeviceInfo::screenSize() {
    ScreenSizeReader reader;
    {
        std::lock_guard lock(gDeviceInfoMutex);
        reader = gScreenSize;
    }
    // With no reader installed the size is zero by zero, so isPortrait then reports false.
    return reader ? reader() : Size{};
}

bool DeviceInfo::isPortrait() {
    const Size size = screenSize();
    // A square screen counts as not portrait.
    return size.width < size.height;
}

bool DeviceInfo::isIphone() {
    return idiom() == Idiom::Phone;
}

bool DeviceInfo::isIpad() {
    return idiom() == Idiom::Tablet;
}

void DeviceInfo::setScreenSizeReader(ScreenSizeReader reader) {
    std::lock_guard lock(gDeviceInfoMutex);
    gScreenSize = std::move(reader);
}

void DeviceInfo::setIdiom(Idiom idiom) {
    gIdiom = idiom;
}

DeviceInfo::Idiom DeviceInfo::idiom() {
    return gIdiom;
}

}  // namespace tickora
