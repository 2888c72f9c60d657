/*
 * Runs the playlists library page as the view side of PlaylistManagerModel. The model decides what
 * happens and calls back through the port, which is this screen: it is set in the constructor and
 * cleared in the destructor. The screen builds a vertical stack of library selector, optional help
 * banner, search bar, filter bar, table and toolbar, then forwards table, menu and key events to
 * the model. Queued and delayed callbacks capture this together with a weak copy of alive_, and
 * they do nothing once the destructor has set it false.
 */
#include "playlists/views/SetlistPickerSheetViewController.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/navigation/AlertRequestPresenter.h"
#include "app/navigation/ScreenRegistry.h"
#include "library/manage/views/FindReplaceTextViewController.h"
#include "library/screen/views/LibraryShareOptions.h"
#include "app/shell/NavigationNotifications.h"
#include "main/screen/MainScreenKeyFilter.h"
#include "main/screen/MenuDescriptionRenderer.h"
#include "main/state/AppData.h"
#include "platform/DispatchQueue.h"
#include "platform/DevLog.h"
#include "app/navigation/CatalystThings.h"
#include "app/navigation/Coordinator.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/HUD.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "library/screen/views/TagsToFilterOnViewController.h"
#include "playlists/views/PlaylistPrompts.h"
#include "preferences/Prefs.h"
#include "store/CoreDataManager.h"
#include "store/Setlist.h"
#include "ui/TKStyledCustomViews/StyledBars.h"
#include "messaging/HelpPagesFacade.h"
#include "messaging/TKTipManager.h"
#include "messaging/TKToolTip.h"
#include "messaging/views/HelpButton.h"
#include "platform/ui/SegmentedControl.h"
#include "ui/TKStyledCustomViews/SegmentedControlFactory.h"
#include "ui/controls/ProgressDisplays.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"
#include "ui/TKStyledCustomViews/TextEditView.h"
#include "ui/controls/KeyCommandRule.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/ViewControllerUtilities.h"

namespace tickora {

namespace {

// The help pages of the library (the help button) and of playlists (the banner).
constexpr std::int64_t kLibraryHelpPage = 26;
constexpr std::int64_t kActivePlaylistHelpPage = 28;
// Index of the "Playlists" segment in the library selector. It is both the segment selected when
// the selector is created and the one the selector is reset to after another page is chosen.
constexpr int kPlaylistsPage = 1;

// Until the library screen takes the manager over as its delegate, a choice
// loads the playlist in the application and closes the page.
class PageDelegate : public SetlistPickerSheetViewControllerDelegate {
  public:
    explicit PageDelegate(std::function<void()> dismiss) : dismiss_(std::move(dismiss)) {}
    // A null playlist loads nothing, but the page still closes. Every answer of this delegate ends
    // in close().
    void didFinishLoadingSetlist(PlaylistManagerModel&, const std::shared_ptr<Setlist>& s) override {
        if (s) AppData::data().loadSetlist(s);
        close();
    }
    void didFinishChoosingSetlistToAddPresetsTo(PlaylistManagerModel&, const std::shared_ptr<Setlist>&, bool) override {
        close();
    }
    void didFinishChoosingSetlistToMoveSongsTo(PlaylistManagerModel&, const std::shared_ptr<Setlist>&, bool) override {
        close();
    }
    void setlistPickerSheetViewControllerDidCancel(PlaylistManagerModel&, bool) override { close(); }
    // Without the library's new-playlist menu, "+" asks for a name itself.
    std::optional<MenuItem> playlistAddButtonMenuFromViewController(PlaylistManagerModel&,
                                                                    std::function<void()>) override {
        return std::nullopt;
    }

  private:
    // dismiss_ comes from the screen request and may be empty, in which case nothing closes.
    void close() {
        if (dismiss_) dismiss_();
    }
    std::function<void()> dismiss_;
};

// The find-and-replace screen's answer: close it, then let the model end
// multi-select and refetch the renamed playlists. The library may have gone.
class FindReplaceDone : public FindReplaceTextViewControllerDelegate {
  public:
    explicit FindReplaceDone(std::weak_ptr<ViewController> library) : library_(std::move(library)) {}
    void findReplaceTextViewControllerDidFinish() override {
        // A weak reference is used because the library may already be destroyed. The cast fails,
        // and the call returns, if the object is not this screen type.
        auto library = std::dynamic_pointer_cast<SetlistPickerSheetViewController>(library_.lock());
        if (!library) return;
        // Any presented screen, which is the find-and-replace screen itself, goes first. Only then
        // is the model told, so its refetch happens with the library in front.
        if (library->presentedViewController()) library->presentedViewController()->dismiss(true);
        library->model().findReplaceTextViewControllerDidFinish();
    }

