// The census reads a struct's slots by themselves: names in declaration order,
// other members skipped, an installed copy behind a pointer or missing, and a
// screen's own struct counted only while its watch lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/DevLog.h"
#include "platform/ServiceCensus.h"

namespace tickora {
namespace censustest {

struct Cues {
    bool loud = false;
};

struct Outer {
    struct MixedServices {
        using Action = std::function<void()>;
        Action first;
        std::string title;
        std::function<int(const std::string&, std::vector<int>)> second;
        Cues cues;
        std::shared_ptr<int> shared;
        std::map<std::string, std::function<void()>> byName;
        Action third;
        int count = 3;
        static void install(MixedServices) {}
    };
};

TEST(ServiceCensusTest, ListsTheUnsetSlotsByNameAndSkipsOtherMembers) {
    Outer::MixedServices services;
    EXPECT_EQ(serviceslots::slotsOf<Outer::MixedServices>(),
              (std::vector<std::string>{"first", "second", "third"}));
    services.second = [](const std::string&, std::vector<int>) { return 1; };
    EXPECT_EQ(serviceslots::unsetSlotsOf(services), (std::vector<std::string>{"first", "third"}));
    services.first = services.third = [] {};
    EXPECT_TRUE(serviceslots::unsetSlotsOf(services).empty());

    // An installed copy behind a pointer; none installed leaves every slot unset.
    std::shared_ptr<const Outer::MixedServices> installed;
    EXPECT_EQ(serviceslots::unsetSlotsOfInstalled(installed).size(), 3u);
    installed = std::make_shared<Outer::MixedServices>(services);
    EXPECT_TRUE(serviceslots::unsetSlotsOfInstalled(installed).empty());
}

// A struct of many slots (the library's services have over forty).
struct WideServices {
    std::function<void()> s0, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14, s15, s16, s17, s18,
        s19, s20, s21, s22, s23, s24, s25, s26, s27, s28, s29, s30, s31, s32, s33, s34, s35, s36, s37, s38, s39,
        s40, s41, s42, s43, s44, s45, s46, s47, s48, s49, s50, s51, s52, s53, s54, s55, s56, s57, s58, s59;
};

// The member count is found by halving the range of counts the reader binds:
// each size lands on its own count, at the small end as at the wide one.
struct OneSlot {
    std::function<void()> only;
};
struct TwoMembers {
    std::function<void()> slot;
    int value = 0;
};
static_assert(serviceslots::detail::fieldCount<OneSlot>() == 1);
static_assert(serviceslots::detail::fieldCount<TwoMembers>() == 2);
static_assert(serviceslots::detail::fieldCount<Outer::MixedServices>() == 8);
static_assert(serviceslots::detail::fieldCount<WideServices>() == 60);

TEST(ServiceCensusTest, ReadsWideStructs) {
    const auto slots = serviceslots::slotsOf<WideServices>();
    ASSERT_EQ(slots.size(), 60u);
    EXPECT_EQ(slots.front(), "s0");
    EXPECT_EQ(slots.back(), "s59");
}

TEST(ServiceCensusTest, AWatchedStructCountsWhileItsWatchLivesAndTheLogNamesEachSlot) {
    DevLogCapture log;
    Outer::MixedServices screens;
    {
        const auto watch = ServiceCensus::watch("CensusTestScreenServices", screens);
        const auto unset = ServiceCensus::unsetSlots();
        EXPECT_NE(std::find(unset.begin(), unset.end(), "CensusTestScreenServices::third"), unset.end());
        ServiceCensus::writeToDevLog();
        EXPECT_TRUE(log.contains("Unset service slot: CensusTestScreenServices::first"));
    }
    const auto names = ServiceCensus::structNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), "CensusTestScreenServices"), names.end());
}

}  // namespace censustest
}  // namespace tickora
