/*
 * A single-choice list screen that builds its table in loadView, adds the Done item and the
 * optional ⓘ learn-more prompt in viewDidLoad, and lays the table out in viewWillAppear, either
 * under the navigation controller's bar or under a bar of its own with Cancel and Done. The table
 * asks this object for rows, heights and the header, and a tap moves `selection_` and, depending
 * on the two flags, calls back or closes. Done commits the selection through `callback` and then
 * tells the weak delegate; Cancel only tells the delegate. Rows come from `choices` through
 * titleOf and detailOf.
 */
#include "ui/TKStyledCustomViews/PickerSheetViewController.h"

#include <QVBoxLayout>

#include <algorithm>

#include "platform/assets/Assets.h"
#include "platform/data/UserDefaults.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Color.h"
#include "platform/ui/LayoutAnchors.h"
#include "platform/ui/NavigationController.h"
#include "ui/TKStyledCustomViews/AppShellPort.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora {
namespace {

constexpr const char* kCellIdentifier = "PickerCell";
constexpr double kTitleHeight = 50;  // the shared table-header height

}  // namespace

PickerSheetViewController::PickerSheetViewController() = default;

std::string PickerSheetViewController::titleOf(const std::vector<Choice>& choices, std::int64_t row) {
    // A row outside the list shows its own number, so row 5 of three choices reads "5".
    if (row < 0 || row >= std::int64_t(choices.size())) return std::to_string(row);
    const Choice& choice = choices[std::size_t(row)];
    if (const auto* text = std::get_if<std::string>(&choice)) return *text;
    const auto& parts = std::get<std::vector<std::string>>(choice);
    // A list-form choice with no entries has an empty title; {"Fast", "Medium", "Slow"} gives the
    // title "Fast".
    return parts.empty() ? std::string() : parts.front();
}

std::string PickerSheetViewController::detailOf(const std::vector<Choice>& choices, std::int64_t row) {
    if (row < 0 || row >= std::int64_t(choices.size())) return {};
    // Only list-form choices with two or more entries have a detail, and it is the last entry, so
    // {"Fast", "Medium", "Slow"} shows "Slow" and a one-entry list shows none.
    const auto* parts = std::get_if<std::vector<std::string>>(&choices[std::size_t(row)]);
    return parts && parts->size() >= 2 ? parts->back() : std::string();
}

void PickerSheetViewController::setSelection(std::int64_t row) {
    selection_ = row;
    // Before the view exists only the value is kept; viewWillAppear scrolls to it later.
    if (!isViewLoaded() || !table_) return;
    // A row outside the list is stored but not selected in the table, and viewWillAppear later
    // resets it to 0.
    if (row >= 0 && row < std::int64_t(choices.size()))
        table_->selectRowAtIndexPath(IndexPath{0, int(row)}, true, TableView::ScrollPosition::Middle);
    // Reloading redraws the check marks, which cellForRowAtIndexPath takes from `selection_`.
    table_->reloadData();
}

void PickerSheetViewController::loadView() {
    ViewController::loadView();
    table_ = new TableView(TableView::Style::Plain, view());
    table_->setObjectName("mTableView");
    // Every cell uses the subtitle style so the detail line can show under the title.
    table_->registerCell(kCellIdentifier, [] {
        return new TableViewCell(TableViewCell::CellStyle::Subtitle, kCellIdentifier);
    });
    table_->setDataSource(this);
    table_->setDelegate(this);
}

void PickerSheetViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    navigationItem().setLeftBarButtonItem(
        BarButtonItem::withSystemItem(BarButtonItem::SystemItem::Done, [this] { donePressed(); }));
    setUpLearnMore();
}