  private:
    std::weak_ptr<ViewController> library_;
};

}  // namespace

// The screen's keys, from anywhere inside it while it is shown and nothing is
// presented over it (an alert or a sheet takes its own keys).
class SetlistPickerSheetViewController::KeyFilter final : public QObject {
  public:
    // Installed on the application object, so it sees key events bound for any widget. The checks
    // below narrow that to this screen's own widgets. qApp can already be null when the filter is
    // destroyed at shutdown.
    explicit KeyFilter(SetlistPickerSheetViewController& owner) : owner_(owner) { qApp->installEventFilter(this); }
    ~KeyFilter() override {
        if (qApp) qApp->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only key presses and shortcut overrides are considered. Every other event passes
        // untouched.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        QWidget* root = owner_.isViewLoaded() ? owner_.view() : nullptr;
        // Keys are ignored while the view is unloaded or hidden, or while something is presented
        // over the screen.
        if (!widget || !root || !root->isVisible() || owner_.presentedViewController()) return false;
        // The event's target must be the root view or one of its descendants. Keys aimed at other
        // windows pass on.
        if (widget != root && !root->isAncestorOf(widget)) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        std::optional<KeyPress> press;
        // The keypad flag is stripped, so Enter on the numeric keypad counts as an unmodified
        // Return.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Unmodified Return, Enter and Escape map to the model's own input constants. Any other
        // key goes through keyPressFor, which may give no press, and then the event passes.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && mods == Qt::NoModifier)
            press = KeyPress{PlaylistManagerModel::kReturnInput, 0};
        else if (key->key() == Qt::Key_Escape && mods == Qt::NoModifier)
            press = KeyPress{PlaylistManagerModel::kEscapeInput, 0};
        else
            press = keyPressFor(*key);
        if (!press || !KeyCommandRule::canUseKeyCommands()) return false;
        bool offered = false;
        // A key is claimed only when the model currently offers a command with exactly the same
        // modifiers and the same input, compared case-insensitively. For example, "F" with Command
        // matches an offered "f" with Command.
        for (const auto& command : owner_.model_->keyCommands(true))
            if (command.modifiers == press->modifiers &&
                QString::fromStdString(command.input).compare(QString::fromStdString(press->input),
                                                              Qt::CaseInsensitive) == 0)
                offered = true;
        if (!offered) return false;
        // Claiming the override keeps a focused button from taking the key.
        event->accept();
        // A ShortcutOverride is only accepted, which makes Qt deliver the real KeyPress to this
        // filter. The command runs on that KeyPress, so each keystroke performs it once.
        if (event->type() == QEvent::KeyPress) owner_.handleKeyCommand(press->input, press->modifiers);
        return true;
    }

