/*
 * Holds the replaceable clock behind now(): a mutex-guarded provider that tests swap in, and a
 * scoped guard that pins a fixed date and puts the previous provider back when it is destroyed.
 */
#include "ui/helpers/CurrentDate.h"

#include <mutex>

namespace tickora {

namespace {
std::mutex gMutex;
CurrentDate::Provider gProvider;
}  // namespace

Date CurrentDate::now() {
    Provider provider;
    {
        std::lock_guard lock(gMutex);
        // The provider is copied under the lock and called after it is released, so a provider
        // that itself swaps providers cannot deadlock on the non-recursive mutex.
        provider = gProvider;
    }
    return provider ? provider() : Date::now();
}

CurrentDate::Provider CurrentDate::setProviderForTesting(Provider provider) {
    std::lock_guard lock(gMutex);
    std::swap(gProvider, provider);
    return provider;
}

// previous_ keeps whatever was installed, null included, so nested guards unwind in reverse order.
ScopedCurrentDate::ScopedCurrentDate(Date fixed)
    : previous_(CurrentDate::setProviderForTesting([fixed] { return fixed; })) {}

ScopedCurrentDate::~ScopedCurrentDate() {
    CurrentDate::setProviderForTesting(std::move(previous_));
}

}  // namespace tickora
