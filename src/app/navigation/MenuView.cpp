/*
 * Builds the menu page as a scrolling list of row buttons grouped under section headers, and runs
 * the action behind each row. MenuView rebuilds its rows from the MenuViewModel on every refresh
 * and wires each button's click to a perform callback that carries the row's action.
 * MenuViewController installs itself as that callback and sends each action to the Coordinator, or
 * pushes a page made by the ScreenRegistry onto the menu's own navigation stack, or quits.
 * MenuViewInterface wraps the controller in a NavigationController and registers it as the Menu
 * page, so the menu itself is reached through the registry.
 */
#include "app/navigation/MenuView.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/navigation/Coordinator.h"
#include "app/navigation/ScreenRegistry.h"
#include "app/shell/AppDetails.h"
#include "app/shell/HelpPages.h"
#include "app/shell/Tracking.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Color.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"
#include "ui/controls/TKIconFactory.h"
#include "ui/controls/TKLabel.h"

namespace tickora {

namespace {

// Sizes in pixels: a plain row is at least 56 high, rows and headers share a 16-pixel side inset,
// and the wrap-up banner is fixed at 90.
constexpr int kRowHeight = 56;
constexpr int kRowPadding = 16;
constexpr int kBannerHeight = 90;

// The product's pages on the social sites, handed to the about page.
constexpr const char* kInstagramURL = "https://www.instagram.com/tickora.app";
constexpr const char* kFacebookURL = "https://www.facebook.com/tickora.app";
constexpr const char* kXURL = "https://x.com/tickora_app";

// A section title uses the label's own font at 85 percent (a 12-point font becomes 10.2) in the
// secondary label color. It has more room above (18) than below (6), so it sits nearer the rows it
// heads.
QLabel* sectionHeader(const std::string& text, QWidget* parent) {
    auto* header = new QLabel(QString::fromStdString(text), parent);
    header->setContentsMargins(kRowPadding, 18, kRowPadding, 6);
    QFont font = header->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    header->setFont(font);
    QPalette palette = header->palette();
    palette.setColor(QPalette::WindowText, Color::secondaryLabel());
    header->setPalette(palette);
    return header;
}

}  // namespace

// The row's label is both the object name and the button text, so a row can be found by its label.
// The layout then holds either the banner's two texts or one TKLabel.
MenuRowButton::MenuRowButton(const MenuRow& row, QWidget* parent) : QAbstractButton(parent), row_(row) {
    setObjectName(QString::fromStdString(row.label));
    setText(QString::fromStdString(row.label));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QVBoxLayout(this);
    // The wrap-up row is a banner of fixed height. It shows a bold title at 1.3 times the font and
    // the subtitle beneath it (an empty text when there is none), both white over the gradient
    // that paintEvent draws.
    if (row.action == MenuPageAction::YearlyWrapUp) {
        setFixedHeight(kBannerHeight);
        layout->setContentsMargins(kRowPadding, 10, kRowPadding, 10);
        auto* title = new QLabel("Yearly Wrap Up", this);
        QFont bold = title->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.3);
        title->setFont(bold);
        auto* year = new QLabel(QString::fromStdString(row.subtitle.value_or("")), this);
        for (QLabel* text : {title, year}) {
            QPalette palette = text->palette();
            palette.setColor(QPalette::WindowText, Qt::white);
            text->setPalette(palette);
            // Clicks pass through the texts to the button, so the whole banner stays pressable.
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            layout->addWidget(text);
        }
        // The banner builds no TKLabel, so label_ stays null for this row and label() returns
        // null.
        return;
    }
    setMinimumHeight(kRowHeight);
    // The extra 20 pixels on the right keep the text clear of the chevron, whose tip paintEvent
    // draws 16 pixels in from the edge.
    layout->setContentsMargins(kRowPadding, 6, kRowPadding + 20, 6);
    TKLabelContent content;
    content.labelText = row.label;
    content.systemImage = row.icon;
    // "main" comes from the asset catalogue, which registers itself on first use.
    content.foregroundColor =
        row.colorName == "main" ? QColor(ColorResource::main()) : Color::named(row.colorName);
    content.renderOriginal = row.renderOriginal;
    content.subtitle = row.subtitle;
    content.badgeNumber = row.badge;
    label_ = new TKLabel(content, this);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label_);
}

// The width of 320 is only a preference. The height is the banner's fixed 90, or else the layout's
// own height but never under 56, so a label with a subtitle can make a row taller.
QSize MenuRowButton::sizeHint() const {
    return {320, row_.action == MenuPageAction::YearlyWrapUp
                     ? kBannerHeight
                     : std::max(kRowHeight, layout()->sizeHint().height())};
}

void MenuRowButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (row_.action == MenuPageAction::YearlyWrapUp) {
        // The banner is a vertical red-to-green gradient. Over it sits the gift symbol, 70 pixels
        // square, centered 70 pixels in from the right edge at half height. It is turned 20
        // degrees counterclockwise and drawn at 20 percent opacity.
        QLinearGradient gradient(0, 0, 0, height());
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(1, Qt::green);
        painter.fillRect(rect(), gradient);
        // The gift behind the texts, turned a little and faint.
        const int side = 70;
        painter.save();
        painter.translate(width() - side, height() / 2.0);
        painter.rotate(-20);
        painter.setOpacity(0.2);
        painter.drawPixmap(-side / 2, -side / 2, TKIconFactory::systemImageNamed("gift.fill")->pixmap(side, Qt::white));
        painter.restore();
        return;
    }
    // A pressed row takes the separator color. The bottom hairline starts at the 16-pixel inset so
    // it lines up with the text. Link rows get a chevron: two 6-pixel strokes that meet at a tip
    // 16 pixels from the right edge.
    painter.fillRect(rect(), isDown() ? Color::separator() : Color::secondarySystemGroupedBackground());
    painter.setPen(Color::separator());
    painter.drawLine(kRowPadding, height() - 1, width(), height() - 1);
    if (row_.isLink) {
        painter.setPen(QPen(Color::secondaryLabel(), 2));
        const QPoint tip(width() - kRowPadding, height() / 2);
        painter.drawLine(tip + QPoint(-6, -6), tip);
        painter.drawLine(tip + QPoint(-6, 6), tip);
    }
}

MenuView::MenuView(std::shared_ptr<MenuViewModel> model, std::function<void(MenuPageAction)> perform,
                   QWidget* parent)
    : DeclarativeView(parent), model_(std::move(model)), perform_(std::move(perform)) {
    setObjectName("menuView");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 5);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The rows take the sheet's width and only the list's height scrolls. Left
    // to decide, the scroll area would show a horizontal bar while the sheet is
    // still opening narrower than the rows and hide it only on a later turn.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_ = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    scroll->setWidget(list_);
    outer->addWidget(scroll);
    // Observing the model and then refreshing at once builds the first rows now, instead of
    // waiting for the model's first change.
    observe(*model_);
    refreshNow();
}

