// A port with every form of default the check must find, and the forms it
// must let be.
#pragma once

#include <string>

namespace sample {

class ScreenPort {
  public:
    virtual ~ScreenPort() {}
    virtual void presentKeypad() = 0;
    virtual void showSettings() {}
    virtual bool isLocked() const { return false; }
    virtual void saveRhythm(int line,
                            const std::string& name = "{ not a body }") {
        (void)line;
        (void)name;
    }
    // virtual void commented() {}
    virtual int count() const noexcept = 0;
    void notVirtual() {}

    struct Listener {
        virtual ~Listener() = default;
        virtual void heard() {}
    };
};

class Base {
  public:
    virtual void hook() {}
};

}  // namespace sample