void PickerSheetViewController::setUpLearnMore() {
    // A code or address must have at least two characters to count, so an empty or one-character
    // value offers no action.
    videoAvailable_ = infoButtonYouTubeCode && infoButtonYouTubeCode->size() > 1;
    websiteAvailable_ = infoButtonWebsiteURL && infoButtonWebsiteURL->size() > 1;
    if (!videoAvailable_ && !websiteAvailable_) return;
    // The stored "seen" flag is keyed by the website address when one is set, otherwise by the
    // video code.
    infoButtonUniqueKey_ = infoButtonWebsiteURL ? *infoButtonWebsiteURL : infoButtonYouTubeCode.value_or("");
    auto info = BarButtonItem::withTitle("\u24D8", BarButtonItem::Style::Plain, [this] { moreInfoTapped(); });
    info->setIdentifier("moreInfoButton");
    navigationItem().setRightBarButtonItem(info);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Registering false means a key never stored reads as not seen, so the prompt opens by itself
    // the first time this screen appears.
    defaults.registerDefaults({{infoButtonUniqueKey_, Value(false)}});
    if (defaults.boolForKey(infoButtonUniqueKey_))
        userHasSeenInitialPrompt_ = true;
    else
        moreInfoTapped();
}

void PickerSheetViewController::moreInfoTapped() {
    // Without a set description the text names the page by its title, so the title must be set
    // before this runs.
    const std::string about = infoButtonDescription
                                  ? *infoButtonDescription
                                  : "Learn more about the features on the " + title() + " page.";
    // The "tap the ⓘ" hint is added while userHasSeenInitialPrompt_ is false, which setUpLearnMore
    // sets only from the stored flag.
    const std::string hint = userHasSeenInitialPrompt_
                                 ? std::string()
                                 : AppShellPort::replaceTapWithClickIfNeeded(
                                       "\n\nTap the \u24D8 at the top of this page anytime to learn more.");
    auto alert = AlertController::alertControllerWithTitle(infoButtonTitle.value_or("Learn More"),
                                                           about + hint, AlertController::Style::Alert);
    const std::string key = infoButtonUniqueKey_;
    // The key is captured by value so the actions store the flag without touching this screen.
    // Every action, Cancel included, marks the prompt as seen, so it does not open by itself
    // again.
    auto remember = [key] {
        UserDefaults& defaults = UserDefaults::standardUserDefaults();
        defaults.setBool(true, key);
    };
    if (videoAvailable_) {
        alert->addAction(
            AlertAction::actionWithTitle("Watch Video", AlertAction::Style::Default,
                                         [remember, code = *infoButtonYouTubeCode](AlertAction&) {
                                             remember();
                                             AppShellPort::showYouTubeVideo(code);
                                         }));
    }
    if (websiteAvailable_) {
        const std::string url = *infoButtonWebsiteURL;
        alert->addAction(
            AlertAction::actionWithTitle(AppShellPort::externalLinkType(url, std::string("View")),
                                         AlertAction::Style::Default, [remember, url](AlertAction&) {
                                             remember();
                                             AppShellPort::openWebPageInSafari(url);
                                         }));
    }
    alert->addAction(AlertAction::actionWithTitle("Cancel", AlertAction::Style::Default,
                                                  [remember](AlertAction&) { remember(); }));
    present(alert, true);
}

