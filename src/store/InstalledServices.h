// One set of services that a subsystem above the store installs at start-up and
// the store's entities read from any context's queue: installing swaps in a
// whole new set, and a reader keeps the set it took for as long as it uses it.
#pragma once

#include <memory>
#include <mutex>

namespace tickora {

template <class Services>
class InstalledServices {
  public:
    static void install(Services services) {
        auto next = std::make_shared<const Services>(std::move(services));
        std::lock_guard lock(mutex());
        slot() = std::move(next);
    }
    static std::shared_ptr<const Services> current() {
        std::lock_guard lock(mutex());
        return slot();
    }

  private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::shared_ptr<const Services>& slot() {
        static std::shared_ptr<const Services> installed = std::make_shared<const Services>();
        return installed;
    }
};

}  // namespace tickora
