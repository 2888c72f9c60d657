/*
 * Implements the single sound picker widget: a search bar over an inset-grouped table, both driven
 * by a SingleSoundPickerModel the view owns. The view serves the table as data source and
 * delegate. Sections are the model's groups, rows exist only for expanded groups, and each row is
 * a reused SoundItemCell whose buttons run closures bound to that row's sound. Header buttons
 * toggle a group and reload. Swipe actions and a context menu toggle favourites through the model.
 * The model's change callback reloads the table and is cleared in the destructor.
 * SingleSoundPickerViewInterface hosts a picker as a screen with a "Full Picker" bar button and
 * adapts a per-line callback.
 */
#include "sounds/views/SingleSoundPickerView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Menu.h"
#include "ui/TKStyledCustomViews/AssetSymbols.h"

namespace tickora::sounds {

namespace {

// The same identifier registers the cell factory and dequeues it, so the two must match.
constexpr const char* kRowIdentifier = "SoundItemCell";

// One sound: the preview button, the star of a favourite, the name that chooses it.
class SoundItemCell : public TableViewCell {
  public:
    SoundItemCell() : TableViewCell(CellStyle::Default, kRowIdentifier) {
        // The stock text label is unused; the name button shows the sound's name.
        textLabel()->hide();
        audition = new Button("\U0001F508", contentView());
        audition->setObjectName("auditionButton");
        contentLayout()->addWidget(audition);
        star = new QLabel("\u2B50", contentView());
        star->setObjectName("favoriteStar");
        // The names line up whether or not a row carries the star.
        QSizePolicy keepPlace = star->sizePolicy();
        keepPlace.setRetainSizeWhenHidden(true);
        star->setSizePolicy(keepPlace);
        contentLayout()->addWidget(star);
        name = new Button("", contentView());
        name->setObjectName("soundNameButton");
        name->setTintColor(ColorResource::main().color());
        contentLayout()->addWidget(name);
        contentLayout()->addStretch(1);
        // Each button reads its closure at click time, so cellForRowAtIndexPath can swap closures
        // on a reused cell without reconnecting signals.
        audition->addAction([this] {
            if (onAudition) onAudition();
        });
        name->addAction([this] {
            if (onChoose) onChoose();
        });
        setSelectionStyle(SelectionStyle::None);
    }
    // Clearing the closures means a reused cell cannot preview or choose its previous row's sound
    // before it is bound to a new one.
    void prepareForReuse() override {
        TableViewCell::prepareForReuse();
        onAudition = {};
        onChoose = {};
    }
    Button* audition;
    QLabel* star;
    Button* name;
    std::function<void()> onAudition;
    std::function<void()> onChoose;
};

}  // namespace

SingleSoundPickerView::SingleSoundPickerView(TKSounds& soundsModel,
                                             SingleSoundPickerModel::SoundChosen soundChosen,
                                             std::function<void()> openFullSoundPicker, QWidget* parent)
    : QWidget(parent),
      model_(std::make_unique<SingleSoundPickerModel>(soundsModel, std::move(soundChosen),
                                                      std::move(openFullSoundPicker))) {
    setObjectName("singleSoundPickerView");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    searchBar_ = new SearchBar(this);
    searchBar_->setObjectName("searchBar");
    searchBar_->setPlaceholder("Search");
    searchBar_->setDelegate(this);
    column->addWidget(searchBar_);
    table_ = new TableView(TableView::Style::InsetGrouped, this);
    table_->setObjectName("soundPickerList");
    // The table calls this factory when it has no spare cell to reuse.
    table_->registerCell(kRowIdentifier, [] { return new SoundItemCell(); });
    table_->setDataSource(this);
    table_->setDelegate(this);
    column->addWidget(table_, 1);
    // The catalogue's published changes rebuild the list; so does the search.
    model_->setOnChange([this] { table_->reloadData(); });
    // Fills the list once, before any change is published.
    table_->reloadData();
}

SingleSoundPickerView::~SingleSoundPickerView() {
    // Clears the callback that captures this, so nothing can reload through the view while its
    // members are destroyed.
    model_->setOnChange({});
}

void SingleSoundPickerView::setSearchText(const std::string& text) {
    model_->setSearchText(text);
}

void SingleSoundPickerView::textDidChange(SearchBar&, const std::string& text) {
    setSearchText(text);
}

int SingleSoundPickerView::numberOfSections(TableView&) {
    return static_cast<int>(model_->groups().size());
}

int SingleSoundPickerView::numberOfRowsInSection(TableView&, int section) {
    const SoundCategory& group = model_->groups().at(static_cast<std::size_t>(section));
    // A collapsed group keeps its section and header but reports zero rows.
    return model_->isExpanded(group.category) ? static_cast<int>(group.sounds.size()) : 0;
}

// Checks bounds and returns null for a section or row outside the current groups; the swipe and
// menu handlers depend on this.
TKSoundPtr SingleSoundPickerView::soundAt(const IndexPath& indexPath) const {
    const auto& groups = model_->groups();
    if (indexPath.section < 0 || indexPath.section >= static_cast<int>(groups.size())) return nullptr;
    const auto& sounds = groups[static_cast<std::size_t>(indexPath.section)].sounds;
    if (indexPath.row < 0 || indexPath.row >= static_cast<int>(sounds.size())) return nullptr;
    return sounds[static_cast<std::size_t>(indexPath.row)];
}

TableViewCell* SingleSoundPickerView::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell =
        static_cast<SoundItemCell*>(table.dequeueReusableCellWithIdentifier(kRowIdentifier, indexPath));
    // No null check here: this relies on the table asking only for paths within the counts
    // reported above.
    TKSoundPtr sound = soundAt(indexPath);
    cell->name->setTitle(sound->displayName);
    // The cell keeps space for a hidden star, so names stay aligned.
    cell->star->setVisible(model_->isFavorite(*sound));
    SingleSoundPickerModel* model = model_.get();
    // The closures hold the sound itself rather than its index, so a later reload that shifts rows
    // cannot redirect a tap.
    cell->onAudition = [model, sound] { model->auditionSound(*sound); };
    cell->onChoose = [model, sound] { model->chooseSound(sound); };
    return cell;
}