void PickerSheetViewController::viewWillAppear(bool animated) {
    ViewController::viewWillAppear(animated);
    // Earlier pins are dropped first so that each appearance sets the table's constraints afresh
    // for the current case.
    table_->setBackgroundColor(Qt::transparent);
    LayoutAnchors::unpinAll(table_);
    if (NavigationController* navigation = navigationController()) {
        if (pageTitle) navigation->setTitle(*pageTitle);
        // Inside a navigation controller the table fills the whole view and uses that controller's
        // bar.
        LayoutAnchors::pinEdges(table_, view());
    } else if (!ownBar_) {
        // Presented alone: a bar of its own with Cancel and Done, above the list.
        ownItem_ = std::make_unique<NavigationItem>();
        ownItem_->setTitle(title());
        auto cancel =
            BarButtonItem::withTitle("Cancel", BarButtonItem::Style::Plain, [this] { cancelPressed(); });
        auto done = BarButtonItem::withTitle("Done", BarButtonItem::Style::Done, [this] { donePressed(); });
        // White on the dark bar; on a light bar white would not show, so the tint colour.
        const QColor tint = Color::appearance() == Color::Appearance::Dark ? QColor(Qt::white)
                                                                           : ColorResource::main().color();
        cancel->setTintColor(tint);
        done->setTintColor(tint);
        ownItem_->setLeftBarButtonItem(cancel);
        ownItem_->setRightBarButtonItem(done);
        // The bar and its item are made once; later appearances reuse them through the branch
        // below.
        ownBar_ = new NavigationBar(view());
        ownBar_->setItem(ownItem_.get());
        LayoutAnchors::pin(ownBar_, Anchor::Left, view());
        LayoutAnchors::pin(ownBar_, Anchor::Right, view());
        LayoutAnchors::pin(ownBar_, Anchor::Top, view());
        // The fixed height and the height pin both hold the bar at 44 points.
        ownBar_->setFixedHeight(44);
        LayoutAnchors::pinHeight(ownBar_, 44);
        ownBar_->show();
        LayoutAnchors::pin(table_, Anchor::Top, ownBar_, Anchor::Bottom);
        LayoutAnchors::pin(table_, Anchor::Left, view());
        LayoutAnchors::pin(table_, Anchor::Right, view());
        LayoutAnchors::pin(table_, Anchor::Bottom, view());
    } else {
        LayoutAnchors::pin(table_, Anchor::Top, ownBar_, Anchor::Bottom);
        LayoutAnchors::pin(table_, Anchor::Left, view());
        LayoutAnchors::pin(table_, Anchor::Right, view());
        LayoutAnchors::pin(table_, Anchor::Bottom, view());
    }
    // An out-of-range selection falls back to the first row, so the check mark and the scroll
    // always land on a real row.
    if (selection_ < 0 || selection_ >= std::int64_t(choices.size())) selection_ = 0;
    table_->reloadData();
    // An empty list has no row 0 to scroll to.
    if (!choices.empty())
        table_->scrollToRowAtIndexPath(IndexPath{0, int(selection_)}, TableView::ScrollPosition::Middle,
                                       false);
}

std::string PickerSheetViewController::headerDescriptionText() const {
    // A per-row description is used when it has an entry for the chosen row; with {"a", "b"} and
    // row 1 it is "b", and with row 2 it falls back to headerDescription.
    if (headerDescriptionForEachRow && selection_ >= 0 &&
        selection_ < std::int64_t(headerDescriptionForEachRow->size()))
        return (*headerDescriptionForEachRow)[std::size_t(selection_)];
    return headerDescription.value_or("");
}

double PickerSheetViewController::heightForHeaderInSection(TableView&, int) {
    const bool hasTitle = headerTitle.has_value();
    const bool hasDescription = headerDescription.has_value();
    if (!hasTitle && !hasDescription) return 0;
    // Title and description take 110, a description alone 90, a title alone 20; the value is kept
    // for headerHeight().
    headerHeight_ = hasTitle && hasDescription ? 110 : hasDescription ? 90 : 20;
    return headerHeight_;
}

namespace {

// The list's header: the title across the top and the description below it (from
// y 14 under a title), laid out again whenever the list gives it a new width.
class PickerSheetHeader : public QWidget {
  public:
    PickerSheetHeader(const std::optional<std::string>& title,
                      const std::optional<std::string>& description) {
        // The object names let tests and style sheets find the header and its labels.
        setObjectName("pickerSheetHeader");
        if (title) {
            title_ = new StyledLabel(this);
            title_->setObjectName("pickerSheetTitle");
            title_->setText(*title);
            title_->setAlignment(Qt::AlignCenter);
            QFont heavy = title_->font();
            heavy.setPointSizeF(19);
            heavy.setWeight(QFont::ExtraBold);
            title_->setFont(heavy);
            title_->setTextColor(ColorResource::labelPrimary());
        }
        if (description) {
            description_ = new StyledLabel(this);
            description_->setObjectName("pickerSheetDescription");
            description_->setText(*description);
            description_->setWordWrap(true);
            description_->setAlignment(Qt::AlignCenter);
            QFont small = description_->font();
            small.setPointSizeF(13);
            description_->setFont(small);
            description_->setTextColor(ColorResource::labelPrimary());
        }
    }

