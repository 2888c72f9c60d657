/*
 * Keeps the link editor's title and address as published values, with the default button title
 * when none is given. saveLink dismisses only when validatedURL yields an address and raises the
 * alert otherwise; deleteLink empties both and dismisses. viewDidDisappear reports to onDone
 * whatever closed the sheet.
 */
#include "exchange/attachments/EditWebsiteViewModel.h"

#include "app/shell/URLHelper.h"

namespace tickora {

EditWebsiteViewModel::EditWebsiteViewModel(const std::optional<std::string>& title,
                                           const std::optional<std::string>& url, OnDone done,
                                           std::function<void()> dismissAction)
    : buttonTitle(this, title.value_or(kDefaultButtonTitle)),
      websiteUrl(this, url.value_or(std::string())),
      onDone(std::move(done)),
      dismiss(std::move(dismissAction)) {}

std::optional<std::string> EditWebsiteViewModel::validatedURL() const {
    // Blanks and tabs only: a line break is not trimmed, and makes no link.
    const std::string& text = websiteUrl.get();
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    // For "  a.b\t", first is 2 and the last kept index is 4, so the length is 4 - 2 + 1 = 3 and
    // "a.b" is checked.
    const std::string trimmed = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    if (!URLHelper::isValidURL(trimmed)) return std::nullopt;
    return trimmed;
}

void EditWebsiteViewModel::saveLink() {
    if (validatedURL()) {
        if (dismiss) dismiss();
        return;
    }
    alert = AlertItem::make(kWhoops, kInvalidURL, kOK);
}

void EditWebsiteViewModel::deleteLink() {
    websiteUrl = std::string();
    buttonTitle = std::string();
    if (dismiss) dismiss();
}

void EditWebsiteViewModel::viewDidDisappear() {
    if (onDone) onDone(buttonTitle.get(), validatedURL());
}

}  // namespace tickora