QWidget* SingleSoundPickerView::viewForHeaderInSection(TableView&, int section) {
    // The category decides both the header's title and the group it toggles.
    const SC_ category = model_->groups().at(static_cast<std::size_t>(section)).category;
    const bool expanded = model_->isExpanded(category);
    // A disclosure row: the triangle and the group's title, left-aligned.
    auto* header = new QPushButton(
        QString::fromStdString((expanded ? "\u25BE  " : "\u25B8  ") + titleForCategory(category)));
    // The object name "group" plus the category number is what headerForGroup searches for.
    header->setObjectName(QString("group%1").arg(int(category)));
    header->setFlat(true);
    header->setStyleSheet(
        "QPushButton { text-align: left; padding-left: 16px; border: none; font-weight: 600; }");
    // A click that arrives after the table is gone still toggles the model but skips the reload.
    QPointer<TableView> table = table_;
    SingleSoundPickerModel* model = model_.get();
    QObject::connect(header, &QPushButton::clicked, [model, category, table] {
        // Toggling, then reloading, updates both the row count and the header's triangle.
        model->setExpanded(category, !model->isExpanded(category));
        if (table) table->reloadData();
    });
    return header;
}

QWidget* SingleSoundPickerView::headerForGroup(SC_ category) const {
    // findChild searches the table's descendants and returns null when no header for that category
    // has been built.
    return table_->findChild<QWidget*>(QString("group%1").arg(int(category)));
}

