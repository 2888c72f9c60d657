// One calendar year of practice in figures, and what the yearly wrap-up derives
// from them: the average per day, a practice level, a streak tier and a title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tickora {

struct YearlyStats {
    struct TempoTime {
        std::int64_t tempo = 0;
        double time = 0;
        friend bool operator==(const TempoTime&, const TempoTime&) = default;
    };
    struct PresetTime {
        std::string name;
        double time = 0;
        friend bool operator==(const PresetTime&, const PresetTime&) = default;
    };

    // New for every computation.
    std::string id;
    std::int64_t year = 0;
    double totalPracticeTime = 0;
    std::int64_t longestStreak = 0;
    // Longest first, at most three of each.
    std::vector<TempoTime> topTempos;
    std::vector<PresetTime> topPresets;
    // The calendar days of the year that count for averages: from its start (or
    // the first logged event) to its end (or today), both days included.
    std::int64_t numberOfDaysInYear = 0;

    double averagePracticePerDay() const;
    // 0 below 27 minutes a day, then one level per 17 minutes, at most 10.
    std::int64_t practiceLevel() const;
    // 0 to 10 by the longest streak's days.
    std::int64_t streakTier() const;
    // A title of the score's group, drawn at random.
    static std::string titleForScore(std::int64_t score);
    static const std::vector<std::string>& titlesForScore(std::int64_t score);
    // "45 min", "2 hr", "1 hr 30 min".
    static std::string formattedTime(double seconds);
    static YearlyStats sample(std::int64_t year);
    static std::string newIdentifier();
};

}  // namespace tickora
