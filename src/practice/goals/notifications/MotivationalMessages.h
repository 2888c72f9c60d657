// The short cheers that title the daily practice summary, in five lists by how
// long the day's practice was. The lists never change; a message is drawn from
// the list for the day's seconds uniformly at random.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tickora {

class MotivationalMessages {
  public:
    static const std::vector<std::string>& oneStar();
    static const std::vector<std::string>& twoStar();
    static const std::vector<std::string>& threeStar();
    static const std::vector<std::string>& fourStar();
    static const std::vector<std::string>& fiveStar();
    // The list a day of `seconds` draws from.
    static const std::vector<std::string>& listForDailySecs(std::int64_t seconds);
    static std::string randomMessageForDailySecs(std::int64_t seconds);
    // One of `texts` at random (the practice quotes draw the same way).
    static std::string randomElement(const std::vector<std::string>& texts);
};

}  // namespace tickora
