/*
 * Builds the library's search and filter widgets and answers the finding models through their
 * port. The constructor puts the presets search field and the filter bar above the presets table,
 * and a hidden search field above the playlist table. Typing, Escape and focus in either field go
 * to the model's search. The model then calls the port methods to show the fields, refill the
 * filter bar, and open or close the label picker and find-and-replace pages. The quiet_ flag keeps
 * exitSearch's clearing from being sent back as a new search.
 */
#include "library/screen/views/LibraryFindingView.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>

#include "app/navigation/Coordinator.h"
#include "app/shell/TKLayout.h"
#include "library/screen/LibraryViewController.h"
#include "library/screen/views/TagsToFilterOnViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "store/CoreDataManager.h"
#include "ui/TKStyledCustomViews/MyPopTipView.h"

namespace tickora {

namespace {

// Escape ends a search as the bar's cancel button does.
class EscapeFilter : public QObject {
  public:
    EscapeFilter(QObject* parent, std::function<void()> cancel) : QObject(parent), cancel_(std::move(cancel)) {}
    // Escape is consumed by returning true, so the field does not also act on it; a focus-in is
    // reported and then passed on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            cancel_();
            return true;
        }
        if (event->type() == QEvent::FocusIn) focusIn_();
        return QObject::eventFilter(watched, event);
    }
    // The default is a no-op so the filter can call it for every focus-in; only the presets field
    // replaces it.
    std::function<void()> focusIn_ = [] {};

  private:
    std::function<void()> cancel_;
};

}  // namespace

LibraryFindingView::LibraryFindingView(LibraryViewController& model, ViewController& screen, QVBoxLayout* presetsStack,
                                       QWidget* presetsTable, QVBoxLayout* playlistStack, QWidget* playlistTable,
                                       QWidget* transportControls)
    : model_(model), screen_(screen), transportControls_(transportControls), presetsTable_(presetsTable) {
    QWidget* presetsParent = presetsTable->parentWidget();
    presetsSearch_ = makeSearchField(presetsParent, "presetsSearchBar", false);
    // Inserting at the table's index puts the field just above the table; the filter bar below is
    // then inserted at the table's new index, giving the order search field, filter bar, table.
    presetsStack->insertWidget(presetsStack->indexOf(presetsTable), presetsSearch_);
    LibraryLabelFilter& filter = model_.finding().labelFilter();
    filterBar_ = LibraryFindingViews::filterBar(
        presetsParent, [&filter] { filter.filterButtonTapped(); }, [&filter] { filter.filterCloseButtonTapped(); });
    filterBar_.widget->setObjectName("filterView");
    filterBar_.widget->setFixedHeight(50);
    // The bar starts hidden; updateFilterBar shows it only while there are items to list.
    filterBar_.widget->hide();
    presetsStack->insertWidget(presetsStack->indexOf(presetsTable), filterBar_.widget);

    playlistSearch_ = makeSearchField(playlistTable->parentWidget(), "playlistSearchBar", true);
    playlistSearch_->hide();
    playlistStack->insertWidget(playlistStack->indexOf(playlistTable), playlistSearch_);
}

LibraryFindingView::~LibraryFindingView() = default;

QLineEdit* LibraryFindingView::makeSearchField(QWidget* parent, const char* name, bool playlist) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText("Search");
    field->setClearButtonEnabled(true);
    field->setMinimumHeight(36);
    field->setStyleSheet("QLineEdit { margin: 4px 8px; padding: 2px 8px; border-radius: 8px;"
                         " border: 1px solid rgba(128, 128, 128, 0.5); }");
    QObject::connect(field, &QLineEdit::textChanged, field, [this, playlist](const QString& text) {
        // Clearing the field still emits textChanged, so while quiet_ is set by exitSearch the
        // change is not passed to the search model.
        if (!quiet_) model_.finding().search().updateSearchResults(playlist, text.toStdString());
    });
    // The filter is parented to the field, so Qt deletes it with the field.
    auto* filter = new EscapeFilter(field, [this] { model_.finding().search().searchBarCancelButtonClicked(); });
    // Only the presets field reports the start of editing; the playlist field keeps the no-op.
    if (!playlist) filter->focusIn_ = [this] { model_.finding().search().searchBarTextDidBeginEditing(); };
    field->installEventFilter(filter);
    return field;
}

std::string LibraryFindingView::presetsSearchText() const {
    // The guarded pointer is null once the field is destroyed, and then the text is empty.
    return presetsSearch_ ? presetsSearch_->text().toStdString() : std::string();
}

void LibraryFindingView::exitSearch() {
    // Clearing the fields would otherwise send an empty search for each field.
    quiet_ = true;
    for (QLineEdit* field : {presetsSearch_.data(), playlistSearch_.data()}) {
        if (!field) continue;
        field->clear();
        field->clearFocus();
    }
    // Only the playlist field is hidden again; the presets field stays shown above its table.
    if (playlistSearch_) playlistSearch_->hide();
    quiet_ = false;
}