// Rebuilds from scratch. Every layout item is taken out and its widget deleted; spacers and the
// stretch have no widget. Each section then adds its header, or a 12-pixel gap when it has none,
// followed by its rows. A final stretch keeps the rows at the top when the list is shorter than
// the sheet. headers_ is refilled in the same order, so sectionHeaders gives "" for header-less
// sections.
void MenuView::refresh() {
    auto* rows = static_cast<QVBoxLayout*>(list_->layout());
    while (QLayoutItem* item = rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    headers_.clear();
    for (const MenuSection& section : model_->sections()) {
        headers_.push_back(section.header);
        if (!section.header.empty())
            rows->addWidget(sectionHeader(section.header, list_));
        else
            rows->addSpacing(12);
        for (const MenuRow& row : section.rows) {
            auto* button = new MenuRowButton(row, list_);
            // The action is captured by value, and perform_ is read only at click time. A perform
            // set later with setPerform therefore applies to rows already built, and an empty
            // perform makes the click do nothing.
            connect(button, &QAbstractButton::clicked, this, [this, action = row.action] {
                if (perform_) perform_(action);
            });
            rows->addWidget(button);
        }
    }
    rows->addStretch(1);
}

// Only direct children of the list are searched; headers are QLabels and are not matched.
std::vector<MenuRowButton*> MenuView::rows() const {
    const auto found = list_->findChildren<MenuRowButton*>(QString(), Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

// The first row with the action wins; the result is null when no row in the current sections
// carries it.
MenuRowButton* MenuView::rowFor(MenuPageAction action) const {
    for (MenuRowButton* row : rows())
        if (row->row().action == action) return row;
    return nullptr;
}

// The view is made while the base is being built, before this controller's members exist, so it
// starts with an empty perform and is connected just after. Clicks before that do nothing.
MenuViewController::MenuViewController(std::shared_ptr<MenuViewModel> model, std::function<void()> dismiss,
                                       Coordinator& coordinator)
    : HostingController(new MenuView(std::move(model), {})),
      dismiss_(std::move(dismiss)),
      coordinator_(coordinator) {
    setTitle("Menu");
    menuView_ = static_cast<MenuView*>(rootView());
    menuView_->setPerform([this](MenuPageAction action) { perform(action); });
    // The close button calls dismiss_ only when one was given, since makeViewWithDismiss accepts
    // an empty one.
    navigationItem().setRightBarButtonItem(
        BarButtonItem::withImage("xmark", BarButtonItem::Style::Plain, [this] {
            if (dismiss_) dismiss_();
        }));
}

// Pushes a page, animated, onto the stack that holds the menu. It does nothing when the menu is
// not inside a navigation controller or the screen is null.
void MenuViewController::pushInside(std::shared_ptr<ViewController> screen) {
    NavigationController* navigation = navigationController();
    if (!navigation || !screen) return;
    // A page that comes wrapped in its own navigation (to be shown alone) joins
    // the menu's instead: one title bar, the page's own buttons kept.
    if (auto wrapped = std::dynamic_pointer_cast<NavigationController>(screen)) {
        auto stack = wrapped->viewControllers();
        // Only a one-page wrapper is unwrapped. Its stack is emptied first, so the page no longer
        // belongs to it before it joins the menu's stack. A wrapper holding two or more pages is
        // pushed whole.
        if (stack.size() == 1) {
            wrapped->setViewControllers({});
            screen = stack.front();
        }
    }
    navigation->pushViewController(std::move(screen), true);
}

// Most actions either push a page inside the menu or hand off to the coordinator, and Quit ends
// the program. Only Practice Log and Daily Journal close the menu before the coordinator opens
// them.
void MenuViewController::perform(MenuPageAction action) {
    switch (action) {
        case MenuPageAction::YearlyWrapUp:
            // The wrap-up opens only when the model gives a year; without one the click does
            // nothing.
            if (const auto year = menuView_->viewModel().wrapUpYear())
                coordinator_.showYearlyStatsWithYear(*year);
            break;
        case MenuPageAction::Inbox: {
            ScreenRequest request;
            request.parameters["messageID"] = Value(0);
            pushInside(ScreenRegistry::makePage(TickoraPage::Inbox, request));
            break;
        }
        case MenuPageAction::PracticeLog:
        case MenuPageAction::DailyJournal:
            if (dismiss_) dismiss_();
            coordinator_.openPage(action == MenuPageAction::PracticeLog ? TickoraPage::PracticeLog
                                                                        : TickoraPage::DailyJournal);
            break;
        case MenuPageAction::PublicLibrary:
            coordinator_.openPage(TickoraPage::PublicLibrary);
            break;
        case MenuPageAction::Backups: {
            // The backup page closes the whole menu when it is done, without a fade of its own.
            ScreenRequest request;
            request.parameters["silentDismiss"] = Value(true);
            // The backup page gets the menu's own dismiss as its request's dismiss, so closing it
            // closes the menu.
            request.dismiss = dismiss_;
            pushInside(ScreenRegistry::makePage(TickoraPage::Backups, request));
            break;
        }
        case MenuPageAction::Preferences:
            pushInside(ScreenRegistry::makePage(TickoraPage::Preferences));
            break;
        case MenuPageAction::Help:
            Tracking::logProductAnalyticsEventWithName("GettingStartedViewed", {{"mode", Value("helpMenu")}});
            coordinator_.openWebPageWithUrlString(HelpPages::urlString(HelpPages::kGettingStarted));
            break;
        case MenuPageAction::WhatsNew:
            coordinator_.openWebPageWithUrlString(HelpPages::urlString(HelpPages::kWhatsNew));
            break;
        case MenuPageAction::About: {
            ScreenRequest request;
            // The about page gets the name, version and build from AppDetails, plus the three
            // social pages, all as texts under the names kAbout lists.
            request.parameters = {{"appName", Value(AppDetails::appName())},
                                  {"appVersion", Value(AppDetails::tickoraVersionString())},
                                  {"build", Value(AppDetails::buildString())},
                                  {"instagramURL", Value(kInstagramURL)},
                                  {"facebookURL", Value(kFacebookURL)},
                                  {"xURL", Value(kXURL)}};
            pushInside(ScreenRegistry::makeScreen(screens::kAbout, request));
            break;
        }
        case MenuPageAction::Rate:
            coordinator_.openRatingPageOnAppStore();
            break;
        case MenuPageAction::QRCode: {
            ScreenRequest request;
            // The QR screen starts with every text empty and generation allowed.
            request.parameters = {{"stringToEncode", Value("")},
                                  {"shortURL", Value("")},
                                  {"allowGenerate", Value(true)},
                                  {"messageText", Value("")},
                                  {"title", Value("")}};
            pushInside(ScreenRegistry::makeScreen(screens::kQuickShareQR, request));
            break;
        }
        case MenuPageAction::Tuner:
            coordinator_.openPage(TickoraPage::Tuner);
            break;
        case MenuPageAction::RemoteControl:
            pushInside(ScreenRegistry::makeScreen(screens::kRemoteControlSettings));
            break;
        case MenuPageAction::Quit:
            // The program's one way out, the same as closing its window.
            if (Application* application = Application::sharedApplication()) application->quit();
            break;
    }
}

// Each call builds a fresh model from the coordinator's wrap-up year reader. The controller is
// wrapped in a new NavigationController, so pages pushed from rows share its title bar.
std::shared_ptr<NavigationController> MenuViewInterface::makeViewWithDismiss(std::function<void()> dismiss) {
    auto& coordinator = Coordinator::shared();
    auto model = std::make_shared<MenuViewModel>(coordinator.yearlyWrapUpYearReader());
    return std::make_shared<NavigationController>(
        std::make_shared<MenuViewController>(std::move(model), std::move(dismiss), coordinator));
}

// The factory passes the request's dismiss through, so whoever opens the Menu page decides how it
// closes; an empty dismiss leaves the close button inert.
void MenuViewInterface::registerMenuPage() {
    ScreenRegistry::registerPage(
        TickoraPage::Menu, [](const ScreenRequest& request) { return makeViewWithDismiss(request.dismiss); });
}

}  // namespace tickora
