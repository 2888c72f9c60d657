/*
 * Derives figures for a year-in-review from a year's totals: average practice per day, a level
 * from 0 to 10, a streak tier, a title drawn for a score, and times written as hours and minutes.
 * It also makes random identifiers and random sample years, both from one per-thread generator.
 */
#include "practice/goals/stats/YearlyStats.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "platform/DevLog.h"

namespace tickora {

namespace {

// Each thread gets its own generator, seeded once from random_device on first use.
std::mt19937_64& randomSource() {
    thread_local std::mt19937_64 source{std::random_device{}()};
    return source;
}

// Both ends are included, so uniform(0, 2) can give 0, 1 or 2.
std::int64_t uniform(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(randomSource());
}

}  // namespace

std::string YearlyStats::newIdentifier() {
    // A version-4 UUID.
    std::uint64_t a = randomSource()(), b = randomSource()();
    // Clears the four bits that print as the first digit of the third group and sets them to 4,
    // the version. The next line sets the top two bits of b to 10, the variant.
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // Holds 36 characters plus the terminating null, written in upper-case hex.
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return text;
}

double YearlyStats::averagePracticePerDay() const {
    // No days gives 0 instead of dividing by zero.
    if (numberOfDaysInYear < 1) return 0;
    const double average = totalPracticeTime / static_cast<double>(numberOfDaysInYear);
    devlog("Average per day: %f", average);
    return average;
}

std::int64_t YearlyStats::practiceLevel() const {
    if (numberOfDaysInYear <= 0) return 0;
    const double minutes = totalPracticeTime / static_cast<double>(numberOfDaysInYear) / 60.0;
    devlog("Average per day: %f", minutes);
    // Below ten minutes a day is level 0. Above it, each 17 minutes adds one level, so 44 minutes
    // gives (44 - 10) / 17 = 2, and 180 minutes or more reaches the cap of 10.
    if (minutes < 10) return 0;
    return std::min<std::int64_t>(static_cast<std::int64_t>((minutes - 10) / 17), 10);
}

std::int64_t YearlyStats::streakTier() const {
    // The tier is how many floors the longest streak reaches, from 0 to 10. A 45-day streak passes
    // 2, 7, 14 and 30, giving 4.
    static constexpr std::int64_t kFloors[] = {2, 7, 14, 30, 60, 90, 120, 150, 180, 210};
    std::int64_t tier = 0;
    for (const std::int64_t floor : kFloors)
        if (longestStreak >= floor) ++tier;
    return tier;
}

const std::vector<std::string>& YearlyStats::titlesForScore(std::int64_t score) {
    static const std::vector<std::vector<std::string>> groups = {
        {"Beginner Explorer", "Learning Enthusiast", "Growth Seeker", "Skill Builder", "Rising Talent",
         "Aspiring Artist", "Practice Pioneer"},
        {"Consistent Contributor", "Steady Striver", "Dedicated Learner", "Reliable Performer", "Persistent Player",
         "Tenacious Trainee", "Reliable Rocker"},
        {"Passionate Performer", "Devoted Musician", "Engaged Enthusiast", "Persistent Performer"},
        {"Proficient Player", "Skilled Songster", "Talented Troubadour", "Polished Performer"},
        {"Music Maestro", "Brilliant Beatmaster", "Premier Performer", "Master Musician"},
        {"Principled Performer", "Radical Rhythmist", "Iconic Instrumentalist", "Paramount Performer",
         "Exceptional Entertainer", "Resplendent Rhapsodist"},
        {"Unparalleled Virtuoso", "Timeless Troubadour", "Sublime Sound Sage", "Divine Drummer",
         "Peerless Performer", "Transcendent Talent"},
    };
    // Scores are clamped to 0 to 20 and divided by 3, so 17 picks group 5 and 18 to 20 pick the
    // last of the seven groups.
    return groups[static_cast<std::size_t>(std::clamp<std::int64_t>(score, 0, 20) / 3)];
}

std::string YearlyStats::titleForScore(std::int64_t score) {
    const auto& titles = titlesForScore(score);
    return titles[static_cast<std::size_t>(uniform(0, static_cast<std::int64_t>(titles.size()) - 1))];
}

std::string YearlyStats::formattedTime(double seconds) {
    // Fractional seconds are dropped: 3660 gives "1 hr 1 min", 3600 "1 hr", and 59 "0 min".
    const auto s = static_cast<std::int64_t>(seconds);
    const std::int64_t hours = s / 3600;
    const std::int64_t minutes = s / 60 - 60 * hours;
    if (s < 3600) return std::to_string(minutes) + " min";
    if (minutes == 0) return std::to_string(hours) + " hr";
    return std::to_string(hours) + " hr " + std::to_string(minutes) + " min";
}

YearlyStats YearlyStats::sample(std::int64_t year) {
    YearlyStats stats;
    stats.id = newIdentifier();
    stats.year = year;
    // Ten to 800 whole hours, in seconds; the streak below runs from 2 to 200.
    stats.totalPracticeTime = static_cast<double>((uniform(0, 790) + 10) * 3600);
    stats.longestStreak = 2 + uniform(0, 198);
    for (int i = 0; i < 3; ++i)
        stats.topTempos.push_back({uniform(100, 300), static_cast<double>(600 + 60 * uniform(0, 110))});
    stats.topPresets = {{"Rock Grooves. What if long title", 2400}, {"Jazz Standards", 1800}, {"Funky Beats", 1200}};
    stats.numberOfDaysInYear = 365;
    return stats;
}

}  // namespace tickora