  private:
    SetlistPickerSheetViewController& owner_;
};

// The model gets the screen as its port from the start, so anything it reports back reaches this
// screen.
SetlistPickerSheetViewController::SetlistPickerSheetViewController(std::unique_ptr<PlaylistManagerModel> model)
    : model_(std::move(model)) {
    setTitle(PlaylistManagerModel::kTitle);
    model_->setPort(this);
}

SetlistPickerSheetViewController::~SetlistPickerSheetViewController() {
    *alive_ = false;
    // The application-wide filter is removed before the port is cleared, so no key can reach the
    // model through a screen that is going away.
    keyFilter_.reset();
    model_->setPort(nullptr);
}

void SetlistPickerSheetViewController::registerPage() {
    ScreenRegistry::registerPage(TickoraPage::PlaylistManager, [](const ScreenRequest& request) {
        const auto mode = request.parameters.find("mode");
        // A missing mode reads as 0. An out-of-range value, such as 7 or -1, falls back to browse
        // in the next line.
        const std::int64_t raw = mode != request.parameters.end() ? mode->second.toInt() : 0;
        // Only the six modes exist; anything else browses.
        const auto chosen = raw >= 0 && raw <= 5 ? static_cast<PlaylistManagerMode>(raw) : PlaylistManagerMode::browse;
        const auto index = request.parameters.find("insertIndex");
        // A missing insert index reads as 0.
        auto model = makePlaylistManager(chosen, index != request.parameters.end() ? index->second.toInt() : 0);
        // The model learns the currently loaded playlist when the page is created, so the loaded
        // row is known from the first fetch.
        model->setCurrentlyLoadedSetlist(AppData::data().currentlyLoadedSetlist());
        // The quick access is the global state's: a saved one becomes the working
        // one (the working one's contents written back first), and links are
        // appended to the working one. Without these the page reported success
        // and changed nothing.
        model->setQuickAccessLoader([](const std::shared_ptr<Setlist>& saved) {
            AppData& app = AppData::data();
            app.attemptToUpdateSavedQuickAccessFromQuickAccess();
            app.loadQuickAccessFromSavedSetlist(saved);
            return app.defaultQuickAccess();
        });
        model->setQuickAccessAppender(
            [](const std::vector<std::shared_ptr<Setlist>>& list) { AppData::data().appendToLoadedQuickAccess(list); });
        std::shared_ptr<SetlistPickerSheetViewControllerDelegate> delegate;
        if (const auto* given = std::any_cast<std::shared_ptr<SetlistPickerSheetViewControllerDelegate>>(&request.subject))
            delegate = *given;
        // A delegate passed as the request's subject wins. Otherwise PageDelegate loads the chosen
        // playlist and closes with the request's dismiss.
        if (!delegate) delegate = std::make_shared<PageDelegate>(request.dismiss);
        // The model keeps only a raw pointer. keepAlive below ties the delegate's lifetime to the
        // screen, which makes that pointer valid for as long as the screen exists.
        model->setDelegate(delegate.get());
        auto screen = std::make_shared<SetlistPickerSheetViewController>(std::move(model));
        screen->keepAlive(delegate);
        return std::static_pointer_cast<ViewController>(screen);
    });
}

void SetlistPickerSheetViewController::loadView() {
    auto* root = new QWidget;
    root->setObjectName("setlistPickerSheet");
    auto* stack = new QVBoxLayout(root);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    // The layout is kept so that the library selector can later be inserted at index 0 and the
    // help banner at index 1.
    tableAndToolbarStackView_ = stack;
    searchBar_ = new SearchBar(root);
    searchBar_->setObjectName("searchBar");
    searchBar_->setPlaceholder("Search");
    searchBar_->setDelegate(this);
    stack->addWidget(searchBar_);
    filterView_ = new FilterView(root);
    // The filter bar has a fixed 50-point height and stays hidden until updateFilterBar receives a
    // non-empty list.
    filterView_->setFixedHeight(50);
    filterView_->setDelegate(this);
    filterView_->hide();
    stack->addWidget(filterView_);
    table_ = new PlaylistManagerTableView(TableView::Style::Plain, root);
    table_->setObjectName("playlistManagerTable");
    stack->addWidget(table_, 1);
    // The toolbar manager receives the same stack and root, so its toolbar is placed within this
    // column.
    toolbarManager_ = std::make_unique<SetlistPickerToolbarManager>(stack, root);
    toolbarManager_->setDelegate(this);
    setView(root);
}

void SetlistPickerSheetViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    table_->registerCell(kCellIdentifier, [] {
        auto* cell = new TableViewCell(TableViewCell::CellStyle::Subtitle, kCellIdentifier);
        // Names and subtitles are shown as plain text, so playlist names are never interpreted as
        // markup.
        cell->textLabel()->setTextFormat(Qt::PlainText);
        QFont icons("FontAwesome");
        icons.setPointSizeF(13);
        cell->detailTextLabel()->setFont(icons);
        cell->detailTextLabel()->setTextFormat(Qt::PlainText);
        return cell;
    });
    // Multiple selection while editing lets the table mirror the model's set of selected playlists
    // in reselectRows.
    table_->setAllowsMultipleSelectionDuringEditing(true);
    table_->setDataSource(this);
    table_->setDelegate(this);

    auto add = BarButtonItem::withImage("plus", BarButtonItem::Style::Plain, [this] { model_->addSetlist(); });
    add->setIdentifier("addButton");
    // With an owner that offers its "+" menu (the library), "+" shows that menu,
    // built at each tap; otherwise it asks for a new playlist's name.
    if (model_->addButtonMenu())
        add->setMenuProvider([this]() -> MenuPtr {
            auto menu = model_->addButtonMenu();
            // The menu is asked for again at each tap. If none exists by then, the provider
            // returns null.
            return menu ? MenuDescriptionRenderer::menuFromDescription(*menu) : nullptr;
        });
    auto ellipsis = BarButtonItem::withMenu("", "ellipsis.circle", nullptr);
    ellipsis->setIdentifier("ellipsisButton");
    // Rebuilt each time it opens: the sort order and the hidden view change.
    ellipsis->setMenuProvider([this] { return MenuDescriptionRenderer::menuFromDescription(ellipsisMenu()); });
    navigationItem().setRightBarButtonItems({add, BarButtonItem::fixedSpace(8), ellipsis});
    addButton_ = add;
    ellipsisButton_ = ellipsis;
    // Asked for at each tap, so a pushed change of the help addresses is seen.
    navigationItem().setLeftBarButtonItem(
        HelpButton::initWithUrlProvider([] { return HelpPagesFacade::urlStringFor(kLibraryHelpPage); }));

    // The toolbar is configured for the mode before setupLibrarySelector, which asks the toolbar
    // manager whether the selector is shown.
    toolbarManager_->showToolbarFor(model_->playlistManagerMode());
    setupLibrarySelector();
    setupHelpBanner();
    // Called after the table, the buttons and the toolbar exist, so port calls the model makes
    // from here find them in place.
    model_->viewDidLoad();
    keyFilter_ = std::make_unique<KeyFilter>(*this);
    // The observation is held in scrollObserver_. That notification either scrolls to the top or
    // brings the loaded playlist into view.
    scrollObserver_ = observe(navigation::kNC_scrollToTopOrLoadedPlaylist,
                              [this](const Notification&) { scrollToTopOrLoadedSetlist(); });
}

