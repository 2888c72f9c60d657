/*
 * Keeps one replaceable starter behind a mutex; starting copies it under the lock and calls it
 * outside, so nothing runs while none is registered.
 */
#include "preferences/PreferencesServices.h"

#include <mutex>

namespace tickora {

namespace {

std::mutex gMutex;
std::function<void()> gStarter;

}  // namespace

void PreferencesServices::setLocalNotificationManagerStarter(std::function<void()> starter) {
    std::lock_guard lock(gMutex);
    gStarter = std::move(starter);
}

void PreferencesServices::startLocalNotificationManager() {
    std::function<void()> starter;
    {
        std::lock_guard lock(gMutex);
        starter = gStarter;
    }
    if (starter) starter();
}

}  // namespace tickora
