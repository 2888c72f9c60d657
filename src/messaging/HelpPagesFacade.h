// Help pages by number, as the screens built on page numbers ask for them. The
// number only picks the page's key; the address is the key's (a "helpUrls"
// override when it is https, else the built-in one), so two numbers naming one
// key always give one address.
#pragma once

#include <cstdint>
#include <string>

namespace tickora {

class HelpPagesFacade {
  public:
    // The key of a page number ("" for a number no page has).
    static std::string keyForPage(std::int64_t page);
    // The page's address ("" for an unknown number).
    static std::string urlStringFor(std::int64_t page);
};

}  // namespace tickora