// The switch between the library's pages heads the list only while browsing:
// a playlist chosen for another screen's task must not be left by a page switch.
void SetlistPickerSheetViewController::setupLibrarySelector() {
    librarySelector_ = SegmentedControlFactory::createLibrarySegmentedControl(
        kPlaylistsPage, [this, alive = std::weak_ptr<bool>(alive_)](SegmentedControl& control) {
            auto token = alive.lock();
            if (token && *token) presetsPlaylistsGoalsSelectorChanged(control.selectedSegmentIndex());
        });
    librarySelector_->setObjectName("librarySelector");
    // Inserted at index 0, above the search bar, so it heads the whole column.
    tableAndToolbarStackView_->insertWidget(0, librarySelector_);
    librarySelector_->setVisible(toolbarManager_->shouldDisplayPresetsPlaylistsGoalsSelector());
}

// Another page is the coordinator's to open; this page's switch goes back to
// "Playlists" at once, so it reads right when the user comes back. The page
// leaves as its Cancel leaves it: shown as a sheet over the library, it would
// otherwise stay over the page the user chose.
void SetlistPickerSheetViewController::presetsPlaylistsGoalsSelectorChanged(int index) {
    // Tapping "Playlists" again, or a selection with no segment (a negative index), changes
    // nothing. For example, index 0 resets the selector to 1 and asks the coordinator for library
    // tab page 0.
    if (index == kPlaylistsPage || index < 0) return;
    if (auto* control = SegmentedControlFactory::controlIn(librarySelector_))
        control->setSelectedSegmentIndex(kPlaylistsPage);
    Coordinator::shared().libraryTabSelected(static_cast<LibraryTabPage>(index), {}, {});
    model().exitPlaylistsLibrary();  // may close the page: nothing of it is read after
}

// Newcomers learn what a playlist is from a banner under the page switch, shown
// a limited number of times until its close button marks the tip as known.
void SetlistPickerSheetViewController::setupHelpBanner() {
    // TKToolTip decides whether the tip is still due, with a display limit of
    // kWhatIsAPlaylistTipTimes. It passes the tip's text to this callback only when it is.
    TKToolTip::tip(kWhatIsAPlaylistTip, kWhatIsAPlaylistTipTimes,
                   [this, alive = std::weak_ptr<bool>(alive_)](const std::string& text) {
                       // Delayed by kHelpBannerDelay. The banner is skipped if the screen is gone,
                       // if a banner already exists, or if the stack is missing.
                       DispatchQueue::main().asyncAfter(kHelpBannerDelay, [this, alive, text] {
                           auto token = alive.lock();
                           if (!token || !*token || helpBanner_ || !tableAndToolbarStackView_) return;
                           auto* banner = new TopOfTableHelpView("Learn About Playlists", text);
                           banner->setObjectName("whatIsAPlaylistBanner");
                           banner->setFixedHeight(kHelpBannerHeight);
                           banner->setOnActionButtonTapped([] {
                               Coordinator::shared().openWebPageWithUrlString(
                                   HelpPagesFacade::urlStringFor(kActivePlaylistHelpPage));
                           });
                           // The tip is marked as known even if the screen has gone, so the banner
                           // is not offered again.
                           banner->setOnCloseButtonTapped([this, alive] {
                               auto live = alive.lock();
                               if (live && *live) removeHelpBanner();
                               TKToolTip::knowsAboutTip(kWhatIsAPlaylistTip);
                           });
                           // Index 1 puts the banner just under the library selector and above the
                           // search bar.
                           tableAndToolbarStackView_->insertWidget(1, banner);
                           helpBanner_ = banner;
                       });
                   });
}

void SetlistPickerSheetViewController::removeHelpBanner() {
    if (!helpBanner_) return;
    // Gone from the stack at once; the widget itself goes once its button's click is over.
    helpBanner_->hide();
    if (tableAndToolbarStackView_) tableAndToolbarStackView_->removeWidget(helpBanner_);
    // This runs inside the banner's own close-button click, so deleteLater waits for that click to
    // finish before the widget is deleted.
    helpBanner_->deleteLater();
    helpBanner_ = nullptr;
}

void SetlistPickerSheetViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    // Unanimated on appearance, so the list simply opens at the loaded playlist.
    scrollToLoadedSetlistIfNotVisibleAnimated(false);
    DispatchQueue::main().asyncAfter(kTipDelay, [this, alive = std::weak_ptr<bool>(alive_)] {
        auto token = alive.lock();
        if (token && *token) processTips();
    });
}

void SetlistPickerSheetViewController::processTips() {
    std::string text;
    // Only the two playlist tips are shown here. Any other tip returns early, without being marked
    // completed.
    switch (TKTipManager::shared().processingTip()) {
        case TickoraTip::CreateNewPlaylistTip:
            text = "Tap + and create a New Playlist'";
            break;
        case TickoraTip::PlaylistManagerTip:
            text = "Tap + and choose 'Browse Examples'";
            break;
        default:
            return;
    }
    showPopTip(addButton_ ? addButton_->widget() : nullptr, CatalystThings::replaceTapWithClickIfNeededFor(text),
               kOnboardingTipSeconds);
    TKTipManager::shared().tipCompleted();
}

