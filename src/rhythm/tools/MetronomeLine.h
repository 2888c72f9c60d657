// The fields of a rhythm line that the rhythm-entry helpers read and write,
// apart from the stored entity, so the helpers work on working copies as well
// as on stored lines. MetronomeEntityLine.h adapts the stored `Metronome`.
#pragma once

#include <utility>

#include "platform/Value.h"

namespace tickora {

class MetronomeLine {
  public:
    virtual ~MetronomeLine() = default;

    // One note-group value per group (a count, or the four-entry array).
    virtual Value rateList() const = 0;
    // One articulation bit mask per entry.
    virtual Value customAccents() const = 0;
    // Sticking lines 1 and 2.
    virtual Value customRudimentA() const = 0;
    virtual Value customRudimentB() const = 0;

    virtual void setCustomAccents(Value value) = 0;
    virtual void setCustomRudimentA(Value value) = 0;
    virtual void setCustomRudimentB(Value value) = 0;
};

// A line held in plain values.
struct PlainMetronomeLine final : MetronomeLine {
    Value rates;
    Value accents;
    Value rudimentA;
    Value rudimentB;

    Value rateList() const override { return rates; }
    Value customAccents() const override { return accents; }
    Value customRudimentA() const override { return rudimentA; }
    Value customRudimentB() const override { return rudimentB; }
    void setCustomAccents(Value value) override { accents = std::move(value); }
    void setCustomRudimentA(Value value) override { rudimentA = std::move(value); }
    void setCustomRudimentB(Value value) override { rudimentB = std::move(value); }
};

}  // namespace tickora
