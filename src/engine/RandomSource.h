// Where random mute draws its numbers. The C library's rand() takes a lock in
// glibc, so the audio thread uses a small generator of its own; tests inject a
// scripted one.
#pragma once

#include <cstdint>
#include <random>

namespace tickora::engine {

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A non-negative number, as rand() gives.
    virtual std::int64_t next() = 0;
};

class DefaultRandomSource : public RandomSource {
  public:
    explicit DefaultRandomSource(std::uint32_t seed = std::random_device{}()) : generator_(seed) {}
    std::int64_t next() override { return static_cast<std::int64_t>(generator_()); }

  private:
    std::minstd_rand generator_;
};

// A draw of random mute: an integer 1-100.
inline std::int64_t randomMuteDraw(RandomSource& random) {
    return random.next() % 100 + 1;
}

}  // namespace tickora::engine