void SetlistPickerSheetViewController::showToolTip(const std::string& text, double seconds) {
    showPopTip(ellipsisButton_ ? ellipsisButton_->widget() : nullptr,
               CatalystThings::replaceTapWithClickIfNeededFor(text), seconds);
}

void SetlistPickerSheetViewController::showPopTip(QWidget* target, const std::string& text, double seconds) {
    if (!isViewLoaded() || !target) return;
    // The tip is parented to the window where there is one, so it can extend past the page's own
    // bounds.
    QWidget* container = view()->window() ? view()->window() : view();
    auto* tip = new MyPopTipView(text, container);
    tip->setObjectName("playlistsPopTip");
    tip->setDismissTapAnywhere(true);
    tip->presentPointingAtView(target, container, true);
    tip->autoDismissAnimated(true, seconds);
}

// After the table has laid out the fetch, on the next turn of the main queue.
void SetlistPickerSheetViewController::scrollToLoadedSetlistIfNotVisibleAnimated(bool animated) {
    // Deferred to the next turn of the main queue, once the reloaded table has rows to measure.
    // The weak flag guards against the screen having gone in the meantime.
    DispatchQueue::main().async([this, alive = std::weak_ptr<bool>(alive_), animated] {
        auto token = alive.lock();
        if (!token || !*token || !table_) return;
        const auto loaded = model_->indexPathOf(model_->currentlyLoadedSetlist());
        const auto target = model_->scrollTargetForLoadedSetlist();
        // Nothing happens when the loaded playlist has no row in the current fetch, or when the
        // model gives no scroll target.
        if (!loaded || !target) return;
        const auto visible = table_->indexPathsForVisibleRows();
        // If the loaded row is already visible, the list stays still. Otherwise the model's target
        // row is scrolled to the top, and that target need not be the loaded row itself.
        if (std::find(visible.begin(), visible.end(), *loaded) != visible.end()) return;
        table_->scrollToRowAtIndexPath(*target, TableView::ScrollPosition::Top, animated);
    });
}

void SetlistPickerSheetViewController::scrollToTopOrLoadedSetlist() {
    if (!table_) return;
    // The offset is measured from under the top inset, so 0 means "at the top". For example, with
    // an inset of 20 and a content offset of -20 it is 0, and the loaded playlist is brought into
    // view. Otherwise the list scrolls back to the top.
    const double offset = table_->contentOffset().y() + table_->contentInset().top();
    DevLog::write("tableviewoffset = " + std::to_string(offset));
    if (offset <= 0)
        scrollToLoadedSetlistIfNotVisibleAnimated(true);
    else
        table_->setContentOffset(QPointF(0, -table_->contentInset().top()), true);
}

bool SetlistPickerSheetViewController::handleKeyCommand(const std::string& input, std::uint32_t modifiers) {
    // The key-command rule is checked here as well as in the filter. The return value says whether
    // the model performed the command.
    if (!KeyCommandRule::canUseKeyCommands()) return false;
    return model_->performKeyCommand(input, modifiers);
}

void SetlistPickerSheetViewController::beginSearch() {
    if (searchBar_) searchBar_->becomeFirstResponder();
}

void SetlistPickerSheetViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    model_->viewWillAppear();
}

MenuItem SetlistPickerSheetViewController::ellipsisMenu() {
    std::vector<MenuItem> items;
    items.push_back(MenuItem::action("Select", "checkmark.circle", [this] { model_->editTouched(); }));
    items.push_back(MenuItem::action("Filter", "line.3.horizontal.decrease.circle", [this] { showLabelPicker(false); }));
    std::vector<MenuItem> sorts;
    const char* titles[] = {"Recent", "Created", "A-Z", "Setlist Length", "Practice Length"};
    // Orders 0 to 4 pair with the five titles in turn. The checked entry is whichever equals the
    // saved sort order, and choosing one sorts and then refreshes the view.
    for (std::int64_t order = 0; order < 5; ++order)
        sorts.push_back(MenuItem::checkedAction(titles[order], "", Prefs::playlistSortBy() == order, [this, order] {
            model_->updateSortingWithType(order);
            model_->refreshView();
        }));
    // Ascending and Descending are two checked entries, of which the one matching the saved
    // direction is ticked.
    for (bool ascending : {true, false})
        sorts.push_back(MenuItem::checkedAction(ascending ? "Ascending" : "Descending", "",
                                                Prefs::playlistSortAscending() == ascending,
                                                [this, ascending] { model_->setSortAscending(ascending); }));
    items.push_back(MenuItem::inlineGroup(std::move(sorts)));
    // The title and the tick both follow the current hidden-playlists state, and the menu is
    // rebuilt at each open.
    const bool hidden = model_->isViewingHiddenItems();
    items.push_back(MenuItem::checkedAction(hidden ? "Viewing Hidden Playlists" : "View Hidden Playlists", "eye.slash",
                                            hidden, [this] { model_->toggleViewingHiddenItems(); }));
    return MenuItem::submenu("", "", std::move(items));
}

