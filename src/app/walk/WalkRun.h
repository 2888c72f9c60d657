// The walk's bookkeeping: each step runs in turn and passes, fails with what
// the user did not see, or fails as expected (a known fault of the program,
// with its reason), and the gallery's index lists every shot.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/walk/WindowWalker.h"

namespace tickora::walk {

struct StepOutcome {
    enum class Kind { passed, failed, failedAsExpected, passedAgainstExpectation };
    std::string step;
    Kind kind = Kind::passed;
    std::string message;  // what was not seen, or the known fault's reason
};

class WalkRun {
  public:
    explicit WalkRun(WindowWalker& walker) : walker_(walker) {}

    // Runs one step. A step with `knownFault` set is expected to fail for that
    // reason: its failure is listed and the walk still passes.
    void step(const std::string& name, const std::function<void()>& body, const std::string& knownFault = {});

    const std::vector<StepOutcome>& outcomes() const { return outcomes_; }
    bool passed() const;
    // The summary printed at the end: each step, the expected failures with
    // their reasons and the steps that now pass though marked.
    void print() const;
    // gallery.md: each shot, what it shows, and the steps' outcomes.
    void writeIndex() const;

  private:
    WindowWalker& walker_;
    std::vector<StepOutcome> outcomes_;
};

}  // namespace tickora::walk
