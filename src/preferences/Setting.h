// One published setting: a value held in memory, announced to its subscribers when
// assigned (the settings object's will-change signal first, then the setting's
// own subscribers with the new value), and then handed to the setting's writer,
// which stores it and posts whatever the setting announces. Reading never touches
// the store. Assigned and read on the main thread.
#pragma once

#include <functional>
#include <utility>

#include "platform/Observable.h"

namespace tickora {

// The starting value of a setting, as read from the store, and what an assignment
// writes back.
template <class T>
struct SettingDefinition {
    T initial;
    std::function<void(const T&)> writer;
};

template <class T>
class Setting {
  public:
    Setting(ObservableObject* owner, SettingDefinition<T> definition)
        : published_(owner, std::move(definition.initial)), writer_(std::move(definition.writer)) {}

    const T& get() const { return published_.get(); }
    const T& operator()() const { return published_.get(); }
    operator const T&() const { return published_.get(); }

    // No comparison with the old value: an unchanged value is stored and announced again.
    void set(T value) {
        published_.set(std::move(value));
        if (writer_) writer_(published_.get());
    }
    Setting& operator=(T value) {
        set(std::move(value));
        return *this;
    }

    // For pickers and switches: reads the setting and assigns it.
    Binding<T> binding() {
        return Binding<T>([this] { return get(); }, [this](const T& v) { set(v); });
    }
    // The change publisher: called after every assignment with the new value, before
    // it is stored.
    [[nodiscard]] Cancellable sink(std::function<void(const T&)> handler) {
        return published_.sink(std::move(handler));
    }

  private:
    Published<T> published_;
    std::function<void(const T&)> writer_;
};

}  // namespace tickora
