// Where a sound of a sample bank comes from when it is first needed: a file of
// the sample set, read and converted only then. The banks hold one source per
// sound they have not decoded yet and ask it once, off the audio thread.
#pragma once

#include <vector>

#include "engine/SampleBuffer.h"

namespace tickora::engine {

class SampleSource {
  public:
    virtual ~SampleSource() = default;
    // The sound's mono 16-bit frames at 44,100 Hz; empty (silence) when it cannot
    // be read, which the source reports itself. Any thread but the audio thread.
    virtual std::vector<SampleFrame> decode() const = 0;
};

}  // namespace tickora::engine
