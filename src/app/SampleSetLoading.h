// How the main screen's audio set-up gets its samples at launch: the sample set
// is found (and the few sounds the engine picks by itself decoded) off the main
// thread, then handed on the main queue to the sound catalogue and, as banks
// that live as long as this object, to the engine, which decodes every other
// sound when a line that plays it is loaded.
#pragma once

#include <functional>
#include <memory>

#include "main/state/AudioSessionController.h"

namespace tickora {

class SampleSetLoading : public SampleLoading {
  public:
    SampleSetLoading();
    ~SampleSetLoading() override;

    void loadAllSamples(std::function<void(const engine::SampleBanks&)> done) override;

  private:
    struct Loading;
    std::shared_ptr<Loading> loading_;
};

}  // namespace tickora
