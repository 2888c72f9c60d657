// The developers' defaults browser: a search field ("Search..."), one row per
// settings key with the kind of its value, "Delete All" in red, and per key a
// page of its list's elements or the text "Not an array". A row's context menu
// (the desktop's swipe) offers "Delete". The model holds the rules; these
// widgets only draw it.
#pragma once

#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "platform/ui/Form.h"
#include "platform/ui/HostingController.h"
#include "platform/ui/SearchBar.h"
#include "settings/diagnostics/UserDefaultsListModel.h"
#include "settings/views/SettingsRows.h"

namespace tickora {

// The search field is the platform's rounded search bar ("Search..."): every
// edit narrows the list at once.
class UserDefaultsList : public DeclarativeView, private SearchBarDelegate {
    Q_OBJECT
  public:
    explicit UserDefaultsList(QWidget* parent = nullptr);

    UserDefaultsListModel& model() { return model_; }
    SearchBar* searchBar() const { return search_; }
    FormSection* keysSection() const { return keys_; }
    QPushButton* deleteAllButton() const { return deleteAll_; }
    PagePusher pushPage;

    // A hosting controller titled "UserDefaults" that loads the keys when it appears.
    static std::shared_ptr<ViewController> makeController();

  protected:
    void refresh() override;

  private:
    void textDidChange(SearchBar&, const std::string& text) override;
    void openKey(const std::string& key);

    UserDefaultsListModel model_;
    SearchBar* search_;
    Form* form_;
    FormSection* keys_;
    QPushButton* deleteAll_;
};

class ArrayDetailView : public DeclarativeView {
  public:
    explicit ArrayDetailView(std::string key, QWidget* parent = nullptr);

    ArrayDetailModel& model() { return model_; }
    FormSection* itemsSection() const { return items_; }

    // Titled with the key; reads the list each time it appears.
    static std::shared_ptr<ViewController> makeController(const std::string& key);

  protected:
    void refresh() override;

  private:
    ArrayDetailModel model_;
    FormSection* items_;
};

}  // namespace tickora