// ---------------------------------------------------------------- LibraryFindingPort

void LibraryFindingView::activatePresetsSearch() {
    if (!presetsSearch_) return;
    presetsSearch_->show();
    presetsSearch_->setFocus();
}

void LibraryFindingView::activatePlaylistSearch() {
    if (!playlistSearch_) return;
    playlistSearch_->show();
    playlistSearch_->setFocus();
}

void LibraryFindingView::setPresetsSearchCancelButtonShown(bool shown) {
    if (presetsSearch_) presetsSearch_->setClearButtonEnabled(shown);
}

void LibraryFindingView::updateFilterBar(const std::vector<std::string>& items) {
    if (!filterBar_.widget) return;
    filterBar_.configure(items);
    // For example, items {"Rock"} fill and show the bar, and an empty list hides it.
    filterBar_.widget->setVisible(!items.empty());
}

void LibraryFindingView::showFilterTip(const std::string& text, double seconds) {
    // The tip points at the filter bar, so it is shown only while the bar is visible and the
    // screen's view exists to host it.
    if (!filterBar_.widget || !filterBar_.widget->isVisible() || !screen_.isViewLoaded()) return;
    auto* tip = new MyPopTipView(text, screen_.view());
    tip->setObjectName("filterToolTip");
    tip->autoDismissAnimated(true, seconds);
    tip->presentPointingAtView(filterBar_.widget, screen_.view(), true);
}

void LibraryFindingView::presentLabelPicker(const LabelPickerRequest& request) {
    TagsToFilterOnModel::Configuration config;
    config.assignMode = request.assignMode;
    config.showingUnlabelled = request.showingUnlabelled;
    config.delegate = request.delegate;
    for (const auto& preset : request.itemsToAssignLabelsTo) config.itemsToAssignLabelsTo.push_back(preset);
    auto picker = std::make_shared<TagsToFilterOnViewController>(CoreDataManager::sharedManager().viewContext(),
                                                                 std::move(config));
    // Kept so that dismissLabelPicker can close this picker later.
    labelPicker_ = picker;
    Coordinator::AppropriateWay way;
    way.title = TagsToFilterOnModel::kTitle;
    // When the screen's view is not loaded yet, a height of 600 is used to size the popup.
    const double height = screen_.isViewLoaded() ? screen_.view()->height() : 600.0;
    const TKLayout::Size size = TKLayout::sizeForLabelsPopUpFor(height);
    way.size = QSize(int(size.width), int(size.height));
    way.preferPopover = true;
    way.forcePopoverOniPhone = true;
    // The popover points from the filter bar while it is shown, otherwise from the presets search
    // field.
    way.sourceView = filterBar_.widget && filterBar_.widget->isVisible() ? filterBar_.widget : presetsSearch_.data();
    way.fromViewController = &screen_;
    Coordinator::shared().pushViewControllerInAppropriateWay(picker, way);
}

void LibraryFindingView::dismissLabelPicker() {
    if (!labelPicker_) return;
    // Moving the pointer out first leaves labelPicker_ empty whether or not the picker is still
    // presented.
    auto picker = std::move(labelPicker_);
    if (picker->presentingViewController()) picker->dismiss(true);
}

void LibraryFindingView::presentFindReplace(const std::vector<std::shared_ptr<Preset>>& presets) {
    auto views = LibraryFindingViews::current();
    // Nothing opens without an installed find-and-replace maker or with no presets.
    if (!views->makeFindReplace || presets.empty()) return;
    LibraryLabelFilter& filter = model_.finding().labelFilter();
    findReplace_ = views->makeFindReplace(presets, [&filter] { filter.findReplaceTextViewControllerDidFinish(); });
    if (findReplace_) screen_.present(findReplace_, false);
}

void LibraryFindingView::dismissFindReplace() {
    if (!findReplace_) return;
    auto page = std::move(findReplace_);
    if (page->presentingViewController()) page->dismiss(true);
}

bool LibraryFindingView::isPresetRowVisible(int section, int row) {
    auto* table = dynamic_cast<TableView*>(presetsTable_.data());
    if (!table || !table->isVisible()) return false;
    TableViewCell* cell = table->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, section));
    // A row counts as visible only if its cell exists, is shown, and overlaps the table viewport's
    // rectangle.
    return cell && cell->isVisible() && table->viewport()->rect().intersects(QRect(cell->pos(), cell->size()));
}

void LibraryFindingView::setTransportControlsAlpha(double alpha) {
    if (!transportControls_) return;
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(transportControls_->graphicsEffect());
    if (!effect) {
        // The opacity effect is made once, parented to the controls, and reused on later calls.
        effect = new QGraphicsOpacityEffect(transportControls_);
        transportControls_->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
    // Switched off at full opacity: left on, it draws the controls straight onto
    // the paint device, and the start button's flash layer inside them (an
    // effect of its own) then finds the device taken and is not drawn.
    effect->setEnabled(alpha < 1.0);
}

}  // namespace tickora
