// The hand-off by which content shared from elsewhere reaches the program: the
// sharing side stores the link in the application group's shared settings
// suite and opens the bare "tickora://" address; the program then takes the
// stored link, once. Every other link the program is opened with passes through
// here too: a link of our scheme stands for the same web address under https
// (that is how shared library-file links are written), anything else is
// handed back as it came.
//
// Linux has no share sheet; a link or library file dropped on the main window
// takes this same road.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace tickora {

class UserDefaults;

class ShareExtensionHelper {
  public:
    static constexpr const char* groupName = "group.app.tickora.shared";
    static constexpr const char* urlDefaultName = "incomingURL";
    static constexpr const char* appURL = "tickora://";

    // The shared suite; null when it cannot be made.
    static std::shared_ptr<UserDefaults> defaults();
    // Stores `urlString` for the next bare "tickora://"; answers what it did.
    static std::string saveURLString(const std::string& urlString);
    // The stored link, removed as it is handed out; none when nothing waits.
    static std::optional<std::string> getUrl();
    // The link to handle for a link the program was opened with; none when
    // there is nothing to handle.
    static std::optional<std::string> processIncomingURL(const std::string& url);
};

}  // namespace tickora
