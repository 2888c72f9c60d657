// The sample loader's sink for the audio engine: lays out the engine's thirteen
// sample banks, which the engine wires in with setStaticSounds once loading is
// done. Each sound is decoded when first needed (see SampleBanks).
#pragma once

#include "engine/SampleBanks.h"
#include "sounds/SampleSink.h"

namespace tickora::sounds {

class EngineSampleBanksSink : public SampleSink {
  public:
    explicit EngineSampleBanksSink(engine::SampleBanks& banks) : banks_(banks) {}

    void appendSample(SampleBankId bank, std::size_t index,
                      std::unique_ptr<const engine::SampleSource> source) override;
    void setMonophonicHihatIndexes(const std::vector<std::int64_t>& indexes) override;
    void setPolyphonicKonnakolIndexes(const std::vector<std::int64_t>& indexes) override;

    static engine::SampleBank& bankFor(engine::SampleBanks& banks, SampleBankId bank);

  private:
    engine::SampleBanks& banks_;
};

}  // namespace tickora::sounds
