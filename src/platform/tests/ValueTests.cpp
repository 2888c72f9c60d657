/*
 * Tests the Value variant and Result. Values convert between kinds the way platform numbers do,
 * nested lookups give null instead of failing, and copies are deep. Equality also compares the
 * kind. A final test checks that looping over the contents of a temporary Result walks a value
 * that is still alive.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <set>

#include "platform/Error.h"
#include "platform/Value.h"

using namespace tickora;

// A string never converts to a number here: "5" gives false, 0 and 0.0; 2.7 truncates to 2 as an
// integer.
TEST(Value, NumbersConvertLikePlatformNumbers) {
    struct Case {
        Value v;
        bool b;
        std::int64_t i;
        double d;
    } cases[] = {
        {Value(true), true, 1, 1.0},      {Value(false), false, 0, 0.0}, {Value(1), true, 1, 1.0},
        {Value(0), false, 0, 0.0},        {Value(2.7), true, 2, 2.7},    {Value("5"), false, 0, 0.0},
        {Value(), false, 0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.toBool(), c.b) << c.v.debugDescription();
        EXPECT_EQ(c.v.toInt(), c.i) << c.v.debugDescription();
        EXPECT_DOUBLE_EQ(c.v.toDouble(), c.d) << c.v.debugDescription();
    }
    // The argument to toInt is the fallback returned when the value is not numeric.
    EXPECT_EQ(Value("x").toInt(7), 7);
}

TEST(Value, NestedAccessFailsSoftlyAndCopiesDeeply) {
    Value v = Dictionary{{"list", Array{1, 2.5, "three"}}, {"when", Date(12.5)}, {"raw", Data{1, 2}}};
    EXPECT_EQ(v["list"].at(2).toString(), "three");
    // Looking up a missing key gives null, and indexing that null again stays null, so chains need
    // no checks in between.
    EXPECT_TRUE(v["missing"]["deeper"].isNull());
    EXPECT_TRUE(v["list"].at(99).isNull());
    EXPECT_EQ(v["when"].toDate()->timeIntervalSinceReferenceDate, 12.5);

    Value copy = v;
    (*copy.asDictionary())["list"].asArray()->push_back(4);
    EXPECT_EQ(v["list"].size(), 3u);
    EXPECT_EQ(copy["list"].size(), 4u);
    EXPECT_NE(v, copy);
    EXPECT_NE(Value(1), Value(1.0));  // kinds differ, as in a property list
}

TEST(Value, ResultCarriesValueOrError) {
    Result<int> good(3);
    Result<int> bad(Error("TickoraErrorDomain", 7, "went wrong"));
    EXPECT_TRUE(good);
    EXPECT_EQ(*good, 3);
    EXPECT_FALSE(bad);
    EXPECT_EQ(bad.error().code, 7);
    // The assertion pins the reference date at 978307200 seconds after the 1970 epoch.
    EXPECT_EQ(Date::fromTimeIntervalSince1970(978307200.0).timeIntervalSinceReferenceDate, 0.0);
}

namespace {

// A range that notes whether it was still alive when a loop began walking it.
struct LifeTrackedRange {
    // Constructors add the object's address and the destructor removes it, so membership means the
    // object is still alive.
    static inline std::set<const LifeTrackedRange*> alive;
    static inline bool walkedAlive = false;
    static constexpr int kItems[] = {2, 9, 0, 1};

    LifeTrackedRange() { alive.insert(this); }
    LifeTrackedRange(const LifeTrackedRange&) { alive.insert(this); }
    LifeTrackedRange(LifeTrackedRange&&) noexcept { alive.insert(this); }
    ~LifeTrackedRange() { alive.erase(this); }
    const int* begin() const {
        // Records liveness at the moment the loop asks for the first item.
        walkedAlive = alive.count(this) == 1;
        return std::begin(kItems);
    }
    const int* end() const { return std::end(kItems); }
};

Result<LifeTrackedRange> trackedRange() { return LifeTrackedRange(); }

}  // namespace

TEST(Value, ALoopOverATemporaryResultWalksALiveValue) {
    // `for (x : *fetch())` keeps only what `*` returns alive for the loop.
    int sum = 0;
    LifeTrackedRange::walkedAlive = false;
    // The items add to 2 + 9 + 0 + 1 = 12.
    for (int i : *trackedRange()) sum += i;
    EXPECT_TRUE(LifeTrackedRange::walkedAlive);
    EXPECT_EQ(sum, 12);
    LifeTrackedRange::walkedAlive = false;
    for (int i : trackedRange().value()) sum += i;
    EXPECT_TRUE(LifeTrackedRange::walkedAlive);
    // Once both loops end, every temporary range has been destroyed.
    EXPECT_TRUE(LifeTrackedRange::alive.empty());
}
