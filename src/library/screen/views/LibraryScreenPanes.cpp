// The library screen's navigation bar for each pane (the presets: help, plus
// and ellipsis under the title "Library"; the playlist: back and the title
// menu, then ellipsis and help), the back button that follows the linked-
// playlist history, the bar hidden while the notes cover the playlist, and the
// mouse's back button as the desktop's edge swipe. The rules are LibraryPanes';
// this file only shows what it reports.
#include "library/screen/views/LibraryScreenViewController.h"

#include <QEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "app/navigation/Coordinator.h"
#include "app/shell/HelpPages.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

namespace tickora {

namespace {

// The alert's field takes the keyboard a moment after the alert shows, as the
// design waits for the alert's own animation.
constexpr double kNameFieldFocusDelay = 0.6;

// The mouse's back button over the playlist pane.
class BackButtonFilter final : public QObject {
  public:
    BackButtonFilter(QObject* owner, std::function<void()> back) : QObject(owner), back_(std::move(back)) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton) return false;
        if (back_) back_();
        return true;
    }

  private:
    std::function<void()> back_;
};

}  // namespace

void LibraryScreenViewController::setupPaneBarButtons() {
    backButton_ = BarButtonItem::withImage("chevron.backward", BarButtonItem::Style::Plain);
    backButton_->setIdentifier("backButton");
    playlistEllipsisButton_ = BarButtonItem::withImage("ellipsis.circle");
    playlistEllipsisButton_->setIdentifier("playlistEllipsisButton");
    playlistEllipsisButton_->setMenuProvider([this]() -> MenuPtr {
        auto menu = model_->paneMenus().menuForType(8);
        return menu ? MenuDescriptionRenderer::menuFromDescription(*menu) : nullptr;
    });
    helpButtonItem_ = BarButtonItem::withImage("questionmark.circle", BarButtonItem::Style::Plain, [this] {
        if (!navBar_.helpKey.empty()) Coordinator::shared().openHelpPageWithPage(navBar_.helpKey);
    });
    helpButtonItem_->setIdentifier("helpButton");
    model_->navigation().panes().rebuildPlaylistBackButton();
    installBackGesture();
}

void LibraryScreenViewController::setupNavbar(const LibraryNavBar& bar) {
    navBar_ = bar;
    // The help pages are on the maker's website: a build that names none shows
    // no help button rather than one that opens nothing.
    helpButtonItem_->setHidden(!HelpPages::hasPage(bar.helpKey));
    NavigationItem& item = navigationItem();
    const auto spacer = BarButtonItem::fixedSpace(int(TKLayout::navBarButtonSpacing));
    if (bar.page == LibraryPanes::kPresetsPage) {
        setTitle(bar.title);
        item.setLeftBarButtonItems({helpButtonItem_});
        std::vector<BarButtonItemPtr> right{presetAddButton_, spacer};
        if (presetEllipsisButton_) right.push_back(presetEllipsisButton_);
        item.setRightBarButtonItems(std::move(right));
        if (presetAddButton_) presetAddButton_->setEnabled(bar.presetAddButtonEnabled);
    } else {
        setTitle(bar.title);
        item.setLeftBarButtonItems({backButton_, playlistTitleMenuButton_});
        // The quick access stays one click away on the desktop, beside the playlist's ellipsis.
        item.setRightBarButtonItems({playlistEllipsisButton_, spacer, helpButtonItem_, quickAccessButton_});
    }
}

void LibraryScreenViewController::setBackButtonHasMenu(bool hasMenu) {
    if (!backButton_) return;
    if (hasMenu) {
        backButton_->setAction({});
        backButton_->setMenuProvider([this]() -> MenuPtr {
            dismissToolTip();
            auto menu = model_->paneMenus().menuForType(9);
            return menu ? MenuDescriptionRenderer::menuFromDescription(*menu) : nullptr;
        });
    } else {
        backButton_->setMenuProvider({});
        backButton_->setAction([this] { model_->navigation().playlistManager().openPlaylistManager(); });
    }
}

bool LibraryScreenViewController::isNavigationBarHidden() {
    auto navigation = navigationController();
    return navigation && navigation->isNavigationBarHidden();
}

void LibraryScreenViewController::setNavigationBarHidden(bool hidden) {
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(hidden);
}

void LibraryScreenViewController::scrollToQuickAccessRow() {
    if (mTableViewSetlist_ && mTableViewSetlist_->numberOfRowsInSection(1) > 0)
        mTableViewSetlist_->scrollToRowAtIndexPath(IndexPath{1, 0}, TableView::ScrollPosition::Top, true);
}

void LibraryScreenViewController::presentNameAlertWithAction(const std::string& title, const std::string& placeholder,
                                                             const std::string& actionTitle,
                                                             std::function<void(const std::string&)> save) {
    auto alert = AlertController::alertControllerWithTitle(title, std::nullopt, AlertController::Style::Alert);
    alert->addTextFieldWithConfigurationHandler([this, placeholder](QLineEdit* field) {
        field->setPlaceholderText(QString::fromStdString(placeholder));
        field->setClearButtonEnabled(true);
        QPointer<QLineEdit> guarded(field);
        model_->context().onMainAfter(kNameFieldFocusDelay, [guarded] {
            if (guarded) guarded->setFocus();
        });
    });
    AlertController* raw = alert.get();
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Cancel, [](AlertAction&) {}));
    alert->addAction(AlertAction::actionWithTitle(actionTitle, AlertAction::Style::Default, [raw, save](AlertAction&) {
        const auto fields = raw->textFields();
        if (save) save(fields.empty() || !fields[0] ? std::string() : fields[0]->text().toStdString());
    }));
    ViewController* presenter = frontPresenter();
    presenter->present(alert, true);
}

namespace {

// A bar button's rectangle in the screen's view (the navigation bar sits above
// it, so y may be negative); none before it is shown.
std::array<double, 4> rectInView(const std::shared_ptr<BarButtonItem>& item, QWidget* root) {
    QWidget* button = item ? item->widget() : nullptr;
    if (!button || !root || button->window() != root->window()) return {0, 0, 0, 0};
    const QPoint at = root->mapFromGlobal(button->mapToGlobal(QPoint(0, 0)));
    return {double(at.x()), double(at.y()), double(button->width()), double(button->height())};
}

}  // namespace

std::array<double, 4> LibraryScreenViewController::presetActionsButtonRect() {
    return rectInView(presetActionsButton_, isViewLoaded() ? view() : nullptr);
}

std::array<double, 4> LibraryScreenViewController::playlistTitleButtonRect() {
    return rectInView(playlistTitleMenuButton_, isViewLoaded() ? view() : nullptr);
}

void LibraryScreenViewController::installBackGesture() {
    if (!setlistLayoutView_) return;
    auto* filter = new BackButtonFilter(setlistLayoutView_, [this] { userSwipedFromLeftEdge(); });
    setlistLayoutView_->installEventFilter(filter);
    if (mTableViewSetlist_) mTableViewSetlist_->viewport()->installEventFilter(filter);
}

}  // namespace tickora
