// The link editor's rules: a preset that acts as a website link has a button
// title and an address. "Done" accepts only an address that is there once
// blanks and tabs around it are gone ("Please enter a valid URL" otherwise);
// deleting empties both. However the sheet goes away, the owner is told the
// title and the checked address (none when it is not valid), and applies it;
// the editor never touches the store.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/Observable.h"
#include "ui/helpers/AlertItem.h"

namespace tickora {

class EditWebsiteViewModel : public ObservableObject {
  public:
    static constexpr const char* kDefaultButtonTitle = "View Website";
    static constexpr const char* kWhoops = "Whoops";
    static constexpr const char* kInvalidURL = "Please enter a valid URL";
    static constexpr const char* kOK = "OK";

    using OnDone = std::function<void(const std::string& buttonTitle, const std::optional<std::string>& url)>;

    EditWebsiteViewModel(const std::optional<std::string>& buttonTitle, const std::optional<std::string>& websiteUrl,
                         OnDone onDone, std::function<void()> dismiss);

    Published<std::string> buttonTitle;
    Published<std::string> websiteUrl;
    Published<std::optional<AlertItem>> alert{this, std::nullopt};
    OnDone onDone;
    std::function<void()> dismiss;

    // The address without blanks and tabs at its ends, when it is a link.
    std::optional<std::string> validatedURL() const;
    // "Done".
    void saveLink();
    // The confirmed delete.
    void deleteLink();
    // The sheet went away, for any reason.
    void viewDidDisappear();
};

}  // namespace tickora
