/*
 * Runs named walk steps, records each step's outcome, and reports the outcomes on standard output
 * and as a markdown index in the walker's gallery. step turns a thrown StepFailed or other
 * std::exception into a failure and weighs it against an optional known-fault mark, giving four
 * outcome kinds. The verdict and title arrays are indexed by a kind's integer value, so their
 * order must follow the enum's. passed, print and writeIndex only read the collected outcomes and
 * the walker's shots, so they belong after the steps.
 */
#include "app/walk/WalkRun.h"

#include <cstdio>
#include <fstream>

namespace tickora::walk {

void WalkRun::step(const std::string& name, const std::function<void()>& body,
                   const std::string& knownFault) {
    std::printf("walk: %s\n", name.c_str());
    std::fflush(stdout);
    StepOutcome outcome{name, StepOutcome::Kind::passed, {}};
    std::string failure;
    try {
        body();
    } catch (const StepFailed& failed) {
        failure = failed.what();
    } catch (const std::exception& thrown) {
        failure = std::string("the program threw: ") + thrown.what();
    }
    if (!failure.empty()) {
        outcome.kind = knownFault.empty() ? StepOutcome::Kind::failed : StepOutcome::Kind::failedAsExpected;
        outcome.message = knownFault.empty() ? failure : knownFault + " (seen: " + failure + ")";
        // A failure while taking the shot or escaping is swallowed so the outcome is still
        // recorded. The shot is numbered by the step's place in the run, so a third step that
        // fails gives "failed-3".
        try {
            // The next step starts from the main screen, whatever this one left open.
            walker_.shot("failed-" + std::to_string(outcomes_.size() + 1),
                         "What was on screen when \"" + name + "\" failed: " + failure);
            walker_.escapeToMainScreen();
        } catch (const std::exception&) {
        }
    } else if (!knownFault.empty()) {
        // A step marked as a known fault that now passes gets its own kind, which passed() does
        // not treat as failing.
        outcome.kind = StepOutcome::Kind::passedAgainstExpectation;
        outcome.message = "marked as failing (" + knownFault + ") but it passes now: take the mark off";
    }
    const char* verdict[] = {"passed", "FAILED", "failed as expected", "passed (marked as failing)"};
    std::printf("walk:   %s%s%s\n", verdict[int(outcome.kind)], outcome.message.empty() ? "" : ": ",
                outcome.message.c_str());
    std::fflush(stdout);
    outcomes_.push_back(std::move(outcome));
}

// Only plain failures fail the run; expected failures and steps passing against their mark do not.
bool WalkRun::passed() const {
    for (const auto& outcome : outcomes_)
        if (outcome.kind == StepOutcome::Kind::failed) return false;
    return true;
}

void WalkRun::print() const {
    std::printf("\nwalk: %zu steps, %zu shots in %s\n", outcomes_.size(), walker_.shots().size(),
                walker_.gallery().string().c_str());
    // Only the three non-passing kinds are listed, each under a heading printed once before its
    // first step; passing steps appear only in the count.
    for (StepOutcome::Kind kind : {StepOutcome::Kind::failed, StepOutcome::Kind::failedAsExpected,
                                   StepOutcome::Kind::passedAgainstExpectation}) {
        bool heading = false;
        for (const auto& outcome : outcomes_) {
            if (outcome.kind != kind) continue;
            if (!heading) {
                const char* title[] = {"", "Failed", "Expected failures", "Marked as failing, but passing"};
                std::printf("%s:\n", title[int(kind)]);
                heading = true;
            }
            std::printf("  - %s: %s\n", outcome.step.c_str(), outcome.message.c_str());
        }
    }
    std::printf("walk: %s\n", passed() ? "PASSED" : "FAILED");
    std::fflush(stdout);
}

void WalkRun::writeIndex() const {
    // Overwrites gallery.md in the gallery directory with one line per shot, then one line per
    // step in run order.
    std::ofstream index(walker_.gallery() / "gallery.md");
    index << "# The walk's gallery\n\nEach picture is the window as a user saw it at that point of the "
             "walk.\n\n";
    for (const Shot& shot : walker_.shots()) index << "- `" << shot.file << "`: " << shot.caption << "\n";
    index << "\n## Steps\n\n";
    const char* verdict[] = {"passed", "FAILED", "failed as expected", "passed, though marked as failing"};
    for (const auto& outcome : outcomes_) {
        index << "- " << outcome.step << ": " << verdict[int(outcome.kind)];
        if (!outcome.message.empty()) index << " — " << outcome.message;
        index << "\n";
    }
}

}  // namespace tickora::walk
