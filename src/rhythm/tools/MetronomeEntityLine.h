// The stored rhythm line seen through MetronomeLine. Header-only on purpose:
// the rhythm-entry helpers stay free of the store, and whoever holds a stored
// line already links the store.
#pragma once

#include <utility>

#include "rhythm/tools/MetronomeLine.h"
#include "store/Metronome.h"

namespace tickora {

class MetronomeEntityLine final : public MetronomeLine {
  public:
    explicit MetronomeEntityLine(Metronome& met) : met_(met) {}

    Value rateList() const override { return met_.rateList(); }
    Value customAccents() const override { return met_.customAccents(); }
    Value customRudimentA() const override { return met_.customRudimentA(); }
    Value customRudimentB() const override { return met_.customRudimentB(); }
    void setCustomAccents(Value value) override { met_.setCustomAccents(std::move(value)); }
    void setCustomRudimentA(Value value) override { met_.setCustomRudimentA(std::move(value)); }
    void setCustomRudimentB(Value value) override { met_.setCustomRudimentB(std::move(value)); }

  private:
    Metronome& met_;
};

}  // namespace tickora