SwipeActionsConfigurationPtr SingleSoundPickerView::favouriteSwipe(const IndexPath& indexPath,
                                                                   bool trailing) {
    TKSoundPtr sound = soundAt(indexPath);
    if (!sound) return nullptr;
    const bool favourite = model_->isFavorite(*sound);
    // A favourite's action sits on the trailing edge, anyone else's on the leading edge.
    if (favourite != trailing) return nullptr;
    SingleSoundPickerModel* model = model_.get();
    auto action = ContextualAction::contextualActionWithStyle(
        ContextualAction::Style::Normal, "Favorite",
        [model, sound](ContextualAction&, QWidget*, std::function<void(bool)> completion) {
            // Toggles using the current state, then reports the action as performed so the table
            // can close the swipe.
            model->toggleFavorite(*sound);
            if (completion) completion(true);
        });
    // The image reflects the favourite state when the swipe begins.
    action->image = SingleSoundPickerModel::favoriteImage(favourite);
    auto configuration = SwipeActionsConfiguration::configurationWithActions({action});
    // A full swipe toggles without a separate tap.
    configuration->performsFirstActionWithFullSwipe = true;
    return configuration;
}

SwipeActionsConfigurationPtr SingleSoundPickerView::leadingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    return favouriteSwipe(indexPath, false);
}

SwipeActionsConfigurationPtr SingleSoundPickerView::trailingSwipeActionsConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath) {
    return favouriteSwipe(indexPath, true);
}

ContextMenuConfigurationPtr SingleSoundPickerView::contextMenuConfigurationForRowAtIndexPath(
    TableView&, const IndexPath& indexPath, QPoint) {
    TKSoundPtr sound = soundAt(indexPath);
    if (!sound) return nullptr;
    SingleSoundPickerModel* model = model_.get();
    // The provider runs when the menu opens, so its title and image show the favourite state at
    // that moment.
    return ContextMenuConfiguration::configurationWithActionProvider([model, sound] {
        const bool favourite = model->isFavorite(*sound);
        auto item =
            MenuAction::actionWithTitle(SingleSoundPickerModel::favoriteMenuTitle(favourite),
                                        SingleSoundPickerModel::favoriteImage(favourite),
                                        [model, sound](MenuAction&) { model->toggleFavorite(*sound); });
        // An untitled menu holding the single toggle item.
        return Menu::menuWithTitle("", {item});
    });
}

std::shared_ptr<HostingController> SingleSoundPickerViewInterface::makeViewControllerWithSoundChosen(
    SingleSoundPickerModel::SoundChosen soundChosen, std::function<void()> openFullSoundPicker) {
    // openFullSoundPicker is copied rather than moved because the bar button below captures it
    // too.
    auto* picker = new SingleSoundPickerView(soundsModel(), std::move(soundChosen), openFullSoundPicker);
    auto controller = std::make_shared<HostingController>(picker);
    // Shown also without a callback; it then does nothing.
    auto full = BarButtonItem::withTitle("Full Picker", BarButtonItem::Style::Plain, [openFullSoundPicker] {
        if (openFullSoundPicker) openFullSoundPicker();
    });
    // The identifier lets the button be found by its title.
    full->setIdentifier("Full Picker");
    controller->navigationItem().setLeftBarButtonItem(full);
    return controller;
}

std::shared_ptr<HostingController> SingleSoundPickerViewInterface::makeViewControllerForLine(
    int line, std::function<void(int line, const TKSoundPtr& sound)> soundChosen,
    std::function<void()> openFullSoundPicker) {
    // Adapts the two-argument callback to SoundChosen by binding line. An empty soundChosen makes
    // every choice a no-op.
    return makeViewControllerWithSoundChosen(
        [line, soundChosen = std::move(soundChosen)](const TKSoundPtr& sound) {
            if (soundChosen) soundChosen(line, sound);
        },
        std::move(openFullSoundPicker));
}

}  // namespace tickora::sounds
