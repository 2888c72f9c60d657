// The census of service slots: every struct of std::function slots that one
// subsystem fills for another is declared here once, beside its definition,
// with where its installed copy is read; screens that keep their own struct
// watch it for as long as they live. After the launch the application writes
// the census to the developer log, naming each slot nothing filled, so a menu
// item whose slot was never joined shows up at start-up rather than as a
// silent click. The slots of each struct are found by serviceslots::, never by
// a list kept beside the struct. Main thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ServiceSlots.h"

namespace tickora {

class ServiceCensus {
  public:
    // The unset slots of the struct's live copy, by slot name.
    using Reader = std::function<std::vector<std::string>()>;

    // Declares a struct installed once for the whole program. Returns true, so
    // that a header can declare with an inline variable.
    static bool declare(const std::string& structName, Reader reader);

    // A struct that lives in one screen or model: counted while the watch lives.
    class Watch {
      public:
        Watch() = default;
        Watch(Watch&&) noexcept = default;
        Watch& operator=(Watch&&) noexcept = default;
        ~Watch();

      private:
        friend class ServiceCensus;
        std::shared_ptr<int> key_;
    };
    template <class T>
    [[nodiscard]] static Watch watch(const std::string& structName, const T& services) {
        return watchReader(structName, [&services] { return serviceslots::unsetSlotsOf(services); });
    }
    [[nodiscard]] static Watch watchReader(const std::string& structName, Reader reader);

    // "Struct::slot" for each unset slot of every declared and watched struct,
    // by struct name and then in declaration order.
    static std::vector<std::string> unsetSlots();
    // The structs counted now.
    static std::vector<std::string> structNames();
    // One developer-log line per unset slot, then the count (or that none is unset).
    static void writeToDevLog();
};

namespace serviceslots {

// The unset slots of what an installed-copy accessor answers: the struct, or a
// pointer to it (a missing one has every slot unset).
template <class T>
std::vector<std::string> unsetSlotsOfInstalled(const T& installed) {
    if constexpr (requires { installed.get(); *installed; }) {
        using Struct = std::remove_cvref_t<decltype(*installed)>;
        return installed ? unsetSlotsOf(*installed) : slotsOf<Struct>();
    } else {
        return unsetSlotsOf(installed);
    }
}

}  // namespace serviceslots
}  // namespace tickora

// Declares a struct of slots to the census, beside its definition, at namespace
// scope: `name` is how the log names it, `...` reads its installed copy.
#define TICKORA_SERVICE_SLOTS(name, ...)                                                             \
    inline const bool kServiceCensusDeclared_##name = ::tickora::ServiceCensus::declare(             \
        #name, [] { return ::tickora::serviceslots::unsetSlotsOfInstalled(__VA_ARGS__); })
