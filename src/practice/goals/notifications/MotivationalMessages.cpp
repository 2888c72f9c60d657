/*
 * Sorts a day's practice seconds into five bands and picks one cheer at random from that band's
 * fixed list. Each list is a function-local static that is built on its first call and returned by
 * reference, so a caller may keep the reference. randomElement is also used by the practice
 * quotes.
 */
#include "practice/goals/notifications/MotivationalMessages.h"

#include <random>

namespace tickora {

const std::vector<std::string>& MotivationalMessages::oneStar() {
    // A function-local static is built once, with thread-safe initialisation, and lives until
    // exit, so returning a reference to it is valid.
    static const std::vector<std::string> list{"Keep it up",
                                               "Good work",
                                               "Practice makes perfect",
                                               "Can you beat this?",
                                               "Practice, practice, practice",
                                               "Keep going",
                                               "Don't stop believin'"};
    return list;
}

const std::vector<std::string>& MotivationalMessages::twoStar() {
    static const std::vector<std::string> list{"Good job",
                                               "Great job",
                                               "Great work!",
                                               "Keep it up!",
                                               "Right on!",
                                               "Keep going!",
                                               "Practice, practice, practice",
                                               "\U0001F44D"};
    return list;
}

const std::vector<std::string>& MotivationalMessages::threeStar() {
    static const std::vector<std::string> list{
        "\u2B50\u2B50\u2B50", "Great job!", "Awesome!", "You rock!",  "Great work!",
        "Keep it up!",        "Well done!", "Bravo!",   "Way to go!", "\U0001F44D\U0001F44D"};
    return list;
}

const std::vector<std::string>& MotivationalMessages::fourStar() {
    static const std::vector<std::string> list{"\u2B50\u2B50\u2B50\u2B50",
                                               "Amazing!",
                                               "Awesome!",
                                               "You rock!",
                                               "Great work!",
                                               "Brilliant!",
                                               "Wowzer",
                                               "\U0001F525"};
    return list;
}

const std::vector<std::string>& MotivationalMessages::fiveStar() {
    static const std::vector<std::string> list{"\u2B50\u2B50\u2B50\u2B50\u2B50",
                                               "Daaaang!",
                                               "Unbelievable!",
                                               "You're on fire",
                                               "\U0001F525\U0001F525\U0001F525",
                                               "Amazing!!",
                                               "Wow!!!",
                                               "Super star!",
                                               "Incredible!"};
    return list;
}

const std::vector<std::string>& MotivationalMessages::listForDailySecs(std::int64_t s) {
    // The bands in seconds are up to 10 minutes, 10–30 minutes, 30–60 minutes, 1–4 hours, then up
    // to 599999. For example, 1200 s fails the first test and gets twoStar, and 5400 s gets
    // fourStar. The lower bound of -59 lets a slightly negative total still count as one star.
    if (s >= -59 && s <= 599) return oneStar();
    if (s >= 600 && s <= 1799) return twoStar();
    if (s >= 1800 && s <= 3599) return threeStar();
    if (s >= 3600 && s <= 14399) return fourStar();
    if (s >= 14400 && s <= 599999) return fiveStar();
    // Any value outside every band, below -59 or above 599999, gets the two-star list, so the
    // caller always receives a non-empty list.
    return twoStar();
}

std::string MotivationalMessages::randomMessageForDailySecs(std::int64_t seconds) {
    return randomElement(listForDailySecs(seconds));
}

std::string MotivationalMessages::randomElement(const std::vector<std::string>& texts) {
    // Without this check an empty list would make size() - 1 wrap to the largest size_t.
    if (texts.empty()) return {};
    // Each thread has its own engine, seeded from random_device on that thread's first call, so
    // concurrent callers never share generator state.
    thread_local std::mt19937 engine{std::random_device{}()};
    // The bounds are inclusive: a list of 8 gives indices 0 to 7, each equally likely.
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    return texts[pick(engine)];
}

}  // namespace tickora
