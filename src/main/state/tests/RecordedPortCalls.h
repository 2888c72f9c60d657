// What a recording fake of a port keeps: the names of the calls it was given,
// in order, for tests that look at what a model asked of its screen.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace tickora {

class RecordedPortCalls {
  public:
    std::size_t callCount(const std::string& name) const {
        return std::size_t(std::count(recordedPortCalls.begin(), recordedPortCalls.end(), name));
    }
    bool wasCalled(const std::string& name) const { return callCount(name) > 0; }
    mutable std::vector<std::string> recordedPortCalls;

  protected:
    void recordPortCall(const char* name) const { recordedPortCalls.emplace_back(name); }
};

}  // namespace tickora
