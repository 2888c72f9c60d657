/*
 * Builds the defaults-browser pages from the platform's declarative views and hosting controllers.
 * UserDefaultsList owns a UserDefaultsListModel over the standard defaults. Search edits and
 * Delete All change the model and redraw at once through refreshNow(), while a row's Delete
 * changes the model and only marks the view for redrawing. Tapping a row makes openKey() push
 * either an ArrayDetailView page or a plain text page through pushPage, which makeController()
 * wires to the page's own controller. Both pages read their data in their controller's
 * viewWillAppear.
 */
#include "settings/views/UserDefaultsListView.h"

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/data/UserDefaults.h"

namespace tickora {
namespace {

namespace db = defaultsbrowser;

// Loads its page's content each time it comes on screen.
class DefaultsPageController : public HostingController {
  public:
    // load runs after the base's viewWillAppear on every appearance, so the function given by each
    // makeController decides whether loading happens once or every time.
    DefaultsPageController(QWidget* page, std::function<void()> load)
        : HostingController(page), load_(std::move(load)) {}
    void viewWillAppear(bool animated) override {
        HostingController::viewWillAppear(animated);
        load_();
    }

  private:
    std::function<void()> load_;
};

// The desktop's stand-in for a row's swipe: a context menu with "Delete".
void offerRowDeletion(FormRow* row, std::function<void()> remove) {
    // With CustomContextMenu the row emits customContextMenuRequested with the click point in its
    // own coordinates, which is mapped to global coordinates for exec().
    row->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(row, &QWidget::customContextMenuRequested, row,
                     [row, remove = std::move(remove)](QPoint at) {
                         QMenu menu(row);
                         QAction* action = menu.addAction("Delete");
                         // exec() blocks until the menu closes and returns null when the menu is
                         // dismissed, so remove runs only when Delete is picked.
                         if (menu.exec(row->mapToGlobal(at)) == action) remove();
                     });
}

}  // namespace

UserDefaultsList::UserDefaultsList(QWidget* parent)
    : DeclarativeView(parent), model_(UserDefaults::standardUserDefaults()) {
    setObjectName("UserDefaultsList");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    search_ = new SearchBar(this);
    search_->setObjectName("SearchBar");
    search_->setPlaceholder(db::kSearchPlaceholder);
    search_->setDelegate(this);
    search_->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(search_);
    form_ = new Form(this);
    keys_ = form_->addSection();
    keys_->setObjectName("keys");
    layout->addWidget(form_, 1);
    deleteAll_ = new QPushButton(db::kDeleteAll, this);
    deleteAll_->setObjectName("deleteAll");
    deleteAll_->setFlat(true);
    deleteAll_->setStyleSheet("QPushButton { color: #ff3b30; padding: 8px; }");
    layout->addWidget(deleteAll_, 0, Qt::AlignHCenter);
    connect(deleteAll_, &QPushButton::clicked, this, [this] {
        model_.deleteAll();
        refreshNow();
    });
}

void UserDefaultsList::textDidChange(SearchBar&, const std::string& text) {
    model_.setSearchText(text);
    refreshNow();
}

void UserDefaultsList::refresh() {
    keys_->clearRows();
    for (const std::string& key : model_.shownKeys()) {
        FormRow* row = keys_->addRow(key);
        row->setValueText(model_.valueKind(key));
        row->setShowsDisclosure(true);
        // The key is captured by value, so each row keeps its own copy after the loop over
        // shownKeys() ends.
        row->setOnTap([this, key] { openKey(key); });
        offerRowDeletion(row, [this, key] {
            model_.deleteKey(key);
            // This only marks the view for redrawing; it does not rebuild the rows while this
            // row's own menu handler is still running.
            setNeedsRefresh();
        });
    }
}

void UserDefaultsList::openKey(const std::string& key) {
    // A list built without makeController has no pusher, and then a tap does nothing.
    if (!pushPage) return;
    if (model_.holdsArray(key)) {
        pushPage(ArrayDetailView::makeController(key));
        return;
    }
    // A key whose value is not a list gets a page holding only this centred text.
    auto* text = new QLabel(db::kNotAnArray);
    text->setObjectName("notAnArray");
    text->setAlignment(Qt::AlignCenter);
    pushPage(std::make_shared<HostingController>(text));
}

std::shared_ptr<ViewController> UserDefaultsList::makeController() {
    auto* page = new UserDefaultsList();
    // Loaded when the page comes on screen; coming back from a detail page does not reload.
    bool loaded = false;
    auto controller = std::make_shared<DefaultsPageController>(page, [page, loaded]() mutable {
        if (loaded) return;
        loaded = true;
        page->model().loadKeys();
        page->refreshNow();
    });
    controller->setTitle(db::kTitle);
    page->pushPage = pusherFor(controller);
    return controller;
}

ArrayDetailView::ArrayDetailView(std::string key, QWidget* parent)
    : DeclarativeView(parent), model_(UserDefaults::standardUserDefaults(), std::move(key)) {
    setObjectName("ArrayDetailView");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new Form(this);
    items_ = form->addSection();
    layout->addWidget(form);
}

void ArrayDetailView::refresh() {
    items_->clearRows();
    const auto descriptions = model_.itemDescriptions();
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        FormRow* row = items_->addRow(descriptions[i]);
        // The row's index at build time is the offset removed. For example, deleting the third
        // item removes offset 2, and the redraw that follows renumbers the remaining rows.
        offerRowDeletion(row, [this, i] {
            model_.deleteItemsAtOffsets({i});
            setNeedsRefresh();
        });
    }
}

std::shared_ptr<ViewController> ArrayDetailView::makeController(const std::string& key) {
    auto* page = new ArrayDetailView(key);
    // Unlike the key list, this page has no loaded flag, so the items are read again on every
    // appearance.
    auto controller = std::make_shared<DefaultsPageController>(page, [page] {
        page->model().loadItems();
        page->refreshNow();
    });
    controller->setTitle(key);
    return controller;
}

}  // namespace tickora