  protected:
    void resizeEvent(QResizeEvent*) override {
        if (title_) title_->setGeometry(10, 0, width() - 10, int(kTitleHeight));
        // Under a title the description starts at y 14 and overlaps the title's 50-point band;
        // alone it starts at the top. Both are placed again on every resize, so they follow the
        // table's width.
        if (description_) description_->setGeometry(10, title_ ? 14 : 0, width() - 20, 90);
    }

  private:
    StyledLabel* title_ = nullptr;
    StyledLabel* description_ = nullptr;
};

}  // namespace

QWidget* PickerSheetViewController::viewForHeaderInSection(TableView&, int) {
    // A header exists only when a title or a description is set, matching the zero height given
    // above.
    if (!headerTitle && !headerDescription) return nullptr;
    return new PickerSheetHeader(
        headerTitle, headerDescription ? std::optional<std::string>(headerDescriptionText()) : std::nullopt);
}

double PickerSheetViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // Rows size to their content: a title alone, or a title over its detail.
    return detailOf(choices, indexPath.row).empty() ? 44 : 58;
}

TableViewCell* PickerSheetViewController::cellForRowAtIndexPath(TableView& tableView,
                                                                const IndexPath& indexPath) {
    TableViewCell* cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier, indexPath);
    cell->setText(titleOf(choices, indexPath.row));
    cell->setDetailText(detailOf(choices, indexPath.row));
    // Details may carry icon glyphs (the clock of a duration).
    cell->detailTextLabel()->setFont(assets::font("FontAwesome", 14));
    cell->setAccessoryType(indexPath.row == selection_ ? TableViewCell::AccessoryType::Checkmark
                                                       : TableViewCell::AccessoryType::None);
    return cell;
}

void PickerSheetViewController::willDisplayCell(TableView&, TableViewCell& cell, const IndexPath&) {
    // Colours are set just before display so recycled cells take the current appearance's colours.
    cell.setBackgroundColor(ColorResource::mainViewBackground());
    cell.setTextColor(ColorResource::labelPrimary());
    cell.setDetailTextColor(ColorResource::labelSecondary());
}

void PickerSheetViewController::didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    selection_ = indexPath.row;
    // Visible cells get their check marks at once, before any reload, so the mark moves without
    // waiting for a redraw.
    for (TableViewCell* cell : tableView.visibleCells()) {
        const auto at = tableView.indexPathForCell(cell);
        cell->setAccessoryType(at && at->row == selection_ ? TableViewCell::AccessoryType::Checkmark
                                                           : TableViewCell::AccessoryType::None);
    }
    // The linked button shows the new row's title; with no choices it keeps its text.
    if (!choices.empty() && button) button->setText(QString::fromStdString(titleOf(choices, selection_)));
    // With both flags set the callback runs here and again through donePressed and commitChanges.
    if (shouldCallBackWhenRowClicked && callback) callback(selection_);
    if (shouldAutoCloseWhenRowClicked)
        donePressed();
    else
        tableView.reloadData();
}

void PickerSheetViewController::commitChanges() {
    // Hands back the current selection; with no callback set nothing happens.
    if (callback) callback(selection_);
}

void PickerSheetViewController::donePressed() {
    commitChanges();
    finish();
}

void PickerSheetViewController::cancelPressed() {
    finish();
}

void PickerSheetViewController::finish() {
    // The delegate is weak; when it is gone nobody dismisses the screen.
    if (auto listener = delegate.lock()) listener->pickerSheetDidFinish(*this);
}

}  // namespace tickora
