// The link editor's rules without a screen: what each way of leaving hands the
// owner, and when "Done" refuses.
#include <gtest/gtest.h>

#include "exchange/attachments/EditWebsiteViewModel.h"

namespace tickora {
namespace {

// Records what the editor hands back: how often each callback ran, and the last title and address
// given to done.
struct Handed {
    int dismissed = 0;
    int done = 0;
    std::string title;
    std::optional<std::string> url;
};

// Both callbacks capture handed by reference, so it must outlive the editor.
std::unique_ptr<EditWebsiteViewModel> editor(Handed& handed, std::optional<std::string> title = std::nullopt,
                                             std::optional<std::string> url = std::nullopt) {
    return std::make_unique<EditWebsiteViewModel>(
        title, url,
        [&handed](const std::string& t, const std::optional<std::string>& u) {
            ++handed.done;
            handed.title = t;
            handed.url = u;
        },
        [&handed] { ++handed.dismissed; });
}

TEST(EditWebsiteViewModel, StartsWithViewWebsiteAndAnEmptyAddress) {
    Handed handed;
    auto model = editor(handed);
    EXPECT_EQ(model->buttonTitle.get(), "View Website");
    EXPECT_EQ(model->websiteUrl.get(), "");
    // Given values replace the "View Website" title and the empty address.
    auto given = editor(handed, "Chart", "https://example.org/a");
    EXPECT_EQ(given->buttonTitle.get(), "Chart");
    EXPECT_EQ(given->websiteUrl.get(), "https://example.org/a");
}

TEST(EditWebsiteViewModel, DoneTakesATrimmedAddressAndRefusesAnEmptyOrInvalidOne) {
    struct Case {
        std::string typed;
        std::optional<std::string> accepted;
    } cases[] = {
        {"  https://example.org/chart \t", "https://example.org/chart"},
        {"forscore://open?path=My%20Chart.pdf", "forscore://open?path=My%20Chart.pdf"},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"https://example.org/a b", std::nullopt},
        {"https://example.org/\n", std::nullopt},  // line breaks are not trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Fresh records and a fresh editor for each case, so the counts start at zero.
        Handed handed;
        auto model = editor(handed, "Chart");
        model->websiteUrl = c.typed;
        EXPECT_EQ(model->validatedURL(), c.accepted);
        // An accepted address dismisses without an alert; a refused one leaves the sheet up with
        // the alert set.
        model->saveLink();
        if (c.accepted) {
            EXPECT_EQ(handed.dismissed, 1);
            EXPECT_FALSE(model->alert.get());
        } else {
            EXPECT_EQ(handed.dismissed, 0);
            ASSERT_TRUE(model->alert.get());
            EXPECT_EQ(model->alert.get()->title, "Whoops");
            EXPECT_EQ(model->alert.get()->message, "Please enter a valid URL");
            EXPECT_EQ(model->alert.get()->buttonTitle, "OK");
        }
        EXPECT_EQ(handed.done, 0);  // told only when the sheet goes
        // Done runs on disappearance even after a refusal. It then carries the title and no
        // address, as the url check below expects.
        model->viewDidDisappear();
        EXPECT_EQ(handed.done, 1);
        EXPECT_EQ(handed.title, "Chart");
        EXPECT_EQ(handed.url, c.accepted);
    }
}

TEST(EditWebsiteViewModel, DeletingHandsOnAnEmptyTitleAndNoAddress) {
    Handed handed;
    auto model = editor(handed, "Chart", "https://example.org/a");
    // Deleting dismisses the sheet. Done, when it comes, reports an empty title and no address
    // even though both were given.
    model->deleteLink();
    EXPECT_EQ(handed.dismissed, 1);
    model->viewDidDisappear();
    EXPECT_EQ(handed.title, "");
    EXPECT_EQ(handed.url, std::nullopt);
}

}  // namespace
}  // namespace tickora