// ---------------------------------------------------------------- the port

void SetlistPickerSheetViewController::reloadTable() {
    if (!table_) return;
    // Reloading replaces the rows, so the model's selection is mirrored onto the new ones straight
    // afterwards.
    table_->reloadData();
    reselectRows();
}

void SetlistPickerSheetViewController::reselectRows() {
    if (!table_) return;
    // While this flag is set, the select and deselect callbacks below ignore the table's changes.
    // Without it, mirroring the model's selection would feed back into the model.
    reselecting_ = true;
    for (const auto& path : table_->indexPathsForSelectedRows()) table_->deselectRowAtIndexPath(path, false);
    // Only in editing mode are the model's selected playlists reselected. Outside it, every row is
    // left deselected.
    if (model_->isEditing())
        for (const auto& s : model_->getSelectedSetlists())
            if (auto path = model_->indexPathOf(s)) table_->selectRowAtIndexPath(*path, false);
    reselecting_ = false;
}

void SetlistPickerSheetViewController::presentAlert(const AlertRequest& alert) {
    // An alert that arrives before the view is loaded is dropped.
    if (isViewLoaded()) AlertRequestPresenter::presentAlertOver(*this, alert);
}

void SetlistPickerSheetViewController::showInfoHUD(const std::string& title, const std::string& description,
                                                   double seconds) {
    if (!isViewLoaded()) return;
    // HUD creation can fail, and in that case nothing is shown.
    HUD* hud = HUD::showHUDAddedTo(view());
    if (!hud) return;
    hud->setObjectName("infoHUD");
    hud->setMode(HUD::Mode::Text);
    hud->setLabelText(title);
    hud->setDetailsLabelText(description);
    // A text-only HUD that hides itself after the given number of seconds.
    hud->hideAnimated(true, seconds);
}

void SetlistPickerSheetViewController::showProgress(const std::string& title) {
    if (!isViewLoaded()) return;
    // Any earlier progress HUD is hidden first, so at most one is held in hud_.
    hideProgress();
    hud_ = HUD::showHUDAddedTo(view());
    if (hud_) hud_->setLabelText(title);
}

void SetlistPickerSheetViewController::hideProgress() {
    if (hud_) hud_->hideAnimated(true);
    // hud_ is cleared whether or not a HUD was showing, so the next showProgress starts clean.
    hud_ = nullptr;
}

void SetlistPickerSheetViewController::updateFilterBar(const std::vector<std::string>& items) {
    if (!filterView_) return;
    filterView_->configureWithFilterItems(items);
    // An empty list hides the 50-point filter bar entirely.
    filterView_->setVisible(!items.empty());
}

namespace {

// The label screen's answers, for the playlists library's model. The label
// screen keeps them; they do nothing once the library's view is gone.
struct PlaylistLabelPickerAnswers : TagsToFilterOnViewControllerDelegate {
    // A QPointer, which becomes null when the library's view is destroyed. Both answers check it
    // before calling into the screen.
    QPointer<QWidget> libraryView;
    std::function<void()> done;
    std::function<void(bool)> unlabelled;
    void tagsToFilterOnViewControllerDidPressDone() override {
        if (libraryView) done();
    }
    void updateTagFilterShowingItemsWithNoTags(bool noTags) override {
        if (libraryView) unlabelled(noTags);
    }
    // The playlists' label screen filters or assigns; no single label comes back.
    void tagsToFilterOnViewControllerDidSelectSingleTag(const std::shared_ptr<ManagedObject>&) override {}
};

}  // namespace

void SetlistPickerSheetViewController::showLabelPicker(bool assignMode) {
    auto answers = std::make_shared<PlaylistLabelPickerAnswers>();
    answers->libraryView = view();
    answers->done = [this] {
        model_->tagsToFilterOnViewControllerDidPressDone();
        // labelPicker_ is moved out, so the member is empty afterwards. The picker is dismissed
        // only if it is still presented.
        if (auto picker = std::move(labelPicker_); picker && picker->presentingViewController()) picker->dismiss(true);
    };
    answers->unlabelled = [this](bool noTags) { model_->updateTagFilterShowingItemsWithNoTags(noTags); };
    TagsToFilterOnModel::Configuration config;
    config.assignMode = assignMode;
    config.handlingPlaylists = true;
    // In assign mode the picker receives the currently selected playlists as the items to label.
    if (assignMode)
        for (const auto& playlist : model_->selectedSetlists()) config.itemsToAssignLabelsTo.push_back(playlist);
    // The configuration holds a raw pointer. keepAlive on the picker keeps the answers alive for
    // as long as the picker exists.
    config.delegate = answers.get();
    auto picker = std::make_shared<TagsToFilterOnViewController>(CoreDataManager::sharedManager().viewContext(),
                                                                 std::move(config));
    picker->keepAlive(answers);
    // The picker is kept so that the done answer can dismiss it later.
    labelPicker_ = picker;
    present(labelPicker_, true);
}

