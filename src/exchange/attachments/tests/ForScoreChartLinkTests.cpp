// Chart links from clipboard texts: which texts make a link, the link and its title.
#include <gtest/gtest.h>

#include "exchange/attachments/ForScoreChartLink.h"

namespace tickora {
namespace {

// Cases cover trimming, the case of the pdf extension, multibyte UTF-8 encoded byte by byte, links
// kept verbatim with their path as title, a link without a path and so no title, and refusals of
// every kind.
TEST(ForScoreChartLink, ClipboardTextsAndTheLinksTheyMake) {
    struct Case {
        std::optional<std::string> text;
        std::optional<std::string> link;
        std::optional<std::string> title;
    } cases[] = {
        {"  My Chart  ", "forscore://open?path=My%20Chart.pdf", "My Chart"},
        {"\nMy Chart.pdf\t", "forscore://open?path=My%20Chart.pdf", "My Chart"},
        {"a.PDF", "forscore://open?path=a.pdf", "a"},
        {"Étude 1", "forscore://open?path=%C3%89tude%201.pdf", "Étude 1"},
        {"forscore://open?path=Song%20Two.pdf", "forscore://open?path=Song%20Two.pdf", "Song Two"},
        {" forscore://open?path=x ", "forscore://open?path=x", "x"},
        {"forscore://open", "forscore://open", std::nullopt},
        {"a.txt", std::nullopt, std::nullopt},
        {"x:/y", std::nullopt, std::nullopt},
        {"x/y", std::nullopt, std::nullopt},
        {"https://example.org/a.pdf", std::nullopt, std::nullopt},
        {"FORSCORE://open?path=a", std::nullopt, std::nullopt},  // the scheme test keeps case
        {"   ", std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::string(5000, 'a'), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // The trace is cut to 40 characters so the 5000-character case stays readable.
        SCOPED_TRACE(c.text.value_or("(none)").substr(0, 40));
        const auto found = ForScoreChartLink::fromClipboardText(c.text);
        // ASSERT ends the case when presence differs, so *c.link below is only reached when a link
        // is expected.
        ASSERT_EQ(found.has_value(), c.link.has_value());
        if (!found) continue;
        EXPECT_EQ(found->link, *c.link);
        EXPECT_EQ(found->title, c.title);
    }
}

}  // namespace
}  // namespace tickora