void SetlistPickerSheetViewController::updateToolbar(bool editState, std::size_t selectedCount,
                                                     const std::string& actionTitle, const std::string& centreTitle) {
    if (!toolbarManager_) return;
    toolbarManager_->configureActionButtonWithIsEditState(editState, selectedCount);
    toolbarManager_->setNormalToolbarActionTitle(actionTitle);
    toolbarManager_->setNormalCenterButtonTitle(centreTitle);
}

void SetlistPickerSheetViewController::editStateChanged(bool editing) {
    if (!table_) return;
    // The table's editing state changes with animation, and the model's selection is then mirrored
    // onto the rows.
    table_->setEditing(editing, true);
    reselectRows();
}

void SetlistPickerSheetViewController::exitSearch() {
    // Does nothing when the field is missing or already empty.
    if (!searchBar_ || searchBar_->text().empty()) return;
    searchBar_->setText("");
}

void SetlistPickerSheetViewController::renamePlaylist(const std::shared_ptr<Setlist>& playlist,
                                                      std::function<void(const std::string& message)> completion) {
    // The prompt receives the screen by shared pointer, not by raw this.
    PlaylistPrompts::renamePlaylist(playlist, sharedFromThis(), std::move(completion));
}

void SetlistPickerSheetViewController::sharePlaylists(const std::vector<std::shared_ptr<Setlist>>& playlists,
                                                      std::function<void()> completion) {
    LibraryShareOptions::showShareOptionsForSetlists(playlists, {}, this, nullptr, QRect(), std::move(completion));
}

void SetlistPickerSheetViewController::findReplaceText(const std::vector<std::shared_ptr<Setlist>>& playlists) {
    auto screen = FindReplaceTextViewController::instantiate();
    // The answer holds only a weak reference to the screen. The find-and-replace screen is
    // presented without animation.
    screen->delegate = std::make_shared<FindReplaceDone>(sharedFromThis());
    screen->setlistsToModify = playlists;
    present(screen, false);
}

void SetlistPickerSheetViewController::showPracticeLog(const PlaylistPracticeLogRequest& request) {
    PlaylistPracticeLogHandOver::open(request);
}

void SetlistPickerSheetViewController::didSelectAll() {
    // The model selects every playlist, and the table rows then follow.
    model_->selectAll();
    reselectRows();
}

// ---------------------------------------------------------------- the table

int SetlistPickerSheetViewController::numberOfSections(TableView&) {
    return static_cast<int>(model_->numberOfSections());
}

int SetlistPickerSheetViewController::numberOfRowsInSection(TableView&, int section) {
    return static_cast<int>(model_->numberOfRowsInSection(static_cast<std::size_t>(section)));
}

TableViewCell* SetlistPickerSheetViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    // A row with no playlist behind it is returned exactly as dequeued.
    auto setlist = model_->setlistAt(indexPath);
    if (!setlist) return cell;
    cell->setText(setlist->name());
    cell->setDetailText(PlaylistManagerModel::subtitleForSetlist(*setlist));
    // The loaded playlist is identified by pointer identity with the model's currently loaded
    // setlist.
    const bool loaded = setlist == model_->currentlyLoadedSetlist();
    // The theme's style sheet colours cell labels, so the loaded row's colours
    // are set on its labels directly, and taken off again when the cell is reused.
    const QColor accent = Color::hasNamed("main") ? Color::named("main") : Color::systemBlue();
    // The theme's "main" colour is used where it exists, with system blue otherwise. An empty
    // style sheet removes the colour from a reused cell.
    cell->textLabel()->setStyleSheet(loaded ? QString("color: %1;").arg(accent.name()) : QString());
    cell->detailTextLabel()->setStyleSheet(loaded ? QString("color: lightgray;") : QString());
    // The old accessory is hidden before a fresh container replaces it.
    if (QWidget* previous = cell->accessoryView()) previous->hide();
    cell->setAccessoryView(rowButtons(setlist));
    return cell;
}

// Notes (when the playlist has some) then settings, each 40 x 50; the container
// is as wide as its buttons. The buttons hold the playlist, not its row, so a
// refetch that moves rows cannot send a tap to another playlist.
QWidget* SetlistPickerSheetViewController::rowButtons(const std::shared_ptr<Setlist>& setlist) {
    constexpr int kButtonWidth = 40;
    // The buttons are exactly as tall as a table row.
    const int height = static_cast<int>(kTableRowHeight);
    auto* container = new QWidget;
    container->setObjectName("playlistRowButtons");
    auto* row = new QHBoxLayout(container);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A tap on a playlist that has since been deleted finds the weak pointer expired and does
    // nothing.
    std::weak_ptr<Setlist> weak = setlist;
    // The helper captures by reference, which holds because it is called only within this
    // function.
    auto add = [&](const char* name, const std::string& symbol, void (PlaylistManagerModel::*tap)(const std::shared_ptr<Setlist>&)) {
        auto* button = new Button(container);
        button->setObjectName(name);
        button->setImage(symbol);
        button->setFixedSize(kButtonWidth, height);
        // The button is the connection's context, so the connection ends when the button is
        // destroyed.
        QObject::connect(button, &QToolButton::clicked, button, [this, weak, tap] {
            if (auto s = weak.lock()) ((*model_).*tap)(s);
        });
        row->addWidget(button);
    };
    // The count starts at 1 for the settings button. With notes it becomes 2 and the container is
    // 80 wide; without notes it is 40.
    int buttons = 1;
    if (PlaylistManagerModel::showsNotesButton(*setlist)) {
        add("playlistNotesButton", "note.text", &PlaylistManagerModel::notesButtonTappedForSetlist);
        ++buttons;
    }
    add("playlistSettingsButton", TKIconFactory::preferencesImageName(),
        &PlaylistManagerModel::settingsButtonTappedForSetlist);
    container->setFixedSize(kButtonWidth * buttons, height);
    return container;
}

ContextMenuConfigurationPtr SetlistPickerSheetViewController::contextMenuConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath, QPoint) {
    auto setlist = model_->setlistAt(indexPath);
    if (!setlist) return nullptr;
    // The preview is asked for after the menu, which may have replaced the selection.
    auto preview = [this]() -> std::shared_ptr<ViewController> {
        auto text = model_->contextMenuPreviewText();
        return text ? MultiItemPreviewViewController::viewControllerWith(*text) : nullptr;
    };
    return ContextMenuConfiguration::configurationWithIdentifier(
        {}, preview, [this, weak = std::weak_ptr<Setlist>(setlist)]() -> MenuPtr {
            auto menu = model_->contextMenuForSetlist(weak.lock());
            if (!menu) return nullptr;
            // Building the menu may change the model's selection, so the table is resynchronised
            // before the menu is shown.
            reselectRows();
            // The table heads the menu with its title itself; rendered too, it showed twice.
            const std::string title = menu->title;
            menu->title.clear();
            MenuPtr rendered = MenuDescriptionRenderer::menuFromDescription(*menu);
            // The title is restored on the rendered menu only, so the description passed to the
            // renderer carried none.
            rendered->title = title;
            return rendered;
        });
}

void SetlistPickerSheetViewController::editNotes(const std::shared_ptr<Setlist>& playlist, const std::string& text,
                                                 std::function<void(const std::string& text)> completion) {
    auto editor = TextEditViewInterface::makeViewControllerWithText(
        text, std::nullopt, "not using at the moment, put placeholder in title",
        [completion = std::move(completion)](const std::string& edited, std::int64_t) {
            if (completion) completion(edited);
        });
    Coordinator::WrapOptions options;
    // The editor is titled with the playlist's name, or left untitled for a null playlist.
    options.title = playlist ? playlist->name() : std::string();
    options.presenter = this;
    Coordinator::shared().presentModallyWrappedInNavControllerWithCloseButton(editor, options);
}

std::string SetlistPickerSheetViewController::titleForHeaderInSection(TableView&, int section) {
    return model_->titleForHeaderInSection(static_cast<std::size_t>(section));
}

std::vector<std::string> SetlistPickerSheetViewController::sectionIndexTitles(TableView&) {
    // The index titles appear only when the model wants a section index and a fetched results
    // controller exists.
    if (!model_->showsSectionIndex() || !model_->fetchedResultsController()) return {};
    return model_->fetchedResultsController()->sectionIndexTitles();
}

double SetlistPickerSheetViewController::heightForHeaderInSection(TableView&, int) {
    return model_->showsSectionHeaders() ? kHeaderHeight : 0;
}

double SetlistPickerSheetViewController::heightForFooterInSection(TableView&, int section) {
    // Only the last section gets a footer. With 3 sections, section 2 gets kFooterHeight and
    // sections 0 and 1 get 0; with no sections there is none.
    return section + 1 == static_cast<int>(model_->numberOfSections()) ? kFooterHeight : 0;
}

QWidget* SetlistPickerSheetViewController::viewForFooterInSection(TableView&, int section) {
    if (section + 1 != static_cast<int>(model_->numberOfSections())) return nullptr;
    auto* footer = new QPushButton(PlaylistManagerModel::kFooter);
    footer->setObjectName("getMorePlaylists");
    footer->setFlat(true);
    QFont light("HelveticaNeue-Light");
    light.setPointSizeF(15);
    footer->setFont(light);
    return footer;
}

void SetlistPickerSheetViewController::willDisplayCell(TableView&, TableViewCell&, const IndexPath& indexPath) {
    auto setlist = model_->setlistAt(indexPath);
    // The model is told each time the loaded playlist's row comes on screen.
    if (setlist && setlist == model_->currentlyLoadedSetlist()) model_->loadedRowWasDisplayed();
}

void SetlistPickerSheetViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // Selections made by reselectRows are not reported back to the model.
    if (reselecting_) return;
    model_->didSelectRowAtIndexPath(indexPath);
}

void SetlistPickerSheetViewController::didDeselectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    if (reselecting_) return;
    model_->didDeselectRowAtIndexPath(indexPath);
}

}  // namespace tickora
